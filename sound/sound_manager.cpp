#include "sound/sound_manager.h"

#include "core/game.h"
#include "core/profile.h"

std::atomic<uint32_t> g_soundThreadId{0};

namespace {

host::DWORD SoundThread(void*) {
  while (g_soundThreadId.load(std::memory_order_relaxed) != 0) host::Sleep(5);
  return 0;
}

}  // namespace

CSoundManager::CSoundManager(CGame* owner)
    : channels(nullptr), channelCount(0), thread(nullptr), volume(200), game(owner), loaded(0), loadByte(0),
      soundOn(1) {
  // The system volume decides whether the game starts with sound.
  host::DWORD system = 0;
  if (host::waveOutGetVolume(nullptr, &system) == host::MMSYSERR_NOERROR) {
    volume = system == 0 ? 0 : 200;
    soundOn = system == 0 ? 0 : 1;
    SetVolume();
    if (system == 0) StopAll();
  }
}

uint32_t CSoundManager::StartThread() {
  if (thread != nullptr) return g_soundThreadId.load(std::memory_order_relaxed);
  host::DWORD id = 0;
  g_soundThreadId.store(1, std::memory_order_relaxed);
  thread = host::CreateThread(nullptr, 0, SoundThread, this, 0, &id);
  if (thread == nullptr) {
    g_soundThreadId.store(0, std::memory_order_relaxed);
    return 0;
  }
  host::SetThreadPriority(thread, host::THREAD_PRIORITY_TIME_CRITICAL);
  g_soundThreadId.store(id != 0 ? id : 1, std::memory_order_relaxed);
  return g_soundThreadId.load(std::memory_order_relaxed);
}

void CSoundManager::StopThread() {
  if (thread == nullptr) return;
  g_soundThreadId.store(0, std::memory_order_relaxed);
  host::WaitForSingleObject(thread, host::INFINITE);
  host::CloseHandle(thread);
  thread = nullptr;
}

void CSoundManager::Play(int32_t) {}
void CSoundManager::Stop(int32_t) {}
void CSoundManager::StopAll() {}
void CSoundManager::ResumeAll() {}
void CSoundManager::PauseDevices() {}
void CSoundManager::RestartDevices() {}

void CSoundManager::SetVolume() {
  if (game != nullptr && game->profile != nullptr) game->profile->sound = volume != 0 ? 200 : 0;
}

void CSoundManager::Free() {
  StopThread();
  game = nullptr;
}
