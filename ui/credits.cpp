#include "ui/credits.h"

#include <cstdio>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/hud.h"
#include "ui/menus/main_menu_return.h"
#include "ui/menus/menu_rows.h"
#include "ui/sprite.h"
#include "ui/title_screen.h"
#include "ui/ui_game.h"
#include "world/line_breaks.h"

namespace {

// Two lines of the scroll are left out; one carries the version.
constexpr int32_t kFirstSkippedCredit = texts::kTextCreditLines.At(5);
constexpr int32_t kSecondSkippedCredit = texts::kTextCreditLines.At(6);
constexpr int32_t kVersionCredit = texts::kTextCreditLines.At(7);
constexpr int32_t kCreditWidth = 440;

}  // namespace

void FormatVersionLine(char (&out)[50], const char* text) {
  std::snprintf(out, sizeof out, "%s%s^^", text, kGameVersion);
}

CCreditsScreen::CCreditsScreen() : CMenuScreen(1), scrollY(build::FrameHeight() - 140) {}

void CCreditsScreen::Update() {
  if (IsActionHeld(GAME_ACTION_MENU_BACK)) {
    BackToMainMenu();
    return;
  }
  scrollY -= 2;
}

void CCreditsScreen::OnBack() {
  BackToMainMenu();
}

// The main menu under the credits comes back (opened from the menu, or after
// the last level under the results), so that the stack does not grow with
// every visit; a new one would stack over the old until the screen stack is
// full and the menu's items open nothing. Alone, the credits make way for a
// new main menu.
void CCreditsScreen::BackToMainMenu() {
  ReturnToMainMenu(game, game->GetPreviousScreen() != nullptr ? MAIN_MENU_BELOW : MAIN_MENU_IN_PLACE);
}

void CCreditsScreen::Render() {
  CSoundManager* sound = game->SoundManager();
  if (!sound->IsPlaying(kTitleMusic)) sound->Play(kTitleMusic);
  game->Surface().SetColor(0);
  game->Surface().FillRect(0, 0, build::FrameWidth(), build::FrameHeight());
  game->DrawSoftKeys(0, 1, 1, 0, 1, 0);
  CSprite* font = GameBank(game, 9);
  if (font != nullptr) {
    int32_t y = scrollY;
    for (int32_t id = texts::kTextCreditLines.first; id < texts::kTextCreditLines.End(); ++id) {
      if (id == kFirstSkippedCredit || id == kSecondSkippedCredit) continue;
      const char* text = GetText(id);
      char version[50];
      if (id == kVersionCredit) {
        FormatVersionLine(version, text);
        text = version;
      }
      char* lines = CopyWithLineBreaks(text);
      if (lines == nullptr) continue;
      uint16_t table[CSprite::kLineTableEntries];
      font->WrapText(lines, table, kCreditWidth);
      // An empty text takes no room.
      if (table[0] > 0)
        y = font->DrawTextLines(lines, table, build::FrameWidth() / 2, y, 0, -1, kAlignCentre);
      GameFree(lines);
    }
    if (y < 80) scrollY = build::FrameHeight() - 140;
  }
  game->Surface().SetColor(0);
  game->Surface().FillRect(0, 0, build::FrameWidth(), 80);
  game->Surface().FillRect(0, build::FrameHeight() - 80, build::FrameWidth(), 80);
  game->DrawSoftKeys(0, 1, 1, 0, 1, 0);
}
