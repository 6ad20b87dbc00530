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

// One 2 x 2 block (a b over c d) becomes 3 x 3 pixels on three output rows.
inline void UpscaleBlock(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint16_t* top, uint16_t* middle,
                         uint16_t* bottom) {
  top[0] = static_cast<uint16_t>(a);
  top[1] = Avg2(a, b);
  top[2] = static_cast<uint16_t>(b);
  middle[0] = Avg2(a, c);
  middle[1] = Avg4(a, b, c, d);
  middle[2] = Avg2(b, d);
  bottom[0] = static_cast<uint16_t>(c);
  bottom[1] = Avg2(c, d);
  bottom[2] = static_cast<uint16_t>(d);
}

// ---------------------------------------------------------------------------
// Sizes

// The frame the game draws (the build's): its width and height, and the
// pixels from one of its rows to the next.
struct FrameSize {
  int32_t width, height, stride;
};
inline FrameSize CurrentFrameSize() {
  const build::Settings& s = build::Current();
  return {s.frameWidth, s.frameHeight, s.frameStride};
}

// The picture shown: three screen pixels for every two frame pixels each way.
inline int32_t ShowWidth() {
  return build::Current().frameWidth * 3 / 2;
}
inline int32_t ShowHeight() {
  return build::Current().frameHeight * 3 / 2;
}

// The presentation takes the frame in 2 x 2 blocks and runs of 64 columns,
// turns it in 20 x 20 tiles, unrolls five column pairs and lays the turned
// frame in a grid of 10 x 10 tiles of whole blocks.
constexpr int32_t kMinPresentedSide = 64;
constexpr bool FitsPresentation(int32_t width, int32_t height) {
  return width >= kMinPresentedSide && height >= kMinPresentedSide && width % 20 == 0 && height % 20 == 0 &&
         (width / 2) % 5 == 0;
}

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

// The build's frame's.
inline UpscaleGeometry CurrentUpscaleGeometry() {
  return MakeUpscaleGeometry(build::Current().frameWidth, build::Current().frameHeight);
}

// ---------------------------------------------------------------------------
// State

// One back buffer: a 16-bit section selected into its own memory DC.
struct BackBuffer {
  host::HDC dc;
  host::HBITMAP bitmap;
  uint16_t* pixels;  // null when the section could not be made
};

// Portrait: ShowHeight() wide, ShowWidth() tall. Landscape: g_backWidth x
// g_backHeight.
extern BackBuffer g_portraitBack;
extern BackBuffer g_landscapeBack;

// 1 while a presentation or a rebuild of the back buffers runs. A waiter
// re-reads it every time it tests it.
extern std::atomic<int32_t> g_presentBusy;

// ---------------------------------------------------------------------------
// Operations

// Presents the game's frame: skipped without a frame, while busy, when the
// back buffer has no pixels, or when the frame does not fit the presentation.
void Present(host::HDC windowDC);

// The routines below take the build's frame (W x H, its rows at the frame
// stride) and images without gaps between rows.
// The frame to a W x H 5-6-5 image, same orientation.
void ConvertFrame(const uint16_t* frame, uint16_t* staging);
// The frame to an H-wide, W-tall 5-6-5 image, turned a quarter clockwise:
// frame pixel (x, y) goes to row x, column H-1-y.
void RotateFrame(const uint16_t* frame, uint16_t* staging);
// W x H to ShowWidth() x ShowHeight().
void UpscaleLandscape(const uint16_t* staging, uint16_t* pixels);
// H x W (turned) to ShowHeight() x ShowWidth().
void UpscalePortrait(const uint16_t* staging, uint16_t* pixels);
// ConvertFrame and UpscaleLandscape in one pass, without the staging image.
void ConvertUpscaleLandscape(const uint16_t* frame, uint16_t* pixels);
// RotateFrame and UpscalePortrait in one pass: the frame is turned a band of
// frame columns at a time into a small image that stays in the cache, and
// each band is enlarged from there.
void RotateUpscalePortrait(const uint16_t* frame, uint16_t* pixels);
// Each routine comes in two forms for each kind of vector units: vector loops
// and plain ones. A table keeps the faster of the two on each kind of units,
// and the widest units the machine has are used.
enum class PresentRoutine {
  kConvertFrame,
  kRotateFrame,
  kUpscaleLandscape,
  kUpscalePortrait,
  kConvertUpscaleLandscape,
  kRotateUpscalePortrait
};
constexpr int kPresentRoutines = 6;
// The table's choice, or one form for every routine.
enum class PresentForms { kFaster, kVector, kPlain };
// The instructions the narrow units' vector forms take beyond those every
// 128-bit unit of the family has: byte shuffles, then word blends too, then
// all of them in the three-operand encoding of a machine with AVX (still on
// 128 bits). Each kind comes with the ones before it.
enum class NarrowInstructions { kBase, kByteShuffles, kWordBlends, kAvx };
// false keeps the loops to the narrow units (so both kinds can be compared).
// Gives whether the wide units are now in use.
bool UseWideVectorUnits(bool wanted);
// The units up to `widest` (0 narrow, 1 wide, 2 widest) that the machine has,
// with the routines in `forms`, the narrow units' forms taking the
// instructions up to `narrow` that the machine has; gives the units now in
// use. For the tests and the benchmarks, which measure and compare every form.
int UseVectorUnits(int widest, PresentForms forms = PresentForms::kFaster,
                   NarrowInstructions narrow = NarrowInstructions::kAvx);
// The instructions the narrow units' forms take now.
NarrowInstructions NarrowInstructionsInUse();
// Whether the table takes the plain form of `routine` on `units`.
bool PresentTakesPlain(PresentRoutine routine, int units);

// One 16-bit section of 5-6-5 pixels, top row first, width x height, selected
// into a new memory DC compatible with `compatible`; its pixels are null when
// the section could not be made.
BackBuffer MakeBackBuffer(host::HDC compatible, host::HDC sectionDC, int width, int height);
// Deletes its DC and its section, clearing each handle.
void DeleteBackBuffer(BackBuffer& back);
// Creates both back buffers for the window; always 1.
int CreateBackBuffers(host::HWND window);
// Sets the presentation size and creates the back buffers.
void ResizeBackBuffers();
// Deletes and recreates both back buffers, under the busy flag.
void RebuildBackBuffers(int scale);
// The same with a build's own resize step (which sets the presentation size
// and creates the buffers).
void RebuildBackBuffersWith(int scale, void (*resize)());

// Deletes the portrait DC and section, then the landscape ones, clearing each
// handle (the caller holds the busy flag).
void DeleteBackBuffers();
// Waits until no presentation runs, then takes the busy flag.
void AcquirePresentBusy();
void ReleasePresentBusy();
