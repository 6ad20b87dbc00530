// Input actions and key bindings. All input reaches the game as key bits; game
// code asks for a GameAction, whose keys come from the binding table column of
// the current control scheme.
#pragma once

#include <cstdint>

enum GameAction : int32_t {
  GAME_ACTION_LEFT = 0,
  GAME_ACTION_RIGHT = 1,
  GAME_ACTION_UP = 2,
  GAME_ACTION_DOWN = 3,
  GAME_ACTION_ATTACK = 4,
  GAME_ACTION_JUMP_LEFT = 5,
  GAME_ACTION_JUMP_RIGHT = 6,
  GAME_ACTION_GUARD = 7,
  GAME_ACTION_WALK = 8,
  GAME_ACTION_JUMP = 9,
  GAME_ACTION_SPECIAL = 10,
  GAME_ACTION_ATTACK_2 = 11,
  GAME_ACTION_BLOCK = 12,
  GAME_ACTION_SKIP = 13,
  GAME_ACTION_CHANGE_WEAPON = 14,
  GAME_ACTION_PAUSE = 15,
  GAME_ACTION_MENU_LEFT = 16,
  GAME_ACTION_MENU_RIGHT = 17,
  GAME_ACTION_MENU_UP = 18,
  GAME_ACTION_MENU_DOWN = 19,
  GAME_ACTION_MENU_SELECT = 20,
  GAME_ACTION_MENU_BACK = 21,
  GAME_ACTION_COMBO_1 = 22,
  GAME_ACTION_RESERVED = 23,  // bound to no key
  GAME_ACTION_COMBO_2 = 24,
  GAME_ACTION_COMBO_3 = 25,
  GAME_ACTION_COMBO_4 = 26,
};
constexpr int kGameActionCount = 27;
// Added to an action id: the keys must have been held for a while.
constexpr int32_t kActionHeldLong = 0x100;
// The placeholder "GAME_ACTION_SKIP_CUTSCENE" of texts.
constexpr int32_t kActionSkipCutscene = 268;

// Key bits. Bits 0-9 are the keypad's digits, bit n digit n, and 10 and 11
// its * and # (kKeypadChars); the touch controls and tap-to-act press the
// digits a phone's keypad would: the directions around 5, and 0.
constexpr uint32_t KEY_0 = 0x1;   // the lower right-hand touch button (the upper in riding chapters)
constexpr uint32_t KEY_1 = 0x2;   // up-left
constexpr uint32_t KEY_2 = 0x4;   // up (the pad's while the stylus slides, and a tap's)
constexpr uint32_t KEY_3 = 0x8;   // up-right
constexpr uint32_t KEY_4 = 0x10;  // left
constexpr uint32_t KEY_5 = 0x20;
constexpr uint32_t KEY_6 = 0x40;   // right
constexpr uint32_t KEY_8 = 0x100;  // down
constexpr uint32_t KEY_PAD_CENTRE = 0x1000;
constexpr uint32_t KEY_LEFT = 0x2000;
constexpr uint32_t KEY_RIGHT = 0x4000;
constexpr uint32_t KEY_UP = 0x8000;
constexpr uint32_t KEY_DOWN = 0x10000;
constexpr uint32_t KEY_SOFT_LEFT = 0x20000;   // the pause key
constexpr uint32_t KEY_SOFT_RIGHT = 0x40000;  // walk or skip
constexpr uint32_t KEY_TOUCH = 0x40000000;    // pressed through the touch controls
constexpr uint32_t kPadKeys = 0x1F000;        // bits 12-16

// How long something new to read (a question, a message, the results) shows
// before it takes a press (ms from its first drawn frame): a press made
// before it could be read was meant for what was there before.
constexpr uint32_t kReadBeforePressMs = 500;
constexpr int kNamedKeyCount = 22;

// A stylus point in the frame at the window's scale: where the window puts
// the stylus, what the game keeps for the menus' touch tracking, and where
// the level picks a tap. It travels down as this value.
struct TouchPoint {
  int16_t x, y;
};

// Binding table: one row per action, one column per control scheme.
constexpr int kSchemeColumns = 3;
extern uint32_t g_keyBindings[kGameActionCount][kSchemeColumns];

struct DefaultBinding {
  uint32_t keys[kSchemeColumns];
  int32_t action;
  uint32_t conflictClass;
};
extern const DefaultBinding kDefaultBindings[kGameActionCount];

// The column that serves a control scheme: 2 uses column 0, 8 column 2, any
// other scheme column 1.
int SchemeColumn(int32_t scheme);

// Any key of the action newly pressed (held) this tick; with kActionHeldLong
// added, held for a while. The keys and the level's rules are those of the
// running game (core/core_run.h); without one no key is down.
bool IsActionPressed(int action);
bool IsActionHeld(int action);
bool IsKeyPressed(uint32_t bits);
bool IsKeyHeld(uint32_t bits);
// The keys of an action (its low byte) in the scheme's column (0: current).
uint32_t GetActionKeys(int32_t action, int32_t scheme);

// Key names: with bit 31 set the low byte is a font glyph, else a text id.
extern const uint32_t kKeyNames[kNamedKeyCount];
extern const char kKeypadChars[12];
// The action names that texts may name in placeholders (ids 0-14).
extern const char kActionNames[15][26];

// The text with every "^{GAME_ACTION_...}" placeholder replaced by the names
// of the bound keys (keypad characters unless useIcons), in the running
// game's text buffer (core/key_names.cpp); the text itself when it holds no
// '^' or no game runs.
const char* ExpandActionKeys(const char* text, int useIcons, int dropPadBits);

// The jump button's blink: -1 off; the world's HUD starts it at 0 for a jump
// hint, the play screen counts it up while drawing, and a press of the button
// stops it (a negative value).
inline int32_t g_jumpBlink = -1;

// 1 while the stylus holds one of the touch pad's upward diagonals (KEY_1
// and KEY_3), else 0: the touch controls set and clear it, the characters'
// climbing and aiming read it (through their world) as a standing jump.
inline uint8_t g_diagonalHeld = 0;
