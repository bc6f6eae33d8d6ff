// What the player must read or tap over the spa, on the shipped layouts: the
// price badges and table icons lie whole inside the screen, and the seats
// stand clear of the finish button. Read from the widgets' screen rects.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"
#include "flow/level/FinishButton.h"
#include "indicators/BigIconBadge.h"
#include "indicators/ScreenPlacement.h"
#include "indicators/UnlockBadge.h"
#include "profile/PlayerProfile.h"
#include "indicators/TopIcons.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/LevelManager.h"
#include "spa/Seats.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using testing_support::SpaWorld;

namespace {

std::string ShippedLevel(const char* file) { return testing_support::ShippedLevelJson(file); }

bool Inside(const engine::ScreenRect& r) {
  const glm::vec2 canvas = engine::UILayer::CanvasSize();
  return r.min.x >= 0.0f && r.min.y >= 0.0f && r.min.x + r.size.x <= canvas.x && r.min.y + r.size.y <= canvas.y;
}

std::string Describe(const engine::ScreenRect& r) {
  return std::to_string(r.min.x) + "," + std::to_string(r.min.y) + " size " + std::to_string(r.size.x) + "x" +
         std::to_string(r.size.y);
}

TEST(OnScreenIndicators, EveryLayoutsBadgesLieWholeOnTheScreenAndItsSeatsClearTheFinishButton) {
  SpaWorld world({ShippedLevel("01-morning-dew.json"), ShippedLevel("02-cedar-court.json"),
                  ShippedLevel("03-honey-hall.json")});
  Profile::PlayerProfile::SetTutorialIsDone(true);
  world.RunFrame();
  const engine::ScreenRect finish =
      Flow::FinishButton::Instance()->sceneObject()->GetComponent<engine::UIRect>()->GetScreenRect();
  for (int layout = 0; layout < 3; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout + 1));
    // Every badge a player meets while buying the layout, one purchase at a time.
    for (Spa::BasePlaceManager* manager :
         {static_cast<Spa::BasePlaceManager*>(Spa::Seats::Instance()), static_cast<Spa::BasePlaceManager*>(Spa::Tables::Instance())}) {
      while (manager->NextPlace() != nullptr) {
        const Indicators::UnlockBadge* badge = manager->GetUnlockBadge();
        ASSERT_TRUE(badge);
        const engine::ScreenRect r = badge->sceneObject()->GetComponent<engine::UIRect>()->GetScreenRect();
        EXPECT_TRUE(Inside(r)) << "price badge " << manager->GetCurrentPrice() << " at " << Describe(r);
        Profile::PlayerProfile::SetSoftCurrency(manager->GetCurrentPrice());
        manager->OnUnlockButton();
      }
    }
    world.RunFrame();
    // A visitor lies along its table: seen end-on, from the feet, it reads as
    // standing. On screen a table's length must not come out shorter than a
    // crosswise stretch as long. (The first layout's tables; the later
    // layouts' rows are packed too tightly to turn.)
    for (const auto& handle : Spa::Tables::Instance()->placeList) {
      if (layout != 0) break;
      const engine::SceneObject* o = handle->sceneObject();
      const glm::vec3 along = o->GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
      const glm::vec3 across = o->GetRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
      const auto screen = [](glm::vec3 p) { return glm::vec2(engine::Camera::main()->WorldToScreenPoint(p)); };
      const glm::vec3 at = o->GetPosition();
      const float length = glm::distance(screen(at + along), screen(at - along));
      const float width = glm::distance(screen(at + across), screen(at - across));
      EXPECT_GE(length, width) << o->GetName() << " is seen end-on: " << length << " px long, " << width << " across";
    }
    for (const auto& handle : Spa::Tables::Instance()->placeList) {
      const auto* table = dynamic_cast<const Spa::BasicMassageTable*>(handle.Get());
      if (table == nullptr || !table->bigIcon || !table->bigIcon->sceneObject()->activeInHierarchy()) continue;
      const engine::ScreenRect r = table->bigIcon->sceneObject()->GetComponent<engine::UIRect>()->GetScreenRect();
      EXPECT_TRUE(Inside(r)) << "table icon at " << Describe(r);
      EXPECT_LE(r.size.x, 100.0f) << "a table's icon marks the table; it must not be as big as one";
    }
    // A seated visitor's feet reach half a metre in front of the seat's
    // point, towards the camera; they must show above the button.
    for (const auto& handle : Spa::Seats::Instance()->placeList) {
      const glm::vec3 feet = handle->sceneObject()->GetPosition() + glm::vec3(0.0f, 0.0f, -0.5f);
      const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint(feet);
      const bool overButton = p.x > finish.min.x - 60.0f && p.x < finish.min.x + finish.size.x + 60.0f &&
                              p.y < finish.min.y + finish.size.y + 60.0f;
      EXPECT_FALSE(overButton) << "a seat under the finish button: feet at " << p.x << "," << p.y << ", button top "
                               << finish.min.y + finish.size.y;
    }
    // As the finish button does: the next counter, nothing bought.
    Profile::PlayerProfile::SetCurrentLevel(layout + 1);
    Profile::PlayerProfile::SetUnlockedSeatsIndex(0);
    Profile::PlayerProfile::SetUnlockedTablesIndex(0);
    Spa::LevelManager::Instance()->NextLevel();
    world.RunFrame();
  }
}

