// The sound manager against the headless wave-out devices.
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/build_settings.h"
#include "core/game/game.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "host/headless.h"
#include "host/run_log.h"
#include "tests/support/data_folder.h"
#include "tests/support/le_bytes.h"
#include "tools/sounds_bar_writer.h"

using host::headless::WaveCall;

namespace {

// A wave of `ms` milliseconds at 8000 bytes a second.
tools::Bytes Wave(int ms) {
  tools::WaveSpec spec;
  spec.rate = 8000;
  spec.samples.assign(8 * ms, 0x80);
  return tools::BuildWaveImage(spec);
}

int Count(WaveCall::Kind kind, host::HWAVEOUT device = nullptr) {
  int n = 0;
  for (const WaveCall& call : host::headless::WaveCalls()) {
    if (call.kind == kind && (device == nullptr || call.device == device)) ++n;
  }
  return n;
}

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { host::headless::Reset(); }

  // Loads the given entries and switches sound on, as the boot screen does.
  int Load(const std::vector<tools::Bytes>& images) {
    folder.Write("sounds.bar", tools::BuildSoundsBar(images));
    int result = manager.LoadSounds();
    manager.soundOn = 1;
    return result;
  }

  TestDataFolder folder;
  CSoundManager manager{nullptr};
};

TEST_F(SoundManagerTest, LoadOpensOneDevicePerSoundAndKeepsThem) {
  ASSERT_EQ(Load({Wave(100), Wave(40), Wave(20)}), 0);
  EXPECT_EQ(manager.channelCount, 3);
  EXPECT_EQ(Count(WaveCall::Open), 3);
  EXPECT_EQ(Count(WaveCall::Close), 0);
  EXPECT_EQ(manager.channels[1]->size, 320u);
  EXPECT_EQ(manager.volume.load(), 200);
}

// A "sounds.bar" written byte by byte from its layout, not through the writer
// in tools/ (which the other tests use and which could share a misreading
// with the loader): two canonical 44-byte wave images behind a table of three
// offsets. The format is the 18 bytes from offset 20 of each image: the
// format chunk's body and the two bytes behind it, here "da" of "data".
TEST_F(SoundManagerTest, HandWrittenArchive) {
  Le file;
  file.u16(3).u32(0).u32(50).u32(102);
  // Sound 0: mono, 8 bits, 8000 Hz, 6 samples; 44 + 6 = 50 bytes.
  file.chars("RIFF").u32(36 + 6).chars("WAVE");
  file.chars("fmt ").u32(16).u16(1).u16(1).u32(8000).u32(8000).u16(1).u16(8);
  file.chars("data").u32(6).u8(0x80).u8(0x90).u8(0xA0).u8(0x70).u8(0x60).u8(0x81);
  // Sound 1: stereo, 16 bits, 11025 Hz (44,100 bytes a second, 4 a frame),
  // 8 sample bytes; 52 bytes.
  file.chars("RIFF").u32(36 + 8).chars("WAVE");
  file.chars("fmt ").u32(16).u16(1).u16(2).u32(11025).u32(44100).u16(4).u16(16);
  file.chars("data").u32(8);
  for (int i = 1; i <= 8; ++i) file.u8(i);
  ASSERT_EQ(file.b.size(), 14u + 102u);
  folder.Write("sounds.bar", file.b);

  ASSERT_EQ(manager.LoadSounds(), 0);
  ASSERT_EQ(manager.channelCount, 2);
  EXPECT_EQ(Count(WaveCall::Open), 2);
  struct Want {
    uint16_t channels;
    uint32_t rate, bytesPerSecond;
    uint16_t blockAlign, bits;
    std::vector<uint8_t> samples;
  };
  const Want wants[2] = {{1, 8000, 8000, 1, 8, {0x80, 0x90, 0xA0, 0x70, 0x60, 0x81}},
                         {2, 11025, 44100, 4, 16, {1, 2, 3, 4, 5, 6, 7, 8}}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const CSoundChannel* channel = manager.channels[i];
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->waveFormat.wFormatTag, 1);
    EXPECT_EQ(channel->waveFormat.nChannels, wants[i].channels);
    EXPECT_EQ(channel->waveFormat.nSamplesPerSec, wants[i].rate);
    EXPECT_EQ(channel->waveFormat.nAvgBytesPerSec, wants[i].bytesPerSecond);
    EXPECT_EQ(channel->waveFormat.nBlockAlign, wants[i].blockAlign);
    EXPECT_EQ(channel->waveFormat.wBitsPerSample, wants[i].bits);
    EXPECT_EQ(channel->waveFormat.cbSize, 'd' | ('a' << 8));
    ASSERT_EQ(channel->size, wants[i].samples.size());
    EXPECT_EQ(std::vector<uint8_t>(channel->samples, channel->samples + channel->size), wants[i].samples);
    EXPECT_EQ(channel->header.dwBufferLength, channel->size);
  }
}

