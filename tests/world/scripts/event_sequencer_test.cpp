// The event sequencer: start, lanes, chaining, skip, the camera glide and the
// closing track, on sequences built by hand.
#include "world/scripts/event_sequencer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "render/model_node.h"
#include "render/view_camera.h"
#include "sound/sound_manager.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_fixture.h"
#include "tests/support/sound_channels.h"
#include "tests/support/world_test_access.h"
#include "world/scripts/level_script.h"
#include "world/world.h"

namespace {

// One track entry with its own arguments.
struct Entry {
  int16_t lane, action, id, startAfter, duration;
  std::vector<int16_t> args;
};

class EventSequencerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    world = game->world;
    ASSERT_NE(world, nullptr);
    ASSERT_NE(Inside(*world).camera, nullptr);
    sequencer = &Inside(*world).sequencer;
  }
  void TearDown() override {
    Inside(*world).scripts.sequences = nullptr;
    Inside(*world).scripts.sequenceCount = 0;
    Inside(*world).hero = nullptr;
    GameDelete(hero);
    GameFixture::TearDown();
  }

  // Makes the level's only sequence from the two tracks and the cast.
  void Build(const std::vector<Entry>& main, const std::vector<Entry>& closing = {},
             const std::vector<CastEntry>& cast = {}) {
    mainArgs.assign(main.size(), {});
    closingArgs.assign(closing.size(), {});
    tracks.assign(main.size() + closing.size(), SequenceEntry{});
    const auto fill = [](SequenceEntry& e, const Entry& from, std::vector<int16_t>& args) {
      args = from.args;
      e.lane = static_cast<uint8_t>(from.lane);
      e.action = from.action;
      e.entryId = from.id;
      e.startAfter = from.startAfter;
      e.duration = from.duration;
      e.argCount = static_cast<int16_t>(args.size());
      e.args = args.empty() ? nullptr : args.data();
    };
    for (size_t i = 0; i < main.size(); ++i) fill(tracks[i], main[i], mainArgs[i]);
    for (size_t i = 0; i < closing.size(); ++i) fill(tracks[main.size() + i], closing[i], closingArgs[i]);
    castEntries = cast;
    record = SequenceRecord{};
    record.mainTrack = tracks.data();
    record.closingTrack = tracks.data() + main.size();
    record.mainCount = static_cast<int16_t>(main.size());
    record.closingCount = static_cast<int16_t>(closing.size());
    record.castCount = static_cast<int16_t>(cast.size());
    record.cast = castEntries.empty() ? nullptr : castEntries.data();
    Inside(*world).scripts.sequences = &record;
    Inside(*world).scripts.sequenceCount = 1;
  }
  uint8_t State(int i) const { return tracks[i].state; }
  int32_t EyeX() const { return Inside(*world).camera->x.value >> 10; }
  int32_t EyeY() const { return Inside(*world).camera->y.value >> 10; }
  int32_t EyeZ() const { return Inside(*world).camera->z.value >> 10; }
  void PlaceEye(int32_t x, int32_t y, int32_t z) {
    Inside(*world).camera->SetPosition(x, y, z, CAMERA_SNAP, 0);
    Inside(*world).camera->Update();
  }

  CWorld* world = nullptr;
  CEventSequencer* sequencer = nullptr;
  CActorPlayer* hero = nullptr;
  std::vector<SequenceEntry> tracks;
  std::vector<std::vector<int16_t>> mainArgs, closingArgs;
  std::vector<CastEntry> castEntries;
  SequenceRecord record{};
};

TEST_F(EventSequencerTest, IndexOutsideTheTableStartsNothing) {
  Build({});
  EXPECT_EQ(sequencer->Start(1, 0), 1);
  EXPECT_EQ(sequencer->Start(-1, 0), 1);
  EXPECT_EQ(sequencer->running, 0);
  EXPECT_EQ(Inside(*world).cutScene, 0u);
}

TEST_F(EventSequencerTest, EmptyTrackFinishesOnItsFirstUpdate) {
  Build({});
  game->inGameMenu |= 2;
  ASSERT_EQ(sequencer->Start(0, 5), 0);
  EXPECT_EQ(sequencer->running, 1);
  EXPECT_EQ(sequencer->startValue, 5);
  EXPECT_EQ(Inside(*world).cutScene, 1u);
  sequencer->Update();
  EXPECT_EQ(sequencer->running, 0);
  EXPECT_EQ(Inside(*world).cutScene, 0u);
  EXPECT_EQ(game->inGameMenu & 2, 0u);
  EXPECT_EQ(Inside(*world).sequenceEnded, 1);
  EXPECT_EQ(Inside(*world).postMenuCountdown, 5);
}

