#include "tools/character_model_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/colour_textures.h"

namespace tools {

namespace {

// Skinning sums bone-space positions times 4096-based weights and shifts the
// sum right by 17, so a position is stored in 1/32 of a level unit.
constexpr int16_t kSkinUnitsPerLevelUnit = 32;

int16_t SkinUnits(int16_t levelUnits) {
  return static_cast<int16_t>(levelUnits * kSkinUnitsPerLevelUnit);
}

// The box's eight corners on the root bone and its twelve triangles, each side
// shaded as if lit from above.
void AddBodyBox(SkelNodeDesc& skin, const BodyBox& box, uint16_t texture) {
  const int cell = AtlasCell(texture, box.colour);
  const auto first = static_cast<uint16_t>(skin.influences.size());
  for (int corner = 0; corner < 8; ++corner) {
    const bool top = corner >= 4;
    const int k = corner & 3;
    const int16_t x = SkinUnits(k == 1 || k == 2 ? box.max[0] : box.min[0]);
    const int16_t y = SkinUnits(k >= 2 ? box.max[1] : box.min[1]);
    const int16_t z = SkinUnits(top ? box.max[2] : box.min[2]);
    skin.influences.push_back({{static_cast<int16_t>(box.bone), 4096, x, y, z}});
  }
  struct Side {
    int corners[4];
    uint32_t percent;
  };
  static constexpr Side kSides[] = {{{4, 5, 6, 7}, 100}, {{0, 1, 5, 4}, 70}, {{1, 2, 6, 5}, 55},
                                    {{2, 3, 7, 6}, 45},  {{3, 0, 4, 7}, 85}, {{3, 2, 1, 0}, 30}};
  for (const Side& side : kSides) {
    for (const std::array<int, 3>& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
      ModelPolygon polygon;
      polygon.a = static_cast<uint16_t>(first + side.corners[tri[0]]);
      polygon.b = static_cast<uint16_t>(first + side.corners[tri[1]]);
      polygon.c = static_cast<uint16_t>(first + side.corners[tri[2]]);
      polygon.texture = texture;
      polygon.uv = {0, 0, 1023, 0, 0, 1023};
      uint32_t colour = ShadeColour(box.colour, side.percent);
      if (cell >= 0) {
        // The box's hue is its cell of the atlas; its light keeps the brightness.
        for (size_t k = 0; k < polygon.uv.size(); ++k)
          polygon.uv[k] = AtlasPlace(polygon.uv[k], cell, (k & 1) != 0);
        colour = GreyLightOf(colour);
      }
      polygon.colour = {colour, colour, colour};
      skin.polygons.push_back(polygon);
    }
  }
}

// A turn about the x axis of `angle` (4096 a turn) as a key's quaternion.
Quat4 TurnAboutX(int32_t angle) {
  const double half = angle * std::numbers::pi / 4096.0;  // half the angle, in radians
  return {static_cast<int16_t>(std::lround(4096 * std::sin(half))), 0, 0,
          static_cast<int16_t>(std::lround(4096 * std::cos(half)))};
}

// A turn about the z axis of `angle` (4096 a turn).
Quat4 TurnAboutZ(int32_t angle) {
  const double half = angle * std::numbers::pi / 4096.0;
  return {0, 0, static_cast<int16_t>(std::lround(4096 * std::sin(half))),
          static_cast<int16_t>(std::lround(4096 * std::cos(half)))};
}

// The product a times b of two turns (x, y, z, w at 4096): as the skin is
// turned by its keys, the turn a, then the turn b.
Quat4 Then(const Quat4& a, const Quat4& b) {
  const int32_t ax = a[0], ay = a[1], az = a[2], aw = a[3], bx = b[0], by = b[1], bz = b[2], bw = b[3];
  return {static_cast<int16_t>((aw * bx + ax * bw + ay * bz - az * by) / 4096),
          static_cast<int16_t>((aw * by - ax * bz + ay * bw + az * bx) / 4096),
          static_cast<int16_t>((aw * bz + ax * by - ay * bx + az * bw) / 4096),
          static_cast<int16_t>((aw * bw - ax * bx - ay * by - az * bz) / 4096)};
}

// The key frame from which a turn of an animation of `count` key frames
// that ends at `end` (0: the last) holds its angle.
int32_t LastKey(uint16_t count, uint16_t end) {
  return end > 0 && end < count ? end : count - 1;
}

// The angle of a turn from `from` to `to` at key frame f of `count`:
// `from` up to key frame `start`, `to` from key frame `end` (0: the last)
// on, evenly between.
int32_t AngleAt(int32_t from, int32_t to, uint16_t f, uint16_t count, uint16_t start = 0, uint16_t end = 0) {
  if (count <= 1) return from;
  const int32_t last = LastKey(count, end);
  if (f <= start || last <= start) return f < last ? from : to;
  if (f >= last) return to;
  return from + (to - from) * (f - start) / (last - start);
}

}  // namespace

uint32_t ShadeColour(uint32_t colour, uint32_t percent) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) out |= ((colour >> shift & 0xFF) * percent / 100) << shift;
  return out;
}