TEST_F(SoundManagerTest, ArchiveWithoutSoundsLoadsAndIgnoresEveryPlay) {
  ASSERT_EQ(Load({}), 0);
  EXPECT_EQ(manager.channelCount, 0);
  manager.Play(0);
  manager.Play(-1);
  manager.Stop(0);
  manager.ApplyRequests();
  EXPECT_EQ(manager.IsPlaying(0), 0);
  EXPECT_EQ(manager.IsSilent(), 1);
  EXPECT_TRUE(host::headless::WaveCalls().empty());
}

TEST_F(SoundManagerTest, MissingArchive) {
  EXPECT_EQ(manager.LoadSounds(), -3);
}

TEST_F(SoundManagerTest, DamagedArchivesFailWithoutReadingPastTheEnd) {
  tools::Bytes good = tools::BuildSoundsBar({Wave(10), Wave(10)});
  tools::Bytes zeroCount = good;
  zeroCount[0] = zeroCount[1] = 0;
  tools::Bytes backwards = good;
  backwards[6] = 0xFF;  // the second offset lies beyond the third
  tools::Bytes truncated(good.begin(), good.end() - 5);
  tools::Bytes shortTable = {0x40, 0x00, 0, 0, 0, 0};
  for (const tools::Bytes& bytes : {zeroCount, backwards, truncated, shortTable}) {
    folder.Write("sounds.bar", bytes);
    EXPECT_EQ(manager.LoadSounds(), -1);
    EXPECT_EQ(Count(WaveCall::Open), 0);
    manager.Play(0);
    manager.ApplyRequests();
  }
}

TEST_F(SoundManagerTest, ShortOrOverlongWaveEntriesAreRejected) {
  tools::Bytes overlong = Wave(10);
  overlong[40] = 0xFF;  // claims more samples than the entry holds
  ASSERT_EQ(Load({Wave(10), overlong}), 0);
  EXPECT_EQ(manager.channels[1]->samples, nullptr);
  EXPECT_EQ(manager.channels[1]->size, 0u);
  // A wave without its header has no format: its device cannot open and the
  // load ends there.
  tools::Bytes stub = {'R', 'I', 'F', 'F', 0, 0};
  EXPECT_EQ(Load({Wave(10), stub, Wave(10)}), -1);
  EXPECT_EQ(manager.channels[2], nullptr);
  manager.Play(2);
  manager.ApplyRequests();
}

TEST_F(SoundManagerTest, PlayWritesOnceWithinOnePass) {
  ASSERT_EQ(Load({Wave(100), Wave(100)}), 0);
  host::HWAVEOUT device = manager.channels[0]->device;
  manager.Play(0);
  manager.Play(0);  // two plays before the thread runs play once
  EXPECT_EQ(Count(WaveCall::Write), 0);
  manager.ApplyRequests();
  EXPECT_EQ(Count(WaveCall::Write, device), 1);
  EXPECT_EQ(Count(WaveCall::Write), 1);
  EXPECT_EQ(manager.IsPlaying(0), 1);
  EXPECT_EQ(manager.IsSilent(), 0);
  // A playing sound neither restarts nor overlaps itself.
  manager.Play(0);
  manager.ApplyRequests();
  EXPECT_EQ(Count(WaveCall::Write), 1);
}

