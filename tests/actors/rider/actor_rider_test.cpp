// The riding character's frame: steering within the band, the camera's roll,
// hits and the fall, orbs, slashes and obstacles.
#include "actors/rider/actor_rider.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/alloc.h"
#include "core/input.h"
#include "core/profile.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model.h"
#include "render/rasterizer.h"
#include "sound/sound_ids.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/data_folder.h"
#include "tests/support/default_bindings.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/character_model_writer.h"
#include "world/collision/collision_world.h"
#include "world/objects/prop.h"

namespace {

// An enemy of the actor list with the characters' hit cylinder, which
// records the animation it is told to play.
class FoeActor : public hero_test::TargetActor {
 public:
  using TargetActor::TargetActor;
  int IsTargetable() override { return targetable; }
  void SetAnimation(int32_t animation, int32_t flags) override {
    playedAnimation = animation;
    playedFlags = flags;
  }

  int targetable = 1;
  int32_t playedAnimation = -1;
  int32_t playedFlags = -1;
};

// A world that records what the rider asks of it.
class RiderWorld : public object_test::TestWorld {
 public:
  RiderWorld() {
    profileStore.difficulty = 2;
    profile = &profileStore;
  }
  int32_t CameraRoll() override { return roll; }
  void SetCameraRoll(int32_t value) override { roll = value; }
  void FrameKeys(uint32_t* h, uint32_t* p) override {
    *h = held;
    *p = pressed;
  }
  CGameObject* RiderTarget() override { return target; }
  void ClearRiderTarget() override { target = nullptr; }
  void RequestBossState(CGameObject* actor, int32_t state) override { bossStates.push_back({actor, state}); }
  bool OrbMayChoose(int32_t index) override { return chosen.count(index) == 0; }
  void MarkOrbChosen(int32_t index) override { chosen.insert(index); }
  void LaunchHomingOrb(CGameObject* orb, CGameObject* to) override { launches.push_back({orb, to}); }
  void PlaySound(int32_t id) override { sounds.push_back(id); }
  bool IsSoundPlaying(int32_t id) override { return playing.count(id) != 0; }
  void ShowFxObject(int32_t slot, int32_t on) override {
    if (on != 0) shownFx.push_back(slot);
  }
  void SetFxObjectParam(int32_t slot, int32_t value) override { fxScale = {slot, value}; }
  void PlaceFxObject(int32_t slot, int32_t px, int32_t py, int32_t pz, int32_t) override {
    fxPlace = {slot, px, py, pz};
  }

  FoeActor* AddFoe(int32_t px, int32_t py, int32_t pz) {
    foes.push_back(std::make_unique<FoeActor>(this));
    FoeActor* foe = foes.back().get();
    Inside(*foe).x = px;
    Inside(*foe).y = py;
    Inside(*foe).z = pz;
    Inside(*foe).listId = LIST_ACTORS;
    Inside(*foe).listIndex = static_cast<int32_t>(lists[LIST_ACTORS].size());
    lists[LIST_ACTORS].push_back(foe);
    enemies.push_back(foe);
    return foe;
  }

  CProfile profileStore;
  int32_t roll = 0;
  uint32_t held = 0, pressed = 0;
  CGameObject* target = nullptr;
  std::vector<std::pair<CGameObject*, int32_t>> bossStates;
  std::set<int32_t> chosen;
  std::vector<std::pair<CGameObject*, CGameObject*>> launches;
  std::vector<int32_t> sounds;
  std::set<int32_t> playing;
  std::vector<int32_t> shownFx;
  std::pair<int32_t, int32_t> fxScale = {-1, -1};
  std::vector<int32_t> fxPlace;
  std::vector<std::unique_ptr<FoeActor>> foes;
};

// Every rider animation has this many key frames: a slash reaches its
// striking frame 9 before it ends.
constexpr uint16_t kFrames = 12;

class Rider : public ::testing::Test {
 protected:
  // The default key bindings, put back as they were afterwards.
  DefaultBindings bindings;

