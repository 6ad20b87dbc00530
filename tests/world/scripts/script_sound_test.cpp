// Script opcodes of sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "core/chapter_data.h"
#include "core/game/game.h"
#include "sound/sound_manager.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_test_access.h"
#include "tests/support/sound_channels.h"
#include "tests/support/world_test_access.h"
#include "tests/world/scripts/script_test_world.h"

namespace script_test {
namespace {

// Forty channels are given to the sound manager; every id the tests check (up to 33) must stay
// below this, and Idle and the loops walk all of them.
constexpr int32_t kChannels = 40;

// The world gets a zero-filled game object whose sound manager owns kChannels channels, so a
// script sound opcode shows up as the request word of one channel.
class ScriptSoundTest : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    // calloc leaves every field zero and runs no constructor, so the block is released with
    // std::free in TearDown rather than delete.
    game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
    GiveSoundChannels(sound, kChannels);
    game->UseSoundManager(&sound);
    Inside(world).game = game;
  }
  // The world's game pointer is cleared before the block is freed, so nothing in the world points
  // at freed memory when the base teardown runs.
  void TearDown() override {
    Inside(world).game = nullptr;
    std::free(game);
    ScriptWorld::TearDown();
  }
  // SOUND_PLAY here means a script asked this channel to play; SOUND_STOP means it asked it to
  // stop.
  uint32_t Request(int32_t id) { return sound.channels[id]->requested.load(); }
  // The channel looks busy: it has a play request and its header carries WHDR_INQUEUE, as if the
  // buffer still sat in the device queue.
  void Playing(int32_t id) {
    sound.channels[id]->requested.store(SOUND_PLAY);
    sound.channels[id]->header.dwFlags |= host::WHDR_INQUEUE;
  }
  // Each case starts from silence: every channel is SOUND_IDLE with no header flags, so a request
  // seen afterwards can only come from the step just run.
  void Idle() {
    for (int32_t i = 0; i < kChannels; ++i) {
      sound.channels[i]->requested.store(SOUND_IDLE);
      sound.channels[i]->header.dwFlags = 0;
    }
  }
  // The previous script database is freed first, because Run loads a new one each time.
  void RunOne(tools::BlobStep step) {
    Inside(world).scripts.Free();
    Run({step});
  }

  CSoundManager sound{nullptr};
  CGame* game = nullptr;
};

// Each index of the script sound table: the channel asked to play, or none.
TEST_F(ScriptSoundTest, TableSoundsPlayOnce) {
  // These are the expected channels for table indexes 0 to 14, and -1 means the index plays
  // nothing; for example index 3 asks channel 18 and index 4 asks channel 30.
  const int32_t ids[] = {-1, -1, -1, 18, 30, 32, 0, -1, 20, 18, 10, -1, -1, 23, 25};
  for (int32_t index = 0; index < 15; ++index) {
    Idle();
    RunOne({127, {static_cast<uint16_t>(index), 0}});
    int32_t asked = 0;
    // Exactly one channel may be asked to play when the index names a sound, and none when it does
    // not.
    for (int32_t i = 0; i < kChannels; ++i) asked += Request(i) == SOUND_PLAY ? 1 : 0;
    EXPECT_EQ(asked, ids[index] < 0 ? 0 : 1) << index;
    if (ids[index] >= 0) EXPECT_EQ(Request(ids[index]), static_cast<uint32_t>(SOUND_PLAY)) << index;
  }
  // Outside the table (101, 102, negative): nothing.
  for (uint16_t index : {uint16_t{15}, uint16_t{101}, uint16_t{102}, Neg(-1)}) {
    Idle();
    RunOne({127, {index, 0}});
    for (int32_t i = 0; i < kChannels; ++i) EXPECT_EQ(Request(i), static_cast<uint32_t>(SOUND_IDLE)) << index;
  }
  // While sound 18 plays a second 127 (3, 0) leaves it alone.
  Idle();
  Playing(18);
  // The stop request replaces the play request while the in-queue flag stays set; the check below
  // shows that 127 (3, 0) does not overwrite it.
  sound.channels[18]->requested.store(SOUND_STOP);  // still in the device's queue
  RunOne({127, {3, 0}});
  EXPECT_EQ(Request(18), static_cast<uint32_t>(SOUND_STOP));
}