TEST_F(SoundManagerTest, DoneMakesTheChannelIdle) {
  ASSERT_EQ(Load({Wave(50)}), 0);
  manager.Play(0);
  manager.ApplyRequests();
  host::headless::Advance(60);
  EXPECT_EQ(Count(WaveCall::Done), 1);
  EXPECT_EQ(manager.channels[0]->requested.load(), 0u);
  EXPECT_EQ(manager.IsPlaying(0), 0);
  manager.ApplyRequests();
  EXPECT_EQ(manager.channels[0]->applied.load(), 0u);
  EXPECT_EQ(manager.IsSilent(), 1);
  // And it plays again when asked.
  manager.Play(0);
  manager.ApplyRequests();
  EXPECT_EQ(Count(WaveCall::Write), 2);
}

TEST_F(SoundManagerTest, StopThenPlayBeforeThePassPlays) {
  ASSERT_EQ(Load({Wave(50)}), 0);
  manager.Stop(0);
  manager.Play(0);
  manager.ApplyRequests();
  EXPECT_EQ(Count(WaveCall::Write), 1);
  EXPECT_EQ(Count(WaveCall::Reset), 0);
  // A stop on its own resets the device and leaves both words idle.
  manager.Stop(0);
  manager.ApplyRequests();
  EXPECT_EQ(Count(WaveCall::Reset), 1);
  EXPECT_EQ(manager.channels[0]->requested.load(), 0u);
  EXPECT_EQ(manager.channels[0]->applied.load(), 0u);
}

TEST_F(SoundManagerTest, PlayWhileSoundIsOffStopsEverySound) {
  ASSERT_EQ(Load({Wave(50), Wave(50)}), 0);
  manager.soundOn = 0;
  manager.Play(1);
  EXPECT_EQ(manager.channels[0]->requested.load(), uint32_t{SOUND_STOP});
  EXPECT_EQ(manager.channels[1]->requested.load(), uint32_t{SOUND_STOP});
  // With the volume at 0 a play does nothing at all.
  manager.soundOn = 1;
  manager.volume = 0;
  manager.ResumeAll();
  manager.Play(1);
  EXPECT_EQ(manager.channels[1]->requested.load(), uint32_t{SOUND_RESUME});
}

TEST_F(SoundManagerTest, VolumeGoesToBothHalves) {
  ASSERT_EQ(Load({Wave(50), Wave(50)}), 0);
  for (auto [volume, sent] : {std::pair{200, 0xC7FFC7FFu}, std::pair{0, 0u}}) {
    host::headless::ClearLogs();
    manager.volume = volume;
    manager.SetVolume();
    ASSERT_EQ(Count(WaveCall::Volume), 2);
    for (const WaveCall& call : host::headless::WaveCalls()) EXPECT_EQ(call.value, sent);
    EXPECT_EQ(manager.channels[0]->volume, static_cast<uint32_t>(volume));
  }
}

TEST_F(SoundManagerTest, SystemVolumeProbe) {
  host::headless::SetSystemVolume(0);
  CSoundManager silent(nullptr);
  EXPECT_EQ(silent.volume.load(), 0);
  EXPECT_EQ(silent.soundOn, 0);
  host::headless::SetSystemVolume(0x8000);
  CSoundManager loud(nullptr);
  EXPECT_EQ(loud.volume.load(), 200);
  EXPECT_EQ(loud.soundOn, 1);
  host::headless::SetVolumeQueryWorks(false);
  CSoundManager unknown(nullptr);
  EXPECT_EQ(unknown.volume.load(), 0);
  EXPECT_EQ(unknown.soundOn, 0);
}

// The stylus builds ask the player at start: the phone's volume decides
// nothing, and the volume and sound stay off until the sounds load.
TEST_F(SoundManagerTest, TheStylusBuildsLeaveTheSystemVolumeAlone) {
  host::headless::SetSystemVolume(0x8000);
  for (const build::Settings* settings : {&build::kWide, &build::kPortrait}) {
    ASSERT_TRUE(build::Select(*settings));
    host::headless::ClearLogs();
    CSoundManager asked(nullptr);
    EXPECT_EQ(asked.volume.load(), 0);
    EXPECT_EQ(asked.soundOn, 0);
    EXPECT_EQ(asked.thread, nullptr);
  }
  ASSERT_TRUE(build::Select(build::kPlain));
}