  void SetUp() override {
    tools::CharacterModelSpec spec;
    spec.frameCounts.assign(kRiderAnimationCount, kFrames);
    {
      TestDataFolder folder;
      model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec));
    }
    ASSERT_NE(model, nullptr);
    rider = std::make_unique<CActorRider>(&world);
    Inside(*rider).anim = CreateAnimInstance(model);
    ASSERT_NE(rider->Anim(), nullptr);
    rider->SetAnimation(RIDER_RIDING, kLoopFlags);
    Inside(rider).maxHealth = Inside(rider).health = 1000;
  }
  void TearDown() override {
    rider.reset();
    if (model != nullptr) DestroyModel(model);
  }

  static uint32_t Keys(int action) { return GetActionKeys(action, 0); }
  void Frame(uint32_t held = 0, uint32_t pressed = 0) {
    world.held = held;
    world.pressed = pressed;
    rider->Update();
  }
  // Plays frames without keys until the animation is back at riding.
  void BackToRiding() {
    for (int i = 0; i < 40 && rider->Animation() != RIDER_RIDING; ++i) Frame();
  }

  RiderWorld world;
  std::unique_ptr<CActorRider> rider;
  CModel* model = nullptr;
};

// Held RIGHT (LEFT) he moves 60 a frame, through steering and the orb
// throws alike, until he passes home x + 400 (- 400); every later frame
// first clamps him back to the band's edge, then steps past it again.
TEST_F(Rider, HeldSideMovesSixtyAFrameUpToTheBandAndTheClamp) {
  struct Case {
    int action;
    int32_t home;
    int32_t sign;
  };
  for (const Case& c : {Case{GAME_ACTION_RIGHT, 0, 1}, Case{GAME_ACTION_LEFT, 0, -1},
                        Case{GAME_ACTION_RIGHT, 1000, 1}, Case{GAME_ACTION_LEFT, -2000, -1}}) {
    SCOPED_TRACE(c.action);
    rider->SetAnimation(RIDER_RIDING, kLoopFlags);
    Inside(*rider).x = Inside(rider).home[0] = c.home;
    Inside(rider).fireCounter = 0;
    const int32_t expected[] = {60, 120, 180, 240, 300, 360, 420, 460, 460, 460};
    for (int32_t step : expected) {
      Frame(Keys(c.action));
      EXPECT_EQ(rider->X(), c.home + c.sign * step);
      EXPECT_EQ(Inside(rider).lateralSpeed, c.sign * kRiderStep);
    }
    Frame();
    EXPECT_EQ(rider->X(), c.home + c.sign * 400);  // clamped, no step
    EXPECT_EQ(Inside(rider).lateralSpeed, 0);
  }
}

// UP and DOWN move him 60 a frame within home z +- 200.
TEST_F(Rider, UpAndDownStayWithinTheHeightBand) {
  Inside(*rider).z = Inside(rider).home[2] = 500;
  for (int32_t z : {560, 620, 680, 740, 760, 760}) {
    Frame(Keys(GAME_ACTION_UP));
    EXPECT_EQ(rider->Z(), z);
  }
  for (int32_t z : {640, 580, 520, 460, 400, 340, 280, 240, 240}) {
    Frame(Keys(GAME_ACTION_DOWN));
    EXPECT_EQ(rider->Z(), z);
  }
}

// A forward speed written from outside is set back to 0 by the riding
// frame: the rider does not move along the track. The track's pace and the
// fade offset are 100 as he is built, and his frame leaves them be.
TEST_F(Rider, ForwardSpeedIsKeptZero) {
  EXPECT_EQ(Inside(rider).scrollSpeed, 100);
  EXPECT_EQ(Inside(rider).fadeOffset, 100);
  Inside(rider).forwardSpeed = 100;
  Inside(*rider).y = 700;
  Frame();
  EXPECT_EQ(Inside(rider).forwardSpeed, 0);
  EXPECT_EQ(rider->Y(), 700);
  EXPECT_EQ(Inside(rider).scrollSpeed, 100);
  EXPECT_EQ(Inside(rider).fadeOffset, 100);
}

