/*
 * Builds the overlay objects in code and hands their pieces to the components that run them. The
 * helpers at the top make a child object and give it a rectangle, picture, text or button; the
 * builders combine them and store the resulting pointers in fields of the settings panel, the
 * rate-us prompt and the analytics tracker. Nothing is kept here between calls, so what a
 * component must reach later has to be put in its fields. Siblings made later draw over earlier
 * ones, which is why backgrounds and the dim come before what sits on them.
 */
#include "content/OverlayAssembly.h"

#include <string>

#include "analytics/AnalyticsTracker.h"
#include "analytics/LocalEventLog.h"
#include "content/LanguageRow.h"
#include "content/SettingSwitch.h"
#include "content/TextSizeRow.h"
#include "content/GrowWithTextSize.h"
#include "engine/core/Scene.h"
#include "engine/input/FocusRole.h"
#include "engine/text/Translations.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "profile/PlayerSettings.h"
#include "spa/LevelManager.h"
#include "ui/DisabledStateBtn.h"
#include "ui/PressFeedback.h"
#include "spa/PatienceHold.h"
#include "ui/RateUsScreen.h"
#include "ui/SettingsPanel.h"
#include "ui/StarButton.h"

namespace Content {
namespace {

using engine::SceneObject;

const glm::vec4 kInk(0.22f, 0.16f, 0.10f, 1.0f);
const glm::vec4 kSoftInk(0.40f, 0.30f, 0.22f, 1.0f);
const glm::vec4 kWhite(1.0f);
const glm::vec4 kPanel(1.0f, 0.97f, 0.91f, 1.0f);

SceneObject* Child(SceneObject* parent, const std::string& name) {
  return engine::Scene::Current().CreateObject(name, parent);
}

// Both anchors get the same point, so `size` is the rectangle's real size and `position` runs from
// that point of the parent to the pivot, y upwards. With anchor and pivot {1, 1}, position {-14,
// -14} leaves a margin of 14 at the top and the right.
engine::UIRect* Rect(SceneObject* o, glm::vec2 size, glm::vec2 position, glm::vec2 anchor = {0.5f, 0.5f},
                     glm::vec2 pivot = {0.5f, 0.5f}) {
  auto* r = o->AddComponent<engine::UIRect>();
  r->anchorMin = r->anchorMax = anchor;
  r->pivot = pivot;
  r->sizeDelta = size;
  r->anchoredPosition = position;
  return r;
}

// A rectangle that fills its parent.
engine::UIRect* Fill(SceneObject* o) {
  auto* r = o->AddComponent<engine::UIRect>();
  r->anchorMin = {0, 0};
  r->anchorMax = {1, 1};
  r->sizeDelta = {0, 0};
  return r;
}

engine::UIImage* Picture(SceneObject* o, const std::string& sprite, glm::vec4 color = glm::vec4(1.0f),
                         bool swallowsTaps = false) {
  auto* image = o->AddComponent<engine::UIImage>();
  image->sprite = sprite;
  image->color = color;
  image->raycastTarget = swallowsTaps;
  return image;
}

engine::UIText* Label(SceneObject* parent, const std::string& name, const std::string& text, glm::vec2 size,
                      glm::vec2 position, float fontSize, glm::vec4 color,
                      engine::TextAlignment alignment = engine::TextAlignment::Center) {
  SceneObject* o = Child(parent, name);
  Rect(o, size, position);
  auto* label = o->AddComponent<engine::UIText>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  return label;
}

// A button whose visuals sit on a "Face" child, so the press squeezes the
// face while the button's own scale stays free for show and hide animations.
struct Button {
  SceneObject* object;
  SceneObject* face;
  engine::UIButton* button;
};

// An empty `sprite` leaves the face without a picture, for buttons such as the stars that add
// their own. PressFeedback is pointed at the face, so further visuals belong under `face`; put on
// the outer object they would not be squeezed.
Button MakeButton(SceneObject* parent, const std::string& name, const std::string& sprite, glm::vec2 size,
                  glm::vec2 position, glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 pivot = {0.5f, 0.5f}) {
  SceneObject* o = Child(parent, name);
  Rect(o, size, position, anchor, pivot);
  auto* button = o->AddComponent<engine::UIButton>();
  SceneObject* face = Child(o, "Face");
  Fill(face);
  if (!sprite.empty()) Picture(face, sprite);
  auto* press = o->AddComponent<UI::Buttons::PressFeedback>();
  press->face = face;
  return {o, face, button};
}

// A switch: "<word>" and "On" on a green face, and an off overlay that
// covers it with "<word>" and "Off" on grey.
UI::Buttons::DisabledStateBtn* MakeSwitch(SceneObject* parent, const std::string& name, const std::string& word,
                                          const std::string& icon, float y) {
  // Anchored to the parent's top centre with a centred pivot, so `y` leads from the top edge down
  // to the row's middle: -200 with a height of 120 covers 140 to 260 below the top.
  Button b = MakeButton(parent, name, "button_on", {480, 120}, {0, y}, {0.5f, 1.0f});
  SceneObject* iconObject = Child(b.face, "Icon");
  Rect(iconObject, {84, 84}, {-180, 0});
  Picture(iconObject, icon, kWhite);
  Label(b.face, "Label", word, {240, 116}, {-10, 0}, 48, kWhite, engine::TextAlignment::Left);
  Label(b.face, "State", engine::Tr("On"), {110, 116}, {170, 0}, 44, kWhite);
  // Made last so that it covers the on look, and under the face so that it is squeezed with it. It
  // repeats the icon and words because its background hides the others; the offsets must match
  // those above or the contents jump when the state changes.
  SceneObject* off = Child(b.face, name + " Off");
  Fill(off);
  Picture(off, "button_off");
  SceneObject* offIcon = Child(off, "Icon");
  Rect(offIcon, {84, 84}, {-180, 0});
  Picture(offIcon, icon + "_off", glm::vec4(0.95f, 0.93f, 0.90f, 1.0f));
  Label(off, "Label", word, {240, 116}, {-10, 0}, 48, glm::vec4(0.95f, 0.93f, 0.90f, 1.0f),
        engine::TextAlignment::Left);
  Label(off, "State", engine::Tr("Off"), {110, 116}, {170, 0}, 44, glm::vec4(0.95f, 0.93f, 0.90f, 1.0f));
  auto* toggle = b.object->AddComponent<UI::Buttons::DisabledStateBtn>();
  toggle->_offState = off;
  toggle->_button = b.button;
  return toggle;
}

// Makes `toggle` flip one player setting, kept in the settings file.
void AddSettingSwitch(UI::Buttons::DisabledStateBtn* toggle, const char* name, bool (*read)(),
                      void (*write)(bool)) {
  // `read` and `write` are plain function pointers, so they must be free or static functions or
  // lambdas without captures, and both have to serve the same setting.
  auto* setting = toggle->sceneObject()->AddComponent<SettingSwitch>();
  setting->_switch = toggle;
  setting->_read = read;
  setting->_write = write;
  setting->_name = name;
}

}  // namespace

void OverlayAssembly::BuildSettings(SceneObject* screen) {
  // The panel component sits on the holder, not on the root that is hidden below, so the holder
  // and the gear stay active while the panel is closed.
  SceneObject* holder = Child(screen, "Settings UI");
  auto* panel = holder->AddComponent<UI::SettingsPanel>();

  Button gear = MakeButton(holder, "Settings", "button_gear", {140, 140}, {-30, -30}, {1, 1}, {1, 1});
  panel->_settingsBtn = gear.button;

  SceneObject* root = Child(holder, "Settings Panel");
  // The gear ends 30 + 140 = 170 below the screen's top, so -185 leaves a gap of 15 under it; both
  // keep the right margin of 30.
  Rect(root, {560, 1210}, {-30, -185}, {1, 1}, {1, 1});
  root->SetActive(false);
  panel->_root = root;
  panel->_cg = root->AddComponent<engine::UIGroup>();
  // Larger text gets a wider panel, leftwards from the gear's edge, and
  // taller rows (the panel opens to its grown height).
  auto* grow = root->AddComponent<GrowWithTextSize>();
  grow->_widthShare = 1.7f;    // the rows' words have more room than at 100%, as far as the screen allows:
  grow->_maxWidth = 1000.0f;   // its margin from the right edge grows too
  grow->_heightShare = 0.5f;   // at 150% the opening's overshoot still ends above the screen's bottom
  // Copied rather than written twice, so the opening height and the growth of the rows follow the
  // same share.
  panel->_heightShareOfTextGrowth = grow->_heightShare;
  root->AddComponent<Spa::PatienceHold>();

  SceneObject* background = Child(root, "Panel Background");
  // The height starts at 0 and the pivot is the top edge, so the background unrolls downwards as
  // its height is animated.
  panel->_settingsBg = Rect(background, {560, 0}, {0, 0}, {0.5f, 1.0f}, {0.5f, 1.0f});
  grow->_heightsLeftAlone.emplace_back(panel->_settingsBg.Get());  // the panel's own animation sizes it
  Picture(background, "panel_round", kPanel, true);
  SceneObject* title = Child(root, "Title");
  Rect(title, {410, 90}, {40, -20}, {0, 1}, {0, 1});  // up to the close button
  auto* titleText = title->AddComponent<engine::UIText>();
  titleText->text = engine::Tr("Settings");
  titleText->fontSize = 54;
  titleText->color = kInk;
  titleText->alignment = engine::TextAlignment::Left;

  Button close = MakeButton(root, "CloseSettings", "button_close", {84, 84}, {-14, -14}, {1, 1}, {1, 1});
  panel->_closeBtn = close.button;
  close.object->AddComponent<engine::FocusRole>()->isBack = true;

  // Sound and vibration go to the panel as switches, with no SettingSwitch added; the two rows
  // after them flip their setting through a SettingSwitch and give the panel just their objects.
  UI::Buttons::DisabledStateBtn* sound = MakeSwitch(root, "SoundToggle", engine::Tr("Sound"), "icon_sound", -200);
  panel->_soundBtn = sound;
  // Keys and pads: the open panel puts the ring on its first row.
  sound->sceneObject()->AddComponent<engine::FocusRole>()->takesFocus = true;
  panel->_soundButtonTrm = sound->sceneObject();
  UI::Buttons::DisabledStateBtn* vibration = MakeSwitch(root, "VibrationToggle", engine::Tr("Vibration"), "icon_vibration", -340);
  panel->_vibroBtn = vibration;
  panel->_vibroButtonTrm = vibration->sceneObject();

  UI::Buttons::DisabledStateBtn* patience =
      MakeSwitch(root, "PatienceToggle", engine::Tr("More time"), "icon_time", -475);
  AddSettingSwitch(patience, "PatienceSwitch", &Profile::PlayerSettings::RelaxedPatience,
                   &Profile::PlayerSettings::SetRelaxedPatience);
  panel->_patienceTrm = patience->sceneObject();

  UI::Buttons::DisabledStateBtn* motion =
      MakeSwitch(root, "MotionToggle", engine::Tr("Less motion"), "icon_motion", -610);
  AddSettingSwitch(motion, "MotionSwitch", &Profile::PlayerSettings::ReducedMotion,
                   &Profile::PlayerSettings::SetReducedMotion);
  panel->_motionTrm = motion->sceneObject();

  // The language row: its caption and the language's own name; each press
  // moves to the next language.
  Button language = MakeButton(root, "LanguageRow", "button_plain", {480, 110}, {0, -745}, {0.5f, 1.0f});
  Label(language.face, "Label", engine::Tr("Language"), {220, 100}, {-115, 0}, 40, kSoftInk,
        engine::TextAlignment::Left);
  auto* languageRow = language.object->AddComponent<LanguageRow>();
  languageRow->_button = language.button;
  // Created empty and left for LanguageRow to fill; right-aligned so that names of different
  // lengths end at the same edge.
  languageRow->_valueText = Label(language.face, "Value", "", {240, 100}, {110, 0}, 40, kInk,
                                  engine::TextAlignment::Right);
  panel->_languageTrm = language.object;

  Button textSize = MakeButton(root, "TextSizeRow", "button_plain", {480, 110}, {0, -875}, {0.5f, 1.0f});
  Label(textSize.face, "Label", engine::Tr("Text size"), {300, 100}, {-75, 0}, 40, kSoftInk,
        engine::TextAlignment::Left);
  auto* textSizeRow = textSize.object->AddComponent<TextSizeRow>();
  textSizeRow->_button = textSize.button;
  textSizeRow->_valueText = Label(textSize.face, "Value", "", {140, 100}, {160, 0}, 40, kInk,
                                  engine::TextAlignment::Right);
  panel->_textSizeTrm = textSize.object;

  Button restore = MakeButton(root, "RestorePurchases", "button_plain", {480, 110}, {0, -1005}, {0.5f, 1.0f});
  Label(restore.face, "Label", engine::Tr("Restore purchases"), {460, 100}, {0, 0}, 42, kSoftInk);
  panel->_restorePurchaseBtn = restore.button;
  panel->_restorePurchaseButtonTrm = restore.object;

  Button rate = MakeButton(root, "RateUs", "button_gold", {480, 110}, {0, -1135}, {0.5f, 1.0f});
  Label(rate.face, "Label", engine::Tr("Rate us"), {460, 100}, {0, 0}, 46, kWhite);
  panel->_rateUsBtn = rate.button;
  panel->_rateUsTrm = rate.object;
  panel->_rateUsGO = rate.object;

  // On the desktop the panel keeps its rate-us entry: it is the one way to
  // the prompt that does not wait for the show rules.
  panel->_showRateUsEntry = true;
  // Both heights end 20 below the last row. Rate us is centred at 1135 and 110 high, so it ends at
  // 1190 and the panel at 1210; without it the last row, Restore purchases, ends at 1060, which
  // gives 1080. Adding, removing or moving a row means working out both numbers again, and the
  // height given to `root` above.
  panel->_panelSize = 1210.0f;
  panel->_panelSizeNoRateUs = 1080.0f;
}

void OverlayAssembly::BuildRateUs(SceneObject* screen) {
  SceneObject* holder = Child(screen, "Rate Us Prompt");
  auto* prompt = holder->AddComponent<UI::RateUs::RateUsScreen>();

  SceneObject* root = Child(holder, "Rate Us");
  Fill(root);
  // Unlike the settings root, this one is not deactivated here; hiding it at the start is left to
  // the prompt.
  prompt->_root = root;
  root->AddComponent<Spa::PatienceHold>();
  prompt->_cg = root->AddComponent<engine::UIGroup>();
  auto* grow = root->AddComponent<GrowWithTextSize>();
  grow->_contentWidth = 900;  // the card's
  grow->_heightShare = 0.5f;

  // The dim swallows every tap meant for the spa behind the prompt.
  SceneObject* dim = Child(root, "Dim");
  Fill(dim);
  Picture(dim, "", glm::vec4(0.12f, 0.08f, 0.05f, 0.55f), true);

  SceneObject* card = Child(root, "Rate Panel");
  // The width of 900 is also the content width given to GrowWithTextSize above; change the two
  // together.
  Rect(card, {900, 840}, {0, 40});
  Picture(card, "panel_round", kPanel, true);
  Label(card, "Title", engine::Tr("Enjoying the spa?"), {820, 170}, {0, 328}, 66, kInk);
  Label(card, "Subtitle", engine::Tr("Tap the stars to rate us"), {820, 100}, {0, 200}, 42, kSoftInk);

  SceneObject* stars = Child(card, "Stars");
  Rect(stars, {820, 160}, {0, 70});
  for (int i = 0; i < 5; ++i) {
    // Centres run from -320 to 320 in steps of 160. At 150 wide the stars leave gaps of 10, and
    // the outer edges, 395 from the middle, stay inside the 410 that half the row offers.
    Button b = MakeButton(stars, "Star" + std::to_string(i + 1), "", {150, 150}, {-320.0f + 160.0f * i, 0});
    SceneObject* on = Child(b.face, "On");
    Fill(on);
    Picture(on, "star_on");
    SceneObject* off = Child(b.face, "Off");
    Fill(off);
    Picture(off, "star_off");
    auto* star = b.object->AddComponent<UI::RateUs::StarButton>();
    star->_enabledGO = on;
    star->_disabledGO = off;
    star->_button = b.button;
    // Added from left to right, so index 0 is Star1 and index 4 is Star5: the place in the list is
    // the place in the row.
    prompt->_starButtons.emplace_back(star);
  }

  Button rate = MakeButton(card, "RateButton", "button_gold", {460, 130}, {0, -120});
  prompt->_rateBtn = rate.button;
  prompt->_rateBtnTrm = rate.object;
  prompt->_rateBtnCg = rate.object->AddComponent<engine::UIGroup>();
  prompt->_rateText = Label(rate.face, "Label", engine::Tr("Rate"), {440, 120}, {0, 0}, 56, kWhite);

  Button cancel = MakeButton(card, "RateCancel", "button_plain", {420, 100}, {0, -290});
  Label(cancel.face, "Label", engine::Tr("No, thanks"), {400, 90}, {0, 0}, 42, kSoftInk);
  prompt->_cancelBtn = cancel.button;
  cancel.object->AddComponent<engine::FocusRole>()->isBack = true;
  prompt->_noThanksTrm = cancel.object;
  prompt->_noThanksCg = cancel.object->AddComponent<engine::UIGroup>();
}

void OverlayAssembly::BuildAnalytics(SceneObject* game) {
  SceneObject* trackerObject = Child(game, "Analytics");
  auto* tracker = trackerObject->AddComponent<Analytics::AnalyticsTracker>();
  // Looked up anew at each call, because the manager or its current level can be absent or change;
  // with either missing the answer is an empty string. The name is copied out, so the result does
  // not depend on the level living on.
  tracker->_levelNameOnScreen = [] {
    const Spa::LevelManager* manager = Spa::LevelManager::Instance();
    const Spa::LevelRoot* shown = manager != nullptr ? manager->currentLevel.Get() : nullptr;
    return shown != nullptr ? std::string(shown->sceneObject()->GetName()) : std::string();
  };
  auto* log = Child(trackerObject, "Local Event Log")->AddComponent<Analytics::LocalEventLog>();
  tracker->_analytics.emplace_back(log);
}

}  // namespace Content
