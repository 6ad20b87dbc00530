// Raw LZMA data for fixtures written by hand: only the compressed bytes,
// without the 13-byte header (which the fixture writes itself) and without an
// end marker.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> RawLzma(const std::vector<uint8_t>& data, uint32_t lc, uint32_t lp, uint32_t pb,
                             uint32_t dictionary);
