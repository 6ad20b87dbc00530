// Language packs: the pack table, the bank records and lookups in what loaded.
#include <cstdint>
#include <string>

#include "core/game/game.h"
#include "core/string_table.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/fuzz_target.h"
#include "tools/language_pack_writer.h"

namespace {

// Bank b holds 3 + b texts, so the seed's banks run from 3 texts in bank 0 to 18 in bank 15, each
// text distinct.
const tools::Bytes& Seed() {
  static const tools::Bytes seed = [] {
    tools::LanguageBanks banks;
    for (int b = 0; b < 16; ++b)
      for (int i = 0; i < 3 + b; ++i) banks[b].push_back("text " + std::to_string(b * 100 + i));
    return tools::BuildLanguagePack(banks);
  }();
  return seed;
}

}  // namespace

KARVESSA_FUZZ_TARGET(language_pack_fuzz) {
  fuzz::WriteFile("UK.bar", fuzz::MakeInput(data, size, Seed()));
  CStringTable* table = GameNew<CStringTable>();
  static CGame game{};
  game.UseStringTable(table);
  SetRunningGame(&game);
  // The last two input bytes choose the wanted banks, bit b for bank b; inputs shorter than two
  // bytes want all sixteen. For example, trailing bytes 0x00 then 0x03 give mask 3, so only banks
  // 0 and 1 are wanted.
  uint32_t mask = size > 1 ? data[size - 1] | data[size - 2] << 8 : 0xFFFF;
  for (int b = 0; b < kStringBankCount; ++b) table->wanted[b] = (mask >> b) & 1;
  // After a successful load, bank 0's wanted flag is flipped and the pack is loaded again into the
  // same table.
  if (table->LoadLanguagePack(1) == 0) {
    table->wanted[0] ^= 1;
    (void)table->LoadLanguagePack(0);
  }
  size_t sum = 0;  // every looked-up text is read to its end
  // The ids include negatives and values past every bank, and each returned text is read to its
  // terminator.
  for (int32_t id : {0, 1, 2, 1023, 1024, 1030, 5 * 1024 + 3, 15 * 1024 + 1023, 16 * 1024, -1, -7})
    for (const char* s = GetText(id); *s != 0; ++s) sum += static_cast<uint8_t>(*s);
  // The table is detached from the static game before it is deleted, so the game keeps no pointer
  // to freed memory.
  game.UseStringTable(nullptr);
  GameDelete(table);
  // The empty asm takes sum as an input, so the text reads above cannot be optimised away.
  asm volatile("" : : "r"(sum));
  return 0;
}
