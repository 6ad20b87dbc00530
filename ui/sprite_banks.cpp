// The game's table of sprite banks: loading the wanted banks from
// "sprites.bar" (and the bitmap banks' pixels from "bbms.bar"), freeing the
// unwanted ones.
#include "core/alloc.h"
#include "core/data_stream.h"
#include "core/string_table.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"
#include "world/world.h"

namespace {

constexpr const char* kSpritesFile = "sprites.bar";
constexpr const char* kBitmapsFile = "bbms.bar";

// The archive tables of both files (the game's shared table and the bitmap
// table).
BarIndex g_spriteIndex;
BarIndex g_bitmapIndex;

void DeleteBank(CSprite*& bank) {
  if (bank == nullptr) return;
  bank->~CSprite();
  GameFree(bank);
  bank = nullptr;
}

// An archive table is usable when its entries follow one another.
bool TableInOrder(const BarIndex& index) {
  for (int32_t i = 0; i < index.count; ++i)
    if (index.positions[i + 1] < index.positions[i]) return false;
  return true;
}

int32_t EntryLength(const BarIndex& index, int32_t entry) {
  return static_cast<int32_t>(index.positions[entry + 1] - index.positions[entry]);
}

// What LoadBitmap found wrong: the pixels of "bbms.bar" (missing, damaged or
// short), or the bank's own frames, which do not fit them.
constexpr int kBitmapUnreadable = -1;
constexpr int kBitmapUnfit = -2;
constexpr int kBitmapNoMemory = -3;

// Decodes bitmap entry `entry` and gives the bank its pixels as a sheet
// image. 0, kBitmapUnreadable, kBitmapUnfit or kBitmapNoMemory.
int LoadBitmap(CSprite* bank, CDataStream* bitmaps, int32_t entry) {
  if (bitmaps == nullptr || entry < 0 || entry >= g_bitmapIndex.count) return kBitmapUnreadable;
  bitmaps->Seek(static_cast<int32_t>(g_bitmapIndex.positions[entry]));
  int result =
      bitmaps->DecodeEntry(EntryLength(g_bitmapIndex, entry), 0, nullptr, true) == 0 ? 0 : kBitmapUnreadable;
  if (result == 0) {
    bitmaps->Skip(3);
    const int32_t bitsPerPixel = bitmaps->ReadU8() & 0xFF;
    bitmaps->Skip(1);
    const int32_t w = bitmaps->ReadU16() & 0xFFFF;
    const int32_t h = bitmaps->ReadU16() & 0xFFFF;
    const int64_t bytes = int64_t{w} * h * 4;
    // The pixels must all be there: a short entry would read stale bytes.
    if (9 + bytes > int64_t{bitmaps->decodedBytes}) result = kBitmapUnreadable;
    uint8_t* pixels = result == 0 ? static_cast<uint8_t*>(GameAlloc(static_cast<size_t>(bytes))) : nullptr;
    if (result == 0 && pixels == nullptr) result = kBitmapNoMemory;
    if (result == 0) {
      bitmaps->Read(pixels, static_cast<int32_t>(bytes));
      result = bank->SetSheetImage(pixels, w, h, bitsPerPixel) < 0 ? kBitmapUnfit : 0;
    }
    GameFree(pixels);
  }
  bitmaps->EndEntry();
  return result;
}

}  // namespace

void CUiGame::ResetBankBitmaps() {
  for (int32_t& bitmap : bankBitmap) bitmap = -1;
  for (int bank = 2; bank <= 8; ++bank) bankBitmap[bank] = bank - 2;
  bankBitmap[12] = 7;
  bankBitmap[17] = 0;
}

