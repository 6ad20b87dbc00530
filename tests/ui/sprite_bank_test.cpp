#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/data_stream.h"
#include "core/game/game.h"
#include "tests/support/data_folder.h"
#include "tests/support/game_test_access.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/sprite_bank_writer.h"
#include "ui/sprite.h"
#include "world/world.h"

namespace {

using tools::Bitmap;
using tools::Bytes;
using tools::SpriteBank;

// Bank k of the synthetic archive: k + 1 modules of 2 x 3 pixels (index k + 1)
// and one frame; bitmap banks carry positioned records and no images.
SpriteBank NumberedBank(int k, bool bitmapBank) {
  SpriteBank bank;
  bank.flags = bitmapBank ? tools::kBankRecords4 | tools::kBankWidePositions : tools::kBankNoSheet;
  bank.palettes = {tools::TestPalette()};
  bank.withImages = !bitmapBank;
  for (int m = 0; m <= k; ++m) {
    tools::SpriteModule module;
    module.x = static_cast<uint16_t>(m);
    module.w = 2;
    module.h = bitmapBank ? 1 : 3;
    if (!bitmapBank) module.pixels.assign(6, static_cast<uint8_t>(k + 1));
    bank.modules.push_back(module);
  }
  bank.frameModules = {{0, 0, 0, 0}};
  bank.frames = {{1, 0, 0, 0, 2, 3}};
  return bank;
}

bool IsBitmapBank(int k) {
  return (k >= 2 && k <= 8) || k == 12 || k == 17;
}

// Bitmap e: (e + 40) x 1 pixels, 32 bits.
Bitmap NumberedBitmap(int e) {
  Bitmap bitmap;
  bitmap.bitsPerPixel = 32;
  bitmap.w = static_cast<uint16_t>(e + 40);
  bitmap.h = 1;
  bitmap.pixels.assign(size_t{bitmap.w} * 4, static_cast<uint8_t>(e));
  return bitmap;
}

class SpriteBanksTest : public ::testing::Test {
 protected:
  SpriteBanksTest() {
    game = static_cast<CGame*>(std::calloc(1, sizeof(CGame)));
    for (int k = 0; k < kSpriteBankCount; ++k) game->SetBankBitmap(k, -1);
    for (int k = 2; k <= 8; ++k) game->SetBankBitmap(k, k - 2);
    game->SetBankBitmap(12, 7);
    game->SetBankBitmap(17, 0);
  }
  ~SpriteBanksTest() override {
    std::memset(InsideGame(*game).bankWanted, 0, sizeof InsideGame(*game).bankWanted);
    if (game->SpriteBanks() != nullptr) {
      (void)game->LoadSpriteBanks();  // frees every bank
      std::free(game->SpriteBanks());
    }
    std::free(game);
    CDataStream::FreeSharedBuffers();
  }

  // Undamaged archives are built once and kept: compressing 94 entries is
  // the slow part of these tests.
  void WriteArchives(int spriteEntries = kSpriteBankCount, int bitmapEntries = 8) {
    static std::map<int, Bytes> plainSprites;
    static Bytes plainBitmaps;
    if (damage || plainSprites.count(spriteEntries) == 0) {
      std::vector<Bytes> banks;
      for (int k = 0; k < spriteEntries; ++k)
        banks.push_back(tools::BuildSpriteBankEntry(NumberedBank(k, IsBitmapBank(k))));
      if (damage) damage(banks);
      Bytes archive = tools::BuildCompressedArchive(banks);
      if (!damage) plainSprites[spriteEntries] = archive;
      folder.Write("sprites.bar", archive);
    } else {
      folder.Write("sprites.bar", plainSprites[spriteEntries]);
    }
    if (plainBitmaps.empty()) {
      std::vector<Bytes> bitmaps;
      for (int e = 0; e < 8; ++e) bitmaps.push_back(tools::BuildBitmapEntry(NumberedBitmap(e)));
      plainBitmaps = tools::BuildCompressedArchive(bitmaps);
    }
    std::filesystem::remove(folder.Path("bbms.bar"));
    if (bitmapEntries > 0) folder.Write("bbms.bar", plainBitmaps);
  }

