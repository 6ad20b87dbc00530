// The title screen: the title music, the title picture and a blinking prompt;
// the start key (or a tap) opens the main menu.
#pragma once

#include <cstdint>

#include "ui/screen.h"

class CTitleScreen : public CMenuScreen {
 public:
  CTitleScreen();
  int32_t IsType(int32_t type) override { return type == SCREEN_TITLE; }
  void Update() override;
  void Render() override;
  void OnItemActivated(int32_t id, uint32_t flags) override;

  // The prompt shows for the first 1.5 s of every 2 s cycle.
  bool PromptVisible() const { return now - cycleStart < 1501; }

  int32_t blinkFrame;   // 0..14
  uint32_t cycleStart;  // ms
  uint32_t now;         // ms
  int32_t state;        // 0 start, 1 music stopped, 2 waiting for the start key
};

constexpr int32_t kTitleMusic = 2;
