// Wave-out devices: WOM_DONE after the sound's duration on the virtual clock,
// and the mixer that plays them under SDL2.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/headless.h"
#include "host/host.h"
#include "host/mixer.h"

namespace {

using namespace host;

// One WOM_DONE delivery as OnWave sees it, stamped with the virtual time at which it arrived.
struct DoneCall {
  HWAVEOUT device;
  uintptr_t instance;
  WAVEHDR* header;
  uint64_t time;
};
// Shared by every test in this file; SetUp clears it so each test counts deliveries from zero.
std::vector<DoneCall> g_done;

// Passed to waveOutOpen as the callback. It keeps only WOM_DONE messages, whose first parameter is
// the finished header.
void OnWave(HWAVEOUT device, UINT message, uintptr_t instance, uintptr_t param1, uintptr_t) {
  if (message == WOM_DONE)
    g_done.push_back({device, instance, reinterpret_cast<WAVEHDR*>(param1), headless::Now()});
}

// Block align is channels*bits/8 and the byte rate is rate*align; for example, Pcm(2, 11025, 16)
// gives an align of 4 and 44,100 bytes a second.
WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits) {
  WORD align = static_cast<WORD>(channels * bits / 8);
  return {WAVE_FORMAT_PCM, channels, rate, rate * align, align, bits, 0};
}

class HostWaveOut : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset returns the virtual clock to 0, and the absolute times checked below depend on that.
    headless::Reset();
    g_done.clear();
  }
  // Each device opened here reports to OnWave with the given instance. A failed open is recorded
  // as a test failure, but the function still returns.
  HWAVEOUT Open(const WAVEFORMATEX& format, uintptr_t instance = 0) {
    HWAVEOUT device = nullptr;
    EXPECT_EQ(
        waveOutOpen(&device, 0, &format, reinterpret_cast<uintptr_t>(&OnWave), instance, CALLBACK_FUNCTION),
        MMSYSERR_NOERROR);
    return device;
  }
  // The header is zeroed so dwFlags starts without WHDR_PREPARED; it points into data, which must
  // outlive it.
  static WAVEHDR Header(std::vector<char>& data) {
    WAVEHDR h = {};
    h.lpData = data.data();
    h.dwBufferLength = static_cast<DWORD>(data.size());
    return h;
  }
};

TEST_F(HostWaveOut, DoneArrivesAfterTheDurationOfVirtualTime) {
  // 22,050 Hz 8-bit mono: 2,205 bytes last 100 ms.
  HWAVEOUT device = Open(Pcm(1, 22050, 8), 42);
  std::vector<char> data(2205, 0);
  WAVEHDR h = Header(data);
  ASSERT_EQ(waveOutWrite(device, &h, sizeof h), WAVERR_UNPREPARED);
  ASSERT_EQ(waveOutPrepareHeader(device, &h, sizeof h), MMSYSERR_NOERROR);
  // The buffer is written at 10 ms and lasts 100 ms, so it is due at 110 ms.
  Sleep(10);
  ASSERT_EQ(waveOutWrite(device, &h, sizeof h), MMSYSERR_NOERROR);
  EXPECT_NE(h.dwFlags & WHDR_INQUEUE, 0u);
  // While a buffer is queued, writing it again, unpreparing it or closing its device all return
  // WAVERR_STILLPLAYING.
  EXPECT_EQ(waveOutWrite(device, &h, sizeof h), WAVERR_STILLPLAYING);
  EXPECT_EQ(waveOutUnprepareHeader(device, &h, sizeof h), WAVERR_STILLPLAYING);
  EXPECT_EQ(waveOutClose(device), WAVERR_STILLPLAYING);
  // At 109 ms the buffer still has 1 ms left to play.
  Sleep(99);
  EXPECT_TRUE(g_done.empty());
  Sleep(50);  // delivered at 110 ms, inside this sleep
  ASSERT_EQ(g_done.size(), 1u);
  EXPECT_EQ(g_done[0].time, 110u);
  EXPECT_EQ(g_done[0].device, device);
  EXPECT_EQ(g_done[0].instance, 42u);
  EXPECT_EQ(g_done[0].header, &h);
  EXPECT_EQ(h.dwFlags & WHDR_INQUEUE, 0u);
  EXPECT_NE(h.dwFlags & WHDR_DONE, 0u);
  // Sleep runs its full length even after the delivery: 10 + 99 + 50 = 159.
  EXPECT_EQ(headless::Now(), 159u);

  // A looped buffer plays its loop count of passes.
  h.dwFlags |= WHDR_BEGINLOOP | WHDR_ENDLOOP;
  // Three passes of 100 ms end 300 ms after the write: nothing has arrived at 299 ms, and the done
  // message comes at 300 ms.
  h.dwLoops = 3;
  ASSERT_EQ(waveOutWrite(device, &h, sizeof h), MMSYSERR_NOERROR);
  Sleep(299);
  EXPECT_EQ(g_done.size(), 1u);
  Sleep(1);
  EXPECT_EQ(g_done.size(), 2u);

  EXPECT_EQ(waveOutUnprepareHeader(device, &h, sizeof h), MMSYSERR_NOERROR);
  EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
  // Once the device is closed, its handle is no longer accepted.
  EXPECT_EQ(waveOutWrite(device, &h, sizeof h), MMSYSERR_INVALHANDLE);
}

