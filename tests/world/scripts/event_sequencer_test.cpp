// The event sequencer: start, lanes, chaining, skip, the camera glide and the
// closing track, on sequences built by hand.
#include "world/scripts/event_sequencer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "host/run_log.h"
#include "render/model_node.h"
#include "render/view_camera.h"
#include "sound/sound_manager.h"
#include "tests/actors/enemies/enemy_double.h"
#include "tests/support/character_test_access.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_test_access.h"
#include "tests/support/run_log_lines.h"
#include "tests/support/sound_channels.h"
#include "tests/support/temp_path.h"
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
    world = game->World();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(Inside(*world).camera, nullptr);
    sequencer = &Inside(*world).sequencer;
  }
  void TearDown() override {
    Inside(*world).scripts.sequences = nullptr;
    Inside(*world).scripts.sequenceCount = 0;
    Inside(*world).scripts.records = nullptr;
    Inside(*world).scripts.recordCount = 0;
    Inside(*world).scripts.scriptCount = 0;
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
  InsideGame(*game).inGameMenu |= 2;
  ASSERT_EQ(sequencer->Start(0, 5), 0);
  EXPECT_EQ(sequencer->running, 1);
  EXPECT_EQ(sequencer->startValue, 5);
  EXPECT_EQ(Inside(*world).cutScene, 1u);
  sequencer->Update();
  EXPECT_EQ(sequencer->running, 0);
  EXPECT_EQ(Inside(*world).cutScene, 0u);
  EXPECT_EQ(game->InGameMenu() & 2, 0u);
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
    game->SetStylusDown(c.stylus != 0);
    Inside(*world).messageState = c.message;
    uint32_t held = 0xFF, pressed = c.pressed;
    EXPECT_EQ(sequencer->CheckSkip(&held, &pressed), c.skipped) << c.updates << " " << c.stylus;
    EXPECT_EQ(held, c.skipped ? 0u : 0xFFu);
    // A skip key that skipped is taken; every other key stays pressed.
    EXPECT_EQ(pressed, c.skipped ? c.pressed & ~kSkipKey : c.pressed);
    Inside(*world).messageState = 0;
    game->SetStylusDown(false);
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
  Inside(*hero).state = +PlayerState::LEDGE_GRAB;  // hanging: the start leaves him as he is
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
  EXPECT_EQ(game->HudMark(0), 50);
  EXPECT_EQ(game->HudMark(1), 49);
  EXPECT_EQ(game->HudMark(2), 52);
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
  CSoundManager* kept = game->SoundManager();
  game->UseSoundManager(&sound);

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

  game->UseSoundManager(kept);
  Inside(*world).levelNodes = nullptr;
  Inside(*world).levelNodeTags = nullptr;
  Inside(*world).levelNodeCount = 0;
  for (CModelNode* n : nodes) GameDelete(n);
}

}  // namespace

