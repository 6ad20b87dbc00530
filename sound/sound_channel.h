// One sound: a PCM wave held whole in memory, played on a wave-out device of
// its own that stays open for the whole run.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/host.h"

// What the sound thread is asked to do with a channel.
enum SoundRequest : uint32_t {
  SOUND_IDLE = 0,
  SOUND_PLAY = 1,
  SOUND_STOP = 2,
  SOUND_RESUME = 3,
  SOUND_PAUSE = 4,
};

// The size of the canonical wave header in front of the samples.
constexpr uint32_t kWaveHeaderSize = 44;

class CSoundChannel {
 public:
  CSoundChannel();
  ~CSoundChannel();

  // Copies the format and the samples out of a wave image of imageSize bytes.
  // 0 when there is nothing to play: a data size of 0, or an image too short
  // for its header or for the samples it claims (then no buffer is kept).
  int SetWave(const uint8_t* image, uint32_t imageSize);
  // Opens wave-out device 0 on the format and prepares the header over the
  // whole sample buffer. 1 on success, else error = 1 and 0.
  int Open(int loop);
  // Queues the buffer (with loops != 0, that many times).
  int Write(uint32_t loops);
  int Reset();
  int SetVolume(uint32_t v);
  int Pause();
  int Restart();
  // Gives the device back (resets it first so no callback comes later).
  void Close();
  void FreeSamples();

  // The device's callback: WOM_DONE marks the channel idle.
  static void OnWaveDone(host::HWAVEOUT device, host::UINT message, uintptr_t instance, uintptr_t param1,
                         uintptr_t param2);

  uint8_t* samples = nullptr;
  uint32_t size = 0;
  uint32_t volume = 0;
  host::HWAVEOUT device = nullptr;
  host::WAVEHDR header{};
  host::WAVEFORMATEX waveFormat{};
  uint8_t error = 0;
  // Written by the main thread, the sound thread and the device's callback;
  // the last writer wins.
  std::atomic<uint32_t> requested{SOUND_IDLE};
  std::atomic<uint32_t> applied{SOUND_IDLE};
};
