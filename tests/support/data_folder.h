// A temporary data folder for tests: the game's data folder points at it
// while the object lives, and it is removed afterwards.
#pragma once

#include <filesystem>
#include <string>

#include "tools/bar_writer.h"

class TestDataFolder {
 public:
  TestDataFolder();
  ~TestDataFolder();
  TestDataFolder(const TestDataFolder&) = delete;
  TestDataFolder& operator=(const TestDataFolder&) = delete;

  std::string Path(const std::string& name) const;
  void Write(const std::string& name, const tools::Bytes& bytes) const;
  tools::Bytes ReadAll(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::filesystem::path dir_;
};
