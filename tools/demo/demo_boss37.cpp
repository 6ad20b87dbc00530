#include "tools/demo/demo_boss37.h"

#include <algorithm>
#include <utility>

#include "actors/enemies/bosses/boss37.h"
#include "tools/character_model_writer.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"
#include "tools/synthetic_level.h"
#include "tools/texture_writer.h"

namespace tools {

namespace {

constexpr uint16_t kBossModel = 14;
constexpr uint16_t kCrestModel = 284;
constexpr uint16_t kBombModel = 281;
constexpr uint16_t kOrbModel = 253;
// The boss's appearance shows variant 12: its texture.
constexpr uint16_t kBossTexture = 12;
constexpr uint16_t kSetUpTextures[3] = {349, 350, 352};
// The orb's own.
constexpr uint16_t kOrbTexture = 351;

// Key frames of the boss's animations 0 to 15: waiting, (1 unused),
// throwing, charging, the sweep's aim, rise, dying, charge and sweep, (9
// unused), the charge's preparation, (11 unused), and the scripted 12 to 15.
// A throw lets its bomb go on its second key frame and winds up through the
// rest (about 2.2 s), so that each bomb flies on its own: a rider who keeps
// weaving is gone from the place it was aimed at when it reaches him
// (kBoss37RiderY), while one who stays where he is takes every bomb. The
// sweep rises, aims and charges quickly (two key frames each).
// Its fall (6) goes down onto its back in 14 key frames (about 1 s) and
// lies there through the rest, some 2 s more, while the track stands
// still; then the track takes the rider on past it.
constexpr uint16_t kBossFrames[16] = {8, 2, 36, 8, 2, 2, 46, 2, 8, 2, 8, 2, 4, 4, 4, 4};
constexpr uint16_t kBossDownFrames = 14;
constexpr int16_t kBossFallTurn = 1024;
// The bomb's: thrown, dropped, flying, bursting.
constexpr uint16_t kBombFrames[4] = {2, 2, 4, 6};

}  // namespace

void AddBoss37(SyntheticLevel& level) {
  // Parameter 1 is the variant, 2 the boss word.
  const auto index = static_cast<uint16_t>(level.script.records.size());
  BlobRecord& boss = level.AddRecord(REC_BOSS_3, kBoss37X, kBoss37Y, kBoss37Z, {0, 0, 0});
  boss.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
  // The orbs wait out of sight until he throws them.
  for (int i = 0; i < kBoss37Orbs; ++i) level.AddRecord(REC_HOMING_ORB, 0, -1000, 0);
  // As the level starts the boss takes the health of its fight here
  // (kBoss37Health) in place of the game's.
  BlobScript script;
  script.id = static_cast<uint16_t>(level.script.scripts.size());
  script.steps = {{+ScriptOp::SET_ACTOR_FULL_HEALTH, {index, static_cast<uint16_t>(kBoss37Health)}}};
  level.script.scripts.push_back(std::move(script));
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kBoss37X, kBoss37Y, kBoss37Z);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = level.script.scripts.back().id;
}