// Each hit takes max / 20, / 10 or / 4 by difficulty: four hits at
// difficulty 2 or twenty at difficulty 0 empty a full rider; the frame then
// starts the fall (animation 7), and its end hides him.
TEST_F(Rider, HitsByDifficultyEmptyHealthThenFallAndHide) {
  struct Case {
    uint8_t difficulty;
    int hits;
    int32_t left;
  };
  for (const Case& c :
       {Case{2, 3, 250}, Case{2, 4, 0}, Case{1, 9, 100}, Case{1, 10, 0}, Case{0, 19, 50}, Case{0, 20, 0}}) {
    SCOPED_TRACE(c.hits);
    world.profileStore.difficulty = c.difficulty;
    Inside(rider).health = 1000;
    Inside(rider).hidden = 0;
    rider->SetAnimation(RIDER_RIDING, kLoopFlags);
    for (int i = 0; i < c.hits; ++i) {
      rider->TakeHit();
      EXPECT_EQ(rider->Animation(), RIDER_HURT);
      EXPECT_EQ(Inside(rider).hitFlash, 10);
      rider->SetAnimation(RIDER_RIDING, kLoopFlags);  // the hurt animation over
    }
    EXPECT_EQ(Inside(rider).health, c.left);
    Frame();
    if (c.left > 0) {
      EXPECT_NE(rider->Animation(), RIDER_FALL);
      continue;
    }
    EXPECT_EQ(rider->Animation(), RIDER_FALL);
    EXPECT_TRUE(rider->IsDead());
    EXPECT_EQ(Inside(rider).health, 0);
    int frames = 0;
    while (Inside(rider).hidden == 0 && frames < 40) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(Inside(rider).hidden, 1);
    EXPECT_GE(frames, kFrames - 2);  // the whole fall plays first
    EXPECT_EQ(rider->Animation(), RIDER_FALL);
  }
}

// A hit while hurt or falling changes nothing: no health, no sound, no blink.
TEST_F(Rider, HitWhileHurtOrFallingIsIgnored) {
  for (int32_t animation : {RIDER_HURT, RIDER_FALL}) {
    rider->SetAnimation(animation, kLoopFlags);
    Inside(rider).health = 600;
    Inside(rider).hitFlash = 3;
    world.sounds.clear();
    rider->TakeHit();
    EXPECT_EQ(Inside(rider).health, 600);
    EXPECT_EQ(Inside(rider).hitFlash, 3);
    EXPECT_TRUE(world.sounds.empty());
    EXPECT_EQ(rider->Animation(), animation);
  }
  // The first hit plays sound 22 unless it is already playing.
  rider->SetAnimation(RIDER_RIDING, kLoopFlags);
  rider->TakeHit();
  EXPECT_EQ(world.sounds, std::vector<int32_t>{SFX_HURT});
  rider->SetAnimation(RIDER_RIDING, kLoopFlags);
  world.playing.insert(SFX_HURT);
  rider->TakeHit();
  EXPECT_EQ(world.sounds.size(), 1u);
}

// With no key he throws an orb on the fourth frame after the last one: the
// first inactive orb, 350 above him, at the actor ahead in his lane nearest
// in y that no other orb chose; sound 15.
TEST_F(Rider, OrbThrownOnceMoreThanThreeFramesHavePassed) {
  Inside(*rider).x = 100;
  Inside(*rider).y = 1000;
  Inside(*rider).z = 50;
  Inside(rider).home[0] = 100;
  CGameObject* busy = world.Add(LIST_ORBS, 0, 0, 0);
  Inside(*busy).flags = kObjectActive;
  CGameObject* idle = world.Add(LIST_ORBS, 0, 0, 0);
  Inside(*idle).flags = 0;
  world.AddFoe(100, 1250, 0);                     // too near: not more than 300 ahead
  world.AddFoe(400, 1500, 0);                     // |dx| 300: out of the lane
  FoeActor* ahead = world.AddFoe(-150, 1900, 0);  // in the lane, 900 ahead
  world.AddFoe(290, 1400, 0);                     // in the lane, 400 ahead: nearest
  world.chosen.insert(3);                         // but another orb chose it
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_EQ(rider->Animation(), RIDER_RIDING);
    EXPECT_TRUE(world.launches.empty());
  }
  Frame();
  EXPECT_EQ(rider->Animation(), RIDER_THROW);
  EXPECT_EQ(Inside(rider).fireCounter, 0);
  ASSERT_EQ(world.launches.size(), 1u);
  EXPECT_EQ(world.launches[0].first, idle);
  EXPECT_EQ(world.launches[0].second, ahead);
  EXPECT_EQ(idle->Flags(), kObjectActive);
  EXPECT_EQ(idle->X(), 100);
  EXPECT_EQ(idle->Y(), 1000);
  EXPECT_EQ(idle->Z(), 400);
  EXPECT_EQ(world.chosen.count(2), 1u);
  EXPECT_EQ(world.sounds, std::vector<int32_t>{kRiderOrbSound});
}

