/*
 * Loads each entry of the sound file into its own channel and runs a thread that carries each
 * channel's request word to its device every few milliseconds. Game code only writes request words
 * through Play, Stop, StopAll and ResumeAll. ApplyRequests compares each request with the word
 * last applied and calls the channel once per change, so a request repeated before a pass is
 * applied once. The thread is stopped before the channel array is freed or replaced, which
 * LoadSounds and Free both do. PauseDevices and RestartDevices act on the devices directly from
 * the calling thread.
 */
#include "sound/sound_manager.h"

#include <new>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/data_stream.h"
#include "host/file.h"

using namespace host;

// Zero while no thread runs; StartThread reads it so it never starts a second thread.
std::atomic<uint32_t> g_soundThreadId{0};

namespace {

// Keeps the sound thread's loop running; cleared to end it.
std::atomic<bool> g_soundThreadRun{false};

// The pause between passes: a request can wait about this long before its device sees it.
constexpr DWORD kThreadPassMs = 5;
// The only non-zero volume; a channel's SetVolume turns it into 51199 for each side.
constexpr int32_t kSoundOnVolume = 200;
}  // namespace

CSoundManager::CSoundManager(SoundSettingHook onSetting, void* settingOwner) {
  thread = nullptr;
  // Where the player is asked at start, the system volume decides nothing:
  // volume and sound stay off until the sounds load and the answer comes.
  if (!build::Current().soundQuestion) ProbeSystemVolume();
  // The hook is stored after the probe, so the probe's SetVolume reports to no hook; with no
  // channels loaded yet, the probe changes only the manager's own fields.
  recordSetting = onSetting;
  owner = settingOwner;
}

CSoundManager::~CSoundManager() {
  Free();
}

void CSoundManager::ProbeSystemVolume() {
  DWORD systemVolume = 0;
  // A null device asks for the system volume; if it cannot be read, volume and sound stay as they
  // were.
  if (waveOutGetVolume(nullptr, &systemVolume) != MMSYSERR_NOERROR) return;
  if (systemVolume == 0) {
    volume = 0;
    SetVolume();
    soundOn = 0;
    StopAll();
  } else {
    volume = kSoundOnVolume;
    SetVolume();
    soundOn = 1;
  }
}

int CSoundManager::LoadSounds() {
  CDataStream* in = CDataStream::Open("sounds.bar", 0);
  // Returns -3 before anything is touched, so the channels and the thread stay as they were.
  if (in == nullptr) return -3;
  // Loading again replaces the channels; the thread must not walk them then.
  StopThread();
  FreeChannels();
  int result = ReadSounds(in);
  CDataStream::Close(&in);
  if (result != 0) return result;
  // Sound starts off, and the volume of 200 is stored without being sent to the devices. The
  // thread is not restarted here, so StartThread has to be called again after a load.
  loaded = 1;
  loadFlag = 0;
  volume = kSoundOnVolume;
  soundOn = 0;
  return 0;
}

