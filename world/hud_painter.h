// How the world's HUD reaches the front end's drawing: the game's sprite
// banks by number, the 2D surface, and the overlay pieces the game object
// draws over the scene. The front end implements it over its sprites
// (ui/sprite_hud_painter.*); a world without a painter draws no HUD.
#pragma once

#include <cstdint>

class IHudPainter {
 public:
  // Text alignment and drawing flags of the calls below.
  static constexpr uint32_t kAlignCentre = 1;
  static constexpr uint32_t kAlignMiddle = 16;
  static constexpr uint32_t kAlignBottom = 32;
  static constexpr uint32_t kMirrorX = 1;

  virtual ~IHudPainter() = default;

  // Banks: each call on a bank that is not loaded does nothing (and answers
  // 0, or null).
  virtual bool HasBank(int32_t bank) const = 0;
  virtual void DrawFrame(int32_t bank, int32_t frame, int32_t x, int32_t y, uint32_t flags) = 0;
  virtual int32_t FrameModuleWidth(int32_t bank, int32_t frame, int32_t module) const = 0;
  virtual void PlayAnimation(int32_t bank, int32_t anim, int32_t loop, int32_t x, int32_t y, uint32_t flags,
                             int32_t channel) = 0;
  // Frames of an animation; 0 when the bank has no such animation.
  virtual int32_t AnimationLength(int32_t bank, int32_t anim) const = 0;
  // The frame channel 0 shows of an animation, or -1 when the bank keeps no
  // per-channel playback.
  virtual int32_t AnimationFrame(int32_t bank, int32_t anim) const = 0;
  // Channel 0 of an animation back at its first frame and tick.
  virtual void RewindAnimation(int32_t bank, int32_t anim) = 0;

  // Text in a font bank. InsertLineBreaks answers a copy wrapped to the width
  // (the caller frees it with GameFree), or null.
  virtual char* InsertLineBreaks(int32_t bank, const char* text, int32_t width) = 0;
  virtual void DrawString(int32_t bank, const char* text, int32_t x, int32_t y, uint32_t align) = 0;
  virtual void DrawParagraph(int32_t bank, const char* text, int32_t x, int32_t y, int32_t width,
                             uint32_t align) = 0;
  // The font's current palette (colour codes in a text change it as it
  // draws); SetPalette selects one, if the bank has palettes at all.
  virtual int32_t PaletteIndex(int32_t bank) const = 0;
  virtual void SetPalette(int32_t bank, int32_t index) = 0;

  // The surface, colours as 0xRRGGBB.
  virtual void FillRect(uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
  virtual void DrawRect(uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h) = 0;
  // A line 1 pixel high across the whole frame.
  virtual void DrawBandLine(uint32_t colour, int32_t y) = 0;
  // A line between two frame points, clipped to the frame.
  virtual void DrawLine(uint32_t colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) = 0;

  // The game object's overlay pieces.
  virtual void DrawSwitchBanner() = 0;
  virtual void UpdateCompanionControls() = 0;
  virtual void DrawSoftKeys(int left, int right, int hints, int altLeft, int leftToo, int altRight) = 0;
};

// What a world without a painter draws with: nothing. Everything else the
// HUD does (pages, prompts, bars, the chest display) still runs. A painter
// that answers only some calls differently starts from it.
class CNoHudPainter : public IHudPainter {
 public:
  bool HasBank(int32_t) const override { return false; }
  void DrawFrame(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  int32_t FrameModuleWidth(int32_t, int32_t, int32_t) const override { return 0; }
  void PlayAnimation(int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t) override {}
  int32_t AnimationLength(int32_t, int32_t) const override { return 0; }
  int32_t AnimationFrame(int32_t, int32_t) const override { return -1; }
  void RewindAnimation(int32_t, int32_t) override {}
  char* InsertLineBreaks(int32_t, const char*, int32_t) override { return nullptr; }
  void DrawString(int32_t, const char*, int32_t, int32_t, uint32_t) override {}
  void DrawParagraph(int32_t, const char*, int32_t, int32_t, int32_t, uint32_t) override {}
  int32_t PaletteIndex(int32_t) const override { return 0; }
  void SetPalette(int32_t, int32_t) override {}
  void FillRect(uint32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void DrawRect(uint32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void DrawBandLine(uint32_t, int32_t) override {}
  void DrawLine(uint32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void DrawSwitchBanner() override {}
  void UpdateCompanionControls() override {}
  void DrawSoftKeys(int, int, int, int, int, int) override {}
};