// Every seat of the second layout taken: each seated visitor's reward sits
// clear above its head on screen (even a standing head, the tallest body's
// 1.86 m), neighbours' groups keep a visible gap, and all stay inside the
// margin; once on arrival, once more when the patience rings come in.
TEST(OnScreenIndicators, SeatedVisitorsIndicatorsClearTheirHeadsAndEachOther) {
  SpaWorld world({ShippedLevel("01-morning-dew.json"), ShippedLevel("02-cedar-court.json"),
                  ShippedLevel("03-honey-hall.json")});
  Profile::PlayerProfile::SetTutorialIsDone(true);
  world.RunFrame();
  Profile::PlayerProfile::SetCurrentLevel(1);
  Profile::PlayerProfile::SetUnlockedSeatsIndex(0);
  Profile::PlayerProfile::SetUnlockedTablesIndex(0);
  Spa::LevelManager::Instance()->NextLevel();
  world.RunFrame();
  // Every table too: their treatments are what visitors ask for, and a
  // request widens a visitor's group by its icon.
  for (Spa::BasePlaceManager* manager :
       {static_cast<Spa::BasePlaceManager*>(Spa::Tables::Instance()), static_cast<Spa::BasePlaceManager*>(Spa::Seats::Instance())}) {
    while (manager->NextPlace() != nullptr) {
      Profile::PlayerProfile::SetSoftCurrency(manager->GetCurrentPrice());
      manager->OnUnlockButton();
    }
  }
  Spa::Seats* seats = Spa::Seats::Instance();
  world.RunFrame();
  const auto seated = [&] {
    std::vector<const Spa::BasicVisitor*> out;
    for (const auto& handle : seats->placeList) {
      const auto* seat = dynamic_cast<const Spa::BasicWaitingSeat*>(handle.Get());
      if (seat == nullptr || !seat->visitor) continue;
      const Spa::BasicVisitor* v = seat->visitor.Get();
      if (v->IsInteractable() && v->place.Get() == seat && v->topIcons) out.push_back(v);
    }
    return out;
  };
  const std::size_t seatCount = seats->placeList.size();
  ASSERT_GE(seatCount, 4u);
  world.RunUntil([&] { return seated().size() == seatCount; }, 120.0f);
  ASSERT_EQ(seated().size(), seatCount) << "the seats never filled";
  const glm::vec2 canvas = engine::UILayer::CanvasSize();
  for (const char* moment : {"on arrival", "with the rings"}) {
    SCOPED_TRACE(moment);
    const std::vector<const Spa::BasicVisitor*> visitors = seated();
    ASSERT_GE(visitors.size(), 2u);
    std::vector<engine::ScreenRect> shown;
    for (const Spa::BasicVisitor* v : visitors) {
      const engine::ScreenRect r = v->topIcons->ShownRect();
      ASSERT_GT(r.size.y, 0.0f) << "a seated visitor shows its reward";
      const glm::vec3 head =
          engine::Camera::main()->WorldToScreenPoint(v->sceneObject()->GetPosition() + glm::vec3(0.0f, 1.86f, 0.0f));
      EXPECT_GT(r.min.y, head.y) << v->sceneObject()->GetName() << ": " << Describe(r) << " over the head at " << head.x
                                 << "," << head.y;
      EXPECT_GE(r.min.x, Indicators::kScreenEdgeMargin - 0.01f) << Describe(r);
      EXPECT_LE(r.max().x, canvas.x - Indicators::kScreenEdgeMargin + 0.01f) << Describe(r);
      for (const engine::ScreenRect& other : shown) {
        const glm::vec2 gap = glm::max(r.min - other.max(), other.min - r.max());
        EXPECT_TRUE(gap.x >= 2.0f || gap.y >= 2.0f) << Describe(r) << " against " << Describe(other);
      }
      shown.push_back(r);
    }
    world.RunSeconds(5.5f);  // the rings come in after 5 s at rest
  }
}

TEST(OnScreenIndicators, AnIndicatorOverAnOnScreenPointIsMovedInWholeAndOneOverAnOffScreenPointIsNot) {
  SpaWorld world({testing_support::SmallLevelJson()});
  world.RunFrame();
  engine::Camera* camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  engine::SceneObject* o = engine::Scene::Current().CreateObject("Probe", world.Find("HUD"));
  auto* rect = o->AddComponent<engine::UIRect>();
  rect->sizeDelta = {200, 80};
  const glm::vec2 canvas = engine::UILayer::CanvasSize();
  // World points on the screen's very edges (just inside), and one well off it.
  const auto worldAt = [&](glm::vec2 screen) {
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);  // on the floor
  };
  for (const glm::vec2 edge : {glm::vec2(2, canvas.y * 0.5f), glm::vec2(canvas.x - 2, canvas.y * 0.5f),
                               glm::vec2(canvas.x * 0.5f, 2), glm::vec2(canvas.x - 2, canvas.y - 2)}) {
    Indicators::PlaceOverWorldPoint(*o, worldAt(edge));
    const engine::ScreenRect r = rect->GetScreenRect();
    EXPECT_GE(r.min.x, 16.0f - 0.01f) << edge.x << "," << edge.y;
    EXPECT_GE(r.min.y, 16.0f - 0.01f) << edge.x << "," << edge.y;
    EXPECT_LE(r.min.x + r.size.x, canvas.x - 16.0f + 0.01f) << edge.x << "," << edge.y;
    EXPECT_LE(r.min.y + r.size.y, canvas.y - 16.0f + 0.01f) << edge.x << "," << edge.y;
  }
  const glm::vec2 off(canvas.x + 300.0f, canvas.y * 0.5f);
  Indicators::PlaceOverWorldPoint(*o, worldAt(off));
  EXPECT_NEAR(rect->GetScreenRect().center().x, off.x, 1.0f) << "a visitor walking out takes its indicator along";
}

}  // namespace