  void RemoveArchives() {
    std::filesystem::remove(folder.Path("sprites.bar"));
    std::filesystem::remove(folder.Path("bbms.bar"));
  }

  void Want(std::initializer_list<int> banks) {
    std::memset(InsideGame(*game).bankWanted, 0, sizeof InsideGame(*game).bankWanted);
    for (int k : banks) game->WantBank(k, 1);
  }

  std::vector<int> LoadedBanks() const {
    std::vector<int> out;
    for (int k = 0; game->SpriteBanks() != nullptr && k < kSpriteBankCount; ++k)
      if (game->SpriteBanks()[k] != nullptr) out.push_back(k);
    return out;
  }

  // The width of the bitmap a bitmap bank was given (40 + its entry).
  int SheetWidth(int k) const {
    const CSprite* bank = game->SpriteBanks()[k];
    return bank != nullptr && bank->images != nullptr ? bank->images[0].width : -1;
  }

  TestDataFolder folder;
  CGame* game;
  std::function<void(std::vector<Bytes>&)> damage;
};

TEST_F(SpriteBanksTest, LoadsWantedBanksAndTheirBitmaps) {
  WriteArchives();
  Want({0, 17, 40});
  ASSERT_EQ(game->LoadSpriteBanks(), 0);
  EXPECT_EQ(LoadedBanks(), (std::vector<int>{0, 17, 40}));
  EXPECT_EQ(game->SpriteBanks()[40]->moduleCount, 41);
  EXPECT_EQ(game->SpriteBanks()[40]->loaded, 1);
  EXPECT_EQ(SheetWidth(17), 40);  // entry 0

  Want({2, 3, 4, 5, 6, 7, 8, 12, 17});
  ASSERT_EQ(game->LoadSpriteBanks(), 0);
  EXPECT_EQ(LoadedBanks(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 12, 17}));
  for (int k = 2; k <= 8; ++k) EXPECT_EQ(SheetWidth(k), 40 + k - 2) << k;
  EXPECT_EQ(SheetWidth(12), 47);
  EXPECT_EQ(SheetWidth(17), 40);
}

TEST_F(SpriteBanksTest, SameFlagsOpenNoFileAndClearedFlagsFree) {
  WriteArchives();
  Want({1, 9});
  ASSERT_EQ(game->LoadSpriteBanks(), 0);
  CSprite* kept = game->SpriteBanks()[1];
  RemoveArchives();
  EXPECT_EQ(game->LoadSpriteBanks(), 0);  // nothing missing: the files are not needed
  EXPECT_EQ(game->SpriteBanks()[1], kept);
  Want({1});
  EXPECT_EQ(game->LoadSpriteBanks(), 0);  // freeing needs no file either
  EXPECT_EQ(LoadedBanks(), (std::vector<int>{1}));
  Want({1, 2});
  EXPECT_EQ(game->LoadSpriteBanks(), -1);  // now a file is needed
}

TEST_F(SpriteBanksTest, ArchiveMustHoldExactly86Banks) {
  for (int entries : {85, 87}) {
    SCOPED_TRACE(entries);
    WriteArchives(entries);
    Want({0, 1});
    EXPECT_EQ(game->LoadSpriteBanks(), -1);
    EXPECT_TRUE(LoadedBanks().empty());
  }
  RemoveArchives();
  EXPECT_EQ(game->LoadSpriteBanks(), -1);
}

TEST_F(SpriteBanksTest, MissingBitmapsOnlyFailBitmapBanks) {
  WriteArchives(kSpriteBankCount, 0);
  Want({0, 1});
  EXPECT_EQ(game->LoadSpriteBanks(), 0);
  Want({0, 1, 17});
  EXPECT_EQ(game->LoadSpriteBanks(), kBanksBitmapFailed);  // its pixels are in the missing "bbms.bar"
  EXPECT_EQ(LoadedBanks(), (std::vector<int>{0, 1}));
}

