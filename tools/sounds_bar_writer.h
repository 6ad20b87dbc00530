// Writes "sounds.bar": a ".bar" archive whose entries are whole RIFF/WAVE
// images with the canonical 44-byte header, stored raw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

struct WaveSpec {
  uint16_t channels = 1;
  uint32_t rate = 11025;
  uint16_t bits = 8;
  Bytes samples;
};

// A RIFF/WAVE image: 44-byte header (PCM format chunk, data chunk) + samples.
Bytes BuildWaveImage(const WaveSpec& wave);
// The archive of the given images, in id order.
Bytes BuildSoundsBar(const std::vector<Bytes>& images);
// True when the file was written.
bool WriteSoundsBar(const std::string& path, const std::vector<Bytes>& images);

}  // namespace tools