namespace {

// An enemy of the cast that notes the script and the idle it is given.
class CastEnemy : public EnemyDouble {
 public:
  CastEnemy() : EnemyDouble(0, 0, 0) {}
  int AttachScript(int32_t script) override {
    attached = script;
    return 1;
  }
  void CmdIdle(int32_t force) override { idled = force; }
  int32_t attached = -1;
  int32_t idled = 0;
};

// What an actor entry left on its enemy at (0, 0) and on the sequencer.
struct ActorOutcome {
  int32_t heading = 77, x = 0, y = 0, node = 0, nodeSlot = 0, move = 0, run = 0, attached = -1, idled = 0;
  uint8_t dropHero = 0;
  bool heroSettled = false;
  bool weaponAway = false;
  bool operator==(const ActorOutcome&) const = default;
};

std::string Describe(const ActorOutcome& o) {
  return "heading " + std::to_string(o.heading) + " at " + std::to_string(o.x) + "," + std::to_string(o.y) +
         " node " + std::to_string(o.node) + "/" + std::to_string(o.nodeSlot) + " move " +
         std::to_string(o.move) + " run " + std::to_string(o.run) + " script " + std::to_string(o.attached) +
         " idle " + std::to_string(o.idled) + " drop " + std::to_string(o.dropHero) + " hero settled " +
         std::to_string(o.heroSettled) + " weapon away " + std::to_string(o.weaponAway);
}

// The actors' lane, action by action as level data numbers them, on an
// enemy of the cast (slot 0) that stands at (0, 0) with heading 77 (0 faces
// -y, 1024 +x, 2048 +y); record 2 stands at (1000, 0), its slot 0 at
// (0, 500), its slot 1 at (1000, -300). The hero runs meanwhile, his weapon
// drawn. Each entry
// starts a frame in, once a delay ends: done at once, it is over after that
// frame; otherwise it waits.
TEST_F(EventSequencerTest, ActorActionsByTheirNumbers) {
  std::vector<LevelRecord> records(3, LevelRecord{});
  RecordSlot slots[2] = {};
  slots[0].y = 500;
  slots[1].x = 1000, slots[1].y = -300;
  records[2].x = 1000;
  records[2].slotCount = 2;
  records[2].slots = slots;
  Inside(*world).scripts.records = records.data();
  Inside(*world).scripts.recordCount = 3;
  Inside(*world).scripts.scriptCount = 1;
  Inside(*world).objectLists[LIST_ACTORS] = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*)));
  Inside(*world).objectCounts[LIST_ACTORS] = 1;
  hero = GameNew<CActorPlayer>(world);
  ASSERT_NE(hero, nullptr);
  Inside(*world).hero = hero;
  ASSERT_EQ(hero->AllocAttachments(8), 0);  // his weapons' slots among them
  const auto outcome = [](ActorOutcome o, auto change) {
    change(o);
    return o;
  };
  const struct {
    int16_t action;
    std::vector<int16_t> args;
    bool waits;
    ActorOutcome expected;
  } cases[] = {
      {8, {0, 2, 1}, false, outcome({}, [](auto& o) { o.heading = 1024; })},  // turned toward record 2
      {8, {0, 2, 0}, true, {}},                                               // only with a2 = 1
      {9, {0}, true, outcome({}, [](auto& o) { o.dropHero = 1; })},
      {10, {0, 2, 1}, true, outcome({}, [](auto& o) { o.node = 2, o.nodeSlot = 1, o.move = 1; })},
      {12, {0, 3000}, true, outcome({}, [](auto& o) { o.heading = 3000; })},
      {18, {0}, false, {}},
      {19, {0, 5, 2, 0}, false, outcome({}, [](auto& o) { o.move = 5, o.node = 2, o.y = 500; })},
      {20, {0, 2, -1}, false, outcome({}, [](auto& o) { o.node = 2, o.nodeSlot = -1, o.x = 1000; })},
      {21, {0}, true, outcome({}, [](auto& o) { o.move = 3, o.idled = 1; })},
      {22, {0, 0}, false, outcome({}, [](auto& o) { o.attached = 0; })},
      {22, {0, 1}, false, {}},                                                // no script 1
      {23, {0, 2, 0}, true, outcome({}, [](auto& o) { o.heading = 2048; })},  // facing slot 0
      {27, {0, 1}, true, outcome({}, [](auto& o) { o.run = 1; })},
      {28, {0, 7}, true, outcome({}, [](auto& o) { o.move = 3; })},
      {31, {0}, true, outcome({}, [](auto& o) { o.heroSettled = true; })},
      {32, {0}, true, outcome({}, [](auto& o) { o.weaponAway = true; })},
      {11, {0}, true, {}},  // no action of the lane: it waits its duration
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    auto* enemy = GameNew<CastEnemy>();
    ASSERT_NE(enemy, nullptr);
    Inside(*enemy).world = world;
    Inside(*enemy).listId = LIST_ACTORS;
    Inside(*enemy).listIndex = 0;
    Inside(*enemy).recordIndex = 1;
    Inside(*enemy).heading = 77;
    Inside(*world).objectLists[LIST_ACTORS][0] = enemy;
    Build({{3, 0, 1, -1, 1, {}}, {5, c.action, 2, 1, 100, c.args}, {3, 0, 3, -1, 100, {}}}, {},
          {CastEntry{7, LIST_ACTORS, 1, 0}});
    Inside(*hero).state = +PlayerState::LEDGE_GRAB;  // the start leaves him as he is
    ASSERT_EQ(sequencer->Start(0, 0), 0);
    ASSERT_EQ(sequencer->castObjects[0], enemy);
    Inside(*hero).state = +PlayerState::RUN;
    hero->DrawWeapon();
    ASSERT_EQ(hero->IsWeaponDrawn(), 1);
    sequencer->Update();
    EXPECT_EQ(State(1), c.waits ? 1 : 0);
    const ActorOutcome seen{enemy->Heading(),
                            enemy->X(),
                            enemy->Y(),
                            enemy->HomeNode(),
                            enemy->Slot(),
                            Inside(enemy).scriptedMove,
                            Inside(enemy).runFlag,
                            enemy->attached,
                            enemy->idled,
                            sequencer->dropHero,
                            hero->State() == +PlayerState::STAND,
                            hero->IsWeaponDrawn() == 0};
    EXPECT_TRUE(seen == c.expected) << Describe(seen) << "\nnot " << Describe(c.expected);
    EXPECT_EQ(enemy->NextNode(), c.expected.node);
    sequencer->frame = -1;
    sequencer->Update();
    Inside(*world).objectLists[LIST_ACTORS][0] = nullptr;
    GameDelete(enemy);
  }
}

