// The options menu: sound, language and erase data.
#pragma once

#include "core/text_ids.h"
#include "ui/menus/fade_menu.h"

enum OptionsText : int32_t {
  TEXT_OPTIONS_TITLE = texts::kTextOptionsTitle,
  TEXT_OPTION_SOUND = texts::kTextSound,
  TEXT_OPTION_LANGUAGE = texts::kTextLanguage,
  TEXT_OPTION_ERASE = texts::kTextEraseAll,
};

class COptionsMenu : public CFadeMenu {
 public:
  int32_t IsType(int32_t type) override { return type == SCREEN_OPTIONS; }
  int32_t OnEnter() override;
  void Render() override;
  void OnResume() override;
  void OnZoneReleased(int32_t id, TouchZone* zone) override;
  void OnItemActivated(int32_t id, uint32_t flags) override;
  // Leaving the options: the settings go into the save data and a new main
  // menu takes the whole stack (with the saving screen above it).
  void OnBack() override;
};
