// The headless clock and the threads.
#include <gtest/gtest.h>

#include <atomic>

#include "host/headless.h"
#include "host/host.h"

namespace {

using namespace host;

TEST(HeadlessClock, SleepMovesTheClockExactly) {
  headless::Reset(1000);
  EXPECT_EQ(GetTickCount(), 1000u);
  Sleep(1);
  Sleep(62);
  Sleep(0);
  EXPECT_EQ(GetTickCount(), 1063u);
  EXPECT_EQ(headless::Now(), 63u);
}

TEST(HeadlessClock, TickCountWrapsAt32Bits) {
  headless::Reset(0xFFFFFFF0u);
  DWORD start = GetTickCount();
  Sleep(0x20);
  EXPECT_EQ(GetTickCount(), 0x10u);
  // The game's signed difference still measures the time.
  EXPECT_EQ(static_cast<int32_t>(GetTickCount() - start), 0x20);
  EXPECT_EQ(headless::Now(), 0x20u);
}

std::atomic<int> g_runs{0};

DWORD Worker(void* parameter) {
  auto* stop = static_cast<std::atomic<bool>*>(parameter);
  while (!stop->load()) {
    ++g_runs;
    Sleep(5);  // waits for the main thread's clock, never for long
  }
  return 0;
}

TEST(HostThreads, ThreadRunsAndIsJoinedByWaiting) {
  headless::Reset();
  std::atomic<bool> stop{false};
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, Worker, &stop, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL));
  EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_TIME_CRITICAL);
  // A timed wait on a running thread times out (in real time).
  for (int i = 0; i < 500 && g_runs.load() < 2; ++i) EXPECT_EQ(WaitForSingleObject(thread, 2), WAIT_TIMEOUT);
  stop = true;
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(thread));
  EXPECT_GE(g_runs.load(), 1);

  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_HIGHEST);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
}

}  // namespace
