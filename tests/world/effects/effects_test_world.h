// A world double for the effects: the object test world with a hero that
// records his damage, an adjustable random draw and camera heading, and a
// stage of models and textures for the effects that draw or load models.
#pragma once

#include <cstdint>
#include <vector>

#include "render/texture.h"
#include "tests/render/library_stage.h"
#include "tests/render/morph_fixture.h"
#include "tests/world/objects/object_test_world.h"
#include "tools/morph_model_writer.h"

namespace effects_test {

// Records the damage the hero takes.
class HeroTargetDouble : public CHeroTarget {
 public:
  int32_t BodyHeading() const override { return 0; }
  int32_t State() const override { return 0; }
  void SetState(int32_t) override {}
  void PlayAnimation(int32_t, int32_t) override {}
  void StopMotion() override {}
  void BoxAt(const FixedVec3&, int32_t*) override {}
  bool IsDead() const override { return false; }
  int32_t Health() const override { return 100; }
  int32_t MaxHealth() const override { return 100; }
  void AddHealth(int32_t) override {}
  void TakeDamage(Harm harm, int32_t type) override {
    amounts.push_back(harm.Points());
    types.push_back(type);
  }
  std::vector<int32_t> amounts;
  std::vector<int32_t> types;
};

class EffectsWorld : public object_test::TestWorld {
 public:
  // The lowest value of a range, or the highest with `highest` set.
  int32_t RandomRange(int32_t a, int32_t b) override {
    ++draws;
    const int32_t lo = a < b ? a : b, hi = a < b ? b : a;
    return highest ? hi : lo;
  }
  CHeroTarget* HeroTarget() override { return hero != nullptr ? &heroTarget : nullptr; }
  CSceneNode* ShadowNode() override { return shadow; }
  void PlaySound(int32_t id) override { sounds.push_back(id); }

  // The hero's body in list 0 at (x, y, z).
  CGameObject* PlaceHero(int32_t x, int32_t y, int32_t z) {
    hero = Add(LIST_HERO, x, y, z);
    return hero;
  }

  bool highest = false;
  int32_t draws = 0;
  CGameObject* hero = nullptr;
  HeroTargetDouble heroTarget;
  CSceneNode* shadow = nullptr;
  std::vector<int32_t> sounds;
};

// A 32x32 texture of 3-bit opacity (all opaque) whose first eight columns
// hold colour `strip` and the rest colour `rest` (15-bit colours).
inline tools::TextureRecord StripTexture(uint16_t strip, uint16_t rest) {
  tools::TextureRecord record;
  record.width = record.height = 32;
  record.formatByte = TEXFMT_A3I5;
  record.coloursByte = 32;
  for (int i = 0; i < 32; ++i) record.palettes.push_back(i == 1 ? strip : i == 2 ? rest : 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) record.texels.push_back(static_cast<uint8_t>(7 << 5 | (x < 8 ? 1 : 2)));
  }
  return record;
}

// A one-node model of one triangle with texture `texture`, a single
// animation of `frames` frames whose corners are given (x, y, z each).
inline tools::Bytes TriangleModel(uint16_t texture, int frames, const int16_t (&corners)[9]) {
  tools::MorphModelSpec spec;
  tools::MorphNodeSpec node;
  node.vertexCount = 3;
  tools::MorphPolygonSpec p;
  p.a = 0;
  p.b = 1;
  p.c = 2;
  p.textureId = texture;
  const uint16_t uv[6] = {0, 0, 1023, 0, 0, 1023};
  for (int i = 0; i < 6; ++i) p.uv[i] = uv[i];
  node.polygons.push_back(p);
  spec.nodes.push_back(node);
  tools::MorphAnimSpec anim;
  for (int k = 0; k < frames; ++k) {
    std::vector<int16_t> frame = {0, 0, 0};
    frame.insert(frame.end(), corners, corners + 9);
    anim.frames.push_back(frame);
  }
  spec.anims.push_back(anim);
  return tools::BuildMorphModelEntry(spec);
}

}  // namespace effects_test

namespace effects_test {

// An 8x8 texture of one palette index a byte, every texel colour `colour`.
inline tools::TextureRecord SolidTexture(uint16_t colour) {
  tools::TextureRecord record;
  record.formatByte = 5;
  record.coloursByte = 2;
  record.palettes = {colour, colour};
  record.texels.assign(64, 1);
  return record;
}

}  // namespace effects_test
