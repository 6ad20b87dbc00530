// The headless clock and the threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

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
std::vector<uint64_t> g_passTimes;  // written by the worker only while the main thread waits for it

std::vector<std::thread::id> g_passThreads;  // the thread of each pass

DWORD Worker(void* parameter) {
  auto* stop = static_cast<std::atomic<bool>*>(parameter);
  while (!stop->load()) {
    ++g_runs;
    g_passTimes.push_back(headless::Now());
    g_passThreads.push_back(std::this_thread::get_id());
    Sleep(5);  // on the main thread's clock
  }
  return 0;
}

// The same passes at the same times whether the worker has a thread of its
// own or is taken in turn on the main thread.
void ExpectWorkerInStepWithTheClock() {
  headless::Reset();
  g_runs = 0;
  g_passTimes.clear();
  std::atomic<bool> stop{false};
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, Worker, &stop, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL));
  EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_TIME_CRITICAL);
  // The clock stops at each of the worker's wakes until it sleeps again.
  headless::Advance(12);
  EXPECT_EQ(g_passTimes, (std::vector<uint64_t>{0, 5, 10}));
  // A timed wait on a running thread times out when the clock gets there.
  EXPECT_EQ(WaitForSingleObject(thread, 2), WAIT_TIMEOUT);
  EXPECT_EQ(headless::Now(), 14u);
  EXPECT_EQ(WaitForSingleObject(thread, 3), WAIT_TIMEOUT);
  EXPECT_EQ(headless::Now(), 17u);
  EXPECT_EQ(g_runs.load(), 4);
  // Waiting for its end lets the clock run to the wake that sees the flag.
  stop = true;
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(headless::Now(), 20u);
  EXPECT_EQ(g_runs.load(), 4);
  EXPECT_TRUE(CloseHandle(thread));
}

TEST(HostThreads, WorkersRunInStepWithTheVirtualClock) {
  g_passThreads.clear();
  ExpectWorkerInStepWithTheClock();
  for (std::thread::id pass : g_passThreads) EXPECT_NE(pass, std::this_thread::get_id());

  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_HIGHEST);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
}

TEST(HostThreads, WorkersTakenInTurnRunOnTheMainThreadAtTheSameTimes) {
  g_passThreads.clear();
  headless::RunWorkersInTurn(true);
  ExpectWorkerInStepWithTheClock();
  headless::RunWorkersInTurn(false);
  ASSERT_EQ(g_passThreads.size(), 4u);
  for (std::thread::id pass : g_passThreads) EXPECT_EQ(pass, std::this_thread::get_id());
}

}  // namespace
