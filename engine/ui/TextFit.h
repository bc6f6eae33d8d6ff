#pragma once
// How a text is fitted into its box when it does not fit at its authored size
// (a longer language, a larger text size): shrink it, down to a floor; then
// wrap it onto more lines; only then cut it with an ellipsis. Nothing is
// ever drawn past the box.
//
// Pure layout: the caller measures with its font (`measure(text, size)`
// returns the width of one line in the box's units), so the same decision is
// made by the renderer and checked by tests without a window.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextFitResult {
  float fontSize = 0.0f;           // the size to draw at
  std::vector<std::string> lines;  // one or more, each within the box's width
  bool shrunk = false;             // drawn below the authored size
  bool wrapped = false;            // on more than one line
  bool cut = false;                // an ellipsis replaced the end
};

class TextFit {
 public:
  TextFit() = delete;

  using Measure = std::function<float(std::string_view text, float fontSize)>;

  static constexpr float kMinScale = 0.7f;    // of the authored size: the smallest shrink before wrapping
  static constexpr float kLineHeight = 1.15f;  // of the font size, for the lines of a wrapped text

  // The layout of `text` in a box of `width` x `height` at `fontSize`,
  // never below `minSize` (the caller's floor; FitScaled chooses it for the
  // player's text size).
  static TextFitResult Fit(std::string_view text, float width, float height, float fontSize, float minSize,
                           const Measure& measure);

  static constexpr float kKeptGrowth = 0.5f;  // of the player's enlargement, kept in any widget

  // A text of `authoredSize` that the player shows at `textScale` of it (1,
  // 1.25, 1.5). Enlarged, it keeps at least kKeptGrowth of its growth over
  // what the same text gets at its authored size in this box: a 150% text
  // is never drawn below 125% of that size. Where the box cannot hold it
  // that large it wraps, and only past that is it cut, which asks for a
  // larger widget rather than giving the player back the small text.
  static TextFitResult FitScaled(std::string_view text, float width, float height, float authoredSize,
                                 float textScale, const Measure& measure);
};

}  // namespace engine
