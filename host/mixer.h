// Our own mixer: plays every open wave-out device side by side. The SDL2
// backend pulls it from its audio callback; it knows nothing of SDL.
#pragma once

#include <cstdint>

namespace host::mixer {

// Fills `frames` stereo frames of signed 16-bit samples at `rate` frames a
// second from every playing device (8- or 16-bit PCM, mono or stereo,
// resampled by holding each source frame), scaled by each device's volume
// and the system volume. Buffers that finish get WOM_DONE through their
// device's callback on the calling thread, after the mix.
void Mix(int16_t* out, int frames, int rate);

}  // namespace host::mixer
