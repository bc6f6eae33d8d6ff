#include "content/SceneAssembly.h"

#include <algorithm>
#include <string>

#include "analytics/VexaPluginStarter.h"
#include "audio/GameSoundCues.h"
#include "content/GrowWithTextSize.h"
#include "content/LevelAssets.h"
#include "content/LevelBuilder.h"
#include "content/OverlayAssembly.h"
#include "content/Palette.h"
#include "content/ScreenAssembly.h"
#include "content/audio/SoundAssembly.h"
#include "debug/ForceFailLevelBtn.h"
#include "debug/IncrementLevelProgressBtn.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/text/Translations.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "flow/coins/CashSpawnerController.h"
#include "flow/level/FinishButton.h"
#include "flow/screens/LevelCompleteCelebration.h"
#include "flow/coins/FlightCoin.h"
#include "flow/coins/FlightCoinFX.h"
#include "flow/tutorial/IdleHint.h"
#include "flow/level/LevelSpawner.h"
#include "flow/coins/SoftCurrencyPanel.h"
#include "flow/tutorial/TutorialUI.h"
#include "indicators/TopIconsRoot.h"
#include "indicators/UnlockBadgeRoot.h"
#include "pooling/GenericPooler.h"
#include "spa/FocusStops.h"
#include "spa/LevelManager.h"
#include "spa/Selection.h"

using namespace Spa;
using namespace Indicators;
using namespace Flow;
using namespace FX::CoinFX;

