/*
 * Loads a language pack into sixteen string banks and looks texts up by id. CreateBanks builds the
 * bank array and each bank's offset table once. LoadLanguagePack then reads the pack's position
 * table and, bank by bank, its string count, offsets and text, taking text only for banks marked
 * in wanted. GetText reaches the table through the current game object and falls back to an error
 * text instead of null.
 */
#include "core/string_table.h"

#include <algorithm>
#include <new>

#include "core/alloc.h"
#include "core/core_run.h"
#include "core/data_stream.h"
#include "core/text_ids.h"

// Raised by GetText whenever the tap prompt is looked up; nothing in this file clears it.
uint32_t g_tapAsKeyRequest;

namespace {

// The pack starts with this count and then this many 32-bit positions; bank b's text length is
// positions[2b+2] minus positions[2b+1].
constexpr int kPackPositions = 33;
const char* const kPackNames[] = {"UK.bar", "DE.bar", "FR.bar", "IT.bar", "SP.bar"};

}  // namespace

const char* LanguagePackName(int32_t language) {
  // Any language outside 0..4 gives null, which LoadLanguagePack reports as kPackMissing.
  return language >= 0 && language < 5 ? kPackNames[language] : nullptr;
}

// ---- CStringBank ----

CStringBank::~CStringBank() {
  GameFree(offsets);
  GameFree(text);
}

const char* CStringBank::GetString(int32_t index) const {
  if (text == nullptr) return kTextNotLoaded;
  // Past the bank's count, or an offset outside its text: the first string.
  if (index <= 0 || static_cast<uint32_t>(index) >= std::min<uint32_t>(count, kStringBankSize)) return text;
  uint32_t offset = offsets[index - 1];
  return offset < textLength ? text + offset : text;
}

// ---- CStringTable ----

CStringTable::CStringTable() : language(0), wanted{}, banks(nullptr) {}

CStringTable::~CStringTable() {
  if (banks == nullptr) return;
  for (int b = 0; b < kStringBankCount; ++b) banks[b].~CStringBank();
  GameFree(banks);
}

void CStringTable::ClearWantedBanks() {
  for (uint32_t& w : wanted) w = 0;
}

const char* CStringTable::GetString(int32_t id) const {
  if (id == -1) return nullptr;
  // The shift rounds down, so id 1213 gives bank 1 and index 189, and a negative id gives a
  // negative bank.
  int32_t bank = id >> 10;
  int32_t index = id - bank * kStringBankSize;
  // Other negative ids have no bank either.
  if (bank < 0 || bank >= kStringBankCount) return "ERR!!";
  if (banks == nullptr) return kTextNotLoaded;
  return banks[bank].GetString(index);
}

bool CStringTable::CreateBanks() {
  banks = static_cast<CStringBank*>(GameAlloc(sizeof(CStringBank) * kStringBankCount));
  if (banks == nullptr) return false;
  // The array comes from GameAlloc, so each bank is built in place here and destroyed explicitly
  // in the destructor.
  for (int b = 0; b < kStringBankCount; ++b) new (&banks[b]) CStringBank();
  for (int b = 0; b < kStringBankCount; ++b) {
    banks[b].offsets = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * kStringBankSize));
    if (banks[b].offsets == nullptr) {
      // All banks and the array are torn down, so the next load starts over from CreateBanks.
      for (int i = 0; i < kStringBankCount; ++i) banks[i].~CStringBank();
      GameFree(banks);
      banks = nullptr;
      return false;
    }
  }
  return true;
}

int CStringTable::LoadLanguagePack(uint32_t flags) {
  if (banks == nullptr && !CreateBanks()) return kPackNoBankArray;
  const char* name = LanguagePackName(language);
  CDataStream* stream = name != nullptr ? CDataStream::Open(name, 0) : nullptr;
  if (stream == nullptr) return kPackMissing;
  // A damaged pack decodes short and fails the check below.
  (void)stream->DecodeEntry(stream->reader->size, 0, nullptr, true);
  if (stream->ReadU16() != kPackPositions) {
    stream->EndEntry();
    CDataStream::Close(&stream);
    return kPackNotAPack;
  }
  uint32_t* positions = static_cast<uint32_t*>(GameAlloc(sizeof(uint32_t) * kPackPositions));
  if (positions == nullptr) {
    stream->EndEntry();
    CDataStream::Close(&stream);
    return kPackNoMemory;
  }
  for (int i = 0; i < kPackPositions; ++i) positions[i] = stream->ReadU32();

  for (int b = 0; b < kStringBankCount; ++b) {
    CStringBank& bank = banks[b];
    uint32_t length = positions[2 * b + 2] - positions[2 * b + 1];
    // A wanted bank that already holds text is kept, unless flags bit 0 asks for it to be read
    // again.
    bool keep = wanted[b] != 0 && (flags & 1) == 0 && bank.text != nullptr;
    if (!keep) {
      GameFree(bank.text);
      bank.text = nullptr;
      bank.textLength = 0;
    }
    bank.count = static_cast<uint32_t>(stream->ReadU16()) & 0xFFFF;
    // The offsets take 2 bytes per string, so skipping this many bytes leaves the stream at the
    // next bank's count.
    int32_t skip = static_cast<int32_t>(2 * bank.count + length);
    if (wanted[b] == 0 || keep || bank.count == 0 || bank.count > kStringBankSize) {
      stream->Skip(skip);
      continue;
    }
    stream->Read(bank.offsets, static_cast<int32_t>(2 * bank.count));
    // A text that runs past the decoded pack is not taken.
    int64_t left = static_cast<int64_t>(stream->decodedBytes) - stream->Tell();
    // When the length is 0 or runs past the decoded data, bank.text stays null and the text is
    // skipped.
    if (length > 0 && length <= left) bank.text = static_cast<char*>(GameAlloc(length));
    if (bank.text != nullptr) {
      stream->Read(bank.text, static_cast<int32_t>(length));
      bank.textLength = length;
    } else {
      stream->Skip(static_cast<int32_t>(length));
    }
  }
  stream->EndEntry();
  CDataStream::Close(&stream);
  GameFree(positions);
  return kPackOk;
}

const char* GetText(int32_t id) {
  CCoreRun* run = CurrentCoreRun();
  CStringTable* table = run != nullptr ? run->StringTable() : nullptr;
  if (table == nullptr) return "STRING ERROR";
  if (id == texts::kTextTapToContinue) g_tapAsKeyRequest = 1;
  const char* s = table->GetString(id);
  return s != nullptr ? s : "STRING ERROR";
}
