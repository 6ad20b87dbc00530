/*
 * Each object creates a fresh temporary directory and points the global data folder at it, with a
 * trailing slash, while the object lives. The name combines the process id and a counter, so each
 * folder in a process is distinct. Path, Write, ReadAll and Exists resolve names inside that
 * directory. The destructor zeroes the global folder and deletes the directory.
 */
#include "tests/support/data_folder.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/data_path.h"

TestDataFolder::TestDataFolder() {
  // Shared by all instances, so successive folders in one process get suffixes _0, _1 and so on.
  static std::atomic<int> serial{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("karvessa_data_" + std::to_string(getpid()) + "_" + std::to_string(serial++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::string folder = dir_.string() + "/";
  // Uses >= so the zero byte left by the memset always fits after the path.
  if (folder.size() >= sizeof g_dataFolder) throw std::runtime_error("temp path too long");
  std::memset(g_dataFolder, 0, sizeof g_dataFolder);
  std::memcpy(g_dataFolder, folder.data(), folder.size());
}

TestDataFolder::~TestDataFolder() {
  std::memset(g_dataFolder, 0, sizeof g_dataFolder);
  // Removal errors are swallowed because a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string TestDataFolder::Path(const std::string& name) const {
  return (dir_ / name).string();
}

void TestDataFolder::Write(const std::string& name, const tools::Bytes& bytes) const {
  if (!tools::WriteBytes(Path(name), bytes)) throw std::runtime_error("cannot write " + name);
}

tools::Bytes TestDataFolder::ReadAll(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  // A missing or unreadable file yields empty bytes rather than an error.
  return tools::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TestDataFolder::Exists(const std::string& name) const {
  return std::filesystem::exists(dir_ / name);
}
