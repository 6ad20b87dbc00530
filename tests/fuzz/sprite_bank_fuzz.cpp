// Sprite banks: a decoded bank entry read and then drawn every way it can be,
// or whole "sprites.bar" and "bbms.bar" archives loaded by wanted flags.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/build_settings.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "render/surface.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/game_test_access.h"
#include "tools/sprite_bank_writer.h"
#include "ui/sprite.h"

namespace {

// Bitmap banks get kBankRecords4 and no images of their own, while the other banks get
// kBankNoSheet and images. Only the second animation frame's second field varies with the slot, as
// k & 3.
tools::SpriteBank SeedBank(int k, bool bitmapBank) {
  tools::SpriteBank bank;
  bank.flags = bitmapBank ? tools::kBankRecords4 : tools::kBankNoSheet;
  bank.palettes = {tools::TestPalette(), tools::TestPalette()};
  bank.coloursPerPalette = 16;
  bank.withImages = !bitmapBank;
  bank.modules = {{0, 0, 3, 2, tools::Bytes{0, 1, 2, 3, 4, 5}}, {1, 0, 2, 2, tools::Bytes{1, 1, 0, 1}}};
  bank.frameModules = {{0, -2, 1, 0}, {1, 3, 0, 5}, {0, 1, 1, 0x10}};
  bank.frames = {{2, 0, -2, -1, 5, 3}, {1, 2, 0, 0, 4, 4}};
  bank.animFrames = {{0, 1, 0, 0, 0}, {1, static_cast<uint8_t>(k & 3), 2, 1, 1}};
  bank.anims = {{2, 0}};
  return bank;
}

// The same slots are mapped to bitmaps in the target: 2 to 8 get bitmaps 0 to 6, 12 gets 7 and 17
// gets 0.
bool IsBitmapBank(int k) {
  return (k >= 2 && k <= 8) || k == 12 || k == 17;
}

// The archive holds one bank entry per slot, kSpriteBankCount in all, in slot order.
const tools::Bytes& ArchiveSeed() {
  static const tools::Bytes seed = [] {
    std::vector<tools::Bytes> banks;
    for (int k = 0; k < kSpriteBankCount; ++k)
      banks.push_back(tools::BuildSpriteBankEntry(SeedBank(k, IsBitmapBank(k))));
    return tools::BuildCompressedArchive(banks);
  }();
  return seed;
}

// There are eight 4×3 bitmap entries, each with 48 pixel bytes of value e * 20. Entry 0 is 24 bits
// per pixel, entry 1 is 40, and the rest are 32.
const tools::Bytes& BitmapSeed() {
  static const tools::Bytes seed = [] {
    std::vector<tools::Bytes> bitmaps;
    for (int e = 0; e < 8; ++e) {
      tools::Bitmap bitmap;
      bitmap.bitsPerPixel = static_cast<uint8_t>(e == 0 ? 24 : e == 1 ? 40 : 32);
      bitmap.w = 4;
      bitmap.h = 3;
      bitmap.pixels.assign(48, static_cast<uint8_t>(e * 20));
      bitmaps.push_back(tools::BuildBitmapEntry(bitmap));
    }
    return tools::BuildCompressedArchive(bitmaps);
  }();
  return seed;
}

// The surface draws into pixels, and its address is handed to SetSpriteSurface, so a Frame must
// outlive every draw and must not be moved.
struct Frame {
  Frame() : pixels(static_cast<size_t>(build::FrameWidth()) * build::FrameHeight()) {
    surface.Reset();
    surface.SetTarget(pixels.data(), build::FrameWidth(), build::FrameHeight());
    SetSpriteSurface(&surface);
  }
  std::vector<uint16_t> pixels;
  CSurface surface;
};

// Every frame, module, animation and some text, in several orientations and
// blends and at the frame's edges.
void DrawAll(CSprite& bank) {
  // The flag words range from 0 to words with high bits set. Each is tried at three places:
  // inside, partly off the top left, and at the bottom-right edge.
  static const uint32_t kFlags[] = {0,    1,    2,        3,        5,           9,          12,
                                    0x20, 0x21, 0x980000, 0xA00000, 0x80000000u, 0x808F0000u};
  static const int32_t kPlaces[][2] = {
      {10, 10}, {-3, -2}, {build::FrameWidth() - 2, build::FrameHeight() - 1}};
  int32_t rect[4];
  for (uint32_t flags : kFlags) {
    for (const auto& at : kPlaces) {
      // Frames and modules are capped at 64 and animations at 16, whatever counts the bank claims.
      for (int32_t f = 0; f < bank.frameCount && f < 64; ++f) {
        bank.DrawFrame(f, at[0], at[1], flags);
        bank.GetFrameRect(rect, f, at[0], at[1], flags);
      }
      for (int32_t m = 0; m < bank.moduleCount && m < 64; ++m) {
        bank.DrawModule(m, at[0], at[1], 32767, 32767, flags);
        bank.DrawModuleClipped(m, at[0], at[1], 32767, 32767, flags);
      }
      for (int32_t a = 0; a < bank.animCount && a < 16; ++a)
        for (int c = 0; c < 3; ++c) bank.PlayAnimation(a, c & 1, at[0], at[1], flags, c);
    }
  }
  int32_t w = 0, h = 0;
  // The text mixes markup characters, control bytes, a newline and non-ASCII bytes, and it ends
  // partway through a multibyte sequence.
  const char* text = "Ab {c}$1 $\\\x01\x02z\n\xC3\xA9\xE2\x82";
  bank.MeasureString(text, &w, &h);
  bank.DrawString(text, 20, 20, 17, 0);
  bank.DrawMultilineString(text, 20, 20, 32, 1);
  bank.DrawParagraph(text, 20, 20, 30, 1);
  uint16_t table[8];
  // The table holds 8 entries, and 8 is passed as its capacity.
  bank.WrapText(text, table, 10, 8);
  // The result is freed with std::free, which does nothing for null.
  char* broken = bank.InsertLineBreaks(text, 12);
  if (broken != nullptr) bank.DrawMultilineString(broken, 0, 0, 16, 0);
  std::free(broken);
}

}  // namespace