// The messages' lane: the close action closes the line that is open (its
// entry completes) and is done at once; the speakers' reset empties both
// speaker slots.
TEST_F(EventSequencerTest, MessageCloseAndSpeakersResetByTheirNumbers) {
  // Entry 2, a wait of the world lane, stands for the open line; entry 3
  // follows the delay in its lane.
  Build({{3, 0, 1, -1, 1, {}}, {2, 41, 2, 1, 0, {}}, {4, 24, 3, -1, 0, {100}}, {3, 0, 4, -1, 100, {}}});
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  sequencer->messageEntry = 2;  // the line open, as a shown line leaves it
  sequencer->Update();
  EXPECT_EQ(State(1), 0);
  EXPECT_EQ(sequencer->messageClosed, 1);
  EXPECT_EQ(sequencer->messageEntry, -1);
  EXPECT_EQ(State(2), 0);  // the open line's entry completed
  EXPECT_EQ(State(3), 1);
  sequencer->frame = -1;
  sequencer->Update();

  Build({{3, 0, 1, -1, 1, {}}, {2, 42, 2, 1, 0, {}}, {3, 0, 3, -1, 100, {}}});
  ASSERT_EQ(sequencer->Start(0, 0), 0);
  Inside(*world).messageSpeaker[0] = 3;
  Inside(*world).messageSpeaker[1] = 4;
  sequencer->Update();
  EXPECT_EQ(State(1), 0);
  EXPECT_EQ(Inside(*world).messageSpeaker[0], -1);
  EXPECT_EQ(Inside(*world).messageSpeaker[1], -1);
  EXPECT_EQ(sequencer->messageClosed, 0);
}