int CSoundManager::ReadSounds(CDataStream* in) {
  int64_t fileSize = in->reader->size;
  // The header is a u16 n followed by n u32 offsets; n offsets bound n - 1 entries.
  uint32_t n = static_cast<uint32_t>(in->ReadU16()) & 0xFFFF;
  // The table must hold at least the end offset, and fit in the file.
  int64_t tableEnd = 2 + 4 * static_cast<int64_t>(n);
  if (n == 0 || tableEnd > fileSize) return -1;
  int32_t count = static_cast<int32_t>(n) - 1;
  uint32_t* sizes = static_cast<uint32_t*>(GameAlloc((count + 1) * sizeof(uint32_t)));
  channels = static_cast<CSoundChannel**>(GameAlloc((count + 1) * sizeof(CSoundChannel*)));
  if (sizes == nullptr || channels == nullptr) {
    GameFree(sizes);
    GameFree(channels);
    channels = nullptr;
    return -1;
  }
  channelCount = count;
  uint32_t previous = in->ReadU32();
  int64_t total = 0;
  bool good = true;
  // Each size is the gap between neighbouring offsets. With n = 3 and offsets 14, 114 and 264, the
  // two entries take 100 and 150 bytes, a total of 250, so the file must hold at least 14 + 250
  // bytes.
  for (int32_t i = 0; i < count; ++i) {
    uint32_t next = in->ReadU32();
    if (next < previous) good = false;
    sizes[i] = next - previous;
    total += sizes[i];
    previous = next;
  }
  // Offsets that run backwards or past the file's end leave every sound out.
  if (!good || total > fileSize - tableEnd) {
    GameFree(sizes);
    return -1;
  }
  int result = 0;
  // Entries are read in file order straight after the table; the first failure stops the loop with
  // -1 and keeps the channels made so far.
  for (int32_t i = 0; i < count; ++i) {
    auto* channel = new (std::nothrow) CSoundChannel;
    if (channel == nullptr) {
      result = -1;
      break;
    }
    channels[i] = channel;
    uint8_t* image = static_cast<uint8_t*>(GameAlloc(sizes[i]));
    if (image == nullptr) {
      result = -1;
      break;
    }
    in->Read(image, static_cast<int32_t>(sizes[i]));
    // The image is only needed while SetWave copies the format and samples out of it.
    channel->SetWave(image, sizes[i]);
    GameFree(image);
    if (!channel->Open(0)) {
      result = -1;
      break;
    }
    // Both words start idle, so the thread's first pass finds nothing to apply.
    channel->requested = SOUND_IDLE;
    channel->applied = SOUND_IDLE;
  }
  GameFree(sizes);
  return result;
}

CSoundChannel* CSoundManager::Channel(SoundId id) const {
  // Returns null for a negative id, an id out of range, or any id before a load.
  if (id < 0 || id >= channelCount || channels == nullptr) return nullptr;
  return channels[id];
}

void CSoundManager::Play(SoundId id) {
  CSoundChannel* channel = Channel(id);
  // At volume 0 a play request is dropped without touching other channels; with sound switched
  // off, every channel is asked to stop instead.
  if (channel == nullptr || volume.load(std::memory_order_relaxed) == 0) return;
  if (soundOn == 0) {
    StopAll();
    return;
  }
  channel->requested.store(SOUND_PLAY, std::memory_order_relaxed);
}

// The second argument is not used.
void CSoundManager::PlayChecked(SoundId id, int) {
  Play(id);
}

void CSoundManager::Stop(SoundId id) {
  if (CSoundChannel* channel = Channel(id)) channel->requested.store(SOUND_STOP, std::memory_order_relaxed);
}

int CSoundManager::IsPlaying(SoundId id) const {
  CSoundChannel* channel = Channel(id);
  // Counts as playing only while a request other than idle stands and the device still holds the
  // buffer in its queue.
  if (channel == nullptr || channel->requested.load(std::memory_order_relaxed) == SOUND_IDLE) return 0;
  return (channel->header.dwFlags & WHDR_INQUEUE) != 0 ? 1 : 0;
}

int CSoundManager::IsSilent() const {
  for (int32_t i = 0; i < channelCount; ++i) {
    // Only a play request counts, so a stop or pause request reads as silent.
    if (channels[i] != nullptr && channels[i]->requested.load(std::memory_order_relaxed) == SOUND_PLAY)
      return 0;
  }
  return 1;
}

void CSoundManager::StopAll() {
  for (int32_t i = 0; i < channelCount; ++i) {
    if (channels[i] != nullptr) channels[i]->requested.store(SOUND_STOP, std::memory_order_relaxed);
  }
}

void CSoundManager::ResumeAll() {
  for (int32_t i = 0; i < channelCount; ++i) {
    if (channels[i] != nullptr) channels[i]->requested.store(SOUND_RESUME, std::memory_order_relaxed);
  }
}

