// A hero in a world of plain lists, with a profile (difficulty 2: 20 health
// a unit) and, when asked, a collision world built from bytes.
#pragma once

#include <memory>

#include "actors/enemy_states.h"
#include "actors/hero/actor_player.h"
#include "core/data_stream.h"
#include "core/profile.h"
#include "tests/support/character_test_access.h"
#include "tests/support/default_bindings.h"
#include "tests/world/collision/collision_load.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/collision_writer.h"

namespace hero_test {

constexpr int32_t M = 65536;  // 1 metre

// A character of the actor list that the hero's searches can ask about.
class TargetActor : public CActor, public CEnemyTarget {
 public:
  using CActor::CActor;
  bool IsDead() const override { return dead; }
  void TakeDamage(Harm, int32_t) override {}
  int32_t GetAIState() const override { return aiState; }
  void SetAIState(int32_t s) override { aiState = s; }
  void SetPreviousAIState(int32_t) override {}
  void ClearMotion() override {}
  void CmdPlayAnimation(int32_t, int32_t) override {}
  void SetStunCounters(int32_t, int32_t) override {}
  bool CanBeAttacked() const override { return attackable; }
  int32_t CombatLevel() const override { return level; }
  int CanBeHit() override { return 1; }

  bool dead = false;
  bool attackable = true;
  int32_t aiState = +AIState::SPAWNED;
  int32_t level = 0;
};

class HeroWorld : public object_test::TestWorld {
 public:
  HeroWorld() {
    profileStore.difficulty = 2;
    profileStore.SetMaxHealth(200);
    profile = &profileStore;
  }
  ~HeroWorld() override { CDataStream::FreeSharedBuffers(); }

  // Loads the block into the world's collision world: 0 or the load's failure.
  int LoadCollision(const tools::CollisionBlockSpec& spec) {
    collisionStore = std::make_unique<CCollisionWorld>();
    collision = collisionStore.get();
    return LoadCollisionBlock(*collisionStore, tools::BuildCollisionBlock(spec));
  }

  TargetActor* AddTarget(int32_t px, int32_t py, int32_t pz, uint32_t kind) {
    targets.push_back(std::make_unique<TargetActor>(this));
    TargetActor* t = targets.back().get();
    Inside(*t).x = px;
    Inside(*t).y = py;
    Inside(*t).z = pz;
    Inside(*t).kind = kind;
    Inside(*t).listId = LIST_ACTORS;
    Inside(*t).listIndex = static_cast<int32_t>(lists[LIST_ACTORS].size());
    lists[LIST_ACTORS].push_back(t);
    enemies.push_back(t);
    return t;
  }

  CProfile profileStore;
  std::unique_ptr<CCollisionWorld> collisionStore;
  std::vector<std::unique_ptr<TargetActor>> targets;
};

// --- frame ---
// A hero world that records the sounds, dust and run-log lines the hero's
// frame asks for, with a game speed the test sets.
class FrameWorld : public HeroWorld {
 public:
  struct Line {
    int32_t a, b, c, d;
  };
  void PlaySound(int32_t id) override { played.push_back(id); }
  bool IsSoundPlaying(int32_t id) override { return id == playing; }
  void StopSound(int32_t id) override { stopped.push_back(id); }
  int SpawnParticles(int32_t type, int32_t px, int32_t py, int32_t pz) override {
    particles.push_back({type, px, py, pz});
    return 0;
  }
  void LogHeroState(int32_t state, int32_t px, int32_t py, int32_t pz) override {
    logged.push_back({state, px, py, pz});
  }
  int32_t GetTimeScale() const override { return speed; }

  std::vector<int32_t> played;
  std::vector<int32_t> stopped;
  std::vector<Line> particles;
  std::vector<Line> logged;
  int32_t playing = -1;
  int32_t speed = 65536;
};

}  // namespace hero_test

// --- ground ---

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "core/input.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/model.h"
#include "tests/render/skeletal_fixture.h"
#include "tests/support/data_folder.h"
#include "tools/character_model_writer.h"

