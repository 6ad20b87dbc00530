#include "tools/demo/demo_looks.h"

#include <algorithm>

#include "tools/demo/demo_duel.h"
#include "tools/demo/demo_enemies.h"

namespace tools {

namespace {

// Colours 0xBBGGRR.
constexpr uint32_t kSkin = 0x6890D0;
constexpr uint32_t kHair = 0x183048;

// The hero's red tunic is his alone: the soldiers, who share his skeleton
// and poses, wear grey mail under a steel helmet (the runs that watch the
// fighting corner tell him from them by these colours,
// tests/tools/enemy_road_shot_test.cpp).
constexpr uint32_t kHeroTunic = 0x2030C0;
constexpr uint32_t kSoldierMail = 0x909090;
constexpr uint32_t kSoldierHelmet = 0xC8C8C8;
constexpr uint32_t kLastDuellistViolet = 0xC03870;

// Sixteen shades from 72 % to 100 % of a colour, as 15-bit palette entries
// (red in the low bits).
std::vector<uint16_t> Shades(uint32_t colour) {
  std::vector<uint16_t> palette;
  for (uint32_t k = 0; k < 16; ++k) {
    const uint32_t percent = 72 + 28 * k / 15;
    const uint32_t r = (colour & 0xFF) * percent / 100 >> 3, g = (colour >> 8 & 0xFF) * percent / 100 >> 3,
                   b = (colour >> 16 & 0xFF) * percent / 100 >> 3;
    palette.push_back(static_cast<uint16_t>(0x8000 | b << 10 | g << 5 | r));
  }
  return palette;
}

BodyBox Box(Point3 min, Point3 max, uint32_t colour, uint16_t texture = 0) {
  return {min, max, colour, texture};
}

}  // namespace

TextureRecord FigureTexture(uint32_t colour, int pattern) {
  TextureRecord texture;
  texture.formatByte = 3;
  texture.coloursByte = 16;
  texture.palettes = Shades(colour);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      int shade = 15;
      switch (pattern & 3) {
        case 0:  // a weave
          shade = ((x + y) & 1) ? 15 : 10;
          break;
        case 1:  // rings of mail
          shade = ((x & 1) && (y & 1)) ? 6 : 14;
          break;
        case 2:  // a coarse cloth
          shade = (y & 2) ? 12 : 15;
          break;
        default:  // plates
          shade = (x == 0 || y == 0) ? 4 : 15 - y / 2;
          break;
      }
      texture.texels.push_back(static_cast<uint8_t>(shade));
    }
  }
  return texture;
}

std::vector<BodyBox> HeroBody() {
  // Broad in the shoulders and deep in the chest, with a cloak on his back, so
  // that he reads as broad from his side as from his front.
  return {
      Box({-17, -11, 0}, {-2, 9, 14}, 0x203050),                                                 // boots
      Box({2, -11, 0}, {17, 9, 14}, 0x203050),       Box({-16, -9, 14}, {-3, 9, 82}, 0x603818),  // hose
      Box({3, -9, 14}, {16, 9, 82}, 0x603818),       Box({-24, -13, 80}, {24, 13, 146}, kHeroTunic),
      Box({-25, -14, 92}, {25, 14, 100}, 0x30A8E0),  // the belt
      Box({-35, -8, 84}, {-25, 8, 144}, kHeroTunic), Box({25, -8, 84}, {35, 8, 144}, kHeroTunic),
      Box({-21, 13, 72}, {21, 20, 146}, 0x1828A8),  // the cloak on his back
      Box({-11, -11, 147}, {11, 11, 174}, 0x70A0E0), Box({-12, -8, 166}, {12, 12, 180}, 0x204070),  // hair
  };
}

std::vector<BodyBox> SoldierBody() {
  const uint16_t t = kSoldierTextureId;
  return {
      Box({-18, -8, 0}, {-3, 8, 85}, 0x384048, t),
      Box({3, -8, 0}, {18, 8, 85}, 0x384048, t),
      Box({-20, -10, 85}, {20, 10, 145}, kSoldierMail, t),
      Box({-30, -7, 85}, {-21, 7, 142}, kSoldierMail, t),
      Box({21, -7, 85}, {30, 7, 142}, kSoldierMail, t),
      Box({-10, -10, 146}, {10, 10, 166}, kSkin, t),
      Box({-11, -11, 164}, {11, 11, 178}, kSoldierHelmet, t),  // the helmet and its nasal
      Box({-2, -13, 150}, {2, -11, 172}, kSoldierHelmet, t),
  };
}