TEST_F(HostWaveOut, PauseHoldsResetReturnsAndCallsAreLoggedPerDevice) {
  HWAVEOUT a = Open(Pcm(2, 11025, 16));  // 44,100 bytes a second
  HWAVEOUT b = Open(Pcm(1, 11025, 16));  // 22,050
  std::vector<char> da(4410), db(2205);  // 100 ms each
  WAVEHDR ha = Header(da), hb = Header(db);
  waveOutPrepareHeader(a, &ha, sizeof ha);
  waveOutPrepareHeader(b, &hb, sizeof hb);
  waveOutSetVolume(a, 51199u | (51199u << 16));
  waveOutWrite(a, &ha, sizeof ha);
  waveOutWrite(b, &hb, sizeof hb);
  // At 40 ms, device a pauses with 40 of its 100 ms played; device b keeps playing.
  Sleep(40);
  waveOutPause(a);
  Sleep(100);  // b ends at 100; a holds at 40 ms played
  ASSERT_EQ(g_done.size(), 1u);
  EXPECT_EQ(g_done[0].device, b);
  EXPECT_EQ(g_done[0].time, 100u);
  // a restarts at 140 ms with 60 ms left, so it finishes at 200 ms.
  waveOutRestart(a);
  Sleep(59);
  EXPECT_EQ(g_done.size(), 1u);
  Sleep(1);
  ASSERT_EQ(g_done.size(), 2u);
  EXPECT_EQ(g_done[1].time, 200u);

  // Reset hands every queued buffer back at once.
  waveOutWrite(b, &hb, sizeof hb);
  // Reset returns b's queued buffer at once, at the current time of 200 ms, and nothing more
  // arrives later.
  waveOutReset(b);
  ASSERT_EQ(g_done.size(), 3u);
  EXPECT_EQ(g_done[2].time, 200u);
  Sleep(500);
  EXPECT_EQ(g_done.size(), 3u);

  using K = headless::WaveCall;
  std::vector<K::Kind> kinds;
  // The log for each device includes its Done entries. A Write entry's value is the byte length,
  // and a Pause entry's time is the virtual time.
  for (const auto& c : headless::WaveCallsOf(a)) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<K::Kind>{K::Open, K::Volume, K::Write, K::Pause, K::Restart, K::Done}));
  auto callsA = headless::WaveCallsOf(a);
  EXPECT_EQ(callsA[1].value, 51199u | (51199u << 16));
  EXPECT_EQ(callsA[2].value, 4410u);
  EXPECT_EQ(callsA[3].time, 40u);
  kinds.clear();
  for (const auto& c : headless::WaveCallsOf(b)) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<K::Kind>{K::Open, K::Write, K::Done, K::Write, K::Reset, K::Done}));
}