namespace Content {
namespace {

using engine::SceneObject;

SceneObject* Child(SceneObject* parent, const std::string& name) {
  return engine::Scene::Current().CreateObject(name, parent);
}

engine::UIRect* Rect(SceneObject* o, glm::vec2 size, glm::vec2 position = {0, 0}, glm::vec2 anchor = {0.5f, 0.5f}) {
  auto* r = o->AddComponent<engine::UIRect>();
  r->anchorMin = r->anchorMax = anchor;
  r->sizeDelta = size;
  r->anchoredPosition = position;
  return r;
}

engine::UIImage* Image(SceneObject* parent, const std::string& name, const std::string& sprite, glm::vec2 size,
                       glm::vec2 position = {0, 0}, glm::vec4 color = glm::vec4(1.0f)) {
  SceneObject* o = Child(parent, name);
  Rect(o, size, position);
  auto* image = o->AddComponent<engine::UIImage>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = false;  // indicators never swallow taps meant for the spa
  return image;
}

engine::UIText* Text(SceneObject* parent, const std::string& name, glm::vec2 size, glm::vec2 position, float fontSize,
                     glm::vec4 color) {
  SceneObject* o = Child(parent, name);
  Rect(o, size, position);
  auto* text = o->AddComponent<engine::UIText>();
  text->fontSize = fontSize;
  text->color = color;
  return text;
}

// Each level's place managers hold one price badge each: seats and tables.
constexpr std::int32_t kPriceBadgesPerLevel = 2;

// The indicator pools serve every level in turn, so they are made as large
// as the largest level needs: one visitor indicator per visitor the level
// makes ahead, one badge per table.
struct IndicatorCounts {
  std::int32_t visitorIndicators = 0;
  std::int32_t tableBadges = 0;
};

IndicatorCounts CountIndicators(const std::vector<LevelFile>& levels) {
  IndicatorCounts counts;
  for (const LevelFile& level : levels) {
    counts.visitorIndicators = std::max(counts.visitorIndicators, level.pools.visitors);
    counts.tableBadges = std::max(counts.tableBadges, static_cast<std::int32_t>(level.tables.size()));
  }
  return counts;
}

const glm::vec4 kInk(0.22f, 0.16f, 0.10f, 1.0f);
const glm::vec4 kWhite(1.0f);

TopIcons* VisitorIndicatorTemplate(SceneObject* parent) {
  SceneObject* o = Child(parent, "Visitor Indicator");
  Rect(o, {220, 150}, {0, 0}, {0, 0});
  auto* icons = o->AddComponent<TopIcons>();
  icons->icons = Palette::Icons();
  icons->icon = Image(o, "Preference", "", {72, 72}, {-62, 0});
  icons->moneyPanel = Image(o, "Money", "money_panel", {120, 58}, {36, 0}, glm::vec4(1.0f, 0.97f, 0.88f, 0.95f));
  icons->moneyText = Text(icons->moneyPanel->sceneObject(), "Amount", {120, 58}, {0, 0}, 38, kInk);
  SceneObject* timer = Child(o, "Timer");
  Rect(timer, {84, 84}, {0, 86});
  icons->timerImage = Image(timer, "Fill", "timer_ring", {84, 84}, {0, 0}, glm::vec4(0.35f, 0.75f, 0.55f, 1.0f));
  icons->timerImage->fillMethod = engine::FillMethod::Radial360;
  icons->timerText = Text(timer, "Seconds", {84, 84}, {0, 0}, 40, kInk);
  return icons;
}

BigIconBadge* TableBadgeTemplate(SceneObject* parent) {
  SceneObject* o = Child(parent, "Table Badge");
  // About a table's head in size: it marks the table, it must not hide it
  // or the places behind it.
  Rect(o, {84, 84}, {0, 0}, {0, 0});
  auto* badge = o->AddComponent<BigIconBadge>();
  badge->icons = Palette::Icons();
  badge->image = Image(o, "Icon", "", {84, 84});
  return badge;
}

UnlockBadge* PriceBadgeTemplate(SceneObject* parent) {
  SceneObject* o = Child(parent, "Price Badge");
  Rect(o, {150, 68}, {0, 0}, {0, 0});
  auto* badge = o->AddComponent<UnlockBadge>();
  badge->active = "badge_active";
  badge->inactive = "badge_inactive";
  badge->image = Image(o, "Background", "badge_inactive", {150, 68});
  badge->text = Text(o, "Price", {150, 68}, {0, 0}, 38, kWhite);
  return badge;
}

// The tutorial's pointing hand, hidden until the tutorial shows it; its
// pivot sits a little above the fingertip, so the tip touches the target
// from below and leaves it (a price badge, a visitor) in view.
void Tutorial(SceneObject* hud) {
  SceneObject* o = Child(hud, "Tutorial");
  Rect(o, {0, 0}, {0, 0}, {0, 0});
  auto* tutorial = o->AddComponent<TutorialUI>();
  tutorial->hand = Image(o, "Tutorial Hand", "tutorial_hand", {150, 190});
  auto* rect = tutorial->hand->sceneObject()->GetComponent<engine::UIRect>();
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->pivot = {0.36f, 1.25f};
  tutorial->hand->sceneObject()->SetActive(false);
  // After the tutorial, the same gesture, a little smaller and outlined in
  // teal, comes back as a hint when the player idles; a widget of its own,
  // so the tutorial's hand keeps its promise never to come back.
  auto* hint = o->AddComponent<IdleHint>();
  hint->hand = Image(o, "Hint Hand", "hint_hand", {120, 152});
  auto* hintRect = hint->hand->sceneObject()->GetComponent<engine::UIRect>();
  hintRect->anchorMin = hintRect->anchorMax = {0, 0};
  hintRect->pivot = rect->pivot;
  hint->hand->sceneObject()->SetActive(false);
}

engine::UIButton* DebugButton(SceneObject* parent, const std::string& name, const std::string& label,
                              glm::vec2 position) {
  SceneObject* o = Child(parent, name);
  Rect(o, {300, 90}, position, {0, 0});
  auto* image = o->AddComponent<engine::UIImage>();
  image->sprite = "badge_inactive";
  Text(o, "Label", {300, 90}, {0, 0}, 34, kWhite)->text = label;
  return o->AddComponent<engine::UIButton>();
}

// The two level debug buttons at the left, above the finish button: present in every run (tap
// scripts and the console press them) but unseen and untappable until the
// debug console is opened.
void DebugButtons(SceneObject* screen) {
  SceneObject* o = Child(screen, "Debug Buttons");
  auto* rect = Rect(o, {0, 0}, {0, 0}, {0, 0});
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  auto* group = o->AddComponent<engine::UIGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  auto* fail = o->AddComponent<Utility::ForceFailLevelBtn>();
  fail->_button = DebugButton(o, "Fail Level Button", "Fail level", {180, 420});
  auto* progress = o->AddComponent<Utility::IncrementLevelProgressBtn>();
  progress->_btn = DebugButton(o, "Level Progress Button", "Progress +5%", {180, 310});
}

// The gold coin that flies from a paying visitor to the counter.
SceneObject* FlightCoinTemplate(SceneObject* templates) {
  SceneObject* o = Child(templates, "Flight Coin");
  Rect(o, {64, 64}, {0, 0}, {0, 0});
  auto* image = o->AddComponent<engine::UIImage>();
  image->sprite = "coin";
  image->raycastTarget = false;
  o->AddComponent<FlightCoin>();
  return o;
}

// The HUD's coin effect and the controller the spa starts it through: the
// launch point, the layer the coins fly on (above the HUD), the effect.
// Returns the coin template, which the win screen's own shower shares.
SceneObject* CoinShower(SceneObject* game, SceneObject* templates, SceneObject* screen, UI::SoftCurrencyPanel* panel,
                        SceneObject* destination) {
  SceneObject* start = Child(screen, "Coin Start");
  Rect(start, {0, 0}, {0, 0}, {0, 0});
  SceneObject* coins = Child(screen, "Flying Coins");
  Rect(coins, {0, 0}, {0, 0}, {0, 0})->anchorMax = {1, 1};
  auto* fx = Child(game, "Coin Effect")->AddComponent<FlightCoinFX>();
  fx->_coinTemplate = FlightCoinTemplate(templates);
  fx->_coinStart = start;
  fx->_coinDestination = destination;
  fx->_attachToTrm = coins;
  auto* spawner = Child(game, "Cash Spawner")->AddComponent<CashSpawnerController>();
  spawner->_coinFX = fx;
  spawner->_softCurrencyPanel = panel;
  spawner->_coinStart = start;
  return fx->_coinTemplate.Get();
}

// The finish button, bottom centre: the level price under the word.
FinishButton* FinishButtonWidget(SceneObject* screen) {
  SceneObject* o = Child(screen, FinishButton::kObjectName);
  auto* rect = Rect(o, {440, 160}, {0, 70}, {0.5f, 0.0f});
  rect->pivot = {0.5f, 0.0f};
  auto* background = o->AddComponent<engine::UIImage>();
  background->sprite = "badge_inactive";
  auto* finish = o->AddComponent<FinishButton>();
  finish->button = o->AddComponent<engine::UIButton>();
  finish->background = background;
  Text(o, "Label", {440, 80}, {0, 34}, 60, kWhite)->text = engine::Tr("Finish");
  Image(o, "Price Coin", "coin", {44, 44}, {-70, -38});
  finish->text = Text(o, "Price", {260, 70}, {40, -38}, 48, kWhite);
  // Wider for larger text, never as far as the debug buttons at the left.
  o->AddComponent<GrowWithTextSize>()->_maxWidth = 640;
  return finish;
}

// The finish press's "level complete" moment, over the level fader: the
// banner, the coins that burst from the button, and the veil the next
// layout comes in under.
void Celebration(SceneObject* screen, FinishButton* finish) {
  SceneObject* o = Child(screen, "Level Complete Celebration");
  Rect(o, {0, 0}, {0, 0}, {0, 0})->anchorMax = {1, 1};
  auto* celebration = o->AddComponent<Flow::LevelCompleteCelebration>();
  SceneObject* banner = Child(o, "Level Complete Banner");
  Rect(banner, {880, 300}, {0, 240});
  celebration->banner = banner->AddComponent<engine::UIGroup>();
  Image(banner, "Card", "panel", {880, 300}, {0, 0}, glm::vec4(0.99f, 0.95f, 0.87f, 1.0f));
  celebration->headline = Text(banner, "Headline", {840, 130}, {0, 40}, 84, glm::vec4(0.43f, 0.27f, 0.18f, 1.0f));
  Text(banner, "Subline", {840, 70}, {0, -70}, 44, glm::vec4(0.59f, 0.41f, 0.29f, 1.0f))->text = engine::Tr("On to the next room");
  for (int i = 0; i < 14; ++i) {
    engine::UIImage* coin = Image(o, "Burst Coin " + std::to_string(i + 1), "coin", {64, 64}, {0, 0});
    coin->raycastTarget = false;
    celebration->coins.emplace_back(coin);
  }
  celebration->burstFrom = finish->sceneObject()->GetComponent<engine::UIRect>();
  SceneObject* veilObject = Child(o, "Level Transition Veil");
  Rect(veilObject, {0, 0}, {0, 0}, {0, 0})->anchorMax = {1, 1};
  auto* veil = veilObject->AddComponent<engine::UIImage>();
  veil->color = glm::vec4(0.99f, 0.94f, 0.86f, 0.0f);
  veil->raycastTarget = false;
  celebration->veil = veil;
}

}  // namespace

SceneObject* SceneAssembly::Build(const std::vector<LevelFile>& levels) {
  engine::Scene& scene = engine::Scene::Current();
  SceneObject* game = scene.CreateObject("Game");
  game->SetActive(false);

  Child(game, "Pools")->AddComponent<Pooling::GenericPooler>();

  SceneObject* cameraObject = Child(game, "Main Camera");
  cameraObject->AddComponent<engine::Camera>();

  // Templates live under an inactive holder: active themselves (so copies come
  // out active) but never drawn.
  SceneObject* templates = Child(game, "Templates");
  templates->SetActive(false);

  SceneObject* screen = Child(game, "Screen");
  auto* screenRect = screen->AddComponent<engine::UIRect>();
  screenRect->anchorMin = {0, 0};
  screenRect->anchorMax = {1, 1};
  screenRect->sizeDelta = {0, 0};

  SceneObject* topIcons = Child(screen, "Top Icons");
  Rect(topIcons, {0, 0}, {0, 0}, {0, 0});
  auto* topIconsRoot = topIcons->AddComponent<TopIconsRoot>();
  topIconsRoot->topIconsTemplate = VisitorIndicatorTemplate(templates);
  topIconsRoot->bigIconTemplate = TableBadgeTemplate(templates);
  const IndicatorCounts counts = CountIndicators(levels);
  topIconsRoot->preWarmSmallIcons = counts.visitorIndicators;
  topIconsRoot->preWarmBigIcons = counts.tableBadges;

  SceneObject* badges = Child(screen, "Unlock Badges");
  Rect(badges, {0, 0}, {0, 0}, {0, 0});
  auto* badgeRoot = badges->AddComponent<UnlockBadgeRoot>();
  badgeRoot->template_ = PriceBadgeTemplate(badges);
  badgeRoot->preWarmBadges = kPriceBadgesPerLevel;

  // The HUD fades as one; the finish button is part of it, the coins fly
  // above it.
  const ScreenAssembly::Hud hud = ScreenAssembly::BuildHud(screen, templates);
  FinishButton* finish = FinishButtonWidget(hud.root);
  SceneObject* coinTemplate = CoinShower(game, templates, screen, hud.panel, hud.counterCoin);
  // The hand points over the HUD and runs while the HUD is shown.
  Tutorial(hud.root);
  ScreenAssembly::BuildScreens(screen, coinTemplate);
  // Over the HUD and the lobby: the settings button and panel, then the
  // rate-us prompt, which covers everything but the level fader and the
  // splash blocker while it shows.
  OverlayAssembly::BuildSettings(screen);
  OverlayAssembly::BuildRateUs(screen);
  DebugButtons(screen);
  // Last on the screen layer: drawn over everything and hit first, so it
  // swallows every tap while it is shown.
  SceneObject* faderObject = Child(screen, "Level Complete Fader");
  Rect(faderObject, {0, 0}, {0, 0}, {0, 0})->anchorMax = {1, 1};
  auto* fader = faderObject->AddComponent<engine::UIImage>();
  fader->color = glm::vec4(0.36f, 0.26f, 0.18f, 0.0f);  // a warm hush, not a brown-out
  finish->levelCompleteFader = fader;
  Celebration(screen, finish);
  ScreenAssembly::BuildSplashBlocker(screen);

  LevelAssets& assets = LevelAssets::Current();
  assets.Fill(levels);
  Child(game, "Level Spawner")->AddComponent<Levels::LevelSpawner>()->_levelList = &assets.list;
  Audio::GameSoundCues* cues = SoundAssembly::Build(game, cameraObject, templates);
  SoundAssembly::AttachClicks(cues, screen);
  SoundAssembly::AttachFinish(cues, finish);

  Child(game, "Selection")->AddComponent<Selection>();
  // What keys and pads may focus in the spa (the screens' buttons are found
  // by the focus ring itself).
  Child(game, "Focus Stops")->AddComponent<FocusStops>();
  OverlayAssembly::BuildAnalytics(game);
  Child(game, "Publisher SDK")->AddComponent<VexaPluginStarter>();

  SceneObject* managerObject = Child(game, "Level Manager");
  auto* manager = managerObject->AddComponent<LevelManager>();
  for (const LevelFile& level : levels) {
    SceneObject* root = LevelBuilder::Build(level, managerObject);
    manager->levelList.emplace_back(root->GetComponent<LevelRoot>());
  }

  game->SetActive(true);
  return game;
}

}  // namespace Content
