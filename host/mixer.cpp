/*
 * Sums every unpaused wave-out device into 32-bit stereo under WaveLock, then clamps the sum to 16
 * bits. WOM_DONE for finished buffers is delivered only after the lock is released. Each device
 * keeps its place at the head of its queue between calls in position, passesLeft and phase.
 */
#include "host/mixer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/model.h"

namespace host::mixer {

namespace {

// One channel's gain, 0 to 65535, from the low (left) or high (right) word.
int32_t Gain(DWORD volume, bool right) {
  return right ? int32_t(volume >> 16) : int32_t(volume & 0xFFFF);
}

void ReadFrame(const HostWaveOut& d, const BYTE* frame, int32_t* left, int32_t* right) {
  auto sample = [&](int channel) -> int32_t {
    // 8-bit samples are unsigned around 128; the shift brings them to the 16-bit scale, so 255
    // becomes 127 << 8 = 32512.
    if (d.format.wBitsPerSample == 8) return (int32_t(frame[channel]) - 128) << 8;
    const BYTE* p = frame + channel * 2;
    return int16_t(uint16_t(p[0] | (p[1] << 8)));
  };
  *left = sample(0);
  *right = d.format.nChannels == 2 ? sample(1) : *left;
}

}  // namespace

void Mix(int16_t* out, int frames, int rate) {
  std::vector<int32_t> mix(size_t(frames) * 2, 0);
  std::vector<model::Done> done;
  DWORD system = model::SystemVolume();
  {
    std::lock_guard lock(model::WaveLock());
    for (HWAVEOUT d : model::WaveDevices()) {
      if (d->paused) continue;
      const size_t block = d->format.nBlockAlign;
      // Source frames per output frame: 22050 played at 44100 gives 0.5, so each source frame is
      // held for two output frames.
      const double step = double(d->format.nSamplesPerSec) / double(rate);
      // The gains multiply as fractions of 65535: a device at 0x8000 with full system volume gives
      // 32768, about half.
      int64_t gainLeft = int64_t(Gain(d->volume, false)) * Gain(system, false) / 65535;
      int64_t gainRight = int64_t(Gain(d->volume, true)) * Gain(system, true) / 65535;
      for (int i = 0; i < frames && !d->queue.empty();) {
        WAVEHDR* h = d->queue.front();
        if (block == 0 || d->position + block > h->dwBufferLength) {
          // The end of a pass: loop again or hand the buffer back.
          if (d->passesLeft > 0 && h->dwBufferLength >= block && block != 0) {
            --d->passesLeft;
            d->position = 0;
          } else {
            model::FinishHead(d, &done);
          }
          // i does not advance, so the same output frame is filled from the new pass or the next
          // buffer.
          continue;
        }
        int32_t left, right;
        ReadFrame(*d, reinterpret_cast<const BYTE*>(h->lpData) + d->position, &left, &right);
        mix[size_t(i) * 2] += int32_t(left * gainLeft / 65535);
        mix[size_t(i) * 2 + 1] += int32_t(right * gainRight / 65535);
        ++i;
        d->phase += step;
        // A step above 1 skips source frames: at 2.0 each output frame moves two frames on.
        while (d->phase >= 1.0) {
          d->phase -= 1.0;
          d->position += block;
        }
      }
    }
  }
  // Devices are summed before clamping, so loud overlaps saturate instead of wrapping.
  for (size_t i = 0; i < mix.size(); ++i) out[i] = int16_t(std::clamp(mix[i], -32768, 32767));
  model::DeliverDone(done);
}

}  // namespace host::mixer