void AddBoss37Models(DemoModels& models) {
  // A squat horned beast in sea green, drawn twice its size (3 m by 2.4 m and
  // only 1.4 m high), a hue that neither the rider (the hero's red on his
  // mount's violet) nor the track shows: broad dark shoulders, long arms
  // ending in pale claws, a gold breastplate, glowing red eyes and pale
  // horns. It stands on the road 4.5 m beyond the rider, who flies 3 m
  // above the road, and the camera looks on from 20 m behind him, 2 m above
  // his start: so squat, it shows below his mount in the picture from the
  // middle of his band up, where a taller one came up over him and hid him
  // (the game draws it over him, though it stands beyond him).
  CharacterModelSpec boss;
  boss.frameCounts.assign(std::begin(kBossFrames), std::end(kBossFrames));
  boss.texture = kBossTexture;
  boss.bounds = {-75, -60, 0, 75, 60, 70};
  constexpr uint32_t kHide = 0x706010, kDark = 0x484010, kGold = 0x20C0F0, kBone = 0xD0E0F0, kEyes = 0x2020FF;
  boss.body = {
      {{-35, -22, 0}, {-10, 22, 23}, kDark},   // legs
      {{10, -22, 0}, {35, 22, 23}, kDark},     //
      {{-50, -38, 23}, {50, 38, 50}, kHide},   // body
      {{-28, -42, 32}, {28, -38, 47}, kGold},  // breastplate
      {{-72, -33, 42}, {-50, 33, 52}, kDark},  // shoulders
      {{50, -33, 42}, {72, 33, 52}, kDark},    //
      {{-70, -15, 24}, {-55, 15, 42}, kHide},  // arms
      {{55, -15, 24}, {70, 15, 42}, kHide},    //
      {{-71, -21, 19}, {-54, 3, 24}, kBone},   // claws
      {{54, -21, 19}, {71, 3, 24}, kBone},     //
      {{-22, -27, 50}, {22, 27, 63}, kHide},   // head
      {{-16, -30, 56}, {-6, -27, 60}, kEyes},  // eyes
      {{6, -30, 56}, {16, -27, 60}, kEyes},    //
      {{-38, -6, 61}, {-18, 6, 70}, kBone},    // horns
      {{18, -6, 61}, {38, 6, 70}, kBone},      //
  };
  // Felled, it falls back, away from the rider it faces (turned a quarter
  // round, as the game draws it, so that its fall goes along the track and
  // it lies in the middle of the picture, not off to a side).
  boss.leans = {{static_cast<uint16_t>(BOSS3_DYING), 0, 1000, 0, kBossDownFrames}};
  boss.turns = {{static_cast<uint16_t>(BOSS3_DYING), kBossFallTurn}};
  models.push_back({kBossModel, WriteCharacterModel(boss)});
  models.push_back({kCrestModel, BuildBoxModel(12, 12, 24, 0x30D0F0, kDemoTexture)});
  // The bomb, drawn four times its size: a bright orange block 64 cm
  // across girt with a yellow band, which shows from its throw to its burst
  // against the track's dark roads and sky: what hurts the rider on this
  // track is seen coming.
  CharacterModelSpec bomb;
  bomb.frameCounts.assign(std::begin(kBombFrames), std::end(kBombFrames));
  bomb.texture = kDemoTexture;
  bomb.bounds = {-9, -9, -9, 9, 9, 9};
  bomb.body = {{{-8, -8, -8}, {8, 8, 8}, 0x1878FF}, {{-9, -9, -2}, {9, 9, 2}, 0x30E0FF}};
  models.push_back({kBombModel, WriteCharacterModel(bomb)});
  const bool hasOrb =
      std::any_of(models.begin(), models.end(), [](const auto& m) { return m.first == kOrbModel; });
  if (!hasOrb) {
    // The homing orb, drawn six times its size: a ball of fire 70 cm
    // across, a white-hot core in an orange glow, so that the shot he throws
    // ahead along the track reads as his (a cyan box a metre wide, flying
    // on high until it vanishes, reads as a thing hanging in the sky).
    CharacterModelSpec orb;
    orb.frameCounts = {4};
    orb.texture = kOrbTexture;
    orb.bounds = {-6, -6, -6, 6, 6, 6};
    orb.body = {
        {{-4, -4, -4}, {4, 4, 4}, 0xC0F8FF},
        {{-6, -2, -2}, {6, 2, 2}, 0x1890FF},
        {{-2, -6, -2}, {2, 6, 2}, 0x1890FF},
        {{-2, -2, -6}, {2, 2, 6}, 0x1890FF},
    };
    models.push_back({kOrbModel, WriteCharacterModel(orb)});
  }
}

namespace {

// The beam: a ray from the boss's hand to the rider's place, drawn on the
// sheet that runs from the hand to a line 17 m high through his place (from
// 9 m above the beam's foot, u = 0, to 8 m below it, u = 1023). Sixteen by
// eight translucent texels (bits 3-7 of a texel its alpha, bits 0-2 its
// colour): across the sheet only the columns that reach his band at the
// line's end glow, pale yellow and amber in their middle and red at their
// edges, the rest shows nothing; along it (v, from the hand) it flickers.
TextureRecord BeamTexture() {
  TextureRecord beam;
  beam.width = 16;
  beam.formatByte = 6;
  beam.coloursByte = 8;
  // Deep red to white, 5 bits a channel, red in the low bits.
  constexpr uint8_t kRgb[8][3] = {{20, 2, 2},  {31, 6, 2},   {31, 12, 2},  {31, 18, 4},
                                  {31, 24, 8}, {31, 29, 14}, {31, 31, 22}, {31, 31, 31}};
  for (const auto& c : kRgb)
    beam.palettes.push_back(static_cast<uint16_t>(0x8000 | c[2] << 10 | c[1] << 5 | c[0]));
  // Columns 4 and 5 meet the line from 2.6 to 4.8 m above its foot, where
  // he flies.
  constexpr uint8_t kColour[16] = {0, 0, 0, 1, 6, 4, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  constexpr uint8_t kAlpha[16] = {0, 0, 0, 14, 31, 31, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int v = 0; v < 8; ++v) {
    for (int u = 0; u < 16; ++u) {
      const int alpha = v % 3 == 1 ? kAlpha[u] * 3 / 4 : kAlpha[u];
      beam.texels.push_back(static_cast<uint8_t>(alpha << 3 | kColour[u]));
    }
  }
  return beam;
}

}  // namespace

void AddBoss37Textures(std::vector<uint16_t>& ids, std::vector<Bytes>& textures) {
  // The set-up's two textures beside the beam's are the demo's bright one;
  // the boss's figure and the orb each show a light texture of their own
  // that lets their colours show (the orb's glow bright, nearly unwoven).
  const Bytes texture = WriteTextureRecord(DemoTexture());
  const std::pair<uint16_t, Bytes> own[] = {
      {kBossTexture, WriteTextureRecord(FigureTexture(0xF0E8F0, 3))}, {kSetUpTextures[0], texture},
      {kSetUpTextures[1], WriteTextureRecord(BeamTexture())},         {kSetUpTextures[2], texture},
      {kOrbTexture, WriteTextureRecord(FigureTexture(0xFFFFFF, 0))},
  };
  for (const auto& [id, entry] : own) {
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id) continue;
    textures.insert(textures.begin() + (at - ids.begin()), entry);
    ids.insert(at, id);
  }
}

}  // namespace tools
