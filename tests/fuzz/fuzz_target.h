// The loaders' fuzz targets share one program: each target's file gives its
// entry under its name with KARVESSA_FUZZ_TARGET, and fuzz_main.cpp runs the
// target that KARVESSA_FUZZ_TARGET names in the environment (one link for
// all of them instead of one each).
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

using Entry = int (*)(const uint8_t* data, size_t size);
// Adds a target to the program's list (at its start); returns true.
bool AddTarget(const char* name, Entry entry);
// The name of the target this run fuzzes.
const char* TargetName();

}  // namespace fuzz

// Defines the target `name`'s entry, which takes one input:
//   KARVESSA_FUZZ_TARGET(texture_fuzz) { ...data, size... return 0; }
#define KARVESSA_FUZZ_TARGET(name)                                                        \
  static int name##_entry(const uint8_t* data, size_t size);                              \
  [[maybe_unused]] static const bool name##_added = fuzz::AddTarget(#name, name##_entry); \
  static int name##_entry(const uint8_t* data, size_t size)
