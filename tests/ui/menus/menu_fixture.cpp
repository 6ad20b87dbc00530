/*
 * Builds the data the menu tests load and the input helpers that drive them. SetUp writes five
 * identical language packs and a six-chapter "levels.bar" into the test folder, picks language 0,
 * creates the frame and fills font banks 5, 7, 8 and 9 and row bank 12. Press, Tap and Touch feed
 * input to the screens, Ticks runs updates, and RowsDrawn reads the frame back. LoadSounds and
 * StoreSavedGame use the game's sound manager and save data, so they are called after SetUp.
 */
#include "tests/ui/menus/menu_fixture.h"

#include "core/build_settings.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "host/host.h"
#include "sound/sound_manager.h"
#include "tests/support/game_test_access.h"
#include "tests/support/sprite_fixture.h"
#include "tests/support/world_test_access.h"
#include "tools/language_pack_writer.h"
#include "tools/levels_writer.h"
#include "tools/sounds_bar_writer.h"
#include "ui/sprite.h"
#include "world/world.h"

namespace {

// Texts of the ids the menus use: "t<id>".
tools::LanguageBanks MenuTexts() {
  // Two banks of 300 texts; the id counts on from bank * 1024, so bank 1's sixth text is "t1029".
  tools::LanguageBanks banks;
  for (int bank = 0; bank < 2; ++bank)
    for (int i = 0; i < 300; ++i) banks[bank].push_back("t" + std::to_string(bank * 1024 + i));
  return banks;
}

}  // namespace

tools::SpriteBank RowFrames(int32_t height) {
  tools::SpriteBank bank;
  tools::SpriteModule blank;
  // A single 1 x 1 module of colour 0; the frames below set only their box, 200 wide and `height`
  // high, which is what the menus lay rows out by.
  blank.w = blank.h = 1;
  blank.pixels = {0};
  bank.modules.push_back(blank);
  for (int f = 0; f < 25; ++f) {
    tools::SpriteFrame frame;
    frame.bw = 200;
    // The height is stored in a byte, so values above 255 wrap.
    frame.bh = static_cast<uint8_t>(height);
    bank.frames.push_back(frame);
  }
  bank.palettes.push_back(tools::TestPalette());
  return bank;
}

tools::SpriteBank BlockFrames(int32_t count, int32_t w, int32_t h, int16_t dx, int16_t dy, uint8_t colour) {
  tools::SpriteBank bank;
  tools::SpriteModule block;
  block.w = static_cast<uint8_t>(w);
  block.h = static_cast<uint8_t>(h);
  block.pixels.assign(static_cast<size_t>(w * h), colour);
  bank.modules.push_back(block);
  for (int32_t f = 0; f < count; ++f) {
    // Frame f's first module entry is entry f, so each frame places module 0 once at (dx, dy).
    bank.frameModules.push_back({0, dx, dy, 0});
    tools::SpriteFrame frame;
    frame.count = 1;
    frame.first = static_cast<uint16_t>(f);
    frame.bw = static_cast<uint8_t>(w);
    frame.bh = static_cast<uint8_t>(h);
    bank.frames.push_back(frame);
  }
  bank.palettes.push_back(tools::TestPalette());
  return bank;
}

namespace {

// Six chapters of two levels each.
tools::Bytes LevelsBar() {
  tools::ChapterTable table;
  for (int l = 0; l < 2; ++l) {
    tools::ChapterLevel level;
    // Each level's data is ten bytes of its own index (0 or 1).
    level.data = tools::Bytes(10, static_cast<uint8_t>(l));
    table.levels.push_back(level);
  }
  table.values = tools::DefaultChapterValues(2);
  return tools::BuildLevelsBar(std::vector<tools::Bytes>(6, tools::BuildChapterEntry(table)));
}

}  // namespace