namespace hero_test {

// A character of the actor list that hunts the hero, or lets itself be
// pushed aside.
class HuntingTarget : public TargetActor {
 public:
  using TargetActor::TargetActor;
  bool IsHunting() const override { return hunting; }
  int OnHit(int32_t, int32_t, int32_t, int32_t) override {
    ++hits;
    return pushable;
  }
  void CmdFacePlayer() override { ++turnedToHero; }
  void KnockOver(int32_t h) override { knockedOver.push_back(h); }
  void KnockDown(int32_t h) override { knockedDown.push_back(h); }
  bool hunting = true;
  int pushable = 1;
  int32_t hits = 0;
  int32_t turnedToHero = 0;
  std::vector<int32_t> knockedOver, knockedDown;
};

inline HuntingTarget* AddHunter(HeroWorld& world, int32_t px, int32_t py, int32_t pz, uint32_t kind) {
  world.targets.push_back(std::make_unique<HuntingTarget>(&world));
  auto* t = static_cast<HuntingTarget*>(world.targets.back().get());
  Inside(*t).x = px;
  Inside(*t).y = py;
  Inside(*t).z = pz;
  Inside(*t).kind = kind;
  Inside(*t).listId = LIST_ACTORS;
  Inside(*t).listIndex = static_cast<int32_t>(world.lists[LIST_ACTORS].size());
  world.lists[LIST_ACTORS].push_back(t);
  world.enemies.push_back(t);
  return t;
}

// A floor 32 m on a side at height 0: its normal comes out exactly (0, 0, 1)
// (a side of 16 or 32 m does).
inline tools::CollisionBlockSpec Flat() {
  tools::CollisionBlockSpec spec;
  spec.AddFloor(-16 * M, -16 * M, 16 * M, 16 * M, 0);
  return spec;
}

// A hero that records the animation he starts last.
class RecordingHero : public CActorPlayer {
 public:
  using CActorPlayer::CActorPlayer;
  void SetAnimation(int32_t animation, int32_t) override { started = animation; }
  int32_t started = -1;
};

// The near face of an obstacle before the hero at the origin: 0.6 m along +x.
constexpr int32_t kFace = 39321;

// A floor of 20 x 20 m around the origin, at the height given.
inline tools::CollisionBlockSpec Floor(int32_t height = 0) {
  tools::CollisionBlockSpec spec;
  spec.AddFloor(-10 * M, -10 * M, 10 * M, 10 * M, height);
  return spec;
}

// A box by its x, y and z ranges, with the top code given.
inline tools::CollisionBoxSpec& Box(tools::CollisionBlockSpec& spec, int32_t x0, int32_t x1, int32_t y0,
                                    int32_t y1, int32_t z0, int32_t z1, uint8_t top = 1) {
  return spec.AddBox(x0, y0, z0, x1, y1, z1, top);
}

// The keys of an action in the current scheme.
inline uint32_t Keys(int action) {
  return GetActionKeys(action, 0);
}

// The keys of an action in the default table (the scenarios' bindings), in
// the column of scheme 1, which the actions read without a game.
inline uint32_t DefaultKeys(int action) {
  return kDefaultBindings[action].keys[SchemeColumn(1)];
}

// A hero on a collision block built from bytes, with a character model of
// 400 animations (each of `frames` key frames) so that his animations can be
// read back, full health and the world's game speed at 100 %. Frame() runs
// the hero's own frame on the key masks.
class GroundScenario {
 public:
  // The key bindings are the default table's (JUMP and SPECIAL on no key),
  // put back as they were afterwards.
  DefaultBindings bindings;

  ~GroundScenario() {
    hero.reset();
    if (model != nullptr) DestroyModel(model);
  }

