// Writes language packs: one LZMA stream whose decoded content is a table of
// 33 positions and 16 bank records (count, string offsets, zero-ended texts).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/bar_writer.h"

namespace tools {

using LanguageBanks = std::array<std::vector<std::string>, 16>;

// The decoded content of a pack (before compression).
Bytes BuildLanguagePackContent(const LanguageBanks& banks);
// The pack file: the content as one LZMA entry.
Bytes BuildLanguagePack(const LanguageBanks& banks);

}  // namespace tools