std::vector<std::pair<uint32_t, uint32_t>> LastDuellistRecolours() {
  // Violet: neither the hero's red or his hose's blue, the blades' yellow,
  // the bars' pure green and red, the steel's grey, the grass's green nor
  // the landscape build's teal buttons, and nothing else of his ground is
  // violet. The soldiers' mail and helmet are of one hue (grey), so both
  // turn violet, the helmet the paler.
  return {{kSoldierMail, kLastDuellistViolet}};
}

std::vector<BodyBox> TownsfolkBody() {
  const uint16_t t = kTownsfolkLookTexture;
  return {
      Box({-16, -8, 0}, {-4, 8, 72}, 0x285068, t),
      Box({4, -8, 0}, {16, 8, 72}, 0x285068, t),
      Box({-22, -12, 64}, {22, 12, 138}, 0x3080B8, t),  // the smock
      Box({-30, -7, 84}, {-23, 7, 136}, 0x3080B8, t),
      Box({23, -7, 84}, {30, 7, 136}, 0x3080B8, t),
      Box({-9, -9, 139}, {9, 9, 160}, kSkin, t),
      Box({-15, -15, 160}, {15, 15, 163}, 0x205030, t),  // the hat's brim and crown
      Box({-9, -9, 163}, {9, 9, 176}, 0x205030, t),
  };
}

std::vector<BodyBox> DuellistBody() {
  const uint16_t t = kDuellistLookTexture;
  return {
      Box({-15, -7, 0}, {-4, 7, 88}, 0x402818, t),      Box({4, -7, 0}, {15, 7, 88}, 0x402818, t),
      Box({-18, -9, 88}, {18, 9, 146}, 0xE0E0E0, t),     // the shirt
      Box({-19, -10, 100}, {19, 10, 108}, 0x8020A0, t),  // the sash
      Box({-28, -6, 88}, {-19, 6, 144}, 0xE0E0E0, t),   Box({19, -6, 88}, {28, 6, 144}, 0xE0E0E0, t),
      Box({-9, -9, 147}, {9, 9, 172}, kSkin, t),        Box({-10, -10, 168}, {10, 10, 178}, kHair, t),
  };
}

namespace {
constexpr uint32_t kCaptainPurple = 0xB0308C;
constexpr uint32_t kChampionLime = 0x20D8B0;
}  // namespace

std::vector<BodyBox> CaptainBody() {
  const uint16_t t = kCaptainLookTexture;
  // In purple from his shoulders to his boots (tabard, right sleeve, hose),
  // under gold pauldrons and a blue cape: nothing of him is the hero's red
  // or his belt's gold, the purple shows from either side, and it leans only
  // as his body does. His left arm, in grey mail, rides the second bone from
  // his shoulder (kCaptainShoulder above his feet), so that it can rise and
  // swing.
  BodyBox leftArm = Box({25, -9, 92 - kCaptainShoulder}, {33, 9, 142 - kCaptainShoulder}, 0x505050, t);
  leftArm.bone = 1;
  BodyBox leftHand = Box({24, -10, 80 - kCaptainShoulder}, {34, 10, 92 - kCaptainShoulder}, kSkin, t);
  leftHand.bone = 1;
  return {
      Box({-20, -10, 0}, {-5, 10, 12}, 0x303030, t),  // the boots
      Box({5, -10, 0}, {20, 10, 12}, 0x303030, t),
      Box({-20, -10, 12}, {-5, 10, 92}, kCaptainPurple, t),  // the hose
      Box({5, -10, 12}, {20, 10, 92}, kCaptainPurple, t),
      Box({-26, -14, 90}, {26, 14, 156}, kCaptainPurple, t),  // the tabard
      Box({-24, 14, 70}, {24, 19, 158}, 0xA04020, t),         // the cape
      Box({-35, -14, 140}, {-22, 14, 162}, 0x38B0E0, t),      // the pauldrons
      Box({22, -14, 140}, {35, 14, 162}, 0x38B0E0, t),
      Box({-33, -9, 90}, {-25, 9, 142}, kCaptainPurple, t),
      leftArm,
      leftHand,
      Box({-10, -10, 157}, {10, 10, 180}, kSkin, t),
      Box({-12, -12, 178}, {12, 12, 192}, 0x606060, t),  // the helmet and its plume
      Box({-3, -8, 192}, {3, 12, 206}, kCaptainPurple, t),
  };
}

