#include "content/ScreenAssembly.h"

#include <string>

#include "content/LevelAssets.h"
#include "content/GrowWithTextSize.h"
#include "engine/core/Scene.h"
#include "engine/input/FocusRole.h"
#include "engine/text/Translations.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "flow/screens/FailScreen.h"
#include "flow/coins/FlightCoinFX.h"
#include "flow/screens/GameScreen.h"
#include "flow/progress/LevelProgressBarSegmented.h"
#include "flow/progress/LevelProgressBarSingle.h"
#include "flow/progress/LevelProgressSource.h"
#include "flow/screens/LobbyScreen.h"
#include "flow/screens/PauseTweenersOnState.h"
#include "flow/progress/ProgressBarMultiSegmentUI.h"
#include "flow/progress/ProgressBarSegment.h"
#include "flow/progress/ProgressBarUI.h"
#include "flow/coins/SoftCurrencyPanel.h"
#include "flow/screens/SplashScreenBlocker.h"
#include "flow/screens/WinScreen.h"
#include "spa/LevelText.h"
#include "spa/PatienceHold.h"
#include "tweening/ABCanvasFader.h"

namespace Content {
namespace {

using engine::SceneObject;

const glm::vec4 kInk(0.22f, 0.16f, 0.10f, 1.0f);
const glm::vec4 kWhite(1.0f);
const glm::vec4 kCream(0.99f, 0.95f, 0.87f, 1.0f);
// Behind a screen's card: a thin warm veil that keeps the spa in view but quiet.
const glm::vec4 kCalmVeil(0.42f, 0.30f, 0.22f, 0.30f);
const glm::vec4 kGreen(0.33f, 0.70f, 0.47f, 1.0f);
const glm::vec4 kTeal(0.30f, 0.62f, 0.66f, 1.0f);
const glm::vec4 kCoral(0.88f, 0.47f, 0.38f, 1.0f);
const glm::vec4 kSand(0.80f, 0.70f, 0.58f, 1.0f);

// Later children of the same parent are drawn over earlier ones, so the builders below create
// backdrops and cards first and covering layers last.
SceneObject* Child(SceneObject* parent, const std::string& name) {
  return engine::Scene::Current().CreateObject(name, parent);
}

// The pivot is left alone. Callers that hang something from a screen edge set it afterwards, as
// the balance does with {0.5, 1} so that its position counts from its top edge.
engine::UIRect* Rect(SceneObject* o, glm::vec2 size, glm::vec2 position = {0, 0}, glm::vec2 anchor = {0.5f, 0.5f}) {
  auto* r = o->AddComponent<engine::UIRect>();
  r->anchorMin = r->anchorMax = anchor;
  r->sizeDelta = size;
  r->anchoredPosition = position;
  return r;
}

// Anchors at opposite corners with no extra size make the rectangle follow its parent, whatever
// size that has.
engine::UIRect* FullScreen(SceneObject* o) {
  auto* r = o->AddComponent<engine::UIRect>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  return r;
}

// `hit`: the picture takes the taps that land on it (panels and backdrops
// keep them from the spa behind).
engine::UIImage* Image(SceneObject* parent, const std::string& name, const std::string& sprite, glm::vec2 size,
                       glm::vec2 position, glm::vec4 color, bool hit) {
  SceneObject* o = Child(parent, name);
  Rect(o, size, position);
  auto* image = o->AddComponent<engine::UIImage>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = hit;
  return image;
}

// Texts made without a string start empty; those are the ones handed to a component, while fixed
// captions pass their words here.
engine::UIText* Text(SceneObject* parent, const std::string& name, glm::vec2 size, glm::vec2 position, float fontSize,
                     glm::vec4 color, const std::string& text = "") {
  SceneObject* o = Child(parent, name);
  Rect(o, size, position);
  auto* t = o->AddComponent<engine::UIText>();
  t->fontSize = fontSize;
  t->color = color;
  t->text = text;
  return t;
}

// Takes taps over the whole screen, so a screen that shows one keeps them from the spa even beside
// its card.
engine::UIImage* Backdrop(SceneObject* parent, const std::string& name, glm::vec4 color) {
  SceneObject* o = Child(parent, name);
  FullScreen(o);
  auto* image = o->AddComponent<engine::UIImage>();
  image->color = color;
  image->raycastTarget = true;
  return image;
}

// The label's font size follows the height: a button 170 high gets 71.4, one 110 high gets 46.2.
// The label is a child of the button, so it moves and scales with it.
engine::UIButton* Button(SceneObject* parent, const std::string& name, const std::string& label, glm::vec2 size,
                         glm::vec2 position, glm::vec4 color) {
  SceneObject* o = Child(parent, name);
  Rect(o, size, position);
  auto* image = o->AddComponent<engine::UIImage>();
  image->sprite = "button";
  image->color = color;
  auto* button = o->AddComponent<engine::UIButton>();
  Text(o, "Label", size, {0, 0}, size.y * 0.42f, kWhite, label);
  return button;
}

// A screen's content under a holder: the content carries the faded group and
// starts hidden; the holder keeps the screen's component and its fader,
// which stay active (the screen's routines live on the holder).
struct FadedScreen {
  SceneObject* holder = nullptr;
  SceneObject* root = nullptr;
  Tweening::ABCanvasFader* fader = nullptr;
};

// The fader's state A is the hidden end with alpha 0, and state B the shown end with alpha 1. The
// content object itself is left active here with its alpha at 0; BuildHud switches its own off
// afterwards.
FadedScreen MakeFadedScreen(SceneObject* parent, const std::string& name, const std::string& contentName) {
  FadedScreen s;
  s.holder = Child(parent, name);
  FullScreen(s.holder);
  s.root = Child(s.holder, contentName);
  FullScreen(s.root);
  auto* group = s.root->AddComponent<engine::UIGroup>();
  group->alpha = 0.0f;
  // The fader sits on the holder because it is told to switch the content object on and off; on
  // the content it would be deactivated along with it.
  s.fader = s.holder->AddComponent<Tweening::ABCanvasFader>();
  s.fader->_cg = group;
  s.fader->_cgGO = s.root;
  s.fader->_aState = 0.0f;
  s.fader->_bState = 1.0f;
  s.fader->_enableGOOnB = true;
  s.fader->_enableInteractivityOnB = true;
  s.fader->_blockStateB = true;
  s.fader->_disableInteractivityOnA = true;
  s.fader->_disableGOOnA = true;
  s.fader->_blockStateA = false;
  // A full fade takes 1 / 5 = 0.2 seconds to hide and, with the next value, 1 / 4 = 0.25 seconds
  // to show.
  s.fader->_durationSpeedToA = 5.0f;  // alpha per second
  s.fader->_durationSpeedToB = 4.0f;
  return s;
}

// A screen whose card (`cardWidth` wide) grows with the player's text size:
// as wide as the screen allows, and a quarter taller at 150%, from the
// screen's middle.
void GrowCard(SceneObject* root, float cardWidth) {
  auto* grow = root->AddComponent<GrowWithTextSize>();
  grow->_contentWidth = cardWidth;
  grow->_heightShare = 0.5f;
}

// The track is the image on the bar's own object and the fill is a child, so the fill lies on top.
// Both have the same size, which makes a full bar cover its track exactly, and neither takes taps.
UI::ProgressBar::ProgressBarUI* Bar(SceneObject* parent, const std::string& name, glm::vec2 size, glm::vec2 position,
                                glm::vec4 fill) {
  SceneObject* o = Child(parent, name);
  Rect(o, size, position);
  auto* track = o->AddComponent<engine::UIImage>();
  track->sprite = "bar_track";
  track->color = glm::vec4(0.55f, 0.45f, 0.36f, 0.35f);
  track->raycastTarget = false;
  auto* fillImage = Image(o, "Fill", "bar_fill", size, {0, 0}, fill, false);
  fillImage->fillMethod = engine::FillMethod::Horizontal;
  // Starts empty, so no full bar shows before the first progress value arrives.
  fillImage->fillAmount = 0.0f;
  auto* bar = o->AddComponent<UI::ProgressBar::ProgressBarUI>();
  bar->_progressBar = fillImage;
  return bar;
}

}  // namespace

ScreenAssembly::Hud ScreenAssembly::BuildHud(SceneObject* screen, SceneObject* templates) {
  FadedScreen hud = MakeFadedScreen(screen, "Game Screen", "HUD");
  // Authored hidden: the game screen switches it on and off once when it is
  // created, so that everything on the HUD is created at start-up.
  hud.root->SetActive(false);
  auto* gameScreen = hud.holder->AddComponent<UI::Screens::GameScreen>();
  gameScreen->_root = hud.root;
  gameScreen->_fadeTweener = hud.fader;
  // On the holder, which stays active: levels are announced before the HUD shows.
  hud.holder->AddComponent<Flow::LevelProgressSource>()->_levelList = &LevelAssets::Current().list;

  SceneObject* balance = Child(hud.root, "Balance");
  auto* balanceRect = Rect(balance, {460, 110}, {0, -40}, {0.5f, 1.0f});
  balanceRect->pivot = {0.5f, 1.0f};
  Image(balance, "Panel", "coin_panel", {460, 110}, {0, 0}, glm::vec4(0.98f, 0.93f, 0.80f, 0.95f), true);
  Hud out;
  out.root = hud.root;
  // The coin the panel draws is where the flying coins land.
  out.counterCoin = Child(balance, "Counter Coin");
  Rect(out.counterCoin, {76, 76}, {-170, 0});
  out.panel = balance->AddComponent<UI::SoftCurrencyPanel>();
  out.panel->_valueText = Text(balance, "Amount", {340, 110}, {40, 0}, 64, kInk);
  gameScreen->_softCurrencyPanel = out.panel;

  SceneObject* levelLabel = Child(hud.root, "Level Label");
  // Tall enough for two lines of a long language's label at the largest text size.
  auto* levelRect = Rect(levelLabel, {300, 136}, {40, -36}, {0.0f, 1.0f});
  levelRect->pivot = {0.0f, 1.0f};
  auto* levelText = levelLabel->AddComponent<Spa::LevelText>();
  levelText->text = Text(levelLabel, "Text", {300, 136}, {0, 0}, 46, kInk);

  // The level's progress: one bar between the current and the next level
  // number, and under it the level's stages as pooled segments.
  SceneObject* progress = Child(hud.root, "Level Progress");
  auto* progressRect = Rect(progress, {640, 150}, {0, -170}, {0.5f, 1.0f});
  progressRect->pivot = {0.5f, 1.0f};
  Image(progress, "Panel", "panel", {640, 150}, {0, 0}, glm::vec4(1.0f, 0.97f, 0.90f, 0.90f), true);
  auto* single = progress->AddComponent<UI::Progress::LevelProgressBarSingle>();
  single->_progressBar = Bar(progress, "Bar", {400, 36}, {0, 24}, kGreen);
  single->_currentLevelText = Text(progress, "Current Level", {90, 70}, {-262, 24}, 44, kInk);
  single->_nextLevelText = Text(progress, "Next Level", {90, 70}, {262, 24}, 44, kInk);

  SceneObject* stages = Child(progress, "Stages");
  Rect(stages, {400, 26}, {0, -38});
  auto* segmented = stages->AddComponent<UI::Progress::LevelProgressBarSegmented>();
  auto* row = stages->AddComponent<UI::ProgressBarMultiSegmentUI>();
  row->_content = stages;
  segmented->_progressBar = row;
  segmented->_levelList = &LevelAssets::Current().list;  // filled later in the assembly; the address stays

  SceneObject* segmentTemplate = Child(templates, "Stage Segment");
  Rect(segmentTemplate, {90, 26});
  auto* segment = segmentTemplate->AddComponent<UI::ProgressBarSegment>();
  segment->_sceneObject = segmentTemplate;
  SceneObject* segmentBar = Child(segmentTemplate, "Segment Bar");
  FullScreen(segmentBar);
  auto* track = segmentBar->AddComponent<engine::UIImage>();
  track->sprite = "bar_track";
  track->color = glm::vec4(0.55f, 0.45f, 0.36f, 0.35f);
  track->raycastTarget = false;
  auto* segmentFill = Child(segmentBar, "Fill");
  FullScreen(segmentFill);
  auto* fillImage = segmentFill->AddComponent<engine::UIImage>();
  fillImage->sprite = "bar_fill";
  fillImage->color = kTeal;
  fillImage->raycastTarget = false;
  fillImage->fillMethod = engine::FillMethod::Horizontal;
  fillImage->fillAmount = 0.0f;
  auto* segmentProgress = segmentBar->AddComponent<UI::ProgressBar::ProgressBarUI>();
  segmentProgress->_progressBar = fillImage;
  segmentProgress->_fillSpeed = 4.0f;
  segment->_progressBar = segmentProgress;
  row->_segmentTemplate = segmentTemplate;
  return out;
}

void ScreenAssembly::BuildScreens(SceneObject* screen, SceneObject* coinTemplate) {
  // Lobby: shown and hidden directly, without a fade.
  SceneObject* lobbyHolder = Child(screen, "Lobby Screen");
  FullScreen(lobbyHolder);
  auto* lobby = lobbyHolder->AddComponent<UI::Screens::LobbyScreen>();
  SceneObject* lobbyRoot = Child(lobbyHolder, "Lobby");
  FullScreen(lobbyRoot);
  GrowCard(lobbyRoot, 860);
  // A light warm veil: the spa stays in view behind the card, only calmer.
  Backdrop(lobbyRoot, "Backdrop", kCalmVeil);
  Image(lobbyRoot, "Card", "panel", {860, 900}, {0, 60}, kCream, true);
  // The start-up card has just shown the game's name: the lobby says which
  // level Play starts instead of showing the name a second time.
  auto* lobbyLevel = lobbyRoot->AddComponent<Spa::LevelText>();
  lobbyLevel->text = Text(lobbyRoot, "Title", {800, 160}, {0, 400}, 120, glm::vec4(0.43f, 0.27f, 0.18f, 1.0f));
  Text(lobbyRoot, "Subtitle", {800, 80}, {0, 290}, 48, glm::vec4(0.59f, 0.41f, 0.29f, 1.0f),
       engine::Tr("your spa is open"));
  SceneObject* lobbyBalance = Child(lobbyRoot, "Lobby Balance");
  Rect(lobbyBalance, {460, 110}, {0, 120});
  Image(lobbyBalance, "Panel", "coin_panel", {460, 110}, {0, 0}, glm::vec4(0.98f, 0.90f, 0.74f, 1.0f), true);
  auto* lobbyLabel = lobbyBalance->AddComponent<UI::SoftCurrencyPanel>();
  lobbyLabel->_valueText = Text(lobbyBalance, "Amount", {340, 110}, {40, 0}, 64, kInk);
  engine::UIButton* play = Button(lobbyRoot, "Play", engine::Tr("Play"), {520, 170}, {-0.0f, -160}, kGreen);
  play->sceneObject()->AddComponent<engine::FocusRole>()->takesFocus = true;
  auto* pulse = play->sceneObject()->AddComponent<engine::TweenAnimation>();
  pulse->scaleTo = 1.06f;
  pulse->duration = 0.7f;
  auto* pulseOnShow = play->sceneObject()->AddComponent<UI::Utility::PauseTweenersOnState>();
  pulseOnShow->_animation = pulse;
  // Covers the lobby (and only the lobby) from the press of Play on.
  SceneObject* blocker = Child(lobbyRoot, "Lobby Click Blocker");
  FullScreen(blocker);
  blocker->AddComponent<engine::UIImage>()->color = glm::vec4(0.0f);
  lobby->_root = lobbyRoot;
  lobbyRoot->AddComponent<Spa::PatienceHold>();
  lobby->_playBtn = play;
  lobby->_softCurrencyPanel = lobbyLabel;
  lobby->_overlayClickBlocker = blocker;

  // Win.
  FadedScreen win = MakeFadedScreen(screen, "Win Screen", "Win");
  GrowCard(win.root, 860);
  Backdrop(win.root, "Backdrop", kCalmVeil);
  Image(win.root, "Card", "panel", {860, 880}, {0, 40}, kCream, true);
  auto* winScreen = win.holder->AddComponent<UI::Screens::WinScreen>();
  winScreen->_root = win.root;
  win.root->AddComponent<Spa::PatienceHold>();
  winScreen->_fadeTweener = win.fader;
  winScreen->_levelList = &LevelAssets::Current().list;
  winScreen->_levelCompleteText = Text(win.root, "Headline", {820, 190}, {0, 350}, 76, kInk);
  Text(win.root, "Reward Caption", {700, 70}, {0, 220}, 44, glm::vec4(0.55f, 0.40f, 0.28f, 1.0f), engine::Tr("Reward"));
  winScreen->_rewardValueText = Text(win.root, "Reward Value", {700, 110}, {0, 140}, 84, glm::vec4(0.80f, 0.55f, 0.10f, 1.0f));
  SceneObject* winBalance = Child(win.root, "Win Balance");
  Rect(winBalance, {460, 110}, {0, 0});
  Image(winBalance, "Panel", "coin_panel", {460, 110}, {0, 0}, glm::vec4(0.98f, 0.90f, 0.74f, 1.0f), true);
  SceneObject* winCoin = Child(winBalance, "Coin");  // drawn by the panel; the coins land on it
  Rect(winCoin, {76, 76}, {-170, 0});
  // The screen's counter shows what the screen says, not every balance change.
  auto* winPanel = winBalance->AddComponent<UI::SoftCurrencyPanel>();
  winPanel->_updateByDefault = false;
  winPanel->_valueText = Text(winBalance, "Amount", {340, 110}, {40, 0}, 64, kInk);
  winScreen->_softCurrencyPanel = winPanel;
  winScreen->_continueBtn = Button(win.root, "Continue", engine::Tr("Continue"), {520, 150}, {0, -150}, kGreen);
  winScreen->_backToLobbyBtn = Button(win.root, "Home", engine::Tr("Lobby"), {360, 110}, {0, -300}, kSand);
  // Keys and pads: the screen opens on Continue; Back goes to the lobby.
  winScreen->_continueBtn->sceneObject()->AddComponent<engine::FocusRole>()->takesFocus = true;
  winScreen->_backToLobbyBtn->sceneObject()->AddComponent<engine::FocusRole>()->isBack = true;
  // The reward's coins shower from the reward label onto the screen's counter,
  // over the card.
  SceneObject* winCoinStart = Child(win.root, "Reward Coins Start");
  Rect(winCoinStart, {0, 0}, {0, 140});
  SceneObject* winCoins = Child(win.root, "Reward Coins");
  FullScreen(winCoins);
  auto* winFx = win.holder->AddComponent<FX::CoinFX::FlightCoinFX>();
  winFx->_coinTemplate = coinTemplate;
  winFx->_coinStart = winCoinStart;
  winFx->_coinDestination = winCoin;
  winFx->_attachToTrm = winCoins;
  winFx->_preWarmCoins = 0;  // the HUD's shower has filled the shared pool
  winScreen->_coinFX = winFx;

  // Fail.
  FadedScreen fail = MakeFadedScreen(screen, "Fail Screen", "Fail");
  GrowCard(fail.root, 860);
  Backdrop(fail.root, "Backdrop", kCalmVeil);
  Image(fail.root, "Card", "panel", {860, 700}, {0, 20}, kCream, true);
  auto* failScreen = fail.holder->AddComponent<UI::Screens::FailScreen>();
  failScreen->_root = fail.root;
  fail.root->AddComponent<Spa::PatienceHold>();
  failScreen->_fadeTweener = fail.fader;
  failScreen->_levelFailedText = Text(fail.root, "Headline", {820, 240}, {0, 240}, 76, kInk);
  failScreen->_restartBtn = Button(fail.root, "Retry", engine::Tr("Retry"), {520, 150}, {0, -20}, kCoral);
  failScreen->_backToLobbyBtn = Button(fail.root, "Home", engine::Tr("Lobby"), {360, 110}, {0, -190}, kSand);
  failScreen->_restartBtn->sceneObject()->AddComponent<engine::FocusRole>()->takesFocus = true;
  failScreen->_backToLobbyBtn->sceneObject()->AddComponent<engine::FocusRole>()->isBack = true;

}

// Has to be called after everything else on the screen layer, as SceneAssembly does, even after
// the level fader; whatever is created later would lie over the blocker. The image is fully
// transparent, so it covers the screen without changing how it looks.
void ScreenAssembly::BuildSplashBlocker(SceneObject* screen) {
  // Over everything until the splash has gone.
  SceneObject* splash = Child(screen, "Splash Blocker");
  FullScreen(splash);
  splash->AddComponent<engine::UIImage>()->color = glm::vec4(0.0f);
  splash->AddComponent<UI::SplashScreenBlocker>();
}

}  // namespace Content
