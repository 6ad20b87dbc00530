// Plain reference forms of the presentation routines: whole-frame loops one
// pixel at a time, the turn in 20 x 20 tiles, the portrait upscaler tile by
// tile and the landscape upscaler unrolled by five column pairs. They are what
// the tests hold the vector routines to, and what the benchmarks measure them
// against; the game never presents with them.
#pragma once

#include <cstdint>

namespace present::reference {

void ConvertFrame(const uint16_t* frame, uint16_t* staging);
void RotateFrame(const uint16_t* frame, uint16_t* staging);
void UpscaleLandscape(const uint16_t* staging, uint16_t* pixels);
void UpscalePortrait(const uint16_t* staging, uint16_t* pixels);

}  // namespace present::reference