  // 0 when the hero stands at the origin on the loaded block.
  int Load(tools::CollisionBlockSpec spec, uint16_t frames = 10) {
    spec.SortAsStored();
    if (world.LoadCollision(spec) != 0) return -1;
    tools::CharacterModelSpec modelSpec;
    modelSpec.frameCounts.assign(400, frames);
    {
      TestDataFolder folder;
      model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(modelSpec));
    }
    if (model == nullptr) return -1;
    hero = std::make_unique<CActorPlayer>(&world);
    if (hero->Reset(0) != 0) return -1;
    Inside(*hero).anim = CreateAnimInstance(model);
    if (hero->Anim() == nullptr) return -1;
    hero->SetAnimation(+HeroAnim::IDLE, kLoopFlags);
    world.gameSpeed = 930;
    Inside(hero).health = hero->GetMaxHealth();
    Inside(hero).physPos[0] = Inside(hero).physPos[1] = Inside(hero).physPos[2] = 0;
    Inside(*hero).x = Inside(*hero).y = Inside(*hero).z = 0;
    // As the world places him at the start: x free, y held at the start y.
    Inside(hero).axisLockX = kNoLimit;
    Inside(hero).axisLockY = 0;
    Inside(hero).onGround = 1;
    Inside(hero).floorKind = kHitTriangle;
    return 0;
  }

  int32_t Animation() const { return hero->Anim() != nullptr ? hero->Anim()->animation : -1; }

  // The hero's input step with these key masks.
  void Input(uint32_t held, uint32_t pressed = 0) {
    heldMask = held;
    pressedMask = pressed;
    hero->HandleInput(heldMask, pressedMask);
  }

  // The hero's update step.
  void Update() { hero->Update(); }

  // One frame of the hero: his input step, then his update.
  void Frame(uint32_t held, uint32_t pressed = 0) {
    Input(held, pressed);
    Update();
  }

  HeroWorld world;
  std::unique_ptr<CActorPlayer> hero;
  CModel* model = nullptr;
  uint32_t heldMask = 0, pressedMask = 0;
};

}  // namespace hero_test

// --- air and damage ---
#include "world/collision/collision_world.h"
#include "world/collision/fixed_vector.h"

namespace hero_test {

// A floor triangle of the level mesh with this normal (only the normal is
// read by the slope rules).
inline CollisionTriangle SlopeWithNormal(int32_t nx, int32_t ny, int32_t nz) {
  CollisionTriangle t = {};
  t.normal.x = nx;
  t.normal.y = ny;
  t.normal.z = nz;
  return t;
}

// A hero world that records the sounds, particles, effect objects and hurt
// flashes the hero asks for; sounds in `playing` count as playing.
class AirWorld : public HeroWorld {
 public:
  void PlaySound(int32_t id) override { sounds.push_back(id); }
  bool IsSoundPlaying(int32_t id) override { return playing.count(id) != 0; }
  int SpawnParticles(int32_t type, int32_t, int32_t, int32_t) override {
    particles.push_back(type);
    return -1;
  }
  void ShowEffectObject(int32_t slot, const int32_t*, int32_t heading) override {
    effects.push_back(slot);
    effectHeading = heading;
  }
  void FlashHurtVignette() override { ++flashes; }

  std::vector<int32_t> sounds;
  std::set<int32_t> playing;
  std::vector<int32_t> particles;
  std::vector<int32_t> effects;
  int32_t effectHeading = -1;
  int32_t flashes = 0;
};

// A character model with animations 0 to count - 1, each of `frames` key
// frames but those listed in `other` (the hero's animations are read by
// number).
inline CModel* LoadAirModel(int32_t count, uint16_t frames,
                            std::initializer_list<std::pair<int32_t, uint16_t>> other = {}) {
  tools::CharacterModelSpec spec;
  spec.frameCounts.assign(static_cast<size_t>(count), frames);
  for (const auto& [animation, n] : other) spec.frameCounts.at(static_cast<size_t>(animation)) = n;
  TestDataFolder folder;
  return skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec));
}

