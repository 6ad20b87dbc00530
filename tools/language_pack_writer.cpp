#include "tools/language_pack_writer.h"

#include "tools/lzma_entry_writer.h"

namespace tools {

Bytes BuildLanguagePackContent(const LanguageBanks& banks) {
  // Each bank's text: its strings with their zero bytes, back to back.
  std::array<Bytes, 16> texts;
  for (size_t b = 0; b < banks.size(); ++b)
    for (const std::string& s : banks[b]) {
      texts[b].insert(texts[b].end(), s.begin(), s.end());
      texts[b].push_back(0);
    }

  // o[0] is the start of the bank records; o[2b+1] and o[2b+2] bracket bank
  // b's text, o[2b+1] also ending its offset block.
  Bytes content;
  PutU16(content, 33);
  std::array<uint32_t, 33> positions{};
  uint32_t at = 134;
  positions[0] = at;
  for (size_t b = 0; b < 16; ++b) {
    at += 2 + 2 * static_cast<uint32_t>(banks[b].size());
    positions[2 * b + 1] = at;
    at += static_cast<uint32_t>(texts[b].size());
    positions[2 * b + 2] = at;
  }
  for (uint32_t p : positions) PutU32(content, p);

  for (size_t b = 0; b < 16; ++b) {
    PutU16(content, static_cast<uint32_t>(banks[b].size()));
    // Offset i-1 locates string i (string 0 starts the text).
    uint32_t offset = 0;
    for (size_t i = 0; i < banks[b].size(); ++i) {
      offset += static_cast<uint32_t>(banks[b][i].size()) + 1;
      PutU16(content, offset);
    }
    PutBytes(content, texts[b]);
  }
  return content;
}

Bytes BuildLanguagePack(const LanguageBanks& banks) {
  return EncodeLzmaEntry(BuildLanguagePackContent(banks));
}

}  // namespace tools
