#include "tools/demo/demo_combat.h"

#include "tools/demo/demo_lessons.h"
#include "tools/demo/demo_numbers.h"
#include "tools/synthetic_level.h"
#include "tools/texture_writer.h"
#include "world/objects/game_object.h"

namespace tools {

namespace {

// The crate the hero breaks by walking or jumping into it (prop kind
// 0x400000: its high kind word 0x40 goes in parameter 4), 60 cm a side and
// 44 cm high; it drops a pickup when it breaks. It breaks with the hero
// within 47 cm of its middle as he stands, runs or falls: lower than the
// 48 cm he steps over, it lets him run on into it (a higher one has him step
// up onto it, and breaks under no step), and from its sides out to 47 cm
// nothing of his boots meets it before he is in reach. A placed object takes a model numbered up
// to kMaxModelId (999); past it, it is drawn as nothing.
constexpr uint16_t kCrateModel = 881;
static_assert(kCrateModel <= kMaxModelId);
constexpr int32_t kCrateHalf = 30, kCrateHeight = 44;
constexpr uint16_t kBreakableHigh = 0x40;
// The pickups' model: a potion draws parts 2 x size and 2 x size + 1, an orb
// all of them; one small box serves both.
constexpr uint16_t kPickupModel = 177;
// A potion of size 1 (kind parameter negative) and an orb (kind bit 8).
constexpr uint16_t kPotionKind = 0xFFFF;
constexpr uint16_t kOrbKind = 256;

// Their places: the fighting corner on the hero's road, the crate and the
// pickups on his way into it along -y, past the push block (tools/demo/demo_lessons.h).
constexpr int32_t kCrateX = kDemoLessonRoadX, kCrateY = kDemoCornerY - 500;
constexpr int32_t kPotionX = kDemoLessonRoadX - 40, kPotionY = kDemoCornerY - 400;
constexpr int32_t kOrbX = kDemoLessonRoadX, kOrbY = kDemoCornerY - 700;
constexpr int32_t kStartZoneX = kDemoLessonRoadX - 240, kStartZoneY = kDemoCornerY - 400;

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
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kStartZoneX, kStartZoneY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript({{+ScriptOp::SET_HERO_ITEM, {kItemWeapon, 1}}});
  // Parameters: model, variant, parameter 2, kind low and high words,
  // heading in degrees, parameter 6.
  level.AddRecord(REC_PROP, kCrateX, kCrateY, 0, {kCrateModel, 0, 0, 0, kBreakableHigh, 0, 0});
  level.AddRecord(REC_PROP, kPotionX, kPotionY, 0, {0, 0, 1, kPotionKind, 0, 0, 0});
  level.AddRecord(REC_PROP, kOrbX, kOrbY, 0, {0, 0, 0, kOrbKind, 0, 0, 0});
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
