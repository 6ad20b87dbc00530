// The default key table for the tests that press actions: the table is empty
// until the game sets it up.
#pragma once

#include <cstdint>
#include <cstring>

#include "core/input.h"

// Puts the default bindings into every scheme's column for its lifetime and
// the bindings it found back afterwards.
class DefaultBindings {
 public:
  DefaultBindings() {
    std::memcpy(saved, g_keyBindings, sizeof saved);
    for (int a = 0; a < kGameActionCount; ++a) {
      for (int c = 0; c < kSchemeColumns; ++c) g_keyBindings[a][c] = kDefaultBindings[a].keys[c];
    }
  }
  ~DefaultBindings() { std::memcpy(g_keyBindings, saved, sizeof saved); }
  DefaultBindings(const DefaultBindings&) = delete;
  DefaultBindings& operator=(const DefaultBindings&) = delete;

 private:
  uint32_t saved[kGameActionCount][kSchemeColumns];
};
