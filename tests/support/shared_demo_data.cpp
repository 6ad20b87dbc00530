/*
 * A function-local static loads the kept demo data on the first call and shares it with every
 * later one.
 */
#include "tests/support/shared_demo_data.h"

const std::vector<tools::DemoFile>& SharedDemoData() {
  static const std::vector<tools::DemoFile> files = tools::KeptDemoData();
  return files;
}
