// The sound manager: play, stop, pause and resume sounds by id; a sound thread
// applies the requests every 5 ms.
// Stand-in: volume, the request calls and the sound thread's start and stop;
// the channels of "sounds.bar" come with the sound channels.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/host.h"

class CGame;
class CSoundChannel;

// Non-zero while the sound thread runs; the thread stops when it is cleared.
extern std::atomic<uint32_t> g_soundThreadId;

class CSoundManager {
 public:
  explicit CSoundManager(CGame* owner);

  // Starts the sound thread; returns its id.
  uint32_t StartThread();
  // Asks the sound thread to end and waits for it; nothing when none runs.
  void StopThread();

  void Play(int32_t id);
  void Stop(int32_t id);
  void StopAll();
  void ResumeAll();
  void PauseDevices();
  void RestartDevices();
  // Applies the volume to every channel and records sound on or off in the
  // profile.
  void SetVolume();
  void Free();

  CSoundChannel** channels;
  int32_t channelCount;
  host::HANDLE thread;
  std::atomic<int32_t> volume;  // 0 or 200
  CGame* game;
  uint8_t loaded;
  uint8_t loadByte;
  uint8_t soundOn;
};
