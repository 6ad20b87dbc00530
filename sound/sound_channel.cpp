/*
 * Keeps one wave image's format and samples in a buffer of its own and plays them on a wave-out
 * device opened for this channel. SetWave must run before Open, because Open points the header at
 * that buffer and its size. Write queues the buffer and marks the channel as playing, and the
 * device callback sets the request word back to idle when the buffer is done. Close takes the
 * buffer back from the device before FreeSamples releases it.
 */
#include "sound/sound_channel.h"

#include <cstring>

#include "core/alloc.h"

using namespace host;

namespace {

// Assembles four bytes little-endian, so bytes 01 02 03 04 give 0x04030201; the top byte is
// widened before its shift so it reaches bit 31 without passing through a signed int.
uint32_t ReadLe32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

CSoundChannel::CSoundChannel() = default;

// Close runs first because the prepared header points into samples, so the device must give the
// buffer back before it is freed.
CSoundChannel::~CSoundChannel() {
  Close();
  FreeSamples();
}

int CSoundChannel::SetWave(const uint8_t* image, uint32_t imageSize) {
  // Freeing first means any refusal below leaves no buffer from an earlier wave.
  FreeSamples();
  if (image == nullptr || imageSize < kWaveHeaderSize) return 0;
  // The 18 bytes from offset 20: the format chunk's body and the word behind.
  std::memcpy(&waveFormat, image + 20, sizeof(waveFormat));
  // The data chunk's size field sits at offset 40, the last word of the 44-byte header.
  uint32_t dataSize = ReadLe32(image + 40);
  // A wave that claims more samples than its entry holds is not played.
  if (dataSize == 0 || dataSize > imageSize - kWaveHeaderSize) return 0;
  samples = static_cast<uint8_t*>(GameAlloc(dataSize));
  if (samples == nullptr) return 0;
  std::memcpy(samples, image + kWaveHeaderSize, dataSize);
  size = dataSize;
  return 1;
}

int CSoundChannel::Open(int loop) {
  // Zeroing clears any loop flags and loop count that an earlier Open or Write left behind.
  std::memset(&header, 0, sizeof(header));
  header.lpData = reinterpret_cast<char*>(samples);
  header.dwBufferLength = size;
  if (loop != 0) header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
  // The channel itself travels as the callback's instance value, which OnWaveDone turns back into
  // the channel.
  if (waveOutOpen(&device, 0, &waveFormat, reinterpret_cast<uintptr_t>(&CSoundChannel::OnWaveDone),
                  reinterpret_cast<uintptr_t>(this), CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
    // Set to null so Close later skips this device.
    device = nullptr;
    error = 1;
    return 0;
  }
  if (waveOutPrepareHeader(device, &header, sizeof(header)) != MMSYSERR_NOERROR) {
    error = 1;
    return 0;
  }
  return 1;
}

int CSoundChannel::Write(uint32_t loops) {
  if (loops != 0) {
    header.dwLoops = loops;
    header.dwFlags |= WHDR_BEGINLOOP | WHDR_ENDLOOP;
  }
  if (waveOutWrite(device, &header, sizeof(header)) != MMSYSERR_NOERROR) {
    error = 1;
    return 0;
  }
  requested.store(SOUND_PLAY, std::memory_order_relaxed);
  return 1;
}

int CSoundChannel::Reset() {
  // The word goes idle before the reset, so it never still says play once the device has dropped
  // the buffer.
  requested.store(SOUND_IDLE, std::memory_order_relaxed);
  if (waveOutReset(device) != MMSYSERR_NOERROR) {
    error = 1;
    return 0;
  }
  return 1;
}

int CSoundChannel::SetVolume(uint32_t v) {
  volume = v;
  // Scales 0..256 to 0..65535 for one side and puts the same level in the low and high words,
  // which are the two sides; 200 gives 200 * 65535 >> 8 = 51199.
  DWORD half = (v * 65535u >> 8) & 0xFFFF;
  if (waveOutSetVolume(device, half | (half << 16)) != MMSYSERR_NOERROR) {
    error = 1;
    return 0;
  }
  return 1;
}

int CSoundChannel::Pause() {
  if (waveOutPause(device) != MMSYSERR_NOERROR) {
    error = 1;
    return 0;
  }
  return 1;
}

int CSoundChannel::Restart() {
  if (waveOutRestart(device) != MMSYSERR_NOERROR) {
    error = 1;
    return 0;
  }
  return 1;
}

void CSoundChannel::Close() {
  if (device == nullptr) return;
  // Take the buffer back before the channel goes, so that no done callback
  // can reach a freed channel.
  waveOutReset(device);
  waveOutUnprepareHeader(device, &header, sizeof(header));
  waveOutClose(device);
  device = nullptr;
}

void CSoundChannel::FreeSamples() {
  GameFree(samples);
  samples = nullptr;
  size = 0;
}

void CSoundChannel::OnWaveDone(HWAVEOUT, UINT message, uintptr_t instance, uintptr_t, uintptr_t) {
  // Only the buffer-done message counts; open and close messages and a zero instance are ignored.
  if (message != WOM_DONE || instance == 0) return;
  reinterpret_cast<CSoundChannel*>(instance)->requested.store(SOUND_IDLE, std::memory_order_relaxed);
}
