// The help pages screen: one of two sets of help texts, page by page, with
// page arrows that follow the stylus and the left and right menu actions.
#pragma once

#include <cstdint>

#include "core/text_ids.h"
#include "ui/screen.h"

constexpr int32_t kHelpSetControls = texts::kTextControls;
constexpr int32_t kHelpSetHints = texts::kTextHints;

class CHelpPagesScreen : public CMenuScreen {
 public:
  explicit CHelpPagesScreen(int32_t setTextId);
  void Update() override;
  void Render() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  void OnLeft() override;
  void OnRight() override;

  int32_t PageCount() const;
  int32_t PageTextId() const;

  uint32_t leftLit = 0;
  uint32_t rightLit = 0;
  int32_t setTextId;  // also the text id of the set's title
  int32_t page = 0;
};
