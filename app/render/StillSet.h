#pragma once
// Which of the spa's opaque things have held still long enough to be drawn
// once into a cached picture (StillLayer) instead of every frame. On a CPU
// rasterizer the floor, walls and furniture are most of a frame's pixels and
// they change only when a place is bought, a selection lights up or the
// level changes; everything that moves is drawn over the cached picture.
//
// Nothing is named as moving or still by kind: a thing joins the layer once
// its look (everything its draw reads) has stayed the same for kSettleFrames
// frames under an unchanged view. It leaves the layer on the first frame its
// shape or place differs, or it is no longer drawn, and that frame the layer
// is drawn again, so the change shows on the frame it happens in. A thing
// that left the layer waits four times as long as before to come back, so
// one that keeps moving now and then settles among the moving ones instead
// of redrawing the layer each time. Joining is batched: the layer is drawn
// again for newcomers at most every kJoinGapFrames frames.
//
// A thing whose paint alone changed (colour, glow, highlight: a seat lit up
// when chosen) stays in the layer and is drawn over itself each frame until
// its paint is the layer's again or the layer is next drawn: the same
// triangles through the same program land on the same depths, so the new
// paint covers the old one exactly. (Still things' contact shadows fall on
// the floor, so none is lost on a repainted thing.)
//
// Per frame: Begin, Add each candidate (its index is the order of Add), then
// Settle; IsStill(i) holds until the next Begin. Pure bookkeeping, no GL.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace App {

class StillSet {
 public:
  static constexpr int kSettleFrames = 30;
  static constexpr int kJoinGapFrames = 60;
  static constexpr int kMaxBackOff = 4;  // at most 4^4 times kSettleFrames to come back

  // Where a thing is and what is drawn there: its pixels and depths, and its shadow.
  struct Placement {
    glm::mat4 model{1.0f};
    glm::vec3 size{1.0f};        // picks the capsule mesh
    const void* mesh = nullptr;  // the model drawn, or null for the shape
    std::int32_t queue = 0;
    std::uint8_t shape = 0;
    std::uint8_t pattern = 0;    // picks the program
    bool castsShadow = false;
    bool operator==(const Placement& other) const;
  };
  // How its pixels are coloured.
  struct Paint {
    glm::vec4 color{1.0f};
    float emissive = 0.0f;
    bool outline = false;
    bool operator==(const Paint& other) const;
  };
  // Everything one draw of a thing reads; two equal looks draw the same pixels.
  struct Look {
    Placement placement;
    Paint paint;
    bool operator==(const Look& other) const { return placement == other.placement && paint == other.paint; }
  };

  // The view the layer is drawn with: a different one empties the layer.
  struct View {
    glm::mat4 viewProjection{1.0f};
    glm::vec4 viewport{0.0f};  // x, y, width, height in the target's pixels
    glm::vec2 target{0.0f};    // the target's size
    bool operator==(const View& other) const;
  };

  void Begin(const View& view);
  // A candidate this frame; `key` names the same thing from frame to frame
  // (its renderer). A key added twice in one frame is never still.
  void Add(const void* key, const Look& look);
  // Decides what the layer holds this frame; true when it must be drawn
  // again now, before the moving things are drawn over it. Then IsStill
  // tells what the layer is to hold, each with this frame's look.
  bool Settle();

  // The layer holds something worth copying: false until the view and the
  // first things have settled, and after a change of view.
  bool HasLayer() const { return hasLayer_; }
  // Whether candidate `index` of this frame is drawn from the layer alone
  // (else it is drawn over the layer this frame).
  bool IsStill(std::size_t index) const { return hasLayer_ && still_[index] == kStill; }
  // Whether the layer holds it, repainted or not: its shadow is there already.
  bool InLayer(std::size_t index) const { return hasLayer_ && still_[index] != kMoving; }
  // How often the layer was drawn since this set was made.
  std::int64_t Redraws() const { return redraws_; }

 private:
  struct Entry {
    const void* key = nullptr;
    Look look;             // last frame's
    Look drawn;            // as the layer holds it, while inLayer
    int steadyFrames = 0;  // frames its look has not changed
    int backOff = 0;       // times it left the layer
    bool inLayer = false;
  };
  struct Candidate {
    const void* key;
    std::size_t index;
  };
  static int FramesToJoin(int backOff) { return kSettleFrames << (2 * backOff); }
  enum : char { kMoving, kStill, kRepainted };  // what still_ holds
  // This frame's entry for a candidate seen last frame as `previous`;
  // `changed` is set when the layer no longer shows it where it is.
  static Entry Follow(const Entry& previous, const Look& look, bool& changed);
  // Lets the settled things in when the layer may be drawn now.
  bool Join(bool changed);

  std::vector<Entry> entries_, next_;  // by key: last frame's, and this frame's being made
  std::vector<Candidate> added_;
  std::vector<Look> looks_;            // by index of Add
  std::vector<char> still_;            // by index of Add: kMoving, kStill or kRepainted
  View view_;
  int steadyViewFrames_ = 0;
  int framesSinceRedraw_ = 0;
  bool hasLayer_ = false;
  std::int64_t redraws_ = 0;
};

}  // namespace App