// A hero of the air and damage tests in an AirWorld: at the origin facing
// +x, 500 health of 1000, difficulty 0, animations of the model.
struct AirHero {
  // False when the reset or the animation instance fails.
  bool Make(CModel* model) {
    Difficulty(0);
    hero = std::make_unique<CActorPlayer>(&world);
    if (hero->Reset(0) != 0) return false;
    Inside(*hero).anim = CreateAnimInstance(model);
    if (hero->Anim() == nullptr) return false;
    for (int32_t& p : Inside(hero).physPos) p = 0;
    // As the world places him at the start: x free, y held at the start y.
    Inside(hero).axisLockX = kNoLimit;
    Inside(hero).axisLockY = 0;
    Inside(hero).health = 500;
    Inside(hero).bodyHeading = Inside(hero).desiredHeading = 1024;
    return true;
  }
  // The difficulty with its maximum health.
  void Difficulty(uint8_t d) {
    world.profileStore.difficulty = d;
    world.profileStore.SetMaxHealth(1000);
  }
  // The hero in a state, after a previous one, playing an animation; no
  // sounds recorded yet.
  void In(int32_t state, int32_t animation = 0, int32_t previous = 0) {
    Inside(hero).state = state;
    Inside(hero).previousState = previous;
    hero->SetAnimation(animation, kLoopFlags);
    world.sounds.clear();
  }
  int32_t Animation() const { return hero->Anim()->animation; }

  AirWorld world;
  std::unique_ptr<CActorPlayer> hero;
};

// One frame of the hero with no keys held: his input step, then his update.
inline void AirFrame(CActorPlayer& hero) {
  uint32_t held = 0, pressed = 0;
  hero.HandleInput(held, pressed);
  hero.Update();
}

}  // namespace hero_test

// --- objects and poles ---
#include "world/objects/prop.h"

namespace hero_test {

// A hero world whose prompt, pad, gauge, messages and sounds the object and
// pole tests set and read.
class HoldWorld : public HeroWorld {
 public:
  int32_t PromptSway() override { return sway; }
  int32_t PromptTimer() override { return timer; }
  bool PadDiagonalHeld() override { return diagonal; }
  void ShowPrompt(int32_t, int32_t, int32_t kind, int32_t) override { prompt = kind; }
  void ClearPrompt() override { prompt = 0; }
  void ShowMessage(int32_t text, int32_t, int32_t speaker, int32_t, int32_t) override {
    messages.push_back({text, speaker});
  }
  void StartGaugeTimer(int32_t limit) override { gauge = limit; }
  void PlaySound(int32_t id) override { sounds.push_back(id); }

