// A game object on the headless phone, and a screen that records what the
// framework calls on it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "core/game/game.h"
#include "host/headless.h"
#include "platform/window.h"
#include "ui/screen.h"

// Records its calls as short words ("enter A", "update A" ...) in a shared log.
class ProbeScreen : public CScreen {
 public:
  ProbeScreen(std::string name, std::vector<std::string>* log, int32_t type = 0)
      : name(std::move(name)), log(log), type(type) {}
  ~ProbeScreen() override { Note("destroy"); }
  int32_t IsType(int32_t t) override { return type != 0 && t == type; }
  int32_t OnEnter() override {
    Note("enter");
    if (onEnter) onEnter();
    return 0;
  }
  void OnExit() override { Note("exit"); }
  void OnResume() override { Note("resume"); }
  void Update() override {
    Note("update");
    if (onUpdate) onUpdate();
  }
  void Render() override { Note("render"); }
  void OnTouchDown() override {
    Note("down");
    if (onTouchDown) onTouchDown();
  }
  void OnTouchUp() override { Note("up"); }
  void OnTouchMove() override { Note("move"); }

  void Note(const char* what) {
    if (log != nullptr) log->push_back(std::string(what) + " " + name);
  }

  std::string name;
  std::vector<std::string>* log;
  int32_t type;
  std::function<void()> onEnter;
  std::function<void()> onUpdate;
  std::function<void()> onTouchDown;
};

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    host::headless::Reset(1000);
    GameAllocFailAfter(-1);
    ResetShellState();
    ASSERT_EQ(CreateGame(), 0);
    game = g_game;
  }
  void TearDown() override {
    GameAllocFailAfter(-1);
    if (g_game != nullptr) {
      DestroyGame(g_game);
      GameFree(g_game);
      SetRunningGame(nullptr);
    }
  }
  // Empties the stack (the boot state goes) and pushes a probe.
  ProbeScreen* PushProbe(const char* name, int32_t type = 0) {
    auto* probe = new ProbeScreen(name, &log, type);
    game->PushScreen(probe);
    return probe;
  }

  CGame* game = nullptr;
  std::vector<std::string> log;
};
