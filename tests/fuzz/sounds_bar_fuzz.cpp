// "sounds.bar": the table and the wave entries.
#include <cstdint>

#include "host/headless.h"
#include "sound/sound_manager.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/sounds_bar_writer.h"

namespace {

// Wave a keeps WaveSpec's default channels and bits with 64 samples. Wave b is 2-channel, 16-bit
// with 128 samples.
const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    tools::WaveSpec a;
    a.samples.assign(64, 0x80);
    tools::WaveSpec b;
    b.channels = 2;
    b.bits = 16;
    b.samples.assign(128, 0x10);
    return tools::BuildSoundsBar({tools::BuildWaveImage(a), tools::BuildWaveImage(b)});
  }();
  return seed;
}

}  // namespace

KARVESSA_FUZZ_TARGET(sounds_bar_fuzz) {
  // The headless host is reset on each input, so no earlier input's playback carries over.
  host::headless::Reset();
  fuzz::WriteFile("sounds.bar", fuzz::MakeInput(data, size, Seed()));
  CSoundManager manager(nullptr);
  (void)manager.LoadSounds();
  manager.soundOn = 1;
  // Ids -1 to 3 are played whether or not LoadSounds succeeded, including one below the first
  // entry.
  for (SoundId id = -1; id < 4; ++id) manager.Play(id);
  manager.ApplyRequests();
  // The host advances 50 before Free, so the queued sounds are actually run.
  host::headless::Advance(50);
  manager.Free();
  return 0;
}