// Off: every channel asked to stop; on again: the channels untouched. The
// volume stays as it was, and nothing reaches the profile.
TEST_F(SoundManagerTest, ToggleSwitchesTheSoundAndStopsEverySoundWhenOff) {
  bool recorded = false;
  CSoundManager toggled([](void* flag, bool) { *static_cast<bool*>(flag) = true; }, &recorded);
  folder.Write("sounds.bar", tools::BuildSoundsBar({Wave(50), Wave(50)}));
  ASSERT_EQ(toggled.LoadSounds(), 0);
  toggled.soundOn = 1;
  recorded = false;
  toggled.channels[0]->requested = SOUND_PLAY;
  toggled.Toggle();
  EXPECT_EQ(toggled.soundOn, 0);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(toggled.channels[i]->requested.load(), static_cast<uint32_t>(SOUND_STOP));
  toggled.channels[0]->requested = SOUND_IDLE;
  toggled.channels[1]->requested = SOUND_PLAY;
  toggled.Toggle();
  EXPECT_EQ(toggled.soundOn, 1);
  EXPECT_EQ(toggled.channels[0]->requested.load(), static_cast<uint32_t>(SOUND_IDLE));
  EXPECT_EQ(toggled.channels[1]->requested.load(), static_cast<uint32_t>(SOUND_PLAY));
  EXPECT_EQ(toggled.volume.load(), 200);
  EXPECT_FALSE(recorded);
}

TEST_F(SoundManagerTest, PauseAndRestartDevicesAtOnce) {
  ASSERT_EQ(Load({Wave(50), Wave(50)}), 0);
  manager.Play(0);
  manager.ApplyRequests();
  manager.PauseDevices();
  EXPECT_EQ(Count(WaveCall::Reset), 2);
  EXPECT_EQ(Count(WaveCall::Pause), 2);
  EXPECT_EQ(manager.channels[0]->requested.load(), 0u);
  manager.RestartDevices();
  EXPECT_EQ(Count(WaveCall::Restart), 2);
}

TEST_F(SoundManagerTest, ThreadAppliesRequestsAndStopsOnItsFlag) {
  ASSERT_EQ(Load({Wave(50)}), 0);
  uint32_t id = manager.StartThread();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(manager.StartThread(), id);
  EXPECT_EQ(g_soundThreadId.load(), id);
  // The thread's passes are 5 ms apart on the virtual clock: a request made
  // after its first pass is applied at its second.
  host::headless::Advance(0);
  manager.Play(0);
  host::headless::Advance(4);
  EXPECT_EQ(Count(WaveCall::Write), 0);
  host::headless::Advance(1);
  EXPECT_EQ(Count(WaveCall::Write), 1);
  manager.StopThread();
  EXPECT_EQ(g_soundThreadId.load(), 0u);
  EXPECT_EQ(manager.thread, nullptr);
}

TEST_F(SoundManagerTest, FreeClosesTheDevices) {
  ASSERT_EQ(Load({Wave(500)}), 0);
  manager.Play(0);
  manager.ApplyRequests();
  manager.Free();
  EXPECT_EQ(Count(WaveCall::Close), 1);
  EXPECT_EQ(manager.channelCount, 0);
  host::headless::Advance(600);  // no done callback reaches the freed channel
}

}  // namespace

namespace {

TEST_F(SoundManagerTest, StartedSoundsGoToTheRunLog) {
  ASSERT_EQ(Load({Wave(50), Wave(50)}), 0);
  std::string path = folder.Path("run.log");
  ASSERT_TRUE(host::runlog::Open(path));
  manager.Play(1);
  manager.ApplyRequests();
  manager.ApplyRequests();
  host::runlog::Close();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "0 sound 1\n");
}

TEST_F(SoundManagerTest, VolumeIsKeptInTheProfileAndTheSaveImage) {
  CProfile profile;
  CSaveData save;
  ASSERT_EQ(save.Init(), 0);
  save.Clear();
  CGame* game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
  game->UseProfile(&profile);
  game->UseSaveData(&save);
  CSoundManager owned(RecordGameSoundSetting, game);
  owned.volume = 0;
  owned.SetVolume();
  EXPECT_EQ(profile.sound, 0);
  EXPECT_EQ(save.GetDataStream()->base[52], 0);
  owned.volume = 200;
  owned.SetVolume();
  EXPECT_EQ(profile.sound, 200);
  EXPECT_EQ(save.GetDataStream()->base[52], 200);
  owned.Free();
  std::free(game);
}

}  // namespace
