/*
 * Decides frame by frame which candidates the cached layer holds and when it must be redrawn.
 * Begin handles the view, Add collects looks, and Settle matches them by key with last frame's
 * entries_, building next_ through Follow. Join then admits the settled ones, and still_ records
 * the outcome by index of Add.
 */
#include "app/render/StillSet.h"

#include <algorithm>
#include <functional>

namespace App {

bool StillSet::Placement::operator==(const Placement& other) const {
  return model == other.model && size == other.size && mesh == other.mesh && queue == other.queue &&
         shape == other.shape && pattern == other.pattern && castsShadow == other.castsShadow;
}

bool StillSet::Paint::operator==(const Paint& other) const {
  return color == other.color && emissive == other.emissive && outline == other.outline;
}

bool StillSet::View::operator==(const View& other) const {
  return viewProjection == other.viewProjection && viewport == other.viewport && target == other.target;
}

void StillSet::Begin(const View& view) {
  added_.clear();
  looks_.clear();
  if (view == view_) {
    steadyViewFrames_ = std::min(steadyViewFrames_ + 1, kSettleFrames);
    return;
  }
  // Drawn from another camera or into another size, the layer is worth
  // nothing; the things keep their steadiness and come back together once
  // the view has settled.
  view_ = view;
  // Counting starts over, so no layer is drawn until the same view has come in kSettleFrames
  // further calls.
  steadyViewFrames_ = 0;
  hasLayer_ = false;
  for (Entry& entry : entries_) entry.inLayer = false;
}

void StillSet::Add(const void* key, const Look& look) {
  added_.push_back({key, looks_.size()});
  looks_.push_back(look);
}

StillSet::Entry StillSet::Follow(const Entry& previous, const Look& look, bool& changed) {
  Entry entry = previous;
  entry.look = look;
  // A change of paint also resets the count, though it does not take the thing out of the layer.
  // The cap is the longest wait, 30 << 8 = 7680 frames, so counting further would decide nothing.
  entry.steadyFrames = previous.look == look ? std::min(previous.steadyFrames + 1, FramesToJoin(kMaxBackOff)) : 0;
  if (previous.inLayer && !(previous.drawn.placement == look.placement)) {
    changed = true;
    entry.inLayer = false;
    // Each departure multiplies the wait by four: 30 frames at first, then 120, 480, 1920 and at
    // most 7680.
    entry.backOff = std::min(previous.backOff + 1, kMaxBackOff);
  }
  return entry;
}

bool StillSet::Join(bool changed) {
  bool anyToJoin = false;
  for (const Entry& entry : next_) anyToJoin |= !entry.inLayer && entry.steadyFrames >= FramesToJoin(entry.backOff);
  // Newcomers alone wait for the gap of 60 frames. A change or a lacking layer needs a redraw at
  // once, and whatever has settled by then joins with it.
  const bool mayDrawNow = changed || !hasLayer_ || framesSinceRedraw_ >= kJoinGapFrames;
  if (steadyViewFrames_ < kSettleFrames || !mayDrawNow || !(anyToJoin || changed || !hasLayer_)) return false;
  for (Entry& entry : next_) {
    entry.inLayer |= entry.steadyFrames >= FramesToJoin(entry.backOff);
    if (entry.inLayer) entry.drawn = entry.look;  // repainted ones too: the layer is drawn anew
  }
  hasLayer_ = true;
  return true;
}

bool StillSet::Settle() {
  // std::less orders unrelated pointers consistently, which a plain < does not promise. Both lists
  // must share this order for the single pass below to match them.
  const std::less<const void*> before;
  std::sort(added_.begin(), added_.end(), [&](const Candidate& a, const Candidate& b) { return before(a.key, b.key); });
  next_.clear();
  bool changed = false;  // something the layer shows has moved or gone
  std::size_t old = 0;
  for (std::size_t i = 0; i < added_.size(); ++i) {
    const Candidate& candidate = added_[i];
    // Old keys below the candidate's were not added this frame. They get no new entry, so a thing
    // that returns later starts with no steadiness or back-off.
    for (; old < entries_.size() && before(entries_[old].key, candidate.key); ++old) {
      changed |= entries_[old].inLayer;  // no longer drawn
    }
    const Entry* previous = old < entries_.size() && entries_[old].key == candidate.key ? &entries_[old] : nullptr;
    if (previous != nullptr) ++old;
    const bool twice = (i > 0 && added_[i - 1].key == candidate.key) ||
                       (i + 1 < added_.size() && added_[i + 1].key == candidate.key);
    // Sorting puts equal keys side by side, so looking at both neighbours finds each copy. None
    // gets an entry, and the layer must be redrawn if it held the thing.
    if (twice) {
      changed |= previous != nullptr && previous->inLayer;
    } else if (previous != nullptr) {
      next_.push_back(Follow(*previous, looks_[candidate.index], changed));
    } else {
      Entry entry;
      entry.key = candidate.key;
      entry.look = looks_[candidate.index];
      next_.push_back(entry);
    }
  }
  for (; old < entries_.size(); ++old) changed |= entries_[old].inLayer;
  changed &= hasLayer_;

  // Runs before still_ is filled, so things admitted now already count as still this frame.
  const bool redraw = Join(changed);
  // next_ is in key order, as added_ is; a key added twice has no entry.
  still_.assign(looks_.size(), kMoving);
  std::size_t e = 0;
  for (const Candidate& candidate : added_) {
    if (e < next_.size() && next_[e].key == candidate.key) {
      const Entry& entry = next_[e++];
      still_[candidate.index] = !entry.inLayer                          ? kMoving
                                : entry.drawn.paint == entry.look.paint ? kStill
                                                                        : kRepainted;
    }
  }
  entries_.swap(next_);
  if (redraw) {
    framesSinceRedraw_ = 0;
    ++redraws_;
  } else {
    framesSinceRedraw_ = std::min(framesSinceRedraw_ + 1, kJoinGapFrames);
  }
  return redraw;
}

}  // namespace App
