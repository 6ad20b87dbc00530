// The saves the whole runs (tests/runs/*.cmake) continue from: a helper test
// of the test program writes one where the run's environment variable says.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/bar_writer.h"

// The path that the environment variable names, or null when it names none
// (the helper test then skips).
inline const char* RunSavePath(const char* variable) {
  const char* path = std::getenv(variable);
  return path != nullptr && *path != 0 ? path : nullptr;
}
// The value of the environment variable, empty where it is not set.
inline std::string RunVariable(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr ? value : "";
}
// Writes the bytes to the path: true when they all went.
inline bool WriteRunSave(const char* path, const tools::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out.good();
}