// The world lane's waits: an action of no effect waits its first
// argument's updates; the wait for the block key (26) waits for that key
// when the argument is below 1, and counts otherwise. The node animations:
// starting one at a time (5) and releasing (6) clear the node's hold, playing
// (3) and looping (4) keep it.
TEST_F(EventSequencerTest, WorldWaitsAndNodeAnimationsByTheirNumbers) {
  const struct {
    int16_t action, updates;
    bool running;
  } waits[] = {{24, 2, true}, {24, 3, false}, {26, 2, true}, {26, 3, false}, {26, 0, true}};
  for (const auto& c : waits) {
    SCOPED_TRACE(c.action);
    Build({{4, c.action, 1, -1, 0, {static_cast<int16_t>(c.updates == 0 ? 0 : 3)}}});
    ASSERT_EQ(sequencer->Start(0, 0), 0);
    for (int i = 0; i < (c.updates == 0 ? 10 : c.updates); ++i) sequencer->Update();
    EXPECT_EQ(sequencer->running, c.running ? 1 : 0) << c.updates;
    sequencer->frame = -1;
    sequencer->Update();
  }

  CModelNode* node = GameNew<CModelNode>(0, 0);
  uint16_t tag = 0x805;
  Inside(*world).levelNodes = &node;
  Inside(*world).levelNodeTags = &tag;
  Inside(*world).levelNodeCount = 1;
  for (const auto& [use, held] : {std::pair{3, true}, {4, true}, {5, false}, {6, false}}) {
    node->flags |= 16;
    Build({{4, 5, 1, -1, 0, {0, static_cast<int16_t>(use), 0, 0, 0, 0}}});
    ASSERT_EQ(sequencer->Start(0, 0), 0);
    EXPECT_EQ((node->flags & 16) != 0, held) << use;
    sequencer->Finish();
  }
  Inside(*world).levelNodes = nullptr;
  Inside(*world).levelNodeTags = nullptr;
  Inside(*world).levelNodeCount = 0;
  GameDelete(node);
}

// A camera move's end points by their modes (a cut of no duration, kind 4,
// is done at once): the eye (mode in argument 8) at record 2's slot 0 plus
// the values, at the values, or at its start plus the values; the look-at
// point (mode in argument 15) likewise, its start being the last move's end,
// or on the cast object of the id in argument 14, raised by argument 13.
TEST_F(EventSequencerTest, CameraEndPointsByTheirModes) {
  std::vector<LevelRecord> records(3, LevelRecord{});
  RecordSlot slot{};
  slot.x = 300, slot.y = 400;
  records[2] = LevelRecord{};
  records[2].x = 10, records[2].y = 20, records[2].z = 30;
  records[2].slotCount = 1;
  records[2].slots = &slot;
  Inside(*world).scripts.records = records.data();
  Inside(*world).scripts.recordCount = 3;
  hero = GameNew<CActorPlayer>(world);
  ASSERT_NE(hero, nullptr);
  Inside(*hero).state = +PlayerState::LEDGE_GRAB;  // the start leaves him as he is
  Inside(*hero).x = 111, Inside(*hero).y = 222, Inside(*hero).z = 333;
  Inside(*world).hero = hero;
  const auto move = [](int16_t eyeMode, int16_t targetMode) {
    std::vector<int16_t> args(16, 0);
    args[0] = 4;
    args[2] = 2, args[3] = 0, args[4] = 1, args[5] = 2, args[6] = 3, args[8] = eyeMode;
    args[9] = 2, args[10] = -1, args[11] = 5, args[12] = 6, args[13] = 7, args[14] = 9, args[15] = targetMode;
    return args;
  };
  const struct {
    int16_t eyeMode, targetMode;
    int32_t eye[3], target[3];
  } cases[] = {
      {1, 1, {301, 402, 33}, {15, 26, 37}},      // the records' points (the target's slot -1: the record's)
      {2, 2, {1, 2, 3}, {5, 6, 7}},              // the values
      {3, 3, {51, 62, 73}, {1005, 2006, 3007}},  // from the eye's start, from the last move's end
      {2, 4, {1, 2, 3}, {111, 222, 340}},        // on the hero, cast id 9
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eyeMode);
    PlaceEye(50, 60, 70);
    sequencer->targetTo[0] = 1000, sequencer->targetTo[1] = 2000, sequencer->targetTo[2] = 3000;
    Build({{1, 0, 1, -1, 0, move(c.eyeMode, c.targetMode)}, {3, 0, 2, -1, 100, {}}}, {},
          {CastEntry{9, LIST_HERO, 0, 0}});
    ASSERT_EQ(sequencer->Start(0, 0), 0);
    EXPECT_EQ(State(0), 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(sequencer->eyeTo[i], c.eye[i]) << i;
      EXPECT_EQ(sequencer->targetTo[i], c.target[i]) << i;
    }
    sequencer->Finish();
  }
}

