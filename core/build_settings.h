// Per-build settings. The game is compiled once; what differs between the
// plain build, the landscape "_" build and the portrait "T" build is a value
// of the table below, which each program chooses at start (with its platform
// functions, platform/build_platform.h), before anything else runs.
#pragma once

#include <cstdint>

namespace build {

// How a frame pixel holds its colour: 15-bit with red in the low five bits
// (the plain and second builds), or 5-6-5 with red in the top five bits (the
// third build, whose frame is the screen bitmap).
enum class PixelFormat : uint8_t { kRgb555, kRgb565 };

// The lit span fillers: the plain build's light tables, the second build's
// three multiplies a pixel, or the third build's one green-light intensity
// over every channel of the 5-6-5 pixel.
enum class LitFillers : uint8_t { kLightTables, kMultiplied, kGreenLight };

// A touch control's box, as distances from the frame's right and bottom
// edges: W - left < x < W - right and H - top < y < H - bottom.
struct TouchBox {
  int32_t left, right, top, bottom;
};

// The gameplay screen's touch pictures: the direction pad (its sprite bank,
// its place and its frame for each held direction) and the places of the top,
// middle and bottom buttons at the right edge.
struct TouchPictures {
  int32_t padBank;
  int32_t padX, padY;
  // Pad frames: nothing held, left, right, up (or a jump diagonal) while the
  // pad is pressed, up once it is let go, down. The builds share one sprite
  // file, so a frame that two builds draw shows the same arm in both (the
  // third build's down is the second build's frame 7).
  int32_t padIdle, padLeft, padRight, padUp, padUpReleased, padDown;
  int32_t topX, topY;
  int32_t middleX, middleY;
  int32_t bottomX, bottomY;
  // The stylus builds' buttons: one jump button drawn from bank 27 whichever
  // character is led, the two right-hand buttons one bank further on than the
  // plain build's; false: the plain build's top button (bank 29's modules for
  // the Lady) and its banks.
  bool jumpButton;
};

struct Settings {
  // Program name (and window title).
  const char* programName;
  // Logical frame drawn by the game, at most kMaxFrameWidth x kMaxFrameHeight
  // and kMaxFramePixels, and the pixels from one of its rows to the next.
  int32_t frameWidth;
  int32_t frameHeight;
  int32_t frameStride;
  // The picture presented on the screen (the back buffer the frame becomes).
  int32_t backWidth;
  int32_t backHeight;
  // The phone's screen held upright: the game window's width and height.
  int32_t screenWidth;
  int32_t screenHeight;
  // Vertical field of view of the 3D camera, in degrees.
  int32_t cameraFov;
  // The touch controls: the direction pad's circle (centre in frame pixels,
  // squared radius), the jump button, the upper and the lower right-hand
  // buttons, and the lower one while the stylus drags.
  int32_t touchPadX;
  int32_t touchPadY;
  int32_t touchPadRadiusSquared;
  TouchBox touchJump;
  TouchBox touchUpper;
  TouchBox touchLower;
  TouchBox touchLowerDrag;
  // The plain build's small menus: row and button frames of the menu sprite
  // bank, tighter arrow zones and the loading screen's small positions.
  bool smallMenus;
  // Rows of the main menu, of the language menu's scrolling window, and of
  // the pause menu with the keypad (other schemes) and with touch (scheme 1).
  // The larger builds' frames hold all eight of the main menu's rows of the
  // menus' row frames (the plain build's height) at once.
  int32_t mainMenuRows;
  int32_t languageWindowRows;
  int32_t pauseRowsKeypad;
  int32_t pauseRowsTouch;
  // The character switch starts and stops the Lady's loop (sound 16).
  bool switchPlaysLadyLoop;
  // The world's pause icon: its sprite bank and its distance from the right edge.
  int32_t hudPauseBank;
  int32_t hudPauseRight;
  // Sprite bank of the hint icons and the action prompts.
  int32_t hudIconBank;
  // Distance from the frame's bottom to the cut-scene's lower bar.
  int32_t hudCutSceneBarBottom;
  // Distance from the frame's bottom to the cut-scene's skip hint.
  int32_t hudSkipTextBottom;
  // Distance from the frame's bottom to the lower message panel.
  int32_t hudLowPanelBottom;
  // Rows a message panel keeps free above the frame's bottom.
  int32_t hudPanelBottomMargin;
  int32_t levelSelectRows;      // rows the level select shows
  int32_t levelSelectRaise;     // how far the level select's rows sit above the centre
  int32_t collectibleIconBank;  // sprite bank of the level select's collectible icon
  int32_t recordsRows;          // rows the records screen shows
  int32_t recordsWrapInset;     // the records' difficulty name wraps to the width less this
  int32_t resultsPromptLift;    // the results' prompt sits this far above the bottom
  int32_t resultsPromptInset;   // the results' prompt wraps to the width less this
  // The 3D part is drawn at half size and doubled, objects before characters.
  bool halfSizePass;
  // Half-size pass: geometry nodes drawn only within this range of the controlled character (0: all).
  int32_t geometryWindow;
  // Half-size pass: rows at the frame's bottom below the 3D view (the third
  // build's bottom panel).
  int32_t sceneRowsBelow;
  // The rider's death stops the level music as the hero's does.
  bool riderDeathStopsMusic;
  // Half-size pass: the sprite bank whose frame 0 is the panel drawn over the
  // rows below the 3D view (-1: none); a build with the panel draws it after
  // the prompt and the HUD over it.
  int32_t bottomPanelBank;
  // The riding scroll leaves broken actors (flag bit 29) where they are.
  bool ridingScrollSkipsBroken;
  // The frame's pixel format: colours, palettes, blends and the span routines
  // of the 3D renderer follow it.
  PixelFormat pixelFormat;
  // The hero who stands after a step up turns his desired heading to his body's.
  bool stepUpFacesBody;
  // The crusher's end of stroke plays sound 30 (SFX_STONE_SPIKES).
  bool crusherPlaysSpikes;
  // A sinking platform plays sound 30 while it sinks near the controlled character.
  bool sinkingPlatformPlaysSpikes;
  // The running hero's footsteps play: sound 28 while a run starts up a
  // slope, the footstep sound and the one after it at frames 2 and 6 of a run.
  bool heroFootsteps;
  // Start-up asks whether to play with sound (a yes/no question before the
  // title screen, also after the first run's language choice); the sound
  // manager then takes nothing from the system volume, and the boot wants
  // the first logo's bank again after the second logo's wait. Otherwise the
  // boot applies the profile's sound setting.
  bool soundQuestion;
  // The menu backdrop: its quarters drawn opaque (blit mode 2 around them),
  // and the row of the menu frame (bank 17's frame 0).
  bool menuBackdropOpaque;
  int32_t menuFrameY;
  // Blit mode 2 skips palette index 0 and clips to the frame, where the plain
  // build's copies every index within the surface's clip rectangle.
  bool blitMode2Keyed;
  // The gameplay screen clears the frame to black on its first render.
  bool gameplayClearsOnEntry;
  TouchPictures touchPictures;
  // The soft keys with touch control (scheme 1): the hint icon's and the
  // right icon's distances from the right edge.
  int32_t softKeyHintRight;
  int32_t softKeyRight;
  // The lit span fillers the span table takes.
  LitFillers litFillers;
  // The stone-spikes sound of a kind-32768 enemy's animation 8 also writes
  // "playSound(SFX_STONE_SPIKES)" to the standard output.
  bool spikesSoundPrinted;
  // The record-type-35 boss writes "CActorBoss1::Render" to the standard
  // output each time it is drawn.
  bool bossRenderPrinted;
  // An enemy's drawing writes "pre CActorHuman::DrawHealthBar" to the standard
  // output when its bar's rules pass and "CActorHuman::DrawHealthBar" just
  // before the bar.
  bool healthBarPrinted;
  // The riding boss writes "CActorBoss3::Render" each time it is drawn, and
  // its bombs "CActorBoss3Boom::Update" each time they are stepped.
  bool ridingBossRenderPrinted;
  bool bombUpdatePrinted;
  // The riding boss's bombs and the rider's orbs are drawn ignoring their
  // vertex colours, the orbs with the plain scenery flags (never faded).
  bool ridingShotsUnlit;
  // The player holds the phone upright for this program (it runs only so):
  // the desktop window shows the screen standing, not on its side.
  bool heldUpright;
  // Tap picking resolves a tap within this part of the frame, from its top
  // left: the plain build's 240 x 320, the whole frame in the stylus builds.
  int32_t tapPickWidth;
  int32_t tapPickHeight;
  // The character switch banner's "tap to go on" stands with its middle this
  // far above the frame's bottom, clear of the touch controls.
  int32_t bannerPromptLift;
};

// Largest frame of any build (800 x 480 landscape, 480 x 800 portrait): the
// game's frame-sized arrays use it; a build's frame may not exceed it.
constexpr int kMaxFrameWidth = 800;
constexpr int kMaxFrameHeight = 800;
constexpr int kMaxFramePixels = 800 * 480;

// The three builds. The third build's pixel format comes with its platform
// layer.
extern const Settings kPlain;
extern const Settings kWide;
extern const Settings kPortrait;

// The settings in force: the plain build's until Select chooses others.
const Settings& Current();
// The frame's size in the build in force.
inline int32_t FrameWidth() {
  return Current().frameWidth;
}
inline int32_t FrameHeight() {
  return Current().frameHeight;
}
// Makes `settings` the ones in force (the program at start; tests may switch).
// False, and nothing changes, when the frame is empty or exceeds the maxima
// above, or its rows overlap (a stride below the width).
bool Select(const Settings& settings);

}  // namespace build
