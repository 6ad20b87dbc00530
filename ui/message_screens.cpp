/*
 * Draws and runs the message screens. Each screen clears or covers the frame and prints its text
 * in the font from sprite bank 5. The low-memory and save-failed screens end with an answer from a
 * tap, select or back. That answer either pops the screen or asks the game to quit.
 */
#include "ui/message_screens.h"

#include "core/build_settings.h"
#include "core/input.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "ui/font.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"

namespace {

constexpr int kMessageFontBank = 5;
constexpr const char* kMemoryFullText = "Memory full, please reboot your device, and launch the game again!";

void ClearFrame(CUiGame* game) {
  game->Surface().SetColor(0);
  game->Surface().FillRect(0, 0, build::FrameWidth(), build::FrameHeight());
}

}  // namespace

CSprite* MessageFont(CUiGame* game) {
  // Null when the game or its sprite banks are missing, so every caller checks before drawing.
  if (game == nullptr || game->SpriteBanks() == nullptr) return nullptr;
  return game->SpriteBanks()[kMessageFontBank];
}

void CMemoryFullScreen::Update() {
  // Drawing happens in Update, since this screen has no Render; without a font the frame stays
  // cleared.
  if (game == nullptr) return;
  ClearFrame(game);
  CSprite* font = MessageFont(game);
  if (font == nullptr) return;
  font->SelectPalette(0);
  font->charSpacing = 3;
  // Centred 30 pixels above the middle and wrapped to the frame width less 30, e.g. 450 pixels on
  // a 480-wide frame.
  font->DrawParagraph(kMemoryFullText, build::FrameWidth() / 2, build::FrameHeight() / 2 - 30,
                      build::FrameWidth() - 30, kAlignCentre);
}

void CLowMemoryScreen::Update() {
  if (IsActionPressed(GAME_ACTION_MENU_SELECT)) OnConfirm();
}

void CLowMemoryScreen::Render() {
  game->DrawMenuBackground(1);
  CSprite* font = MessageFont(game);
  if (font == nullptr) return;
  font->DrawString(GetText(texts::kTextWarning), build::FrameWidth() / 2, 30, kAlignCentre | kAlignMiddle, 0);
  font->DrawMultilineString(GetText(texts::kTextNoMemory), build::FrameWidth() / 2, build::FrameHeight() / 2,
                            kAlignCentre | kAlignMiddle, 0);
}

void CLowMemoryScreen::OnZoneReleased(int32_t, TouchZone*) {
  OnConfirm();
}

// The game owns this screen: the pop leaves it alive for the next failure.
void CLowMemoryScreen::OnConfirm() {
  game->PopScreen();
}

void CSaveFailedScreen::Update() {
  if (IsActionPressed(GAME_ACTION_MENU_SELECT) || IsActionPressed(GAME_ACTION_MENU_BACK)) OnAnswer();
}

// A tap that began on this screen answers it.
void CSaveFailedScreen::OnZoneReleased(int32_t, TouchZone*) {
  OnAnswer();
}

void CSaveFailedScreen::OnAnswer() {
  // kQuits never pops, so the message stays on screen until the program ends.
  if (end == SaveFailedEnd::kQuits) {
    game->RequestQuit();  // the program ends after this frame, the message still shown
    return;
  }
  game->PopScreen();
}

void CSaveFailedScreen::Render() {
  ClearFrame(game);
  CSprite* font = MessageFont(game);
  // With no text set, only the cleared frame shows.
  if (font != nullptr && text != nullptr)
    font->DrawMultilineString(text, build::FrameWidth() / 2, build::FrameHeight() / 2,
                              kAlignCentre | kAlignMiddle, 0);
}