TEST_F(HostWaveOut, OpenRefusesFailuresAndFormatsThePhoneCannotPlay) {
  HWAVEOUT device = nullptr;
  WAVEFORMATEX adpcm = Pcm(1, 22050, 8);
  adpcm.wFormatTag = 2;
  // Format tag 2 is refused, and so is a block align of 0. Device id 5 gives MMSYSERR_BADDEVICEID,
  // a forced failure is refused, and none of these refused opens is logged.
  EXPECT_NE(waveOutOpen(&device, 0, &adpcm, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  WAVEFORMATEX badAlign = Pcm(2, 22050, 16);
  badAlign.nBlockAlign = 0;
  EXPECT_NE(waveOutOpen(&device, 0, &badAlign, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  WAVEFORMATEX fine = Pcm(1, 22050, 8);
  EXPECT_EQ(waveOutOpen(&device, 5, &fine, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
  headless::FailWaveOutOpen(true);
  EXPECT_NE(waveOutOpen(&device, 0, &fine, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
  EXPECT_TRUE(headless::WaveCalls().empty());
}

TEST_F(HostWaveOut, MixerPlaysDevicesSideBySideAndReturnsFinishedBuffers) {
  // 8-bit mono at half the output rate: every source frame is held twice.
  HWAVEOUT a = Open(Pcm(1, 22050, 8));
  // 8-bit samples are unsigned around 128, so 192 and 64 are +64 and -64, which scale to +16384
  // and -16384.
  std::vector<char> da = {char(128 + 64), char(128 - 64)};
  WAVEHDR ha = Header(da);
  waveOutPrepareHeader(a, &ha, sizeof ha);
  // 16-bit stereo at the output rate, half volume on the right.
  HWAVEOUT b = Open(Pcm(2, 44100, 16));
  std::vector<char> db(4 * 6, 0);
  for (int i = 0; i < 6; ++i) {
    int16_t left = 1000, right = -2000;
    std::memcpy(&db[size_t(i) * 4], &left, 2);
    std::memcpy(&db[size_t(i) * 4 + 2], &right, 2);
  }
  WAVEHDR hb = Header(db);
  waveOutPrepareHeader(b, &hb, sizeof hb);
  // The low half sets left to full volume and the high half sets right to half, so b's right
  // channel of -2000 mixes in as -1000.
  waveOutSetVolume(b, 0xFFFFu | (0x8000u << 16));
  waveOutWrite(a, &ha, sizeof ha);
  waveOutWrite(b, &hb, sizeof hb);

  int16_t out[16] = {};
  // Fills 8 interleaved stereo frames. a's 2 frames, each held twice, cover output frames 0 to 3;
  // b's 6 frames cover 0 to 5; frames 6 and 7 are silent.
  mixer::Mix(out, 8, 44100);
  const int16_t left[8] = {16384 + 1000, 16384 + 1000, -16384 + 1000, -16384 + 1000, 1000, 1000, 0, 0};
  const int16_t right[8] = {16384 - 1000, 16384 - 1000, -16384 - 1000, -16384 - 1000, -1000, -1000, 0, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_NEAR(out[i * 2], left[i], 1) << i;
    EXPECT_NEAR(out[i * 2 + 1], right[i], 1) << i;
  }
  // Both buffers run out within this one Mix call, so both done messages arrive during it.
  ASSERT_EQ(g_done.size(), 2u);
  EXPECT_EQ(g_done[0].device, a);
  EXPECT_EQ(g_done[1].device, b);
}

TEST_F(HostWaveOut, MixerLoopsAndHoldsPausedDevices) {
  HWAVEOUT a = Open(Pcm(1, 44100, 16));
  std::vector<char> data(4);
  int16_t s[2] = {100, 200};
  std::memcpy(data.data(), s, 4);
  WAVEHDR h = Header(data);
  h.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
  h.dwLoops = 2;
  waveOutPrepareHeader(a, &h, sizeof h);
  waveOutWrite(a, &h, sizeof h);
  waveOutPause(a);
  int16_t out[12] = {};
  // A paused device adds only silence and returns nothing.
  mixer::Mix(out, 6, 44100);
  for (int16_t v : out) EXPECT_EQ(v, 0);
  EXPECT_TRUE(g_done.empty());
  waveOutRestart(a);
  mixer::Mix(out, 6, 44100);
  // Two frames played twice fill 4 output frames, then silence follows, and the buffer is returned
  // once.
  const int16_t expected[6] = {100, 200, 100, 200, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i * 2], expected[i]) << i;
  EXPECT_EQ(g_done.size(), 1u);
}

}  // namespace

namespace {

// A long session logs a wave-out call for every sound; the headless record
// keeps the latest ones only, in order, so that its memory stays bounded.
TEST_F(HostWaveOut, TheRecordKeepsTheLatestCalls) {
  HWAVEOUT device = Open(Pcm(1, 22050, 8));
  const size_t extra = 10;
  // The open plus kWaveCallsKept + 10 volume calls exceed the cap by 11, so the oldest calls are
  // dropped first.
  for (DWORD v = 0; v < headless::kWaveCallsKept + extra; ++v)
    ASSERT_EQ(waveOutSetVolume(device, v), MMSYSERR_NOERROR);
  std::vector<headless::WaveCall> calls = headless::WaveCalls();
  ASSERT_EQ(calls.size(), headless::kWaveCallsKept);
  // The open and the first `extra` volumes have gone.
  EXPECT_EQ(calls.front().kind, headless::WaveCall::Volume);
  EXPECT_EQ(calls.front().value, extra);
  EXPECT_EQ(calls.back().value, headless::kWaveCallsKept + extra - 1);
  EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
  // The close pushes out one more old call, so the record stays at the cap.
  EXPECT_EQ(headless::WaveCalls().back().kind, headless::WaveCall::Close);
  EXPECT_EQ(headless::WaveCalls().size(), headless::kWaveCallsKept);
}

}  // namespace
