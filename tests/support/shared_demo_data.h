// The demo data set, built once per test program: building it is most of
// the set-up of each test over the demo game, and the tests only read the
// files (each writes them into a folder of its own).
#pragma once

#include <vector>

#include "tools/demo/demo_data.h"

inline const std::vector<tools::DemoFile>& SharedDemoData() {
  static const std::vector<tools::DemoFile> files = tools::BuildDemoData();
  return files;
}
