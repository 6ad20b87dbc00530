// A fixture that puts the headless phone and its installer services back to
// their first state around each test.
#pragma once

#include <gtest/gtest.h>

#include "host/headless.h"
#include "host/installer_headless.h"

namespace velmic_test {

class PhoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::headless::Reset();
    host::installer_headless::Reset();
  }
  void TearDown() override { host::installer_headless::Reset(); }
};

}  // namespace velmic_test
