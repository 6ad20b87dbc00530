#include "tools/demo/demo_riding_foes.h"

#include <algorithm>
#include <iterator>

#include "actors/enemies/bosses/foe33.h"
#include "tools/character_model_writer.h"
#include "tools/collision_writer.h"
#include "tools/demo/demo_data.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_riding.h"
#include "tools/demo/demo_riding_pass.h"
#include "tools/synthetic_level.h"

namespace tools {

namespace {

// Record types, flags and opcodes as the world reads them.

// The track: three segments of geometry nodes (0-9, 10-19, 20-22), drawing
// the first riding level's roads of 20, 30 and 15 m.
constexpr FoesTrackSegment kFoesSegments[3] = {{0, 10}, {1, 10}, {2, 3}};
// The orbs he throws wait out of sight until he fires them.
constexpr int kHomingOrbs = 6;
// The gates: one open at the left before the first pouncer and one open at
// the right before the second, each far enough past the pouncer before it
// that it comes into sight only once that one has sprung or fallen; then,
// past the creatures, a course that mixes the moves, each gate asking one
// move (a side or a height) from where the last one left him, and each with
// one opening, as the texts promise (the last one a band across its top).
constexpr Gate kFoesCourse[] = {
    {140, Side::kLeft, Height::kFull},   {280, Side::kRight, Height::kFull},
    {425, Side::kAcross, Height::kTop},  {495, Side::kRight, Height::kBottom},
    {570, Side::kLeft, Height::kBottom}, {645, Side::kAcross, Height::kTop},
    {710, Side::kRight, Height::kFull},  {775, Side::kRight, Height::kBottom},
    {850, Side::kLeft, Height::kBottom}, {925, Side::kAcross, Height::kTop},
};

constexpr uint16_t kFoeModel = 13;
// It is drawn at an eighth of its model's size: a body of 1.3 m is 1060 model
// units long. Key frames of animations 0 to 9: poised, (1, 2 unused),
// running, rising from the ground, crossing, leaping, (7 unused), falling
// and struck. Felled (8 and 9) it pitches down onto its snout in the first
// 10 key frames and stays so through the rest, 2 s in all, while the track
// brings it back toward the rider, so that its fall shows ahead of him,
// below him, before it is gone.
constexpr uint16_t kFoeFrames[10] = {4, 2, 2, 6, 8, 6, 6, 2, 32, 32};
constexpr uint16_t kFoeDownFrames = 10;
constexpr int16_t kFoeDownLean = -400;

}  // namespace

void AddRidingFoe(SyntheticLevel& level, const RidingFoe& foe) {
  // Its variant, and animation 0 from the start.
  BlobRecord& record = level.AddRecord(REC_RIDER_FOE, foe.x, foe.y, foe.z, {foe.variant, 0});
  record.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
}

void AddHomingOrbs(SyntheticLevel& level) {
  for (int i = 0; i < kHomingOrbs; ++i) level.AddRecord(REC_HOMING_ORB, 0, -1000, 0);
}

Bytes BuildFoesTrackLevel(std::span<const FoesTrackSegment> segments, std::span<const RidingFoe> foes,
                          std::span<const Gate> course, const DemoFlowZone& exit,
                          const DemoExitTarget& target) {
  SyntheticLevel level;
  level.floorHalfSize = 2000;
  for (const FoesTrackSegment& segment : segments) AddTrackSegment(level, segment.road, segment.nodes);
  level.AddRecord(REC_RIDER_START, kRidingStartX, kRidingStartY, kRidingStartZ);
  AddRidingCamera(level);
  AddHomingOrbs(level);
  for (const RidingFoe& foe : foes) AddRidingFoe(level, foe);
  AddCourse(level, course);
  AddTrackExit(level, exit, target);
  AddOrbToFind(level);
  return BuildSyntheticLevelEntry(level, BuildCollisionBlock(SyntheticCollision(level)));
}

Bytes BuildRidingFoesLevel() {
  return BuildFoesTrackLevel(kFoesSegments, kRidingFoes, kFoesCourse, kRidingFoesExit,
                             {kRidingFoesNextChapter, kRidingFoesNextLevel});
}

void AddRidingFoesChapter(std::vector<Bytes>& chapters, const ChapterTable& plain) {
  ChapterTable foes = plain;
  foes.levels[0].data = BuildRidingFoesLevel();
  foes.values[0].value = 0x303448;  // the level's fog: a cloudy night
  foes.levels[1].data = BuildRidingPassLevel();
  foes.values[7].value = kRidingPassFog;
  chapters[kRidingFoesChapter - 1] =
      BuildChapterEntry(foes, {Bytes{}, BuildBarArchive({Bytes{'r', 'i', 'd', 'e'}}), Bytes{}});
}

void AddRidingFoeModels(DemoModels& models) {
  const bool has =
      std::any_of(models.begin(), models.end(), [](const auto& m) { return m.first == kFoeModel; });
  if (has) return;
  // A horned beast 2.5 m long from snout to tail and 1.3 m high, as large
  // as a body box may reach from its root: a crimson body with black spines
  // along its back, glowing yellow eyes, white fangs and pale horns pointing
  // ahead, its head at -y.
  CharacterModelSpec foe;
  foe.frameCounts.assign(std::begin(kFoeFrames), std::end(kFoeFrames));
  foe.texture = kRidingFoeTexture;
  foe.bounds = {-420, -1023, 0, 420, 1000, 1023};
  constexpr uint32_t kHide = 0x380890, kLegs = 0x200460, kSpines = 0x181818, kEyes = 0x20F0FF,
                     kFangs = 0xF0F0F0, kHorns = 0xD0E0F0;
  foe.body = {
      {{-360, -500, 380}, {360, 560, 820}, kHide},      // body
      {{-260, -900, 520}, {260, -480, 960}, kHide},     // head
      {{-150, -1020, 560}, {150, -880, 780}, kHide},    // snout
      {{-200, -920, 840}, {-80, -895, 920}, kEyes},     // eyes
      {{80, -920, 840}, {200, -895, 920}, kEyes},       //
      {{-100, -1010, 490}, {-40, -990, 560}, kFangs},   // fangs
      {{40, -1010, 490}, {100, -990, 560}, kFangs},     //
      {{-190, -1023, 900}, {-110, -860, 980}, kHorns},  // horns, pointing ahead
      {{110, -1023, 900}, {190, -860, 980}, kHorns},    //
      {{-70, -300, 820}, {70, -180, 1023}, kSpines},    // spines
      {{-70, 0, 820}, {70, 120, 1023}, kSpines},        //
      {{-70, 300, 820}, {70, 420, 1023}, kSpines},      //
      {{-60, 560, 700}, {60, 1000, 800}, kSpines},      // tail
      {{-340, -440, 0}, {-200, -300, 400}, kLegs},      // legs
      {{200, -440, 0}, {340, -300, 400}, kLegs},        //
      {{-340, 380, 0}, {-200, 520, 400}, kLegs},        //
      {{200, 380, 0}, {340, 520, 400}, kLegs},          //
  };
  // Felled, it pitches forward onto its snout, its tail raised.
  for (const RiderFoeAnimation felled : {FOE_ANIM_FALL, FOE_ANIM_STRUCK})
    foe.leans.push_back({static_cast<uint16_t>(felled), 0, kFoeDownLean, 0, kFoeDownFrames});
  models.push_back({kFoeModel, WriteCharacterModel(foe)});
}

TextureRecord RidingFoeLook() {
  return FigureTexture(0xE8E8F0, 2);
}

Bytes BuildRidingFoesSave(int language) {
  return BuildSaveAt(language, kRidingFoesChapter, 0);
}

}  // namespace tools