  int32_t sway = 0;
  int32_t timer = 0;
  bool diagonal = false;
  int32_t prompt = 0;
  int32_t gauge = -1;
  std::vector<std::pair<int32_t, int32_t>> messages;
  std::vector<int32_t> sounds;
};

// A character model of 470 animations of 8 key frames whose hands (marker
// 2) are 30 cm ahead of the body and 20 cm up (the model faces -y); freed
// with its holder.
struct HandsModel {
  HandsModel() {
    tools::CharacterModelSpec spec;
    spec.frameCounts.assign(470, 8);
    spec.markers[2] = {0, -30, 20};
    TestDataFolder folder;
    model = skeletal_test::LoadEntry(folder, tools::WriteCharacterModel(spec));
  }
  ~HandsModel() {
    if (model != nullptr) DestroyModel(model);
  }
  HandsModel(const HandsModel&) = delete;
  HandsModel& operator=(const HandsModel&) = delete;
  CModel* model = nullptr;
};

// A hero at the origin facing +x on a flat floor (or none), with a model of
// 470 animations of `frames` key frames, full health, 100 % speed.
class HoldScenario {
 public:
  // 0 when made.
  int Make(bool floor = true, uint16_t frames = 8) {
    std::memcpy(kept, g_keyBindings, sizeof kept);
    for (int row = 0; row < kGameActionCount; ++row) {
      for (int column = 0; column < kSchemeColumns; ++column) {
        g_keyBindings[row][column] = kDefaultBindings[row].keys[column];
      }
    }
    restore = true;
    if (floor) {
      tools::CollisionBlockSpec spec = Flat();
      spec.SortAsStored();
      if (world.LoadCollision(spec) != 0) return -1;
    }
    model = LoadAirModel(470, frames);
    if (model == nullptr) return -1;
    hero = std::make_unique<CActorPlayer>(&world);
    if (hero->Reset(0) != 0) return -1;
    Inside(*hero).anim = CreateAnimInstance(model);
    if (hero->Anim() == nullptr) return -1;
    hero->SetAnimation(+HeroAnim::IDLE, kLoopFlags);
    Inside(hero).health = hero->GetMaxHealth();
    for (int32_t& p : Inside(hero).physPos) p = 0;
    Inside(*hero).x = Inside(*hero).y = Inside(*hero).z = 0;
    Inside(hero).axisLockX = kNoLimit;
    Inside(hero).axisLockY = kNoLimit;
    Inside(hero).bodyHeading = Inside(hero).desiredHeading = 1024;
    Inside(hero).onGround = floor ? 1 : 0;
    Inside(hero).floorKind = floor ? kHitTriangle : 0;
    return 0;
  }
  ~HoldScenario() {
    hero.reset();
    if (model != nullptr) DestroyModel(model);
    if (restore) std::memcpy(g_keyBindings, kept, sizeof kept);
  }
  // The hero in a state playing an animation from its start.
  void In(int32_t state, int32_t animation) {
    Inside(hero).state = state;
    hero->SetAnimation(animation, kLoopFlags);
  }
  int32_t Animation() const { return hero->Anim()->animation; }
  void Input(uint32_t held, uint32_t pressed = 0) {
    heldMask = held;
    pressedMask = pressed;
    hero->HandleInput(heldMask, pressedMask);
  }
  void Frame(uint32_t held, uint32_t pressed = 0) {
    Input(held, pressed);
    hero->Update();
  }
  // The props of the prop list, owned by the world.
  CProp* AddProp(int32_t px, int32_t py, int32_t pz, uint32_t kind) {
    auto prop = std::make_unique<CProp>(&world);
    CProp* p = prop.get();
    Inside(*p).x = px;
    Inside(*p).y = py;
    Inside(*p).z = pz;
    Inside(*p).kind = kind;
    Inside(*p).listId = LIST_PROPS;
    Inside(*p).listIndex = static_cast<int32_t>(world.lists[LIST_PROPS].size());
    world.lists[LIST_PROPS].push_back(p);
    world.owned.push_back(std::move(prop));
    return p;
  }

  HoldWorld world;
  std::unique_ptr<CActorPlayer> hero;
  CModel* model = nullptr;
  uint32_t heldMask = 0, pressedMask = 0;

 private:
  uint32_t kept[kGameActionCount][kSchemeColumns] = {};
  bool restore = false;
};

}  // namespace hero_test

// --- special states and ropes ---
#include <array>

namespace hero_test {

// A hero world that also records what the special and rope states ask of
// the level: the music hold, the camera, the interaction screen, the Lady's
// launches and the scripts run.
class SpecialWorld : public AirWorld {
 public:
  struct Launch {
    int32_t ladyState, animation, heading;
    std::array<int32_t, 3> velocity, acceleration;
    CGameObject* prop;
    bool placed;
    std::array<int32_t, 3> position;
  };
  void SetMusicCountdown(int32_t frames) override { musicCountdown = frames; }
  void RefocusCamera(const int32_t* point, int32_t updates) override {
    refocus = {point[0], point[1], point[2]};
    refocusUpdates += updates;
  }
  void PushInteractionScreen() override { ++interactionScreens; }
  void LaunchLady(int32_t ladyState, int32_t animation, int32_t heading, const int32_t* v, const int32_t* a,
                  CGameObject* prop, const int32_t* position) override {
    Launch l = {};
    l.ladyState = ladyState;
    l.animation = animation;
    l.heading = heading;
    l.velocity = {v[0], v[1], v[2]};
    l.acceleration = {a[0], a[1], a[2]};
    l.prop = prop;
    l.placed = position != nullptr;
    if (l.placed) l.position = {position[0], position[1], position[2]};
    launches.push_back(l);
  }
  void RunScript(int32_t script, int32_t, int32_t) override { scripts.push_back(script); }
  void EnemyKnockBack(int32_t index, int32_t heading) override { knockedBack.push_back({index, heading}); }
  void EnemyHeldByHero(int32_t index) override { heldEnemies.push_back(index); }