TEST_F(SpriteBanksTest, DamagedBankFailsAndLeavesItsSlotEmpty) {
  damage = [](std::vector<Bytes>& banks) { banks[20].resize(banks[20].size() - 3); };
  WriteArchives();
  Want({10, 20, 30});
  EXPECT_EQ(game->LoadSpriteBanks(), -100);
  EXPECT_EQ(LoadedBanks(), (std::vector<int>{10}));  // the walk stops at the damaged bank

  damage = [](std::vector<Bytes>& banks) {
    SpriteBank bank = NumberedBank(12, true);
    bank.modules[3].x = 60;  // outside the 47-pixel bitmap
    banks[12] = tools::BuildSpriteBankEntry(bank);
  };
  WriteArchives();
  Want({12});
  EXPECT_EQ(game->LoadSpriteBanks(), -100);
  EXPECT_TRUE(LoadedBanks().empty());
}

TEST_F(SpriteBanksTest, BootSetsTheFontMetrics) {
  damage = [](std::vector<Bytes>& banks) {
    SpriteBank bank = NumberedBank(0, false);
    bank.modules[0] = {0, 0, 1, 15, Bytes(15, 1)};
    banks[0] = tools::BuildSpriteBankEntry(bank);
  };
  WriteArchives();
  Want({0, 1, 5, 9});
  ASSERT_EQ(game->LoadSpriteBanksAtBoot(), 0);
  EXPECT_EQ(game->SpriteBanks()[0]->lineSpacing, 3);
  EXPECT_EQ(game->SpriteBanks()[1]->charSpacing, -1);
  EXPECT_EQ(game->SpriteBanks()[5]->lineSpacing, 3);
  EXPECT_EQ(game->SpriteBanks()[9]->lineSpacing, 3);
}

TEST_F(SpriteBanksTest, LevelBackdropByChapterAndLevel) {
  WriteArchives();
  Want({30, 32, 34, 35, 36});
  ASSERT_EQ(game->LoadSpriteBanks(), 0);
  TestFrame frame;
  for (int k : {30, 32, 34, 35, 36}) game->SpriteBanks()[k]->surface = &frame.surface;
  // A world with its level in place: its collision world stands for it
  // (never used here, taken out again before the world is freed).
  CWorld* world = GameNew<CWorld>();
  ASSERT_NE(world, nullptr);
  alignas(CCollisionWorld) unsigned char levelStandsIn[sizeof(CCollisionWorld)] = {};
  Inside(*world).collision = reinterpret_cast<CCollisionWorld*>(levelStandsIn);
  game->UseWorld(world);
  struct Case {
    int chapter, level, bank;
  };
  for (Case c : {Case{0, 1, 0}, Case{1, 0, 30}, Case{1, 1, 30}, Case{2, 1, 32}, Case{4, 0, 34},
                 Case{4, 1, 35}, Case{5, 0, 35}, Case{6, 1, 36}, Case{7, 0, 0}, Case{-1, 0, 0}}) {
    SCOPED_TRACE(c.chapter * 2 + c.level);
    frame.Fill(0x8000);
    game->SetChapter(c.chapter);
    game->SetLevel(c.level);
    game->DrawLevelBackdrop();
    EXPECT_EQ(frame.At(0, 0), c.bank > 0 ? TestColour(c.bank + 1) : 0x8000);
  }
  // A world without its level, then no world: no backdrop.
  game->SetChapter(1);
  Inside(*world).collision = nullptr;
  for (CWorld* w : {world, static_cast<CWorld*>(nullptr)}) {
    game->UseWorld(w);
    frame.Fill(0x8000);
    game->DrawLevelBackdrop();
    EXPECT_EQ(frame.At(0, 0), 0x8000);
  }
  GameDelete(world);
}