void MenuFixture::SetUp() {
  GameFixture::SetUp();
  for (int lang = 0; lang < 5; ++lang) {
    static const char* kPacks[5] = {"UK.bar", "DE.bar", "FR.bar", "IT.bar", "SP.bar"};
    folder.Write(kPacks[lang], tools::BuildLanguagePack(MenuTexts()));
  }
  folder.Write("levels.bar", LevelsBar());
  game->StringTable()->wanted[0] = game->StringTable()->wanted[1] = 1;
  game->SetLanguage(0);
  ASSERT_EQ(game->CreateFrameBuffer(), 1);
  // The bank table is allocated only when the game has none, so one that already exists is kept.
  if (game->SpriteBanks() == nullptr) {
    game->UseSpriteBanks(static_cast<CSprite**>(GameAlloc(sizeof(CSprite*) * kSpriteBankCount)));
    ASSERT_NE(game->SpriteBanks(), nullptr);
  }
  // Fonts of 128 glyphs, each 6 pixels wide, at height 10.
  const std::vector<uint8_t> widths(128, 6);
  for (int bank : {5, 7, 8, 9}) {
    game->SpriteBanks()[bank] = GameNew<CSprite>();
    ASSERT_EQ(LoadTestBank(folder, *game->SpriteBanks()[bank], tools::MakeFontBank(widths, 10, false)), 0);
  }
  game->SpriteBanks()[12] = GameNew<CSprite>();
  ASSERT_EQ(LoadTestBank(folder, *game->SpriteBanks()[12], RowFrames(kTestRowHeight)), 0);
}

void MenuFixture::Press(int action) const {
  // The hand reads what it answers: a question or the results take a press
  // only once they have shown for their time.
  if (CScreen* top = game->GetCurrentScreen()) host::Sleep(top->readBeforePressMs);
  // One key of the action: the lowest (the pause key also selects).
  const uint32_t all = GetActionKeys(action, 0);
  // Keeps only the lowest set bit: keys 0b0110 give 0b0010.
  const uint32_t keys = all & (~all + 1);
  // A key tapped in the tick before counts as let go already.
  InsideGame(*game).held &= ~keys;
  InsideGame(*game).newReleases &= ~keys;
  // Press and release go in together, so the next tick sees a full tap.
  game->PressAction(keys);
  game->ReleaseAction(keys);
}

void MenuFixture::Tap(int action) const {
  Press(action);
  game->Tick();
}

void MenuFixture::Ticks(int n) const {
  for (int i = 0; i < n; ++i) game->Tick();
}

void MenuFixture::Touch(CScreen* screen, int32_t zoneId) {
  TouchZone* zone = screen->FindZone(zoneId);
  // The zone is looked up before the press, and that same zone is handed to the release.
  screen->OnZonePressed(zoneId, 1);
  screen->OnZoneReleased(zoneId, zone);
}

void MenuFixture::ClearStack() const {
  game->PopAllScreens();
}

bool MenuFixture::RowsDrawn(int32_t y0, int32_t y1) const {
  // Rows are clamped to the frame; the mask leaves out each pixel's top bit.
  for (int32_t y = std::max(y0, 0); y <= y1 && y < build::FrameHeight(); ++y)
    for (int32_t x = 0; x < build::FrameWidth(); ++x)
      if ((game->FrameBuffer()[y * build::FrameWidth() + x] & 0x7FFF) != 0) return true;
  return false;
}

void MenuFixture::LoadSounds() const {
  tools::WaveSpec wave;
  // Forty copies of one 64-sample wave of value 128.
  wave.samples.assign(64, 128);
  folder.Write("sounds.bar",
               tools::BuildSoundsBar(std::vector<tools::Bytes>(40, tools::BuildWaveImage(wave))));
  CSoundManager* sound = game->SoundManager();
  ASSERT_EQ(sound->LoadSounds(), 0);
  sound->soundOn = 1;
  sound->volume = 200;
}

void MenuFixture::StoreSavedGame(int32_t chapter, int32_t level, int32_t extra) const {
  Inside(*game->World()).nextChapter = chapter;
  Inside(*game->World()).nextLevel = level;
  ASSERT_EQ(game->World()->SaveProgress(), 1);
  CSaveData* save = game->SaveData();
  CMemStream* stream = save->GetDataStream();
  stream->base[6] = 1;  // a checkpoint
  // The extra bytes run 3, 10, 17, ..., written after the profile so the record length counts
  // them.
  for (int32_t i = 0; i < extra; ++i) stream->WriteU8(static_cast<uint8_t>(i * 7 + 3));
  save->EndWrite();
}