// Nothing within 3000 ahead: the orb flies without a target; every orb in
// flight: none is thrown, but the throw still plays.
TEST_F(Rider, OrbWithoutTargetOrWithoutAFreeOrb) {
  CGameObject* orb = world.Add(LIST_ORBS, 0, 0, 0);
  Inside(*orb).flags = 0;
  world.AddFoe(0, 3000, 0);
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_EQ(world.launches.size(), 1u);
  EXPECT_EQ(world.launches[0].second, nullptr);
  EXPECT_TRUE(world.chosen.empty());

  BackToRiding();
  Inside(rider).fireCounter = 3;
  Frame();
  EXPECT_EQ(rider->Animation(), RIDER_THROW);
  EXPECT_EQ(world.launches.size(), 1u);
}

// The roll follows the steering impulse, held within +-113, and decays by
// 0.7 a frame (toward zero) while there is none.
TEST_F(Rider, RollDecaysBySevenTenths) {
  world.roll = 110;
  Inside(rider).sway = kRiderSway;
  Inside(rider).fireCounter = -100;  // no throw in the way
  Frame();
  EXPECT_EQ(world.roll, 113);
  EXPECT_EQ(Inside(rider).sway, 0);
  for (int32_t roll : {79, 55, 38, 26, 18, 12, 8, 5, 3, 2, 1, 0, 0}) {
    Frame();
    EXPECT_EQ(world.roll, roll);
  }
  world.roll = -113;
  Frame();
  EXPECT_EQ(world.roll, -79);

  // Steering right: the impulse counts from the frame after the steering
  // animation started.
  world.roll = 0;
  Frame(Keys(GAME_ACTION_RIGHT));
  EXPECT_EQ(rider->Animation(), RIDER_STEER_RIGHT);
  EXPECT_EQ(world.roll, 0);
  Frame(Keys(GAME_ACTION_RIGHT));
  EXPECT_EQ(Inside(rider).sway, kRiderSway);
  Frame(Keys(GAME_ACTION_RIGHT));
  EXPECT_EQ(world.roll, 22);
}

// A slash key with a target at smaller x slashes left; at frame 9 the
// target, with an enemy at its place, is struck once: a flash at it,
// animation 9, boss state 15, and the target cleared.
TEST_F(Rider, SlashStrikesTheTargetOnceAtFrameNine) {
  Inside(*rider).x = 500;
  Inside(*rider).y = 0;
  FoeActor* foe = world.AddFoe(420, 100, 0);
  world.target = foe;
  Frame(0, kRiderThrowSlashKey);
  EXPECT_EQ(rider->Animation(), RIDER_SLASH_LEFT);
  EXPECT_EQ(Inside(rider).slashSide, 0);
  int frames = 0;
  while (world.bossStates.empty() && frames < 20) {
    Frame();
    ++frames;
  }
  ASSERT_EQ(world.bossStates.size(), 1u);
  EXPECT_GE(rider->Anim()->time, 9 * kAnimFrameTime);
  EXPECT_EQ(world.bossStates[0], std::make_pair(static_cast<CGameObject*>(foe), 15));
  EXPECT_EQ(foe->playedAnimation, 9);
  EXPECT_EQ(foe->playedFlags, kLoopFlags);
  EXPECT_EQ(world.shownFx, std::vector<int32_t>{0});
  EXPECT_EQ(world.fxScale, std::make_pair(0, 256));
  EXPECT_EQ(world.fxPlace, (std::vector<int32_t>{0, 420, 100, 0}));
  EXPECT_EQ(world.target, nullptr);
  // The slash ends back at riding, with its side kept.
  while (rider->Animation() == RIDER_SLASH_LEFT && frames < 40) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(world.bossStates.size(), 1u);
  EXPECT_EQ(Inside(rider).slashDone, 0);
}

