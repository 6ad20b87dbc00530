// A small render target for span tests: a frame, a depth buffer and a texture,
// with the fields the span routines read.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace span_test {

struct Texture {
  uint8_t log2Width = 3;
  uint8_t log2Height = 3;
  uint8_t* texels = nullptr;
  uint16_t* palette = nullptr;
  uint8_t format = 0;
};

struct Edge {
  int32_t x = 0;
  uint32_t z = 0;
  uint32_t u = 0;
  uint32_t v = 0;
  int32_t red = 0;
  int32_t green = 0;
  int32_t blue = 0;
  bool operator==(const Edge&) const = default;
};

struct Target {
  int32_t pitch = 0;
  int32_t clipWidth = 0;
  uint16_t* colorOrigin = nullptr;
  uint32_t* depthBuffer = nullptr;
  Texture* currentTexture = nullptr;
  uint32_t dzdx = 0, dudx = 0, dvdx = 0;
  int32_t drdx = 0, dgdx = 0, dbdx = 0;
  uint32_t polygonAlpha = 31;
};

// Owns the buffers behind a Target.
struct Scene {
  int width, height;
  std::vector<uint16_t> color;
  std::vector<uint32_t> depth;
  std::vector<uint8_t> texels;
  std::vector<uint16_t> palette;
  Texture texture;
  Target target;

  Scene(int w, int h, int log2Width = 3, int log2Height = 3)
      : width(w), height(h), color(size_t(w) * h), depth(size_t(w) * h), palette(256) {
    SetTextureSize(log2Width, log2Height);
    for (int i = 0; i < 256; ++i) palette[i] = uint16_t(0x4000 + i * 37);
    target.pitch = w;
    target.clipWidth = w;
    target.colorOrigin = color.data();
    target.depthBuffer = depth.data();
    target.currentTexture = &texture;
  }
  // Sizes past 256 on a side keep a 256x256 block: routines never draw them.
  void SetTextureSize(int log2Width, int log2Height) {
    texture.log2Width = uint8_t(log2Width);
    texture.log2Height = uint8_t(log2Height);
    const int bits = log2Width + log2Height;
    texels.assign(size_t(1) << (bits > 16 ? 16 : bits), 0);
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = uint8_t(i * 7 + i / 5);
    texture.texels = texels.data();
    texture.palette = palette.data();
  }
  uint16_t& Pixel(int x, int y) { return color[size_t(y) * width + x]; }
  uint32_t& Depth(int x, int y) { return depth[size_t(y) * width + x]; }
};

constexpr int32_t Fixed(int v) {
  return v << 16;
}

// One row from column `from` to `to` (not included) at row 0.
struct OneRow {
  Edge left, step;
  int32_t rightX;
  OneRow(int from, int to, uint32_t z) : rightX(Fixed(to)) {
    left.x = Fixed(from);
    left.z = z;
  }
  template <class Fn>
  void Draw(Scene& s, Fn fn, int rows = 1) {
    fn(s.target, left, step, 0, rows, rightX, 0);
  }
  void Colour(int32_t red, int32_t green, int32_t blue) {
    left.red = red;
    left.green = green;
    left.blue = blue;
  }
};

}  // namespace span_test
