// The world's HUD painter over the game's sprite banks and surface.
#pragma once

#include "world/hud_painter.h"

class CUiGame;
class CSprite;

// Implements the world's IHudPainter by drawing through the game it is given. The bank-taking
// calls name one of the game's sprite banks by index, and the colour calls take no bank.
class CSpriteHudPainter final : public IHudPainter {
 public:
  // Keeps the game pointer as given, with no null check here. Explicit, so a bare CUiGame* never
  // converts to a painter.
  explicit CSpriteHudPainter(CUiGame* game) : game_(game) {}

  bool HasBank(int32_t bank) const override;
  void DrawFrame(int32_t bank, int32_t frame, int32_t x, int32_t y, uint32_t flags) override;
  int32_t FrameModuleWidth(int32_t bank, int32_t frame, int32_t module) const override;
  void PlayAnimation(int32_t bank, int32_t anim, int32_t loop, int32_t x, int32_t y, uint32_t flags,
                     int32_t channel) override;
  int32_t AnimationLength(int32_t bank, int32_t anim) const override;
  int32_t AnimationFrame(int32_t bank, int32_t anim) const override;
  void RewindAnimation(int32_t bank, int32_t anim) override;
  char* InsertLineBreaks(int32_t bank, const char* text, int32_t width) override;
  void DrawString(int32_t bank, const char* text, int32_t x, int32_t y, uint32_t align) override;
  void DrawParagraph(int32_t bank, const char* text, int32_t x, int32_t y, int32_t width,
                     uint32_t align) override;
  int32_t PaletteIndex(int32_t bank) const override;
  void SetPalette(int32_t bank, int32_t index) override;
  void FillRect(uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) override;
  void DrawRect(uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) override;
  void DrawBandLine(uint32_t colour, int32_t y) override;
  void DrawLine(uint32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) override;
  void DrawSwitchBanner() override;
  void UpdateCompanionControls() override;
  void DrawSoftKeys(int left, int right, int hints, int altLeft, int leftToo, int altRight) override;

 private:
  // Turns a bank index into the game's CSprite for it, without changing the painter.
  CSprite* Bank(int32_t bank) const;

  // Not deleted by the painter, which declares no destructor to release it.
  CUiGame* game_;
};