std::vector<BodyBox> ArmedBossBody() {
  const uint16_t t = kArmedBossLookTexture;
  // In bright lime from its shoulders to its boots (armour, sleeves and
  // greaves): nothing of it is the hero's red or his belt's gold, the
  // grass's darker green or the landscape build's teal buttons, and it
  // leans only as its body does.
  return {
      Box({-20, -10, 0}, {-5, 10, 12}, 0x303030, t),  // the boots
      Box({5, -10, 0}, {20, 10, 12}, 0x303030, t),
      Box({-20, -10, 12}, {-5, 10, 88}, kChampionLime, t),  // the greaves
      Box({5, -10, 12}, {20, 10, 88}, kChampionLime, t),
      Box({-25, -13, 88}, {25, 13, 150}, kChampionLime, t),  // the armour
      Box({-34, -9, 88}, {-24, 9, 148}, kChampionLime, t),
      Box({24, -9, 88}, {34, 9, 148}, kChampionLime, t),
      Box({-10, -10, 151}, {10, 10, 176}, kSkin, t),
      Box({-12, -12, 172}, {12, 12, 184}, 0x709090, t),  // the helmet and its horns
      Box({-22, -3, 176}, {-12, 3, 194}, 0xD0E0E0, t),
      Box({12, -3, 176}, {22, 3, 194}, 0xD0E0E0, t),
  };
}

std::vector<BodyBox> HuntsmanBody() {
  // An ochre jerkin and a blue hood, which the grass does not swallow.
  const uint16_t t = kHuntsmanLookTexture;
  return {
      Box({-16, -8, 0}, {-4, 8, 84}, 0x5078A0, t),  // leather hose
      Box({4, -8, 0}, {16, 8, 84}, 0x5078A0, t),
      Box({-21, -11, 80}, {21, 11, 144}, 0x48B8E0, t),  // the jerkin
      Box({-22, -12, 96}, {22, 12, 104}, 0x204068, t),  // the belt
      Box({-29, -7, 86}, {-22, 7, 142}, 0x48B8E0, t),
      Box({22, -7, 86}, {29, 7, 142}, 0x48B8E0, t),
      Box({-6, 12, 100}, {6, 20, 160}, 0x2850B0, t),  // the quiver on his back
      Box({-9, -9, 145}, {9, 9, 166}, kSkin, t),
      Box({-12, -7, 150}, {12, 13, 178}, 0xD08040, t),  // the hood
  };
}

std::vector<BodyBox> HeroModelOtherFigures() {
  std::vector<BodyBox> boxes = TownsfolkBody();
  const std::vector<BodyBox> duellist = DuellistBody();
  boxes.insert(boxes.end(), duellist.begin(), duellist.end());
  return boxes;
}

std::vector<BodyBox> LadyModelOtherFigures() {
  return HuntsmanBody();
}

void AddLookTextures(std::vector<uint16_t>& ids, std::vector<Bytes>& textures) {
  // The soldiers' three textures stay the demo's one.
  const struct {
    uint16_t id;
    uint32_t colour;
    int pattern;
  } kLooks[] = {
      // clang-format off
      {kArmedBossLookTexture, 0xE8F0E8, 3},
      {kCaptainLookTexture, 0xF0F8FF, 3},
      {kGiantLookTexture, 0xE0E8F0, 2},
      {kDuellistLookTexture, 0xFFFFFF, 0},
      {kDuelBladeTexture, kDuelBladeColour, 2},
      {kLastDuellistLookTexture, 0xFFFFFF, 2},
      // clang-format on
  };
  for (const auto& look : kLooks) {
    const Bytes entry = WriteTextureRecord(FigureTexture(look.colour, look.pattern));
    const auto at = std::lower_bound(ids.begin(), ids.end(), look.id);
    const auto index = at - ids.begin();
    if (at != ids.end() && *at == look.id) {
      textures[static_cast<size_t>(index)] = entry;
      continue;
    }
    textures.insert(textures.begin() + index, entry);
    ids.insert(at, look.id);
  }
}

}  // namespace tools
