// The presentation's pixel routines (present_fast.cpp): the frame converted,
// turned and enlarged with vector loops, each routine in a vector and a plain
// form, and the table that picks a form for the machine's vector units.
#pragma once

#include <cstdint>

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
