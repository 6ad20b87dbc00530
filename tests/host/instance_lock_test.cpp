// The single-instance lock that stands in for finding the game's window.
#include "host/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_path.h"

namespace {

TEST(InstanceLock, SecondStartFindsTheFirstAndAsksItToTheFront) {
  auto dir = PrivateTempPath("karvessa_lock_test");
  std::filesystem::create_directories(dir);
  {
    auto first = std::make_unique<host::InstanceLock>("Karvessa", dir.string());
    host::InstanceLock second("Karvessa", dir.string());
    host::InstanceLock otherGame("TKarvessa", dir.string());
    EXPECT_FALSE(second.HeldByAnother());
    EXPECT_FALSE(second.AskToFront());  // nobody listens yet
    ASSERT_TRUE(first->Acquire());
    EXPECT_TRUE(first->Held());
    EXPECT_TRUE(second.HeldByAnother());
    EXPECT_FALSE(otherGame.HeldByAnother());
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(first->TakeFrontRequest());
    EXPECT_TRUE(second.AskToFront());
    EXPECT_TRUE(second.AskToFront());
    EXPECT_TRUE(first->TakeFrontRequest());
    EXPECT_FALSE(first->TakeFrontRequest());  // both requests read at once
    first.reset();                            // the first instance ends
    EXPECT_FALSE(second.HeldByAnother());
    EXPECT_TRUE(second.Acquire());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
