#include "tools/demo_combat.h"

#include "tools/synthetic_level.h"
#include "tools/texture_writer.h"

namespace tools {

namespace {

// Record types and flags as the world reads them.
constexpr uint16_t kRecordTriggerZone = 4;
constexpr uint16_t kRecordProp = 8;
constexpr uint16_t kRecordPathPoint = 7;
constexpr uint16_t kRecordPathZone = 27;
constexpr uint16_t kPathZoneOn = 0x1;
constexpr uint16_t kFirstPathNode = 0x1;
constexpr uint16_t kShapeCircle = 1;
constexpr uint16_t kZoneRunsAtStart = 0x2;
// The hero-item opcode: item 2 (the weapon) set to its full value.
constexpr uint16_t kOpHeroItem = 313;
constexpr uint16_t kItemWeapon = 2;

// The crate the hero breaks by walking or jumping into it (prop kind
// 0x400000: its high kind word 0x40 goes in parameter 4), 60 cm a side; it
// drops a pickup when it breaks.
constexpr uint16_t kCrateModel = 1201;
constexpr int32_t kCrateHalf = 30, kCrateHeight = 60;
constexpr uint16_t kBreakableHigh = 0x40;
// The pickups' model: a potion draws parts 2 x size and 2 x size + 1, an orb
// all of them; one small box serves both.
constexpr uint16_t kPickupModel = 177;
// A potion of size 1 (kind parameter negative) and an orb (kind bit 8).
constexpr uint16_t kPotionKind = 0xFFFF;
constexpr uint16_t kOrbKind = 256;

// Their places: the fighting corner beside the hero's road, the crate and
// the orb on his way into it (along -y from x 40).
constexpr int32_t kCrateX = 40, kCrateY = -500;
constexpr int32_t kPotionX = 0, kPotionY = -400;
constexpr int32_t kOrbX = 40, kOrbY = -700;
constexpr int32_t kStartZoneX = -200, kStartZoneY = -400;

// The way into the corner: a circle of path zone round the hero's start,
// held 0.4 m to 1.6 m up, so that only a jump there (never a run along the
// road) turns his road. The running jump from the start comes down at about
// x 40; its path runs from the crate back to the road there, so that after
// the jump RIGHT runs along -y at the crate and on over the orb.
constexpr int32_t kTurnRadius = 100, kTurnZ = 100, kTurnBand = 60;
constexpr int32_t kStartX = -400, kStartY = 0;

// The ribbon the blade leaves: a translucent texture (bits 3-7 of a texel its
// alpha, bits 0-2 its colour) of one magenta, a colour nothing else in the
// level has, strong in the rows the young ribbon maps to and fading below.
constexpr uint16_t kTrailTexture = 45;
constexpr uint8_t kAlphaTexels = 6;
constexpr uint16_t kTrailColour = 0x8000 | 31 << 10 | 4 << 5 | 31;  // blue, green, red: 5 bits each

}  // namespace

void AddCombatDemo(DemoLevel& demo) {
  if (demo.index != 0) return;
  SyntheticLevel& level = demo.level;
  // As the level starts: the weapon can be drawn.
  BlobRecord& atStart = level.AddRecord(kRecordTriggerZone, kStartZoneX, kStartZoneY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript({{kOpHeroItem, {kItemWeapon, 1}}});
  const uint16_t zone = demo.NextRecordIndex();
  BlobRecord& turn = level.AddRecord(kRecordPathZone, kStartX, kStartY, kTurnZ, {kTurnBand});
  turn.flags = kPathZoneOn;
  turn.shape = kShapeCircle;
  turn.extent1 = kTurnRadius;
  turn.links = {static_cast<uint16_t>(zone + 1), static_cast<uint16_t>(zone + 2)};
  BlobRecord& from = level.AddRecord(kRecordPathPoint, kCrateX, kCrateY, 0);
  from.flags = kFirstPathNode;
  level.AddRecord(kRecordPathPoint, kCrateX, kStartY, 0);
  // Parameters: model, variant, parameter 2, kind low and high words,
  // heading in degrees, parameter 6.
  level.AddRecord(kRecordProp, kCrateX, kCrateY, 0, {kCrateModel, 0, 0, 0, kBreakableHigh, 0, 0});
  level.AddRecord(kRecordProp, kPotionX, kPotionY, 0, {0, 0, 1, kPotionKind, 0, 0, 0});
  level.AddRecord(kRecordProp, kOrbX, kOrbY, 0, {0, 0, 0, kOrbKind, 0, 0, 0});
}

void AddCombatModels(DemoModels& models) {
  models.push_back(
      {kCrateModel, BuildBoxModel(kCrateHalf, kCrateHalf, kCrateHeight, 0x1850A0, kDemoTexture)});
  models.push_back({kPickupModel, BuildBoxModel(8, 8, 16, 0x30E0F0, kDemoTexture)});
}

void AddCombatTextures(std::vector<uint16_t>& ids, std::vector<Bytes>& textures) {
  if (!ids.empty() && ids.back() >= kTrailTexture) return;
  TextureRecord trail;
  trail.formatByte = kAlphaTexels;
  trail.coloursByte = 8;
  trail.palettes.assign(8, kTrailColour);
  for (int row = 0; row < 8; ++row) {
    const uint8_t alpha = static_cast<uint8_t>(31 - 3 * row);
    for (int column = 0; column < 8; ++column) trail.texels.push_back(static_cast<uint8_t>(alpha << 3));
  }
  ids.push_back(kTrailTexture);
  textures.push_back(WriteTextureRecord(trail));
}

}  // namespace tools