TEST_F(EventSequencerTest, LanesChainAndStartAfterFollowsTheId) {
  Build({
      {3, 0, 1, -1, 2, {}},    // 0: delay of 2, starts at once
      {3, 0, 2, -1, 1, {}},    // 1: second of its lane, waits for entry 0
      {4, 25, 3, 1, 0, {77}},  // 2: starts when id 1 completes, done at once
      {3, 0, 4, 5, 1, {}},     // 3: waits for an id nobody has
  });
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  EXPECT_EQ(State(0), 1);
  EXPECT_EQ(State(1), 0);
  EXPECT_EQ(State(2), 0);
  sequencer->Update();  // entry 0 counts 1
  EXPECT_EQ(State(0), 2);
  EXPECT_EQ(State(1), 0);
  sequencer->Update();  // entry 0 done: 1 starts, 2 runs and completes
  EXPECT_EQ(State(0), 0);
  EXPECT_EQ(State(1), 1);
  EXPECT_EQ(State(2), 0);
  EXPECT_EQ(Inside(*world).sequenceStart, 77);
  EXPECT_EQ(sequencer->running, 1);
  sequencer->Update();  // entry 1 done: nothing runs any more
  EXPECT_EQ(State(1), 0);
  EXPECT_EQ(State(3), 0);
  EXPECT_EQ(sequencer->running, 0);
}

TEST_F(EventSequencerTest, StartAfterChainsThroughEntriesDoneAtOnce) {
  Build({
      {3, 0, 1, -1, 1, {}},
      {6, 50, 2, 1, 0, {}},  // keeps the paths: observable as clearPaths 0
      {3, 0, 3, 2, 1, {}},
  });
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  EXPECT_EQ(sequencer->clearPaths, 1);
  sequencer->Update();  // 0 completes: 1 runs and completes at once, 2 starts
  EXPECT_EQ(sequencer->clearPaths, 0);
  EXPECT_EQ(State(1), 0);
  EXPECT_EQ(State(2), 1);
}

TEST_F(EventSequencerTest, EntryStartsAgainWhenItsIdCompletesAgain) {
  // Entries 0 and 1 share id 1; entry 2 (a delay of 3) starts after id 1, so
  // the completion of entry 1 starts it afresh.
  Build({
      {3, 0, 1, -1, 1, {}},
      {3, 0, 1, -1, 1, {}},
      {3, 0, 3, 1, 3, {}},
  });
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  sequencer->Update();  // 0 completes: 1 and 2 start
  EXPECT_EQ(State(1), 1);
  EXPECT_EQ(State(2), 1);
  sequencer->Update();  // 1 completes: 2 starts again from 0
  EXPECT_EQ(State(2), 1);
  EXPECT_EQ(tracks[2].frame, 0);
  sequencer->Update();
  sequencer->Update();
  EXPECT_EQ(State(2), 2);  // a single start would have ended here
  EXPECT_EQ(sequencer->running, 1);
  sequencer->Update();
  EXPECT_EQ(State(2), 0);
  EXPECT_EQ(sequencer->running, 0);
}

TEST_F(EventSequencerTest, PathsKeptFromTheFirstUpdateStayKept) {
  Build({{6, 50, 1, -1, 0, {}}, {3, 0, 2, -1, 3, {}}});
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  EXPECT_EQ(sequencer->clearPaths, 0);
}

TEST_F(EventSequencerTest, SkipNeedsSixteenUpdatesAndATouchWithNoMessageOrTheSkipKey) {
  constexpr uint32_t kSkipKey = 0x40000, kOtherKeys = 0x0F | 0x20;
  const struct {
    int32_t updates;
    uint32_t stylus;
    int8_t message;
    uint32_t pressed;
    int skipped;
  } cases[] = {
      {15, 1, 0, kOtherKeys, 0},             // too early
      {16, 1, 1, kOtherKeys, 0},             // a touch on an open message
      {16, 0, 0, kOtherKeys, 0},             // no touch, no skip key
      {16, 1, 0, kOtherKeys, 1},             // a touch
      {40, 1, 0, kOtherKeys, 1},             //
      {15, 0, 0, kOtherKeys | kSkipKey, 0},  // the skip key too early
      {16, 0, 0, kOtherKeys | kSkipKey, 1},  // the skip key
      {16, 0, 1, kOtherKeys | kSkipKey, 1},  // the skip key over a message
  };
  for (const auto& c : cases) {
    Build({{3, 0, 1, -1, 100, {}}});
    ASSERT_EQ(sequencer->Start(0, 0), 0);
    for (int k = 0; k < c.updates; ++k) sequencer->Update();
    game->stylusDown = c.stylus;
    Inside(*world).messageState = c.message;
    uint32_t held = 0xFF, pressed = c.pressed;
    EXPECT_EQ(sequencer->CheckSkip(&held, &pressed), c.skipped) << c.updates << " " << c.stylus;
    EXPECT_EQ(held, c.skipped ? 0u : 0xFFu);
    // A skip key that skipped is taken; every other key stays pressed.
    EXPECT_EQ(pressed, c.skipped ? c.pressed & ~kSkipKey : c.pressed);
    Inside(*world).messageState = 0;
    game->stylusDown = 0;
    sequencer->Update();
    EXPECT_EQ(sequencer->running, c.skipped ? 0 : 1) << c.updates;
    sequencer->frame = -1;
    sequencer->Update();
    ASSERT_EQ(sequencer->running, 0);
  }
}

