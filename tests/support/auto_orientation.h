// The AutoOrientation values the program wrote on the headless phone, in
// order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/headless.h"

inline std::vector<uint32_t> AutoOrientationWrites() {
  std::vector<uint32_t> values;
  for (const auto& w : host::headless::RegistryWrites()) {
    if (w.name != L"AutoOrientation") continue;
    uint32_t v = 0;
    std::memcpy(&v, w.data.data(), std::min<size_t>(4, w.data.size()));
    EXPECT_EQ(w.type, host::REG_DWORD);
    values.push_back(v);
  }
  return values;
}
