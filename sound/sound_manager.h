// The sound manager: one channel per entry of "sounds.bar". Game code only
// writes a request word for a sound; the sound thread applies the requests to
// the wave-out devices every 5 ms.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/host.h"
#include "sound/sound_channel.h"
#include "sound/sound_ids.h"

class CDataStream;

// The sound thread's id; non-zero while the thread runs.
extern std::atomic<uint32_t> g_soundThreadId;

class CSoundManager {
 public:
  // onSetting is told when the system volume switches the sound on or off
  // (the game keeps the choice); it may be null.
  using SoundSettingHook = void (*)(void* owner, bool on);
  explicit CSoundManager(SoundSettingHook onSetting = nullptr, void* owner = nullptr);
  ~CSoundManager();

  // 0; -1 when a device failed to open (the sounds after it get no channel)
  // or the file is damaged; -3 without "sounds.bar".
  [[nodiscard]] int LoadSounds();
  // Starts the sound thread once; returns its id.
  uint32_t StartThread();
  // Asks the sound thread to stop and waits for it to end.
  void StopThread();

  void Play(SoundId id);
  void PlayChecked(SoundId id, int extra);
  void Stop(SoundId id);
  int IsPlaying(SoundId id) const;
  int IsSilent() const;
  void StopAll();
  void ResumeAll();
  // At once on the calling thread: used when the whole game pauses.
  void PauseDevices();
  void RestartDevices();
  // Applies `volume` to every channel and records sound on or off.
  void SetVolume();
  // Sound on becomes off and off on; switched off, every channel is asked to
  // stop. The volume and the profile stay as they are.
  void Toggle();
  void Free();
  void FreeChannels();

  // The system volume probe: a silent phone switches the game's sound off.
  void ProbeSystemVolume();
  // One pass of the sound thread over the channels.
  void ApplyRequests();
  static host::DWORD ThreadProc(void* manager);

  CSoundChannel* Channel(SoundId id) const;
  int ReadSounds(CDataStream* in);

  CSoundChannel** channels = nullptr;
  int32_t channelCount = 0;
  host::HANDLE thread = nullptr;
  // 0 or 200; written by the main thread while the sound thread runs.
  std::atomic<int32_t> volume{0};
  SoundSettingHook recordSetting = nullptr;
  void* owner = nullptr;
  uint8_t loaded = 0;
  uint8_t loadFlag = 0;
  uint8_t soundOn = 0;
};