TEST_F(EventSequencerTest, GlideOfTenMovesNineTimesAndCompletesOnTheTenth) {
  PlaceEye(0, 0, 0);
  // Glide (kind 1), eye mode 2 to (1000, 2000, 300), target mode 2 at (0, 0, 0);
  // a long delay keeps the sequence running.
  std::vector<int16_t> args(16, 0);
  args[0] = 1, args[4] = 1000, args[5] = 2000, args[6] = 300, args[8] = 2, args[15] = 2;
  Build({{1, 0, 1, -1, 10, args}, {3, 0, 2, -1, 50, {}}});
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  for (int32_t t = 1; t <= 9; ++t) {
    sequencer->Update();
    EXPECT_EQ(EyeX(), 1000 * t / 10) << t;
    EXPECT_EQ(EyeY(), 2000 * t / 10) << t;
    EXPECT_EQ(EyeZ(), 300 * t / 10) << t;
    EXPECT_EQ(State(0), 2);
  }
  sequencer->Update();
  EXPECT_EQ(State(0), 0);
  EXPECT_EQ(EyeX(), 900);
  EXPECT_EQ(EyeY(), 1800);
  EXPECT_EQ(EyeZ(), 270);
  EXPECT_EQ(sequencer->running, 1);
}

TEST_F(EventSequencerTest, CameraMoveWithoutDurationEndsAtItsFirstWait) {
  for (int16_t duration : {0, -5}) {
    PlaceEye(10, 20, 30);
    std::vector<int16_t> args(16, 0);
    args[0] = 1, args[4] = 1000, args[8] = 2, args[15] = 2;
    Build({{1, 0, 1, -1, duration, args}, {3, 0, 2, -1, 50, {}}});
    ASSERT_EQ(sequencer->Start(0, 0), 0);
    EXPECT_EQ(State(0), 1);
    sequencer->Update();
    EXPECT_EQ(State(0), 0) << duration;
    EXPECT_EQ(EyeX(), 10) << duration;
    EXPECT_EQ(EyeY(), 20) << duration;
    EXPECT_EQ(EyeZ(), 30) << duration;
    sequencer->frame = -1;
    sequencer->Update();
  }
}

TEST_F(EventSequencerTest, ClosingTrackRunsWithoutWaiting) {
  Build({}, {{3, 0, 1, -1, 500, {}}, {6, 50, 2, -1, 500, {}}});
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  EXPECT_EQ(sequencer->clearPaths, 1);
  sequencer->Update();
  EXPECT_EQ(sequencer->running, 0);
  EXPECT_EQ(sequencer->closing, 1);
  EXPECT_EQ(sequencer->clearPaths, 0);  // the closing entry ran
  EXPECT_EQ(tracks[0].state, 0);        // and kept no state
}

TEST_F(EventSequencerTest, LevelExitHoldsTheFinish) {
  Build({});
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  Inside(*world).exitKind = 1;
  sequencer->Update();
  EXPECT_EQ(sequencer->running, 1);
  Inside(*world).exitKind = 0;
  sequencer->Finish();
  EXPECT_EQ(sequencer->running, 0);
}

TEST_F(EventSequencerTest, LanesWithoutHandlerAndActorsWithoutCastAreDoneAtOnce) {
  Build({
      {0, 0, 1, -1, 40, {}},
      {7, 0, 2, -1, 40, {}},
      {9, 0, 3, -1, 40, {}},
      {5, 9, 4, -1, 40, {0}},  // cast slot 0 is empty
      {5, 9, 5, -1, 40, {3}},  // out of range
  });
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(State(i), 0) << i;
  EXPECT_EQ(sequencer->dropHero, 0);
  sequencer->Update();
  EXPECT_EQ(sequencer->running, 0);
}