// No enemy at the target's place, targeting off, or an enemy that cannot
// be targeted: the slash strikes nothing and the target stays.
TEST_F(Rider, SlashWithoutEnemyAtTheTargetStrikesNothing) {
  enum { kElsewhere, kTargetingOff, kUntargetable };
  for (int why : {kElsewhere, kTargetingOff, kUntargetable}) {
    SCOPED_TRACE(why);
    world.noTargeting = why == kTargetingOff ? 1 : 0;
    FoeActor* foe = world.AddFoe(0, why == kElsewhere ? 150 : 0, 0);
    foe->targetable = why == kUntargetable ? 0 : 1;
    // Where the target stands: away from the enemy, or the enemy itself.
    CGameObject* marker = world.Add(LIST_STATICS, 0, 500, 0);
    world.target = why == kElsewhere ? marker : foe;
    rider->SetAnimation(RIDER_RIDING, kLoopFlags);
    Frame(0, kRiderThrowSlashKey);
    EXPECT_EQ(rider->Animation(), RIDER_SLASH_RIGHT);
    for (int i = 0; i < 14; ++i) Frame();
    EXPECT_TRUE(world.bossStates.empty());
    EXPECT_EQ(foe->playedAnimation, -1);
    EXPECT_NE(world.target, nullptr);
    world.lists[LIST_STATICS].clear();
    world.lists[LIST_ACTORS].clear();
    world.enemies.clear();
  }
}

// An obstacle (a stand-area prop) whose box touches his hit box within
// 1000 in y hurts him; one farther in y, apart, or of another kind does not.
TEST_F(Rider, ObstaclesHurtOnOverlap) {
  struct Case {
    uint32_t kind;
    int32_t propY;
    int32_t minX;  // the box's min x in level units (his box ends at x + 30)
    bool hurts;
  };
  for (const Case& c : {Case{PROP_STAND_AREA, 100, 30, true}, Case{PROP_STAND_AREA, 100, 31, false},
                        Case{PROP_STAND_AREA, 1000, 0, true}, Case{PROP_STAND_AREA, 1001, 0, false},
                        Case{PROP_CHEST, 100, 0, false}}) {
    SCOPED_TRACE(c.propY);
    world.lists[LIST_PROPS].clear();
    auto prop = std::make_unique<CProp>(&world);
    CollisionBox box{};
    Inside(*prop).kind = c.kind;
    Inside(*prop).y = c.propY;
    Inside(*prop).listId = LIST_PROPS;
    box.minX = LevelToFixed(c.minX);
    box.maxX = LevelToFixed(c.minX + 100);
    box.minY = LevelToFixed(0);
    box.maxY = LevelToFixed(100);
    box.minZ = LevelToFixed(0);
    box.maxZ = LevelToFixed(100);
    prop->box = &box;
    world.lists[LIST_PROPS].push_back(prop.get());
    rider->SetAnimation(RIDER_RIDING, kLoopFlags);
    Inside(rider).health = 1000;
    Inside(*rider).x = Inside(*rider).y = Inside(*rider).z = 0;
    Inside(rider).fireCounter = -100;
    Frame();
    EXPECT_EQ(Inside(rider).health < 1000, c.hurts);
    EXPECT_EQ(rider->Animation() == RIDER_HURT, c.hurts);
    prop->box = nullptr;  // not the prop's own
    world.lists[LIST_PROPS].clear();
  }
}

