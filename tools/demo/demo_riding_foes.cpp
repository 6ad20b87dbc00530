#include "tools/demo/demo_riding_foes.h"

#include <algorithm>
#include <iterator>

#include "tools/character_model_writer.h"
#include "tools/collision_writer.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_riding.h"
#include "tools/demo/demo_riding_pass.h"
#include "tools/synthetic_level.h"

namespace tools {

namespace {

// Record types, flags and opcodes as the world reads them.
constexpr uint16_t kRecordRiderStart = 32;
constexpr uint16_t kRecordRidingFoe = 33;
constexpr uint16_t kRecordHomingOrb = 36;
constexpr uint16_t kSlotSpawns = 0x2;  // a slot at which the level makes the creature

// The track: three segments of geometry nodes (0-9, 10-19, 20-22), drawing
// the first riding level's roads of 20, 30 and 15 m.
constexpr FoesTrackSegment kSegments[3] = {{0, 10}, {1, 10}, {2, 3}};
// The orbs he throws wait out of sight until he fires them.
constexpr int kHomingOrbs = 6;

constexpr uint16_t kFoeModel = 13;
// It is drawn at an eighth of its model's size: a body of 1.2 m is 960 model
// units long. Key frames of animations 0 to 9: poised, (1, 2 unused),
// running, rising from the ground, crossing, leaping, (7 unused), falling
// and struck.
constexpr uint16_t kFoeFrames[10] = {4, 2, 2, 6, 8, 6, 6, 2, 8, 8};

}  // namespace

void AddRidingFoe(SyntheticLevel& level, const RidingFoe& foe) {
  // Its variant, and animation 0 from the start.
  BlobRecord& record = level.AddRecord(kRecordRidingFoe, foe.x, foe.y, foe.z, {foe.variant, 0});
  record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
}

void AddHomingOrbs(SyntheticLevel& level) {
  for (int i = 0; i < kHomingOrbs; ++i) level.AddRecord(kRecordHomingOrb, 0, -1000, 0);
}

Bytes BuildFoesTrackLevel(std::span<const FoesTrackSegment> segments, std::span<const RidingFoe> foes,
                          const DemoFlowZone& exit, const DemoExitTarget& target) {
  SyntheticLevel level;
  level.floorHalfSize = 2000;
  for (const FoesTrackSegment& segment : segments) AddTrackSegment(level, segment.road, segment.nodes);
  level.AddRecord(kRecordRiderStart, kRidingStartX, kRidingStartY, kRidingStartZ);
  AddHomingOrbs(level);
  for (const RidingFoe& foe : foes) AddRidingFoe(level, foe);
  AddTrackExit(level, exit, target);
  return BuildSyntheticLevelEntry(level, BuildCollisionBlock(SyntheticCollision(level)));
}

Bytes BuildRidingFoesLevel() {
  return BuildFoesTrackLevel(kSegments, kRidingFoes, kRidingFoesExit,
                             {kRidingFoesNextChapter, kRidingFoesNextLevel});
}

void AddRidingFoesChapter(std::vector<Bytes>& chapters, const ChapterTable& plain) {
  ChapterTable foes = plain;
  foes.levels[0].data = BuildRidingFoesLevel();
  foes.values[0].value = 0x7888A0;  // the level's fog: a cloudy dusk
  foes.levels[1].data = BuildRidingPassLevel();
  foes.values[7].value = kRidingPassFog;
  chapters[kRidingFoesChapter - 1] =
      BuildChapterEntry(foes, {Bytes{}, BuildBarArchive({Bytes{'r', 'i', 'd', 'e'}}), Bytes{}});
}

void AddRidingFoeModels(DemoModels& models) {
  const bool has =
      std::any_of(models.begin(), models.end(), [](const auto& m) { return m.first == kFoeModel; });
  if (has) return;
  // A low beast, rose-red with a dark mane and yellow eyes, its head at -y.
  CharacterModelSpec foe;
  foe.frameCounts.assign(std::begin(kFoeFrames), std::end(kFoeFrames));
  foe.texture = kRidingFoeTexture;
  foe.bounds = {-200, -640, 0, 200, 480, 640};
  foe.body = {
      {{-160, -320, 160}, {160, 400, 480}, 0xA030F0},                                                 // body
      {{-120, -600, 320}, {120, -320, 560}, 0x9028D0},                                                // head
      {{-100, -560, 480}, {-40, -540, 540}, 0x40F0F0},                                                // eyes
      {{40, -560, 480}, {100, -540, 540}, 0x40F0F0},   {{-130, -360, 440}, {130, 0, 560}, 0x401040},  // mane
      {{-160, -280, 0}, {-80, -200, 160}, 0x8020B0},                                                  // legs
      {{80, -280, 0}, {160, -200, 160}, 0x8020B0},     {{-160, 280, 0}, {-80, 360, 160}, 0x8020B0},
      {{80, 280, 0}, {160, 360, 160}, 0x8020B0},
  };
  models.push_back({kFoeModel, WriteCharacterModel(foe)});
}

Bytes BuildRidingFoesSave(int language) {
  return BuildSaveAt(language, kRidingFoesChapter, 0);
}

}  // namespace tools
