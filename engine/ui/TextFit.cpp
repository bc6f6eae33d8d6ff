#include "engine/ui/TextFit.h"

#include <algorithm>

namespace engine {

namespace {

constexpr std::string_view kEllipsis = "\u2026";
constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte: step over it alone
}

// Where a line may break: after a space, or between two CJK characters
// (which are written without spaces). Positions are byte offsets.
std::vector<std::string_view> Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = std::min(SequenceLength(lead), text.size() - i);
    // CJK and kana are three bytes in UTF-8; so is the narrow no-break space
    // that groups a French or Russian number, which must never break.
    const bool wide = n >= 3 && text.substr(i, n) != kNarrowNoBreakSpace;
    i += n;
    if (text[i - 1] == ' ' || wide) {
      pieces.push_back(text.substr(start, i - start));
      start = i;
    }
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Greedy lines at `size`; false when a single piece is wider than the box.
bool Wrap(std::string_view text, float width, float size, const TextFit::Measure& measure,
          std::vector<std::string>& lines) {
  lines.clear();
  std::string line;
  for (std::string_view piece : Pieces(text)) {
    std::string candidate = line + std::string(piece);
    if (measure(TrimRight(candidate), size) <= width) {
      line = std::move(candidate);
      continue;
    }
    if (line.empty()) return false;
    lines.emplace_back(TrimRight(line));
    line = std::string(piece);
    if (measure(TrimRight(line), size) > width) return false;
  }
  if (!line.empty()) lines.emplace_back(TrimRight(line));
  return true;
}

// `line` cut at a character boundary so that it and the ellipsis fit.
std::string Cut(std::string_view line, float width, float size, const TextFit::Measure& measure) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < line.size();) {
    i += std::min(SequenceLength(static_cast<unsigned char>(line[i])), line.size() - i);
    ends.push_back(i);
  }
  for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
    std::string candidate = std::string(TrimRight(line.substr(0, *it))) + std::string(kEllipsis);
    if (measure(candidate, size) <= width) return candidate;
  }
  return std::string(kEllipsis);
}

}  // namespace

TextFitResult TextFit::Fit(std::string_view text, float width, float height, float fontSize, float minSize,
                           const Measure& measure) {
  TextFitResult result;
  result.fontSize = fontSize;
  const float full = measure(text, fontSize);
  if (full <= width || text.empty()) {
    result.lines.emplace_back(text);
    return result;
  }
  // Shrink: the width scales with the size, so one step finds the size that fits.
  const float floor = std::min(fontSize, minSize);
  // A font's widths are not quite proportional to its size (hinting, a
  // different rasterised size), so the step is taken again a few times.
  float fitted = fontSize * width / full;
  for (int step = 0; step < 4 && fitted >= floor; ++step) {
    const float measured = measure(text, fitted);
    if (measured <= width) break;
    fitted *= width / measured * 0.99f;
  }
  if (fitted >= floor && measure(text, fitted) <= width) {
    result.fontSize = fitted;
    result.shrunk = true;
    result.lines.emplace_back(text);
    return result;
  }
  // Wrap: the largest size, from the authored one down to the floor, whose
  // lines fit the box's height.
  for (float size = fontSize; size >= floor - 1e-3f; size -= fontSize * 0.05f) {
    std::vector<std::string> lines;
    if (Wrap(text, width, size, measure, lines) && lines.size() > 1 &&
        static_cast<float>(lines.size()) * size * kLineHeight <= height) {
      result.fontSize = size;
      result.shrunk = size < fontSize;
      result.wrapped = true;
      result.lines = std::move(lines);
      return result;
    }
  }
  // Cut: at the floor, as many lines as the height holds, the last one ended
  // by an ellipsis.
  result.fontSize = floor;
  result.shrunk = true;
  result.cut = true;
  const std::size_t rows = std::max<std::size_t>(1, static_cast<std::size_t>(height / (floor * kLineHeight)));
  std::vector<std::string> lines;
  if (rows > 1 && Wrap(text, width, floor, measure, lines) && lines.size() > 1) {
    if (lines.size() > rows) {
      lines.resize(rows);
      lines.back() = Cut(lines.back(), width, floor, measure);
    } else {
      result.cut = false;  // the floor's own lines fit after all
    }
    result.wrapped = true;
    result.lines = std::move(lines);
    return result;
  }
  result.lines.push_back(Cut(text, width, floor, measure));
  return result;
}

TextFitResult TextFit::FitScaled(std::string_view text, float width, float height, float authoredSize,
                                 float textScale, const Measure& measure) {
  const float languageFloor = authoredSize * kMinScale;
  if (!(textScale > 1.0f)) return Fit(text, width, height, authoredSize * textScale, languageFloor, measure);
  const float atAuthored = Fit(text, width, height, authoredSize, languageFloor, measure).fontSize;
  const float kept = atAuthored * (1.0f + (textScale - 1.0f) * kKeptGrowth);
  return Fit(text, width, height, authoredSize * textScale, kept, measure);
}

}  // namespace engine
