/*
 * Holds the screen metrics in a record kept by the current world. Init copies them in through the
 * setters and the getters read the same record, so values belong to one world.
 */
#include "utility/ResolutionDetector.h"

#include "engine/world/World.h"

namespace Utility {
namespace {
struct Snapshot {
  std::int32_t width = 0;
  std::int32_t height = 0;
  engine::Screen::Rect safeRect;
};
// Looked up on each access, so after the current world changes the accessors use the new world's
// record.
Snapshot& S() { return engine::World::Current().Get<Snapshot>(); }
}  // namespace

std::int32_t ResolutionDetector::ScreenWidth() { return S().width; }
void ResolutionDetector::SetScreenWidth(std::int32_t pixels) { S().width = pixels; }
std::int32_t ResolutionDetector::ScreenHeight() { return S().height; }
void ResolutionDetector::SetScreenHeight(std::int32_t pixels) { S().height = pixels; }
engine::Screen::Rect ResolutionDetector::SafeRect() { return S().safeRect; }
void ResolutionDetector::SetSafeRect(const engine::Screen::Rect& rect) { S().safeRect = rect; }

void ResolutionDetector::Init() {
  const engine::Screen::Metrics& screen = engine::Screen::Current();
  SetSafeRect(screen.safeArea);
  SetScreenWidth(screen.width);
  SetScreenHeight(screen.height);
}

}  // namespace Utility