TEST_F(ScriptSoundTest, SoundsByIdAndStopping) {
  struct Case {
    tools::BlobStep step;
    int32_t id;
    uint32_t request;
  };
  // 128 takes a table index, not a channel: index 4 maps to channel 30 (as in the table above), so
  // 128 (4) stops channel 30.
  const Case cases[] = {
      {{151, {7}}, 7, SOUND_PLAY},  {{685, {9, 1, 2}}, 9, SOUND_PLAY}, {{152, {7}}, 7, SOUND_STOP},
      {{686, {9}}, 9, SOUND_STOP},  {{686, {9, 3}}, 9, SOUND_STOP},    {{128, {4}}, 30, SOUND_STOP},
      {{128, {0}}, 30, SOUND_IDLE},  // index 0 names no sound
  };
  for (const Case& c : cases) {
    Idle();
    // Muting is set before every case, so the check shows that only opcode 128 clears it.
    Inside(world).musicMuted = 1;
    RunOne(c.step);
    EXPECT_EQ(Request(c.id), c.request) << c.step.opcode;
    EXPECT_EQ(Inside(world).musicMuted, c.step.opcode == 128 ? 0 : 1) << c.step.opcode;
  }
  Idle();
  // 153 takes no argument and asks every channel to stop.
  RunOne({153, {}});
  for (int32_t i = 0; i < kChannels; ++i) EXPECT_EQ(Request(i), static_cast<uint32_t>(SOUND_STOP));
  // Negative ids touch nothing.
  Idle();
  Inside(world).scripts.Free();
  Run({{151, {Neg(-1)}}, {152, {Neg(-1)}}});
  for (int32_t i = 0; i < kChannels; ++i) EXPECT_EQ(Request(i), static_cast<uint32_t>(SOUND_IDLE));
}

// 681: the level's set sound ids stop, then the five words take a0..a4; a
// level beyond its chapter's table changes nothing.
TEST_F(ScriptSoundTest, LevelSoundIdsReplaced) {
  // The chapter data starts zero-filled; every level word is then set to -1, which stands for no
  // sound id.
  CChapterData data{};
  data.levelCount = 2;
  for (auto& words : data.levelWords) std::fill(std::begin(words), std::end(words), -1);
  data.levelWords[1][0] = 12;
  data.levelWords[1][3] = 14;
  game->SetChapter(2);
  game->SetLevel(1);
  // Chapter 2, level 1 reads its words from this local data through chapterData[2].
  InsideGame(*game).chapterData[2] = &data;
  Idle();
  // The old ids 12 and 14 are stopped and the new ids are stored without being played; -1 is
  // stored as is, and the sixth word stays untouched.
  RunOne({681, {3, Neg(-1), 5, 6, 7}});
  EXPECT_EQ(Request(12), static_cast<uint32_t>(SOUND_STOP));
  EXPECT_EQ(Request(14), static_cast<uint32_t>(SOUND_STOP));
  for (int32_t id : {3, 5, 6, 7}) EXPECT_EQ(Request(id), static_cast<uint32_t>(SOUND_IDLE)) << id;
  const int32_t after[6] = {3, -1, 5, 6, 7, -1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(data.levelWords[1][i], after[i]) << i;
  // With levelCount 2, level 2 lies past the table, so the second 681 leaves word 0 at 3.
  game->SetLevel(2);  // the chapter has two levels
  RunOne({681, {1, 1, 1, 1, 1}});
  EXPECT_EQ(data.levelWords[1][0], 3);
  // The pointer is cleared because data is a local that dies with this test.
  InsideGame(*game).chapterData[2] = nullptr;
}

// 303: the hurt sound plays only when the health drops.
TEST_F(ScriptSoundTest, HealthSetWithTheHurtSound) {
  CActorPlayer hero;
  Inside(hero).maxHealth = 200;
  Inside(hero).health = 100;
  Inside(world).hero = &hero;
  Idle();
  // Health drops from 100 to 40, so the hurt sound on channel 33 is requested.
  RunOne({303, {40}});
  EXPECT_EQ(Inside(hero).health, 40);
  EXPECT_EQ(Request(33), static_cast<uint32_t>(SOUND_PLAY));
  Idle();
  // Health rises from 40 to 90: no hurt sound.
  RunOne({303, {90}});
  EXPECT_EQ(Inside(hero).health, 90);
  EXPECT_EQ(Request(33), static_cast<uint32_t>(SOUND_IDLE));
  // The pointer is cleared before the local hero is destroyed.
  Inside(world).hero = nullptr;
}

}  // namespace
}  // namespace script_test