TEST_F(EventSequencerTest, OnlyTheFirst32CastEntriesBind) {
  hero = GameNew<CActorPlayer>(world);
  ASSERT_NE(hero, nullptr);
  Inside(hero).state = +PlayerState::LEDGE_GRAB;  // hanging: the start leaves him as he is
  Inside(*world).hero = hero;
  std::vector<CastEntry> cast;
  for (int16_t k = 0; k < 40; ++k) cast.push_back(CastEntry{static_cast<int16_t>(100 + k), 0, 0, 0});
  Build({{3, 0, 1, -1, 5, {}}}, {}, cast);
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  EXPECT_EQ(sequencer->castCount, kSequenceCastSlots);
  EXPECT_EQ(sequencer->castObjects[0], hero);
  EXPECT_EQ(sequencer->castObjects[31], hero);
  EXPECT_EQ(sequencer->castIds[31], 131);
  EXPECT_EQ(Inside(hero).state, +PlayerState::LEDGE_GRAB);
}

TEST_F(EventSequencerTest, SpeakerPortraitsInOrderOfFirstSpeech) {
  // Messages that never start (they wait for an id nobody has).
  Build({
      {2, 40, 1, 99, 0, {5, 0, 1}},
      {2, 40, 2, 99, 0, {5, 0, 0}},
      {2, 40, 3, 99, 0, {5, 0, 1}},
      {2, 40, 4, 99, 0, {5, 0, 3}},
      {2, 40, 5, 99, 0, {5, 0, 4}},
      {3, 0, 6, -1, 5, {}},
  });
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  EXPECT_EQ(game->hudMarks[0], 50);
  EXPECT_EQ(game->hudMarks[1], 49);
  EXPECT_EQ(game->hudMarks[2], 52);
}

}  // namespace

namespace {

TEST_F(EventSequencerTest, EntriesStartingEachOtherInACircleStopSomewhere) {
  // Level data in which two entries done at once start each other.
  Build({
      {6, 0, 1, 2, 0, {}},
      {6, 0, 2, 1, 0, {}},
      {6, 0, 1, -1, 0, {}},
  });
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  sequencer->Update();
  EXPECT_EQ(sequencer->running, 0);
}

// The world lane: scene nodes shown or hidden alone or by group (nodes 0
// and 2 share one), animated likewise; sounds of the script sound table
// started unless they play, and stopped.
TEST_F(EventSequencerTest, WorldLaneReachesNodeGroupsAndScriptSounds) {
  CModelNode* nodes[3] = {GameNew<CModelNode>(0, 0), GameNew<CModelNode>(0, 1), GameNew<CModelNode>(0, 2)};
  uint16_t tags[3] = {0x805, 0x806, 0x805};
  Inside(*world).levelNodes = nodes;
  Inside(*world).levelNodeTags = tags;
  Inside(*world).levelNodeCount = 3;
  constexpr int kChannels = 40;
  CSoundManager sound{nullptr};
  GiveSoundChannels(sound, kChannels);
  CSoundManager* kept = game->soundManager;
  game->soundManager = &sound;

  const auto shown = [&] {
    std::string s;
    for (CModelNode* n : nodes) s += (n->flags & (kNodeVisible | kNodeVisibleTarget)) != 0 ? '1' : '0';
    return s;
  };
  Build({{4, 4, 1, -1, 0, {0, 0, 1}}});
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  EXPECT_EQ(shown(), "010");  // node 0 and its group hidden
  sequencer->Finish();
  Build({{4, 4, 1, -1, 0, {2, 1, 0}}});
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  EXPECT_EQ(shown(), "011");  // node 2 alone
  sequencer->Finish();
  Build({{4, 5, 1, -1, 0, {0, 6, 0, 0, 0, 1}}});
  nodes[0]->flags |= 16;
  nodes[2]->flags |= 16;
  ASSERT_EQ(sequencer->Start(0, 0), 0);  // its hold flag cleared on the group
  EXPECT_EQ(nodes[0]->flags & 16, 0u);
  EXPECT_EQ(nodes[2]->flags & 16, 0u);
  sequencer->Finish();

  Build({{4, 6, 1, -1, 0, {4}}});  // table entry 4: sound 30
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  EXPECT_EQ(sound.channels[30]->requested.load(), static_cast<uint32_t>(SOUND_PLAY));
  sequencer->Finish();
  for (int i = 0; i < kChannels; ++i) sound.channels[i]->requested.store(SOUND_IDLE);
  Build({{4, 7, 1, -1, 0, {4}}});
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  EXPECT_EQ(sound.channels[30]->requested.load(), static_cast<uint32_t>(SOUND_STOP));
  EXPECT_EQ(sound.channels[18]->requested.load(), static_cast<uint32_t>(SOUND_IDLE));

  game->soundManager = kept;
  Inside(*world).levelNodes = nullptr;
  Inside(*world).levelNodeTags = nullptr;
  Inside(*world).levelNodeCount = 0;
  for (CModelNode* n : nodes) GameDelete(n);
}

}  // namespace