  int32_t musicCountdown = 0;
  std::array<int32_t, 3> refocus = {};
  int32_t refocusUpdates = 0;
  int32_t interactionScreens = 0;
  std::vector<Launch> launches;
  std::vector<int32_t> scripts;
  std::vector<std::array<int32_t, 2>> knockedBack;  // index, heading
  std::vector<int32_t> heldEnemies;
};

// A hero of the special and rope tests in a SpecialWorld, at the origin
// facing +x with 500 health of 1000, on the default key bindings (restored
// afterwards); every animation of the model has `frames` key frames.
class SpecialHero {
 public:
  explicit SpecialHero(uint16_t frames = 3) {
    model = LoadAirModel(460, frames);
    world.profileStore.difficulty = 0;
    world.profileStore.SetMaxHealth(1000);
    hero = std::make_unique<CActorPlayer>(&world);
    if (model == nullptr || hero->Reset(0) != 0) return;
    Inside(*hero).anim = CreateAnimInstance(model);
    for (int32_t& p : Inside(hero).physPos) p = 0;
    Inside(hero).axisLockX = Inside(hero).axisLockY = kNoLimit;
    Inside(hero).health = 500;
    Inside(hero).bodyHeading = Inside(hero).desiredHeading = 1024;
  }
  ~SpecialHero() {
    hero.reset();
    if (model != nullptr) DestroyModel(model);
  }
  bool Ready() const { return hero != nullptr && hero->Anim() != nullptr; }
  // The hero in a state, after STAND, playing an animation from its start.
  void In(int32_t state, int32_t animation) {
    Inside(hero).state = state;
    Inside(hero).previousState = +PlayerState::STAND;
    hero->SetAnimation(animation, kLoopFlags);
  }
  int32_t Animation() const { return hero->Anim()->animation; }
  void Input(uint32_t held, uint32_t pressed = 0) {
    heldMask = held;
    pressedMask = pressed;
    hero->HandleInput(heldMask, pressedMask);
  }
  // Updates until the state or the animation changes, at most `limit`
  // times; the number of updates run.
  int UpdateUntilChange(int limit = 20) {
    const int32_t s = Inside(hero).state, a = Animation();
    for (int i = 1; i <= limit; ++i) {
      hero->Update();
      if (Inside(hero).state != s || Animation() != a) return i;
    }
    return limit + 1;
  }

  // The ground tests' scenario holds the default key bindings for the
  // test's life; nothing else of it is used.
  GroundScenario defaultKeys;
  SpecialWorld world;
  std::unique_ptr<CActorPlayer> hero;
  CModel* model = nullptr;
  uint32_t heldMask = 0, pressedMask = 0;
};

}  // namespace hero_test

// --- path zones ---
#include "world/objects/level_record.h"

namespace hero_test {

// A hero world with a path zone (record 0, 50 cm of height, holding the hero
// while `inside`) that links the nodes A (record 1, flagged, at the origin)
// and B (record 2, 1000 cm along +x); with a corner, B links a far node C
// (record 3) at (1000, 1000).
class ZoneWorld : public HeroWorld {
 public:
  explicit ZoneWorld(bool corner) {
    records.resize(corner ? 4 : 3);
    LevelRecord& zone = records[0];
    zone.type = 27;
    zone.flags = 1;
    zone.linkCount = 2;
    zone.links = zoneLinks;  // B first: the flagged node A leads
    zone.paramCount = 1;
    zone.params = band;
    records[1].flags = 1;
    records[2].x = 1000;
    if (!corner) return;
    records[2].linkCount = 1;
    records[2].links = cornerLinks;
    records[3].x = 1000;
    records[3].y = 1000;
  }
  int32_t IsInZone(const LevelRecord* record, int32_t, int32_t, int32_t) override {
    return inside && record == &records[0] ? 1 : 0;
  }
  bool inside = true;

 private:
  int16_t zoneLinks[2] = {2, 1};
  int16_t cornerLinks[1] = {3};
  int16_t band[1] = {50};
};

}  // namespace hero_test
