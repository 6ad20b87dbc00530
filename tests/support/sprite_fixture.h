// Sprite-bank fixtures for tests: a frame bound to a surface that banks draw
// into, and single banks loaded from writer-built entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/surface.h"
#include "tests/support/data_folder.h"
#include "tools/sprite_bank_writer.h"
#include "ui/sprite.h"

// The colour a frame is cleared to: black, with bit 15 set.
constexpr uint16_t kBack = 0x8000;

// A logical frame filled with one colour; new banks draw into it while the
// object lives.
class TestFrame {
 public:
  explicit TestFrame(uint16_t fill = kBack);
  ~TestFrame();
  uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void Fill(uint16_t value);

  int width;
  int height;
  std::vector<uint16_t> pixels;
  CSurface surface;
};

// Loads `bank` (one entry of a one-entry archive) into `sprite` with
// CSprite::Load, or with LoadHeader then SetSheetImage when a bitmap is
// given. Returns the load's result.
int LoadTestBank(const TestDataFolder& folder, CSprite& sprite, const tools::SpriteBank& bank,
                 const tools::Bitmap* bitmap = nullptr);

// The same for a decoded bank entry given as bytes.
int LoadTestBankEntry(const TestDataFolder& folder, CSprite& sprite, const tools::Bytes& entry,
                      const tools::Bitmap* bitmap = nullptr);

// The palette colour of TestPalette index i as the bank stores it.
uint16_t TestColour(int i);