void CSoundManager::PauseDevices() {
  for (int32_t i = 0; i < channelCount; ++i) {
    if (channels[i] == nullptr) continue;
    // Reset drops the queued buffer and sets the request word idle before the pause, so nothing
    // replays after RestartDevices until a new Play.
    channels[i]->Reset();
    channels[i]->Pause();
  }
}

void CSoundManager::RestartDevices() {
  for (int32_t i = 0; i < channelCount; ++i) {
    if (channels[i] != nullptr) channels[i]->Restart();
  }
}

void CSoundManager::Toggle() {
  soundOn = soundOn ? 0 : 1;
  if (!soundOn) StopAll();
}

void CSoundManager::SetVolume() {
  uint32_t v = static_cast<uint32_t>(volume.load(std::memory_order_relaxed));
  for (int32_t i = 0; i < channelCount; ++i) {
    if (channels[i] != nullptr) channels[i]->SetVolume(v);
  }
  // The hook is told only on or off, not the level.
  if (recordSetting != nullptr) recordSetting(owner, v != 0);
}

void CSoundManager::ApplyRequests() {
  for (int32_t i = 0; i < channelCount; ++i) {
    CSoundChannel* channel = channels[i];
    if (channel == nullptr) continue;
    uint32_t want = channel->requested.load(std::memory_order_relaxed);
    // Unchanged requests are skipped, so repeated Play calls between passes queue the buffer once.
    if (want == channel->applied.load(std::memory_order_relaxed)) continue;
    switch (want) {
      case SOUND_PLAY:
        if (channel->Write(0)) RunLog("sound %d", i);
        break;
      case SOUND_STOP:
        channel->Reset();
        break;
      case SOUND_RESUME:
        channel->Restart();
        break;
      case SOUND_PAUSE:
        channel->Pause();
        break;
      // An idle request, set by a reset or by the device callback, needs no device call; only the
      // applied word catches up.
      default:
        break;
    }
    // Read again after the call: a reset leaves both words idle.
    channel->applied.store(channel->requested.load(std::memory_order_relaxed), std::memory_order_relaxed);
  }
}

DWORD CSoundManager::ThreadProc(void* parameter) {
  auto* manager = static_cast<CSoundManager*>(parameter);
  while (g_soundThreadRun.load(std::memory_order_relaxed)) {
    manager->ApplyRequests();
    Sleep(kThreadPassMs);
  }
  return 0;
}

uint32_t CSoundManager::StartThread() {
  uint32_t running = g_soundThreadId.load(std::memory_order_relaxed);
  // If a thread is already running, it keeps running and its id is returned.
  if (running != 0) return running;
  // A handle left from a thread that has ended is closed before a new thread is made.
  if (thread != nullptr) {
    CloseHandle(thread);
    thread = nullptr;
  }
  g_soundThreadRun.store(true, std::memory_order_relaxed);
  DWORD id = 0;
  thread = CreateThread(nullptr, 0, &CSoundManager::ThreadProc, this, 0, &id);
  if (thread == nullptr) {
    g_soundThreadRun.store(false, std::memory_order_relaxed);
    return 0;
  }
  g_soundThreadId.store(id, std::memory_order_relaxed);
  SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL);
  return id;
}

void CSoundManager::StopThread() {
  if (thread == nullptr) return;
  g_soundThreadRun.store(false, std::memory_order_relaxed);
  // Blocks until the loop sees the cleared flag, which takes at most one pass and its sleep.
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  thread = nullptr;
  g_soundThreadId.store(0, std::memory_order_relaxed);
}

void CSoundManager::FreeChannels() {
  // Each delete closes the channel's device and frees its samples.
  for (int32_t i = 0; i < channelCount; ++i) delete channels[i];
  GameFree(channels);
  channels = nullptr;
  channelCount = 0;
}

void CSoundManager::Free() {
  // The thread stops first so that no pass reads channels while they are being deleted.
  StopThread();
  FreeChannels();
  recordSetting = nullptr;
  owner = nullptr;
}
