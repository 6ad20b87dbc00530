// Frame presentation: the game's 15-bit frame becomes the screen's 5-6-5
// picture, enlarged by one half each way (and turned a quarter for a portrait
// screen), and is copied to the window through a back buffer.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/build_settings.h"
#include "host/host.h"

// ---------------------------------------------------------------------------
// Pixels

// Frame pixel (red bits 0-4, green 5-9, blue 10-14, bit 15 ignored) to screen
// pixel (red 11-15, green 6-10 with bit 5 clear, blue 0-4).
constexpr uint16_t FrameToScreen(uint32_t p) {
  return static_cast<uint16_t>(((p & 0x7C00) >> 10) | (((p & 0x03E0) | (p << 10)) << 1));
}

// Channel averages of screen pixels: the low bits of every channel are cleared
// before the sum and taken from the inputs afterwards, so equal inputs stay
// exactly what they are.
constexpr uint16_t Avg2(uint32_t p, uint32_t q) {
  return static_cast<uint16_t>(((p | q) & 0x0821) | (((p & 0xF7DF) + (q & 0xF7DF)) >> 1));
}
constexpr uint16_t Avg4(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return static_cast<uint16_t>(((a | b | c | d) & 0x1863) |
                               (((a & 0xE79F) + (b & 0xE79F) + (c & 0xE79F) + (d & 0xE79F)) >> 2));
}

// ---------------------------------------------------------------------------
// Sizes

// The frame the game draws, and the picture shown: three screen pixels for
// every two frame pixels each way.
constexpr int kFrameW = build::kFrameWidth;
constexpr int kFrameH = build::kFrameHeight;
constexpr int kShowW = kFrameW * 3 / 2;  // landscape picture width
constexpr int kShowH = kFrameH * 3 / 2;  // landscape picture height
static_assert(kShowW * 2 == kFrameW * 3 && kShowH * 2 == kFrameH * 3,
              "the picture is the frame enlarged by one half");
static_assert(kFrameW % 2 == 0 && kFrameH % 2 == 0, "the upscalers take the frame in 2 x 2 blocks");

// Geometry of the portrait upscaler: the turned frame in a 10 x 10 grid of
// tiles, each taken in 2 x 2 blocks.
struct UpscaleGeometry {
  int32_t sourceWidth, sourceHeight;      // the turned frame
  int32_t outWidth, outHeight;            // the portrait picture
  int32_t tilesAcross, tilesDown;         // the grid
  int32_t tileColumnPairs, tileRowPairs;  // 2 x 2 blocks of one source tile
  int32_t outTileWidth, outTileHeight;    // pixels of one output tile
  int32_t sourceTileStride;               // source pixels from one tile row to the next
  int32_t outTileStride;                  // output pixels from one tile row to the next
};

constexpr UpscaleGeometry MakeUpscaleGeometry(int32_t frameWidth, int32_t frameHeight) {
  constexpr int32_t kGrid = 10;
  const int32_t sw = frameHeight, sh = frameWidth;
  const int32_t ow = 3 * sw / 2, oh = 3 * sh / 2;
  return {sw,
          sh,
          ow,
          oh,
          kGrid,
          kGrid,
          sw / kGrid / 2,
          sh / kGrid / 2,
          ow / kGrid,
          oh / kGrid,
          sh / kGrid * sw,
          oh / kGrid * ow};
}

// Set before the program starts.
inline constexpr UpscaleGeometry g_upscaleGeometry = MakeUpscaleGeometry(kFrameW, kFrameH);
static_assert(g_upscaleGeometry.tileColumnPairs * 2 * g_upscaleGeometry.tilesAcross ==
                      g_upscaleGeometry.sourceWidth &&
                  g_upscaleGeometry.tileRowPairs * 2 * g_upscaleGeometry.tilesDown ==
                      g_upscaleGeometry.sourceHeight,
              "the portrait tiles must cover the turned frame in whole 2 x 2 blocks");

// ---------------------------------------------------------------------------
// State

// One back buffer: a 16-bit section selected into its own memory DC.
struct BackBuffer {
  host::HDC dc;
  host::HBITMAP bitmap;
  uint16_t* pixels;  // null when the section could not be made
};

// One DIB section of 5-6-5 pixels, top row first, selected into a new memory
// DC compatible with `compatible`; no pixels when the section failed.
BackBuffer MakeBackBuffer(host::HDC compatible, host::HDC sectionDC, int width, int height);
// Deletes its DC and its section, clearing each handle.
void DeleteBackBuffer(BackBuffer& back);

// Portrait: kShowH wide, kShowW tall. Landscape: g_backWidth x g_backHeight.
extern BackBuffer g_portraitBack;
extern BackBuffer g_landscapeBack;

// The converted or turned frame between the two steps of a presentation.
extern uint16_t g_staging[kFrameW * kFrameH];

// 1 while a presentation or a rebuild of the back buffers runs. A waiter
// re-reads it every time it tests it.
extern std::atomic<int32_t> g_presentBusy;

// ---------------------------------------------------------------------------
// Operations

// Presents the game's frame: skipped without a frame, while busy, or when the
// back buffer has no pixels.
void Present(host::HDC windowDC);

// The frame (kFrameW x kFrameH) to 5-6-5, same orientation.
void ConvertFrame(const uint16_t* frame, uint16_t* staging);
// The frame to a kFrameH-wide, kFrameW-tall 5-6-5 image, turned a quarter
// clockwise: frame pixel (x, y) goes to row x, column kFrameH-1-y.
void RotateFrame(const uint16_t* frame, uint16_t* staging);
// kFrameW x kFrameH to kShowW x kShowH.
void UpscaleLandscape(const uint16_t* staging, uint16_t* pixels);
// kFrameH x kFrameW (turned) to kShowH x kShowW.
void UpscalePortrait(const uint16_t* staging, uint16_t* pixels);
// ConvertFrame and UpscaleLandscape in one pass, without the staging image.
void ConvertUpscaleLandscape(const uint16_t* frame, uint16_t* pixels);
// The pixel loops use the machine's wide vector units when it has them;
// false keeps them to the narrow ones (so both forms can be compared). Gives
// whether the wide units are now in use.
bool UseWideVectorUnits(bool wanted);
// The units up to `widest` (0 narrow, 1 wide, 2 widest) that the machine has;
// gives the ones now in use. For the tests and the benchmarks, which measure
// and compare every form.
int UseVectorUnits(int widest);

// Creates both back buffers for the window; always 1.
int CreateBackBuffers(host::HWND window);
// Sets the presentation size and creates the back buffers.
void ResizeBackBuffers();
// Deletes and recreates both back buffers, under the busy flag.
void RebuildBackBuffers(int scale);

// Deletes the portrait DC and section, then the landscape ones, clearing each
// handle (the caller holds the busy flag).
void DeleteBackBuffers();
// Waits until no presentation runs, then takes the busy flag.
void AcquirePresentBusy();
void ReleasePresentBusy();
