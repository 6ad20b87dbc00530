/*
 * Shows a paged help screen for one of two text sets, hints or controls, chosen at construction.
 * The left and right actions or the two touch zones step through the pages and wrap around at
 * either end, and the back action closes the screen. Each frame Render sizes a banded block to the
 * page's line count. It draws the set's title, the wrapped page text and a page counter, then
 * moves the touch zones onto the bobbing arrows.
 */
#include "ui/help_pages.h"

#include <cstdio>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/input.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/hud.h"
#include "ui/sprite.h"
#include "ui/title_screen.h"
#include "ui/ui_game.h"
#include "world/line_breaks.h"

namespace {

// Width the page text is measured at to count its lines (control scheme 1,
// other schemes).
constexpr int32_t kMeasureWidthScheme1 = 600;
constexpr int32_t kMeasureWidth = 660;

}  // namespace

// The zones start with empty rectangles, and Render gives them their real place each frame.
CHelpPagesScreen::CHelpPagesScreen(int32_t setTextId) : CMenuScreen(1), setTextId(setTextId) {
  AllocItems(2);
  AddZone(ZONE_PAGE_PREV, 0, 0, 0, 0);
  AddZone(ZONE_PAGE_NEXT, 0, 0, 0, 0);
}

// Any set id other than kHelpSetHints falls back to the controls pages.
int32_t CHelpPagesScreen::PageCount() const {
  return setTextId == kHelpSetHints ? texts::kTextHintsPages.count : texts::kTextControlsPages.count;
}

int32_t CHelpPagesScreen::PageTextId() const {
  return page + (setTextId == kHelpSetHints ? texts::kTextHintsPages.first : texts::kTextControlsPages.first);
}

void CHelpPagesScreen::Update() {
  // The highlights last one frame unless a key or a held stylus sets them again. The back action
  // returns before any paging.
  leftLit = rightLit = 0;
  if (IsActionHeld(GAME_ACTION_MENU_BACK)) {
    game->PopScreen();
    return;
  }
  if (IsActionPressed(GAME_ACTION_MENU_LEFT)) {
    game->SoundManager()->Play(SFX_MENU_MOVE);
    leftLit = 1;
    OnLeft();
  } else if (IsActionPressed(GAME_ACTION_MENU_RIGHT)) {
    game->SoundManager()->Play(SFX_MENU_MOVE);
    rightLit = 1;
    OnRight();
  }
  if (game->StylusIsDown() && pressedZone != nullptr) {
    if (pressedZone->id == ZONE_PAGE_PREV) leftLit = 1;
    if (pressedZone->id == ZONE_PAGE_NEXT) rightLit = 1;
  }
}

void CHelpPagesScreen::OnZoneReleased(int32_t id, TouchZone*) {
  if (id == ZONE_PAGE_PREV)
    OnLeft();
  else if (id == ZONE_PAGE_NEXT)
    OnRight();
}

void CHelpPagesScreen::OnLeft() {
  // With three pages, left from page 0 goes to page 2.
  page = page == 0 ? PageCount() - 1 : page - 1;
}

void CHelpPagesScreen::OnRight() {
  page = page + 1 >= PageCount() ? 0 : page + 1;
}

void CHelpPagesScreen::Render() {
  CSprite* font = GameBank(game, 9);
  game->DrawMenuBackground(1);
  if (font == nullptr) return;
  // The spacings are put back at the end of Render, whatever the text routines leave in them.
  const int32_t savedLine = font->lineSpacing;
  const int32_t savedChar = font->charSpacing;

  // Without a copy the page body is skipped, but the counter and arrows still draw.
  char* text = CopyWithLineBreaks(GetText(PageTextId()));
  if (text != nullptr) {
    uint16_t table[CSprite::kLineTableEntries];
    font->WrapText(text, table, game->ControlScheme() == 1 ? kMeasureWidthScheme1 : kMeasureWidth);
    const int32_t n = table[0];
    const int32_t lineStep = font->lineSpacing + font->GetModuleHeight(0) + 4;
    // For example, a line step of 26 and 5 lines give a block of 182. On a 480-high frame the top
    // is (480-182-31)>>1=133.
    const int32_t block = lineStep * (n + 2);
    const int32_t top = (build::FrameHeight() - block - 31) >> 1;
    DrawBandLine(game, kBandLight, top + 2);
    DrawBandLine(game, kBandDark, top + 3);
    DrawBandLine(game, kBandDark, top + 29);
    DrawBandLine(game, kBandLight, top + 30);
    font->SelectPalette(1);
    font->DrawString(GetText(setTextId), build::FrameWidth() / 2, top + 16, kAlignCentre | kAlignMiddle, 0);
    font->SelectPalette(0);
    // The text is wrapped again at the drawing width. The line count above came from the measuring
    // width.
    font->WrapText(text, table, build::FrameWidth() - 20);
    font->DrawTextLines(text, table, build::FrameWidth() / 2, top + 29 + block / 2 + 2, 0, -1,
                        kAlignCentre | kAlignMiddle);
    DrawBandLine(game, kBandDark, top + 29 + block);
    DrawBandLine(game, kBandLight, top + 30 + block);
    GameFree(text);
  }

  char counter[16];
  std::snprintf(counter, sizeof counter, "%d/%d", page + 1, PageCount());
  font->DrawString(counter, build::FrameWidth() / 2, build::FrameHeight() - 40, kAlignCentre | kAlignMiddle,
                   0);

  // b runs 0,0,0,1,1,1,2,2 over eight ticks, so the arrows bob outward by up to 2 pixels.
  const int32_t b = static_cast<int32_t>(game->TickCount() % 8) / 3;
  if (CSprite* arrows = GameBank(game, 11)) {
    arrows->DrawFrame(3, build::FrameWidth() / 2 + 40 + b, build::FrameHeight() - 40,
                      rightLit ? 0xA00000 : 0x980000);
    arrows->DrawFrame(2, build::FrameWidth() / 2 - 40 - b, build::FrameHeight() - 40,
                      leftLit ? 0xA00000 : 0x980000);
  }
  // Each zone is 80 by 60, starts 30 pixels above the arrows' row and follows the bob.
  SetZoneRect(ZONE_PAGE_NEXT, build::FrameWidth() / 2 + b + 14, build::FrameHeight() - 70, 80, 60);
  SetZoneRect(ZONE_PAGE_PREV, build::FrameWidth() / 2 - b - 93, build::FrameHeight() - 70, 80, 60);
  game->DrawSoftKeys(0, 1, 1, 0, 1, 0);
  font->lineSpacing = savedLine;
  font->charSpacing = savedChar;
}