// ---- one bank ------------------------------------------------------------------

class SpriteLoadTest : public ::testing::Test {
 protected:
  ~SpriteLoadTest() override { CDataStream::FreeSharedBuffers(); }

  int Load(const SpriteBank& bank, const Bitmap* bitmap = nullptr) {
    sprite.Free();
    return LoadTestBank(folder, sprite, bank, bitmap);
  }

  static SpriteBank Base() {
    SpriteBank bank;
    bank.palettes = {tools::TestPalette()};
    bank.modules = {{0, 0, 2, 2, Bytes{1, 2, 3, 4}}, {0, 0, 1, 1, Bytes{5}}};
    bank.frameModules = {{0, 0, 0, 0}, {1, 3, 0, 0}, {0, 0, 0, 0x10}};
    bank.frames = {{2, 0, 0, 0, 4, 2}, {1, 2, 0, 0, 4, 2}};
    bank.animFrames = {{0, 2, 0, 0, 0}, {1, 2, 0, 0, 0}};
    bank.anims = {{2, 0}};
    return bank;
  }

  TestDataFolder folder;
  TestFrame frame;
  CSprite sprite;
};

TEST_F(SpriteLoadTest, ReadsEverySection) {
  ASSERT_EQ(Load(Base()), 0);
  EXPECT_EQ(sprite.moduleCount, 2);
  EXPECT_EQ(sprite.frameModuleCount, 3);
  EXPECT_EQ(sprite.frameCount, 2);
  EXPECT_EQ(sprite.animFrameCount, 2);
  EXPECT_EQ(sprite.animCount, 1);
  EXPECT_EQ(sprite.paletteCount, 1);
  EXPECT_EQ(sprite.coloursPerPalette, 256);
  EXPECT_EQ(sprite.palette[7], TestColour(7));
  EXPECT_EQ(sprite.loaded, 1);
  EXPECT_EQ(sprite.images[0].hasKey, 0);
  EXPECT_EQ(sprite.GetModuleWidth(0), 2);
  EXPECT_EQ(sprite.GetFrameModuleWidth(0, 1), 1);
  sprite.Free();
  EXPECT_EQ(sprite.loaded, 0);
  EXPECT_EQ(sprite.modules, nullptr);
}

TEST_F(SpriteLoadTest, Palettes) {
  SpriteBank bank = Base();
  bank.paletteFormat = 0x4444;
  bank.coloursPerPalette = 4;
  bank.palettes = {{0xF00F, 0x0F00, 0x7FFF, 0x1234}, {0xFFFF, 0, 0, 0}};
  ASSERT_EQ(Load(bank), 0);
  EXPECT_EQ(sprite.coloursPerPalette, 4);
  EXPECT_EQ(sprite.palettes[0][0], 0x7C00);  // opaque blue
  EXPECT_EQ(sprite.palettes[0][1], 0);       // alpha 0
  EXPECT_EQ(sprite.palettes[0][2], 0x7FFF);
  EXPECT_EQ(sprite.palettes[0][3], (0x22 >> 3) | (0x33 >> 3) << 5 | (0x44 >> 3) << 10);
  EXPECT_EQ(sprite.palettes[1][0], 0x7FFF);
  EXPECT_EQ(sprite.palettes[0][200], 0);  // past the stated count: read as black, never outside

  bank.paletteFormat = 0x8888;
  bank.palettes = {{0x80FF0000, 0x00FFFFFF, 0xFF00FF00, 0xFF0000FF}};
  ASSERT_EQ(Load(bank), 0);
  EXPECT_EQ(sprite.palette[0], 0x001F);
  EXPECT_EQ(sprite.palette[1], 0);
  EXPECT_EQ(sprite.palette[2], 0x03E0);
  EXPECT_EQ(sprite.palette[3], 0x7C00);

  bank.paletteFormat = 0x1234;  // no colour bytes follow
  bank.palettes = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  ASSERT_EQ(Load(bank), 0);
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sprite.palettes[p][i], 0);

  bank.palettes.clear();
  EXPECT_EQ(Load(bank), -9);
}

