// A sprite bank (modules, frames, animations, palettes; also the fonts).
// Stand-in: loading and drawing come with the sprite banks.
#pragma once

class CSprite {
 public:
  void Release() {}
};