SkelModelDesc CharacterModel(const CharacterModelSpec& spec) {
  SkelModelDesc m;
  m.boneCount = 2;
  uint16_t first = 0;
  for (uint16_t frames : spec.frameCounts) {
    const uint16_t count = frames > 0 ? frames : 1;
    m.animations.push_back({0, static_cast<uint32_t>(100 * count), first, count, -1});
    const bool moves = spec.rootStepAnimations.empty() ||
                       std::find(spec.rootStepAnimations.begin(), spec.rootStepAnimations.end(),
                                 m.animations.size() - 1) != spec.rootStepAnimations.end();
    const Point3 step = moves ? spec.rootStep : Point3{0, 0, 0};
    const size_t animation = m.animations.size() - 1;
    std::vector<const BodyLean*> leans;
    for (const BodyLean& l : spec.leans) {
      if (l.animation == animation) leans.push_back(&l);
    }
    const auto upright = std::find_if(spec.turns.begin(), spec.turns.end(),
                                      [&](const BodyTurn& t) { return t.animation == animation; });
    for (uint16_t f = 0; f < count; ++f) {
      // Of several leans of the animation, the first that runs up to this
      // key frame or past it; the last holds to the animation's end.
      const BodyLean* lean = nullptr;
      for (const BodyLean* l : leans) {
        lean = l;
        if (f <= LastKey(count, l->end)) break;
      }
      Quat4 turn = lean == nullptr
                       ? Quat4{0, 0, 0, 4096}
                       : TurnAboutX(AngleAt(lean->from, lean->to, f, count, lean->start, lean->end));
      if (upright != spec.turns.end()) turn = Then(turn, TurnAboutZ(upright->angle));
      m.root.push_back({{static_cast<int16_t>(step[0] * f), static_cast<int16_t>(step[1] * f),
                         static_cast<int16_t>(step[2] * f)},
                        turn});
    }
    first = static_cast<uint16_t>(first + count);
  }
  SkelNodeDesc skin;
  skin.skinned = true;
  skin.flags = 0x01;  // texture coordinates
  if (spec.body.empty()) {
    skin.influences = {{{0, 4096, 0, 0, 0}}, {{0, 4096, 40, 0, 0}}, {{1, 4096, 0, 0, 0}}};
    skin.polygons = {{0, 1, 2, spec.texture, 0, {0, 0, 1023, 0, 0, 1023}, {}}};
  } else {
    skin.flags = 0x03;  // texture coordinates and colours
    for (const BodyBox& box : spec.body) AddBodyBox(skin, box, box.texture != 0 ? box.texture : spec.texture);
  }
  skin.hierarchy = {{0, 0, spec.secondBonePivot}};
  for (int i = 0; i < kCharacterMarkers; ++i) {
    skin.markers.push_back({spec.markerBones[static_cast<size_t>(i)],
                            spec.markers[static_cast<size_t>(i)],
                            {0, 0, 0, 4096},
                            {}});
  }
  for (size_t a = 0; a < m.animations.size(); ++a) {
    const uint16_t count = m.animations[a].frameCount;
    std::vector<std::vector<Quat4>> frames(count, std::vector<Quat4>{{0, 0, 0, 4096}});
    for (const BoneSwing& swing : spec.swings) {
      if (swing.animation != a) continue;
      for (uint16_t f = 0; f < count; ++f)
        frames[f][0] = TurnAboutX(AngleAt(swing.from, swing.to, f, count, swing.start, swing.end));
    }
    skin.keys.push_back(CompressBoneKeys(frames));
  }
  m.nodes.push_back(skin);
  m.boxTable = true;
  m.boxes.assign(m.animations.size(), spec.bounds);
  return m;
}

Bytes WriteCharacterModel(const CharacterModelSpec& spec) {
  return WriteSkeletalEntry(CharacterModel(spec));
}

}  // namespace tools