// The 5-6-5 frame keeps an opaque black visible as green 1.
TEST_F(SpriteLoadTest, FiveSixFivePalettes) {
  SpriteBank bank = Base();
  bank.paletteFormat = 0x4444;
  bank.coloursPerPalette = 4;
  bank.palettes = {{0xF000, 0x0000, 0xFFFF, 0xF00F}};
  ASSERT_TRUE(build::Select(build::kPortrait));
  const int loaded = Load(bank);
  build::Select(build::kPlain);
  ASSERT_EQ(loaded, 0);
  EXPECT_EQ(sprite.palette[0], 0x0020);  // opaque black
  EXPECT_EQ(sprite.palette[1], 0);       // transparent
  EXPECT_EQ(sprite.palette[2], 0xFFFF);
  EXPECT_EQ(sprite.palette[3], 0x001F);  // opaque blue
}

TEST_F(SpriteLoadTest, DamagedBanksFailWithTheirStep) {
  struct Case {
    const char* what;
    std::function<void(SpriteBank&)> change;
    int result;
  };
  const Case cases[] = {
      {"nested frame beyond the frames", [](SpriteBank& b) { b.frameModules[2].index = 2; }, -2},
      {"frame nests itself", [](SpriteBank& b) { b.frameModules[2].index = 1; }, -2},
      {"two frames nest each other",
       [](SpriteBank& b) {
         b.frameModules[0] = {1, 0, 0, 0x10};
       },
       -2},
      {"frame runs past the frame-modules", [](SpriteBank& b) { b.frames[1].first = 3; }, -4},
      {"anim frame names no frame", [](SpriteBank& b) { b.animFrames[1].frame = 2; }, -6},
      {"animation runs past its frames", [](SpriteBank& b) { b.anims[0].count = 3; }, -8},
      {"image smaller than its module", [](SpriteBank& b) { b.modules[0].pixels.pop_back(); }, -13},
      {"no modules",
       [](SpriteBank& b) {
         b.modules.clear();
         b.frameModules.clear();
         b.frames.clear();
         b.animFrames.clear();
         b.anims.clear();
       },
       -13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteBank bank = Base();
    c.change(bank);
    EXPECT_EQ(Load(bank), c.result);
  }

  // Truncated entries fail and read nothing past what was decoded: every cut
  // through the counts and records, then a sample through the pixels.
  const Bytes full = tools::BuildSpriteBankEntry(Base());
  for (size_t cut = 0; cut < full.size(); cut += cut < 64 ? 1 : 37) {
    sprite.Free();
    folder.Write("one.bar", tools::BuildCompressedArchive({Bytes(full.begin(), full.begin() + cut)}));
    CDataStream* stream = CDataStream::Open("one.bar", 0);
    ASSERT_NE(stream, nullptr);
    BarIndex index;
    ASSERT_EQ(BarReadIndex(&index, stream, 0), 0);
    // A cut entry decodes short: the sprite load is what must fail.
    (void)stream->DecodeEntry(static_cast<int32_t>(index.positions[1] - index.positions[0]), 0, nullptr,
                              true);
    EXPECT_LT(sprite.Load(stream), 0) << cut;
    CDataStream::Close(&stream);
  }
}

TEST_F(SpriteLoadTest, SheetImagesFromBitmaps) {
  SpriteBank bank = Base();
  bank.flags = tools::kBankRecords4;
  bank.withImages = false;
  bank.modules = {{1, 0, 2, 1, {}}};
  Bitmap bitmap;
  bitmap.w = 3;
  bitmap.h = 1;
  struct Case {
    int bits;
    Bytes pixels;
    Bytes rgba;  // the first two pixels as held
    int result;
  };
  const Case cases[] = {
      {24, {255, 0, 255, 1, 2, 3, 0xFF, 0, 0xFF, 0, 0, 0}, {255, 0, 255, 0, 3, 2, 1, 255}, 0},
      {32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {3, 2, 1, 4, 7, 6, 5, 8}, 0},
      {40, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
      {16, Bytes(12, 0), {}, -1},
      {25, Bytes(12, 0), {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    bitmap.bitsPerPixel = static_cast<uint8_t>(c.bits);
    bitmap.pixels = c.pixels;
    ASSERT_EQ(Load(bank, &bitmap), c.result);
    if (c.result != 0) continue;
    EXPECT_EQ(Bytes(sprite.images[0].pixels32, sprite.images[0].pixels32 + 8), c.rgba);
    EXPECT_EQ(sprite.SetSheetImage(c.pixels.data(), 3, 1, c.bits), -1);  // already has its image
  }
  bank.modules[0].x = 2;  // reaches past the 3-pixel sheet
  bitmap.bitsPerPixel = 32;
  EXPECT_EQ(Load(bank, &bitmap), -1);
}

// Whether a module gets an image is read from its record as if records were
// 2 bytes (width, height): in a bank of 4-byte records, module 0's check
// reads its x and y, module 1's reads module 0's width and height.
TEST_F(SpriteLoadTest, ModuleImagesFollowTheTwoByteReadingOfTheRecords) {
  SpriteBank bank = Base();
  bank.flags = tools::kBankRecords4;  // positioned, 4-byte records, loaded with pixels
  bank.modules = {{0, 7, 2, 2, Bytes{1, 2, 3, 4}}, {9, 9, 3, 1, Bytes{5, 6, 7}}};
  ASSERT_EQ(Load(bank), 0);
  // Module 0 reads as 0 x 7: no image. Module 1 reads as 2 x 2 (module 0's
  // size): its image, with its own size 3 x 1.
  EXPECT_EQ(sprite.images[0].pixels8, nullptr);
  EXPECT_EQ(sprite.images[1].pixels8, sprite.moduleData[1]);
  EXPECT_EQ(sprite.images[1].width, 3);
  EXPECT_EQ(sprite.images[1].height, 1);
  sprite.DrawModuleClipped(0, 10, 10, 32767, 32767, 0);
  sprite.DrawModuleClipped(1, 10, 20, 32767, 32767, 0);
  EXPECT_EQ(frame.At(10, 10), 0x8000);
  EXPECT_EQ(frame.At(10, 20), TestColour(5));
  EXPECT_EQ(frame.At(12, 20), TestColour(7));

  // Module 0 with a zero y reads as 1 x 0; module 1 then reads as 2 x 0.
  bank.modules = {{1, 0, 2, 0, Bytes{1}}, {0, 0, 1, 1, Bytes{5}}};
  ASSERT_EQ(Load(bank), 0);
  EXPECT_EQ(sprite.images[0].pixels8, nullptr);
  EXPECT_EQ(sprite.images[1].pixels8, nullptr);
  EXPECT_NE(sprite.moduleData[1], nullptr);  // the pixels are read all the same

  // Banks of 2-byte records read their own sizes.
  ASSERT_EQ(Load(Base()), 0);
  EXPECT_EQ(sprite.images[0].width, 2);
  EXPECT_EQ(sprite.images[1].width, 1);
}

// A bank entry written byte by byte from the file's layout, so that the
// loader and the writer cannot share a misreading.
TEST_F(SpriteLoadTest, HandWrittenEntry) {
  const Bytes entry = {
      0x01, 0x00,                          // version
      0x00, 0x00, 0x00, 0x01,              // flags: bit 24, modules have their own images, 2-byte records
      0x02, 0x00,                          // 2 modules
      0x02, 0x01,                          // module 0: 2 x 1
      0x01, 0x02,                          // module 1: 1 x 2
      0x02, 0x00,                          // 2 frame-modules
      0x00, 0xFF, 0xFF, 0x02, 0x00, 0x01,  // module 0, dx -1, dy 2, mirrored in x
      0x01, 0x03, 0x00, 0x00, 0x00, 0x00,  // module 1, dx 3, dy 0
      0x01, 0x00,                          // 1 frame
      0x02, 0xAA, 0x00, 0x00,              // 2 frame-modules, a byte not read, first 0
      0xFE, 0x03, 0x05, 0x04,              // box (-2, 3) 5 x 4
      0x01, 0x00,                          // 1 anim frame
      0x00, 0x03, 0x01, 0x02, 0x02,        // frame 0, 3 ticks, dx 1, dy 2, mirrored in y
      0x01, 0x00,                          // 1 animation
      0x01, 0x00, 0x00, 0x00,              // 1 anim frame from 0
      0x44, 0x44,                          // ARGB4444 colours
      0x01,                                // 1 palette
      0x04,                                // of 4 colours
      0x00, 0x00, 0x0F, 0xF0, 0x00, 0xFF, 0xF0, 0xF0,  // clear, blue, red, green
      0x00, 0x00,                                      // image format
      0x02, 0x00, 0x01, 0x02,                          // module 0: 2 bytes
      0x02, 0x00, 0x03, 0x00,                          // module 1: 2 bytes, the second keyed
  };
  ASSERT_EQ(LoadTestBankEntry(folder, sprite, entry), 0);
  EXPECT_EQ(sprite.positioned, 0);
  EXPECT_EQ(sprite.moduleCount, 2);
  EXPECT_EQ(sprite.GetModuleWidth(0), 2);
  EXPECT_EQ(sprite.GetModuleHeight(0), 1);
  EXPECT_EQ(sprite.GetModuleWidth(1), 1);
  EXPECT_EQ(sprite.GetModuleHeight(1), 2);
  EXPECT_EQ(sprite.frameModuleCount, 2);
  EXPECT_EQ(sprite.frameCount, 1);
  EXPECT_EQ(sprite.frameModuleCounts[0], 2);
  EXPECT_EQ(sprite.frameFirst[0], 0);
  EXPECT_EQ(sprite.animCount, 1);
  EXPECT_EQ(sprite.animFrameCounts[0], 1);
  EXPECT_EQ(sprite.coloursPerPalette, 4);
  EXPECT_EQ(std::vector<uint16_t>(sprite.palette, sprite.palette + 4),
            (std::vector<uint16_t>{0, 0x7C00, 0x001F, 0x03E0}));
  EXPECT_EQ(sprite.images[0].hasKey, 0);
  EXPECT_EQ(sprite.images[1].hasKey, 1);
  int32_t rect[4];
  sprite.GetFrameRect(rect, 0, 10, 10, 0);
  EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), (std::vector<int32_t>{8, 13, 13, 17}));

  // Frame 0 at (20, 20): module 0 mirrored at (19, 22), module 1 at (23, 20).
  sprite.DrawFrame(0, 20, 20, 0);
  EXPECT_EQ(frame.At(19, 22), 0x001F);
  EXPECT_EQ(frame.At(20, 22), 0x7C00);
  EXPECT_EQ(frame.At(23, 20), 0x03E0);
  EXPECT_EQ(frame.At(23, 21), 0x8000);  // keyed
  // The animation draws frame 0 at (40 - 1, 40 - 2) mirrored in y: module 0
  // at (38, 35) turned both ways, module 1 at (42, 36) upside down.
  sprite.PlayAnimation(0, 1, 40, 40, 0, 0);
  EXPECT_EQ(frame.At(38, 35), 0x001F);
  EXPECT_EQ(frame.At(39, 35), 0x7C00);
  EXPECT_EQ(frame.At(42, 36), 0x8000);
  EXPECT_EQ(frame.At(42, 37), 0x03E0);
}

}  // namespace