// An orbit (kind 2) from the eye at the origin round a look-at point at
// (1000, 0): its end direction is its start's plus argument 7 (eye mode 3),
// then taken round the way argument 1 asks: 1 to an end not above the
// start, 2 not below it, 3 the short way, 4 the long way.
TEST_F(EventSequencerTest, OrbitTurnsTheWayItsRuleAsks) {
  const struct {
    int16_t way, turn;
    int32_t turned;
  } cases[] = {
      {1, 1024, -3072},  {2, 1024, 1024},  {3, 1024, 1024},   {4, 1024, -3072},
      {1, -1024, -1024}, {2, -1024, 3072}, {3, -1024, -1024}, {4, -1024, 3072},
      {3, 3000, -1096},  {4, 3000, 3000},  {0, 3000, 3000},  // no rule: as it is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.way) + " " + std::to_string(c.turn));
    PlaceEye(0, 0, 0);
    std::vector<int16_t> args(16, 0);
    args[0] = 2, args[1] = c.way, args[7] = c.turn, args[8] = 3;
    args[11] = 1000, args[15] = 2;
    Build({{1, 0, 1, -1, 10, args}, {3, 0, 2, -1, 100, {}}});
    ASSERT_EQ(sequencer->Start(0, 0), 0);
    EXPECT_EQ(sequencer->orbitRadius, 1000);
    EXPECT_EQ(sequencer->orbitTo - sequencer->orbitFrom, c.turned);
    sequencer->Finish();
  }
}

// The scripts' and cast's lane: binding the cast (30) takes an idle object
// of the list it names into each empty slot whose cast entry names that
// list, into play at the entry's record; running a script (29) runs the
// level script its argument names (the run log says so) and binds nothing.
TEST_F(EventSequencerTest, BindingTheCastByItsNumber) {
  std::vector<LevelRecord> records(2, LevelRecord{});
  records[1].x = 400, records[1].y = 300;
  Inside(*world).scripts.records = records.data();
  Inside(*world).scripts.recordCount = 2;
  Inside(*world).scripts.scriptCount = 2;  // without steps: a run is only logged
  Inside(*world).objectLists[LIST_ACTORS] = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*)));
  Inside(*world).objectCounts[LIST_ACTORS] = 1;
  const std::string log = PrivateTempPath("sequencer_scripts.log").string();
  for (const auto& [action, binds] : {std::pair{30, true}, {29, false}}) {
    SCOPED_TRACE(action);
    auto* enemy = GameNew<CastEnemy>();
    ASSERT_NE(enemy, nullptr);
    Inside(*enemy).world = world;
    Inside(*enemy).listId = LIST_ACTORS;
    Inside(*enemy).listIndex = 0;
    Inside(*enemy).recordIndex = 5;  // not the cast entry's record: the start binds nothing
    Inside(*enemy).flags = 0;        // out of play
    Inside(*world).objectLists[LIST_ACTORS][0] = enemy;
    Build({{6, static_cast<int16_t>(action), 1, -1, 0, {LIST_ACTORS}}, {3, 0, 2, -1, 100, {}}}, {},
          {CastEntry{7, LIST_ACTORS, 1, -1}});
    ASSERT_TRUE(host::runlog::Open(log));
    ASSERT_EQ(sequencer->Start(0, 0), 0);
    host::runlog::Close();
    EXPECT_EQ(RunLogLines(log, "script"),
              binds ? std::vector<std::string>{} : std::vector<std::string>{"script 1 0"});
    EXPECT_EQ(sequencer->castObjects[0], binds ? enemy : nullptr);
    EXPECT_EQ(sequencer->castIds[0], binds ? 7 : -1);
    EXPECT_EQ(enemy->X(), binds ? 400 : 0);
    EXPECT_EQ(enemy->Y(), binds ? 300 : 0);
    sequencer->frame = -1;
    sequencer->Update();
    Inside(*world).objectLists[LIST_ACTORS][0] = nullptr;
    GameDelete(enemy);
  }
  std::filesystem::remove(log);
}

}  // namespace
