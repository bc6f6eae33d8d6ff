// Which keys and controller buttons move and press the focus ring, and
// which leave it alone (fullscreen's Alt+Enter, a held Enter repeating).
#include <gtest/gtest.h>

#include <optional>

#include "app/FocusBindings.h"

using App::FocusBindings;
using engine::FocusAction;

namespace {

// Builds a key-down event as SDL would deliver it; the defaults describe a fresh press with no
// modifier held.
SDL_KeyboardEvent Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  // The empty braces zero the fields not set below, including the scancode, so a row's outcome can
  // depend only on the symbol, the modifiers and the repeat count.
  SDL_KeyboardEvent key{};
  key.type = SDL_KEYDOWN;
  key.keysym.sym = sym;
  key.keysym.mod = mod;
  // SDL sets this non-zero on the key-downs it sends while a key stays held, so 1 stands for
  // holding.
  key.repeat = repeat;
  return key;
}

}  // namespace

// Repeats are split by kind of action: a held Tab or Down still yields its move, so holding a key
// walks the ring, while a held Enter, Space or Escape yields nothing, so one long press cannot act
// several times.
TEST(FocusBindings, KeysMoveAndPressButRepeatsAndAltEnterPressNothing) {
  struct Case {
    const char* what;
    SDL_KeyboardEvent key;
    // An empty optional means the key must map to no action at all.
    std::optional<FocusAction> action;
  };
  const Case cases[] = {
      {"Tab", Key(SDLK_TAB), FocusAction::Next},
      {"Shift+Tab", Key(SDLK_TAB, KMOD_LSHIFT), FocusAction::Previous},
      {"held Tab", Key(SDLK_TAB, KMOD_NONE, 1), FocusAction::Next},
      {"Up", Key(SDLK_UP), FocusAction::Up},
      {"held Down", Key(SDLK_DOWN, KMOD_NONE, 1), FocusAction::Down},
      {"Left", Key(SDLK_LEFT), FocusAction::Left},
      {"Right", Key(SDLK_RIGHT), FocusAction::Right},
      {"Enter", Key(SDLK_RETURN), FocusAction::Press},
      {"keypad Enter", Key(SDLK_KP_ENTER), FocusAction::Press},
      {"Space", Key(SDLK_SPACE), FocusAction::Press},
      {"Escape", Key(SDLK_ESCAPE), FocusAction::Back},
      {"Alt+Enter (fullscreen)", Key(SDLK_RETURN, KMOD_LALT), std::nullopt},
      {"held Enter", Key(SDLK_RETURN, KMOD_NONE, 1), std::nullopt},
      {"held Space", Key(SDLK_SPACE, KMOD_NONE, 1), std::nullopt},
      {"held Escape", Key(SDLK_ESCAPE, KMOD_NONE, 1), std::nullopt},
      {"F12 (screenshot)", Key(SDLK_F12), std::nullopt},
      {"a letter", Key(SDLK_a), std::nullopt},
  };
  // EXPECT_EQ carries on after a failure, so one run reports every wrong row, each named by its
  // text.
  for (const Case& c : cases) EXPECT_EQ(FocusBindings::ForKey(c.key), c.action) << c.what;
}

TEST(FocusBindings, ThePadsFaceButtonsDPadAndShouldersDriveTheRing) {
  struct Case {
    SDL_GameControllerButton button;
    std::optional<FocusAction> action;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, FocusAction::Press},
      {SDL_CONTROLLER_BUTTON_B, FocusAction::Back},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, FocusAction::Up},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, FocusAction::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, FocusAction::Left},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, FocusAction::Right},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, FocusAction::Previous},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, FocusAction::Next},
      {SDL_CONTROLLER_BUTTON_X, std::nullopt},
      {SDL_CONTROLLER_BUTTON_START, std::nullopt},
  };
  // ForButton is given a Uint8, the type SDL's button events carry. The message streams the enum
  // itself, which prints as a number (B gives "button 1"), where a Uint8 would print as a
  // character.
  for (const Case& c : cases)
    EXPECT_EQ(FocusBindings::ForButton(static_cast<Uint8>(c.button)), c.action) << "button " << c.button;
}
