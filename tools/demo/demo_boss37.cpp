#include "tools/demo/demo_boss37.h"

#include <algorithm>

#include "tools/character_model_writer.h"
#include "tools/synthetic_level.h"
#include "tools/texture_writer.h"

namespace tools {

namespace {

constexpr uint16_t kRecordBoss = 37;
constexpr uint16_t kRecordHomingOrb = 36;
constexpr uint16_t kSlotSpawns = 0x2;  // a slot at which the level makes the boss

constexpr uint16_t kBossModel = 14;
constexpr uint16_t kCrestModel = 284;
constexpr uint16_t kBombModel = 281;
constexpr uint16_t kOrbModel = 253;
// The boss's appearance shows variant 12: its texture.
constexpr uint16_t kBossTexture = 12;
constexpr uint16_t kSetUpTextures[3] = {349, 350, 352};

// Key frames of the boss's animations 0 to 15: waiting, (1 unused),
// throwing, charging, the sweep's aim, rise, dying, charge and sweep, (9
// unused), the charge's preparation, (11 unused), and the scripted 12 to 15.
constexpr uint16_t kBossFrames[16] = {8, 2, 6, 8, 4, 4, 10, 4, 8, 2, 8, 2, 4, 4, 4, 4};
// The bomb's: thrown, dropped, flying, bursting.
constexpr uint16_t kBombFrames[4] = {2, 2, 4, 6};

}  // namespace

void AddBoss37(SyntheticLevel& level) {
  // Parameter 1 is the variant, 2 the boss word.
  BlobRecord& boss = level.AddRecord(kRecordBoss, kBoss37X, kBoss37Y, kBoss37Z, {0, 0, 0});
  boss.slots = {BlobSlot{kSlotSpawns, 0, 0, 0}};
  // The orbs wait out of sight until he throws them.
  for (int i = 0; i < kBoss37Orbs; ++i) level.AddRecord(kRecordHomingOrb, 0, -1000, 0);
}

void AddBoss37Models(DemoModels& models) {
  // A tall violet figure with a pale chest, drawn twice its size.
  CharacterModelSpec boss;
  boss.frameCounts.assign(std::begin(kBossFrames), std::end(kBossFrames));
  boss.texture = kBossTexture;
  boss.bounds = {-60, -40, 0, 60, 40, 200};
  boss.body = {
      {{-40, -25, 60}, {40, 25, 160}, 0xC03080},
      {{-20, -28, 90}, {20, -25, 140}, 0xE0D0F0},
      {{-18, -18, 160}, {18, 18, 200}, 0xA02060},
      {{-30, -20, 0}, {30, 20, 60}, 0x802050},
  };
  models.push_back({kBossModel, WriteCharacterModel(boss)});
  models.push_back({kCrestModel, BuildBoxModel(12, 12, 24, 0x30D0F0, kDemoTexture)});
  // The bomb: a small dark-orange block, drawn four times its size.
  CharacterModelSpec bomb;
  bomb.frameCounts.assign(std::begin(kBombFrames), std::end(kBombFrames));
  bomb.texture = kDemoTexture;
  bomb.bounds = {-6, -6, -6, 6, 6, 6};
  bomb.body = {{{-5, -5, -5}, {5, 5, 5}, 0x1060E0}};
  models.push_back({kBombModel, WriteCharacterModel(bomb)});
  const bool hasOrb =
      std::any_of(models.begin(), models.end(), [](const auto& m) { return m.first == kOrbModel; });
  if (!hasOrb) {
    CharacterModelSpec orb;
    orb.frameCounts = {4};
    orb.texture = kDemoTexture;
    orb.bounds = {-10, -10, -10, 10, 10, 10};
    orb.body = {{{-8, -8, -8}, {8, 8, 8}, 0xF0F060}};
    models.push_back({kOrbModel, WriteCharacterModel(orb)});
  }
}

void AddBoss37Textures(std::vector<uint16_t>& ids, std::vector<Bytes>& textures) {
  const Bytes texture = WriteTextureRecord(SyntheticTexture());
  for (uint16_t id : {kBossTexture, kSetUpTextures[0], kSetUpTextures[1], kSetUpTextures[2]}) {
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at != ids.end() && *at == id) continue;
    textures.insert(textures.begin() + (at - ids.begin()), texture);
    ids.insert(at, id);
  }
}

}  // namespace tools
