#include "tools/demo/demo_prowl.h"

#include <iterator>
#include <utility>
#include <vector>

#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemy_anims.h"
#include "actors/hero/hero_states.h"
#include "tools/demo/demo_numbers.h"

namespace tools {

namespace {

// Record types, flags and steps as the world reads them.
// A townsman's record: a plain humanoid enemy at each spawning slot, placed
// as a soldier (kind 0).
constexpr int32_t kWakeZoneHeight = 400;
constexpr uint16_t kProwlerVariant = 0;  // a soldier looks the same in every variant
// Placed at once, whole: faded in over the four seconds of a figure drawn,
// they came at the hero half seen, like ghosts.
constexpr uint16_t kPlaceAtOnce = 0;

// Where a creature stands, its brain and its health.
struct Creature {
  int32_t x, y;
  uint16_t brain;
  int32_t health;
};
constexpr Creature kCreatures[] = {
    {kDemoProwlerX, kDemoProwlerY, AI_BRAIN_PROWLER, kDemoProwlerHealth},
    {kDemoGrabberX, kDemoGrabberY, AI_BRAIN_GRABBER, kDemoGrabberHealth},
};

}  // namespace

void AddProwl(DemoLevel& demo) {
  if (demo.chapter != 2 || demo.index != 0) return;
  SyntheticLevel& level = demo.level;
  std::vector<BlobStep> wake;
  for (const Creature& creature : kCreatures) {
    const uint16_t index = demo.NextRecordIndex();
    // Parameters: unused, the variant of its set-up.
    BlobRecord& record = level.AddRecord(REC_ENEMY, creature.x, creature.y, 0, {0, kProwlerVariant});
    record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
    // Placed at its own record's slot, then led by its creature's brain.
    wake.push_back({+ScriptOp::PLACE_ACTOR, {kKindSoldier, kProwlerVariant, index, 0, kPlaceAtOnce}});
    wake.push_back({+ScriptOp::SET_ACTOR_BRAIN, {index, creature.brain}});
    wake.push_back({+ScriptOp::SET_ACTOR_FULL_HEALTH, {index, static_cast<uint16_t>(creature.health)}});
  }
  // The zone across the yard wakes them once.
  demo.AddOnceZone(kDemoProwlWakeX, 0, kShapeRectangle, static_cast<uint16_t>(kDemoProwlWakeHalfX),
                   static_cast<uint16_t>(kDemoProwlWakeHalfY), kWakeZoneHeight, std::move(wake));
}

namespace {

// A lean of the whole body over an animation, 4096 a turn (a positive one
// takes the head back, away from whom the figure faces): `from` up to key
// frame `start`, `to` from key frame `end` on (0: the last).
struct Lean {
  int32_t animation;
  int16_t from, to;
  uint16_t start, end;
};

// The creatures' blows each land as an animation ends or halfway through
// one (the prowler's roar at the end of its rearing and again at the end of
// its lunge, its strike at its middle, the grabber's swat at its end): the
// rearing back shows for the half second of its eight key frames before the
// blow, the lunge as it lands.
constexpr Lean kCreatureLeans[] = {
    {+EnemyAnim::CREATURE_ROAR_START, 0, 450, 0, 0},  // rears back, then
    {+EnemyAnim::CREATURE_ROAR, 450, -450, 0, 3},     // lunges and holds
    {+EnemyAnim::CREATURE_REST, -450, 0, 0, 4},       // and straightens
    {+EnemyAnim::CREATURE_STRIKE, 400, -500, 2, 4},   // rears, strikes at its middle
    {+EnemyAnim::CREATURE_KICK, 0, -500, 0, 4},       // bends to kick behind
    {+EnemyAnim::GRABBER_SWAT, 400, -500, 3, 6},      // rears, swats at its end
    {+EnemyAnim::GRABBER_GRAB, 0, -450, 0, 4},        // reaches for him
    {+EnemyAnim::GRABBER_THROW, -450, 500, 0, 0},     // heaves him over
};

// Knocked back at once and up again at his animation's end; held up
// leaning back, flung onto his back, and lying there dazed.
constexpr Lean kVictimLeans[] = {
    {+HeroAnim::KNOCKED_OUT, 600, 600, 0, 0},
    {+HeroAnim::HELD_BY_CREATURE, 300, 300, 0, 0},
    {+HeroAnim::THROWN_BY_CREATURE, 300, 1000, 0, 0},
    {+HeroAnim::DAZED_FALL, 1000, 1000, 0, 0},
    {+HeroAnim::DAZED, 1000, 1000, 0, 0},
};

void AddLeans(CharacterModelSpec& figure, const Lean* leans, size_t count) {
  for (size_t i = 0; i < count; ++i)
    figure.leans.push_back({static_cast<uint16_t>(leans[i].animation), leans[i].from, leans[i].to,
                            leans[i].start, leans[i].end});
}

}  // namespace

// In its blows a creature turns an eighth of a turn from whom it faces, so
// that its rearing and its lunge, along the line to him, show from any side
// (seen along that line, a lean alone hardly changes its figure).
constexpr int16_t kBlowTurn = 512;
constexpr int32_t kTurnedBlows[] = {+EnemyAnim::CREATURE_ROAR_START, +EnemyAnim::CREATURE_ROAR,
                                    +EnemyAnim::CREATURE_STRIKE, +EnemyAnim::GRABBER_SWAT};

void AddCreaturePoses(CharacterModelSpec& soldier) {
  AddLeans(soldier, kCreatureLeans, std::size(kCreatureLeans));
  for (const int32_t blow : kTurnedBlows) soldier.turns.push_back({static_cast<uint16_t>(blow), kBlowTurn});
}

void AddCreatureVictimPoses(CharacterModelSpec& hero) {
  AddLeans(hero, kVictimLeans, std::size(kVictimLeans));
}

}  // namespace tools