// The hurt animation keeps him steerable and ends back at riding; no orb
// and no slash start meanwhile.
TEST_F(Rider, HurtSteersButNeitherThrowsNorSlashes) {
  rider->TakeHit();
  Inside(rider).fireCounter = 10;
  Frame(Keys(GAME_ACTION_LEFT), kRiderSlashKeys);
  EXPECT_EQ(rider->Animation(), RIDER_HURT);
  EXPECT_EQ(rider->X(), -60);
  EXPECT_TRUE(world.launches.empty());
  int frames = 1;
  while (rider->Animation() == RIDER_HURT && frames < 40) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(rider->Animation(), RIDER_RIDING);
}

// A mesh part that records how it is drawn.
class RecordingPart : public CMeshInstance {
 public:
  RecordingPart() : CMeshInstance(0) {}
  int Render(CRasterizer*, uint32_t drawFlags, int32_t, uint8_t) override {
    drawn.push_back(drawFlags);
    return 1;
  }
  std::vector<uint32_t> drawn;
};

RecordingPart* GiveRecordingPart(CGameObject& object) {
  auto* part = GameNew<RecordingPart>();
  Inside(object).meshParts = static_cast<CMeshInstance**>(GameAlloc(sizeof(CMeshInstance*)));
  Inside(object).meshParts[0] = part;
  Inside(object).meshPartCount = 1;
  return part;
}

// After a hit he blinks: the count falls by one a draw and he is drawn
// (his model, then the hero and mount parts as attachments) only on even
// counts; hidden, nothing is drawn.
// His shadow lies on the floor below him, probed from 180 above; where the
// probe finds nothing (its -10 m answer, -1000) he has no shadow.
TEST_F(Rider, TheShadowLiesOnTheFloorAndNoneOverNoFloor) {
  Inside(*rider).x = 30;
  Inside(*rider).y = 40;
  Inside(*rider).z = 100;
  world.floor = 20;
  Frame();
  EXPECT_EQ(world.floorProbeZ, 280);
  EXPECT_EQ(Inside(rider).shadowPos[0], rider->X());
  EXPECT_EQ(Inside(rider).shadowPos[1], rider->Y());
  EXPECT_EQ(Inside(rider).shadowPos[2], 20);
  EXPECT_EQ(Inside(rider).shadowOnFloor, 1);
  world.floor = -1000;
  Frame();
  EXPECT_EQ(Inside(rider).shadowOnFloor, 0);
}

TEST_F(Rider, BlinksWhileHurtAndHiddenDrawsNothing) {
  CRasterizer renderer;
  ASSERT_EQ(renderer.matrices.Init(8), 0);
  renderer.matrices.Reset();
  RecordingPart* own = GiveRecordingPart(*rider);
  Inside(rider).endPart = 1;
  Inside(rider).heroPart = GameNew<CGameObject>(&world);
  Inside(rider).mountPart = GameNew<CGameObject>(&world);
  RecordingPart* hero = GiveRecordingPart(*Inside(rider).heroPart);
  RecordingPart* mount = GiveRecordingPart(*Inside(rider).mountPart);
  rider->TakeHit();
  std::vector<bool> drawn;
  for (int i = 0; i < 12; ++i) {
    const size_t before = own->drawn.size();
    rider->Render(&renderer);
    drawn.push_back(own->drawn.size() > before);
  }
  EXPECT_EQ(drawn,
            (std::vector<bool>{false, true, false, true, false, true, false, true, false, true, true, true}));
  EXPECT_EQ(Inside(rider).hitFlash, 0);
  ASSERT_EQ(hero->drawn.size(), 7u);
  ASSERT_EQ(mount->drawn.size(), 7u);
  EXPECT_EQ(own->drawn[0], 0x6000000u);
  EXPECT_EQ(hero->drawn[0], 0x2000000u);
  EXPECT_EQ(mount->drawn[0], 0x2000000u);

  Inside(rider).hidden = 1;
  Inside(rider).hitFlash = 4;
  rider->Render(&renderer);
  EXPECT_EQ(own->drawn.size(), 7u);
  EXPECT_EQ(Inside(rider).hitFlash, 4);
}

}  // namespace
