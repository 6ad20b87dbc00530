// Language packs and text lookup. A text id is bank x 1024 + index (bank
// 0..15, index 0..1023); -1 means no text. Only the banks that are wanted are
// held in memory.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kStringBankCount = 16;
constexpr int kStringBankSize = 1024;
// What a text of a bank not loaded reads (no language pack yet, or not this bank).
constexpr const char* kTextNotLoaded = "!!NOT LOADED!!";

// Set when the tap prompt's text (texts::kTextTapToContinue, 1213) is looked
// up; the window procedure takes it and reads the next tap as a key.
extern uint32_t g_tapAsKeyRequest;

class CStringBank {
 public:
  virtual ~CStringBank();
  const char* GetString(int32_t index) const;

  uint32_t count;
  uint16_t* offsets;  // kStringBankSize entries, kept for the pack object's life
  char* text;         // null while the bank is not loaded
  uint32_t textLength;
};

// Results of loading a language pack.
constexpr int kPackOk = 0;
constexpr int kPackNoBankArray = -1;
constexpr int kPackMissing = -2;
constexpr int kPackNotAPack = -3;  // the first value is not the pack's count of positions
constexpr int kPackNoMemory = -4;

class CStringTable {
 public:
  CStringTable();
  virtual ~CStringTable();

  // Null for id -1.
  const char* GetString(int32_t id) const;
  // flags bit 0: read the wanted banks again. kPackOk or one of the
  // kPack... failures (every bank then keeps what it held).
  [[nodiscard]] int LoadLanguagePack(uint32_t flags);
  void ClearWantedBanks();

  int32_t language;
  uint32_t wanted[kStringBankCount];
  CStringBank* banks;

 private:
  bool CreateBanks();
};

// The pack file of a language index (0..4), or null.
const char* LanguagePackName(int32_t language);

// The text of an id from the game's language pack; never null.
const char* GetText(int32_t id);