KARVESSA_FUZZ_TARGET(sprite_bank_fuzz) {
  if (size == 0) return 0;
  fuzz::DataFolder();
  Frame frame;
  // With the top bit of the first byte clear, the other bytes are copied raw into the shared
  // decode buffer, capped at kDecodeBufferSize, with no seed patching. With it set, they build the
  // archives.
  if ((data[0] & 0x80) == 0) {
    // One decoded bank: the input stands where a decoded entry would.
    fuzz::WriteFile("any.bin", tools::Bytes(16, 0));
    CDataStream* stream = CDataStream::Open("any.bin", 0);
    if (stream == nullptr) return 0;
    const size_t n = std::min<size_t>(size - 1, kDecodeBufferSize);
    std::memcpy(CDataStream::Shared().decodeBuffer, data + 1, n);
    stream->decoded = 1;
    stream->bufferOffset = 0;
    stream->position = 0;
    stream->decodedBytes = static_cast<uint32_t>(n);
    CSprite bank;
    if (bank.Load(stream) == 0) DrawAll(bank);
    CDataStream::Close(&stream);
    return 0;
  }
  fuzz::WriteFile("sprites.bar", fuzz::MakeInput(data + 1, size - 1, ArchiveSeed()));
  fuzz::WriteFile("bbms.bar",
                  (data[0] & 0x40) ? fuzz::MakeInput(data + 1, size - 1, BitmapSeed()) : BitmapSeed());
  // The game is zero-filled memory with no constructor run, and it is released with std::free at
  // the end.
  CGame* game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
  for (int k = 0; k < kSpriteBankCount; ++k) game->SetBankBitmap(k, -1);
  for (int k = 2; k <= 8; ++k) game->SetBankBitmap(k, k - 2);
  game->SetBankBitmap(12, 7);
  game->SetBankBitmap(17, 0);
  // Bank k is wanted when (k * 7 + data[0]) % 5 == 0, and bank 17 always is. For example, with
  // data[0] = 128, banks 1 and 6 are wanted (sums 135 and 170) but bank 0 is not (sum 128).
  for (int k = 0; k < kSpriteBankCount; ++k) game->WantBank(k, (k * 7 + data[0]) % 5 == 0 || k == 17);
  (void)game->LoadSpriteBanksAtBoot();
  // Every slot that holds a loaded bank is drawn.
  for (int k = 0; game->SpriteBanks() != nullptr && k < kSpriteBankCount; ++k)
    if (game->SpriteBanks()[k] != nullptr) DrawAll(*game->SpriteBanks()[k]);
  // Every wanted flag is cleared before LoadSpriteBanks runs again over the banks already loaded.
  std::memset(InsideGame(*game).bankWanted, 0, sizeof InsideGame(*game).bankWanted);
  (void)game->LoadSpriteBanks();
  // Only the bank array and the game itself are released here, both with std::free.
  std::free(game->SpriteBanks());
  std::free(game);
  return 0;
}
