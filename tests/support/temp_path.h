// Paths in the temporary folder that belong to one test program: programs of
// other checkouts running at the same time never share them.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path PrivateTempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
}