int CUiGame::LoadSpriteBanks() {
  if (SpriteBanks() != nullptr) {
    bool missing = false;
    for (int k = 0; k < kSpriteBankCount; ++k) {
      if (!BankWanted(k))
        DeleteBank(SpriteBanks()[k]);
      else if (SpriteBanks()[k] == nullptr)
        missing = true;
    }
    if (!missing) return kBanksOk;
  }

  CDataStream* sprites = CDataStream::Open(kSpritesFile, 0);
  CDataStream* bitmaps = CDataStream::Open(kBitmapsFile, 0);
  auto finish = [&](int result) {
    CDataStream::Close(&sprites);
    CDataStream::Close(&bitmaps);
    return result;
  };
  if (sprites == nullptr) return finish(kBanksNoArchive);
  if (BarReadIndex(&g_spriteIndex, sprites, 0) != kBarOk || g_spriteIndex.count != kSpriteBankCount ||
      !TableInOrder(g_spriteIndex))
    return finish(kBanksNoArchive);
  // Without "bbms.bar" only the bitmap banks fail.
  g_bitmapIndex.count = 0;
  if (bitmaps != nullptr &&
      (BarReadIndex(&g_bitmapIndex, bitmaps, 0) != kBarOk || !TableInOrder(g_bitmapIndex)))
    return finish(kBanksNoArchive);

  if (SpriteBanks() == nullptr) {
    UseSpriteBanks(static_cast<CSprite**>(GameAlloc(sizeof(CSprite*) * kSpriteBankCount)));
    if (SpriteBanks() == nullptr) return finish(kBanksNoTable);
  }

  for (int k = 0; k < kSpriteBankCount; ++k) {
    const int32_t length = EntryLength(g_spriteIndex, k);
    if (!BankWanted(k) || SpriteBanks()[k] != nullptr) {
      if (!BankWanted(k)) DeleteBank(SpriteBanks()[k]);
      sprites->Skip(length);
      continue;
    }
    void* block = GameAlloc(sizeof(CSprite));
    if (block == nullptr) return finish(kBanksNoBank);
    CSprite* bank = new (block) CSprite;
    SpriteBanks()[k] = bank;
    int result = sprites->DecodeEntry(length, 0, nullptr, true) == 0 ? 0 : -1;
    bool pixels = false;  // the failure was the bitmap's, in "bbms.bar"
    if (result == 0) {
      const int32_t bitmap = bankBitmap[k];
      if (bitmap >= 0) {
        result = bank->LoadHeader(sprites);
        if (result == 0) {
          result = LoadBitmap(bank, bitmaps, bitmap);
          pixels = result == kBitmapUnreadable;
        }
      } else {
        result = bank->Load(sprites);
      }
    }
    sprites->EndEntry();
    if (result < 0) {
      // A bank that failed part-way is not kept half-built.
      DeleteBank(SpriteBanks()[k]);
      return finish(result == kBitmapNoMemory ? kBanksNoBank
                    : pixels                  ? kBanksBitmapFailed
                                              : kBanksLoadFailed);
    }
  }
  return finish(kBanksOk);
}

int CUiGame::LoadSpriteBanksAtBoot() {
  const int result = LoadSpriteBanks();
  if (result < 0) return result;
  CSprite* const* banks = SpriteBanks();
  if (banks[5] != nullptr) banks[5]->lineSpacing = 3;
  if (banks[1] != nullptr) banks[1]->charSpacing = -1;
  if (banks[9] != nullptr) banks[9]->lineSpacing = 3;
  if (banks[0] != nullptr) banks[0]->lineSpacing = banks[0]->GetModuleHeight(0) >> 2;
  return kBanksOk;
}

int CUiGame::LeaveLevel() {
  if (world != nullptr) world->Unload(0);
  // Frees the level's banks; the menus' banks are all kept, so nothing loads.
  (void)LoadSpriteBanks();
  if (StringTable() == nullptr) return -1;
  StringTable()->wanted[14] = 1;
  return StringTable()->LoadLanguagePack(1);
}

// The backdrop bank of each (chapter x 2 + level); 0 is none.
constexpr int kBackdropBanks[14] = {0, 0, 30, 30, 32, 32, 32, 32, 34, 35, 35, 36, 36, 36};

// Only a world whose level is in place (its collision world made) has a
// backdrop to draw.
void CUiGame::DrawLevelBackdrop() {
  if (world == nullptr || world->Collision() == nullptr || SpriteBanks() == nullptr) return;
  const int index = Chapter() * 2 + Level();
  if (index < 0 || index >= 14) return;
  const int bank = kBackdropBanks[index];
  if (bank > 0 && SpriteBanks()[bank] != nullptr) SpriteBanks()[bank]->DrawFrame(0, 0, 0, 0);
}

void CUiGame::ReleasePortraitBanks() {
  for (CSprite*& bank : portraitBanks) {
    if (bank != nullptr) bank->Release();
    GameDelete(bank);
    bank = nullptr;
  }
}
