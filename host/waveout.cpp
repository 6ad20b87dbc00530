// Wave-out devices: the queues of written buffers. The backend plays them
// (virtual time under headless, the mixer under SDL2) and reports each
// finished buffer through FinishHead; WOM_DONE then goes to the device's
// callback outside every lock.
#include <algorithm>
#include <atomic>

#include "host/backend.h"
#include "host/model.h"

namespace host {

namespace model {

// Guards the device list and each device's queue, flags and position; it is separate from the
// model's lock.
std::mutex& WaveLock() {
  static std::mutex lock;
  return lock;
}

// The open devices; a handle is valid only while it is listed here, checked by linear search.
std::vector<HWAVEOUT>& WaveDevices() {
  static std::vector<HWAVEOUT> devices;
  return devices;
}

DWORD PassesOf(const WAVEHDR* header) {
  // Loops count only when one buffer carries both loop flags; dwLoops 3 gives 3 passes, while 0, 1
  // or no loop flags give 1.
  bool looped = (header->dwFlags & (WHDR_BEGINLOOP | WHDR_ENDLOOP)) == (WHDR_BEGINLOOP | WHDR_ENDLOOP);
  return looped && header->dwLoops > 1 ? header->dwLoops : 1;
}

namespace {
// Full volume on both channels: the low word is the left channel, the high word the right.
std::atomic<DWORD> g_systemVolume{0xFFFFFFFF};
std::atomic<bool> g_recording{true};
}  // namespace

DWORD SystemVolume() {
  return g_systemVolume.load(std::memory_order_relaxed);
}
void SetSystemVolume(DWORD volume) {
  g_systemVolume.store(volume, std::memory_order_relaxed);
}
void SetRecording(bool recording) {
  g_recording = recording;
}

void LogWave(headless::WaveCall::Kind kind, HWAVEOUT device, DWORD value) {
  if (!g_recording.load()) return;
  // The time is read before the model's lock is taken.
  uint64_t now = backend::Active().Now();
  std::lock_guard lock(Lock());
  KeepLatest(Get().waveCalls, headless::WaveCall{kind, device, now, value}, headless::kWaveCallsKept);
}

// Needs WaveLock held and a non-empty queue. The next buffer starts from its beginning with its
// passes minus the one now starting; callback and instance are copied so delivery needs no lock.
void FinishHead(HWAVEOUT device, std::vector<Done>* done) {
  WAVEHDR* header = device->queue.front();
  device->queue.pop_front();
  header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
  device->position = 0;
  device->phase = 0;
  if (!device->queue.empty()) device->passesLeft = PassesOf(device->queue.front()) - 1;
  done->push_back({device, device->callback, device->instance, header});
}

// Runs outside WaveLock, so a callback may call waveOut functions such as waveOutWrite or
// waveOutUnprepareHeader without blocking on the non-recursive mutex.
void DeliverDone(const std::vector<Done>& done) {
  for (const Done& d : done) {
    LogWave(headless::WaveCall::Done, d.device, d.header->dwBufferLength);
    if (d.callback != nullptr) {
      d.callback(d.device, WOM_DONE, d.instance, reinterpret_cast<uintptr_t>(d.header), 0);
    }
  }
}

}  // namespace model

namespace {

using model::WaveDevices;
using model::WaveLock;

bool IsDevice(HWAVEOUT device) {
  auto& all = WaveDevices();
  return device != nullptr && std::find(all.begin(), all.end(), device) != all.end();
}

// Every field must agree; 16-bit stereo needs nBlockAlign 4, and rates outside 1000 to 192000 Hz
// are refused. nAvgBytesPerSec is not checked.
bool PlainPcm(const WAVEFORMATEX* f) {
  return f->wFormatTag == WAVE_FORMAT_PCM && (f->nChannels == 1 || f->nChannels == 2) &&
         (f->wBitsPerSample == 8 || f->wBitsPerSample == 16) && f->nSamplesPerSec >= 1000 &&
         f->nSamplesPerSec <= 192000 && f->nBlockAlign == f->nChannels * f->wBitsPerSample / 8;
}

MMRESULT SetPaused(HWAVEOUT device, bool paused) {
  {
    std::lock_guard lock(WaveLock());
    if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
    device->paused = paused;
  }
  // Logging and the backend's notice happen after the lock is released.
  model::LogWave(paused ? headless::WaveCall::Pause : headless::WaveCall::Restart, device, 0);
  backend::Active().WaveOutChanged();
  return MMSYSERR_NOERROR;
}

}  // namespace

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, uintptr_t callback,
                     uintptr_t instance, DWORD flags) {
  if (device == nullptr || format == nullptr) return MMSYSERR_ERROR;
  // Only device 0 or WAVE_MAPPER is accepted.
  if (deviceId != 0 && deviceId != 0xFFFFFFFF) return MMSYSERR_BADDEVICEID;
  // Only 8- and 16-bit PCM, as the phone's driver plays.
  if (!PlainPcm(format)) return MMSYSERR_ERROR;
  if (!backend::Active().CanOpenWaveOut()) return MMSYSERR_ERROR;
  auto* d = new HostWaveOut;
  d->format = *format;
  // Any other callback kind leaves callback null, so no messages are sent.
  if ((flags & CALLBACK_FUNCTION) == CALLBACK_FUNCTION) {
    d->callback = reinterpret_cast<WaveOutCallback>(callback);
    d->instance = instance;
  }
  {
    std::lock_guard lock(WaveLock());
    WaveDevices().push_back(d);
  }
  *device = d;
  model::LogWave(headless::WaveCall::Open, d, format->nAvgBytesPerSec);
  // WOM_OPEN reaches the callback before waveOutOpen returns, outside WaveLock.
  if (d->callback != nullptr) d->callback(d, WOM_OPEN, d->instance, 0, 0);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT device) {
  WaveOutCallback callback = nullptr;
  uintptr_t instance = 0;
  {
    std::lock_guard lock(WaveLock());
    if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
    // Closing is refused while buffers are queued; waveOutReset empties the queue first.
    if (!device->queue.empty()) return WAVERR_STILLPLAYING;
    // Unlisted under the lock, so other calls reject the handle before it is deleted.
    std::erase(WaveDevices(), device);
    callback = device->callback;
    instance = device->instance;
  }
  model::LogWave(headless::WaveCall::Close, device, 0);
  if (callback != nullptr) callback(device, WOM_CLOSE, instance, 0, 0);
  delete device;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size) {
  std::lock_guard lock(WaveLock());
  if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || size < sizeof(WAVEHDR)) return MMSYSERR_ERROR;
  // Preparing only sets the flag, so preparing twice is harmless.
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT size) {
  std::lock_guard lock(WaveLock());
  if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
  if (header == nullptr || size < sizeof(WAVEHDR)) return MMSYSERR_ERROR;
  if ((header->dwFlags & WHDR_INQUEUE) != 0) return WAVERR_STILLPLAYING;
  header->dwFlags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT size) {
  {
    std::lock_guard lock(WaveLock());
    if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
    if (header == nullptr || size < sizeof(WAVEHDR)) return MMSYSERR_ERROR;
    if ((header->dwFlags & WHDR_PREPARED) == 0) return WAVERR_UNPREPARED;
    if ((header->dwFlags & WHDR_INQUEUE) != 0) return WAVERR_STILLPLAYING;
    if (header->lpData == nullptr && header->dwBufferLength != 0) return MMSYSERR_ERROR;
    // DONE is cleared and INQUEUE set, so the same header cannot be written again until it
    // finishes.
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    // Only a buffer reaching an empty queue resets playback here; a later buffer gets its passes
    // from FinishHead when it becomes the head.
    if (device->queue.empty()) {
      device->position = 0;
      device->phase = 0;
      device->playedMs = 0;
      device->passesLeft = model::PassesOf(header) - 1;
    }
    device->queue.push_back(header);
  }
  model::LogWave(headless::WaveCall::Write, device, header->dwBufferLength);
  // The backend is told so it can start playing the new buffer.
  backend::Active().WaveOutChanged();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT device) {
  std::vector<model::Done> done;
  {
    std::lock_guard lock(WaveLock());
    if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
    // Every queued buffer comes back as done; a paused device stays paused.
    while (!device->queue.empty()) model::FinishHead(device, &done);
    device->playedMs = 0;
  }
  model::LogWave(headless::WaveCall::Reset, device, 0);
  model::DeliverDone(done);
  backend::Active().WaveOutChanged();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPause(HWAVEOUT device) {
  return SetPaused(device, true);
}

MMRESULT waveOutRestart(HWAVEOUT device) {
  return SetPaused(device, false);
}

MMRESULT waveOutSetVolume(HWAVEOUT device, DWORD volume) {
  // A null device sets the system-wide volume, held in an atomic, so no device lock is needed.
  if (device == nullptr) {
    model::SetSystemVolume(volume);
  } else {
    std::lock_guard lock(WaveLock());
    if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
    device->volume = volume;
  }
  model::LogWave(headless::WaveCall::Volume, device, volume);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutGetVolume(HWAVEOUT device, DWORD* volume) {
  if (volume == nullptr) return MMSYSERR_ERROR;
  if (device == nullptr) {
    std::lock_guard lock(model::Lock());
    // The model can make the system volume query fail.
    if (!model::Get().volumeQueryWorks) return MMSYSERR_ERROR;
    *volume = model::SystemVolume();
    return MMSYSERR_NOERROR;
  }
  std::lock_guard lock(WaveLock());
  if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
  *volume = device->volume;
  return MMSYSERR_NOERROR;
}

}  // namespace host
