/*
 * Builds PCM WAVE images with the canonical 44-byte header and writes a list of such images,
 * unchanged, as the entries of a .bar archive file.
 */
#include "tools/sounds_bar_writer.h"

namespace tools {

namespace {

// A RIFF chunk's four-letter id.
void PutFourCC(Bytes& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

Bytes BuildWaveImage(const WaveSpec& wave) {
  Bytes out;
  uint32_t dataSize = static_cast<uint32_t>(wave.samples.size());
  uint32_t blockAlign = wave.channels * wave.bits / 8u;
  PutFourCC(out, "RIFF");
  // Counts every byte after this field: 4 for "WAVE", 24 for the format chunk and 8 for the data
  // header, then the samples; 1000 sample bytes give 1036.
  PutU32(out, 36 + dataSize);
  PutFourCC(out, "WAVE");
  PutFourCC(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, wave.channels);
  PutU32(out, wave.rate);
  PutU32(out, wave.rate * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, wave.bits);
  PutFourCC(out, "data");
  PutU32(out, dataSize);
  PutBytes(out, wave.samples);
  return out;
}

Bytes BuildSoundsBar(const std::vector<Bytes>& images) {
  return BuildBarArchive(images);
}

bool WriteSoundsBar(const std::string& path, const std::vector<Bytes>& images) {
  return WriteBytes(path, BuildSoundsBar(images));
}

}  // namespace tools
