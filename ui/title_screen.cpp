/*
 * Runs the title screen as a small state machine: the first update stops all sound, the second
 * moves on, and from then on each update advances the blink counter and the 2 s prompt cycle and
 * checks the block action, which opens the main menu. Render keeps the title music playing and
 * draws the backdrop, the title art and, once waiting, the prompt and demo line.
 */
#include "ui/title_screen.h"

#include "core/build_settings.h"
#include "core/input.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/menus/main_menu.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"

namespace {}  // namespace

CTitleScreen::CTitleScreen() : CMenuScreen(1), blinkFrame(0), state(0) {
  // Both clocks start at the running game's time, or at 0 when there is none, so the first cycle
  // begins with the prompt visible.
  cycleStart = now = RunningUiGame() != nullptr ? RunningUiGame()->GameTime() : 0;
}

void CTitleScreen::Update() {
  switch (state) {
    case 0:
      game->SoundManager()->StopAll();
      state = 1;
      break;
    case 1:
      state = 2;
      break;
    case 2:
      // Counts 0..14 and wraps, so 14 becomes 0.
      blinkFrame = blinkFrame + 1 == 15 ? 0 : blinkFrame + 1;
      now = game->GameTime();
      // Restarts the cycle once 2000 ms have passed. With PromptVisible, cycleStart 1000 shows the
      // prompt at now 2400 (1400 ms in) and hides it at now 2600 (1600 ms in).
      if (now - cycleStart >= 2000) cycleStart = now;
      if (IsActionPressed(GAME_ACTION_BLOCK)) OnItemActivated(0, 0);
      break;
    default:
      break;
  }
}

void CTitleScreen::Render() {
  CSoundManager* sound = game->SoundManager();
  // Checked on every frame, so the music restarts whenever it has stopped.
  if (!sound->IsPlaying(kTitleMusic)) sound->Play(kTitleMusic);
  game->DrawBackdropQuarters();
  CSprite* const* banks = game->SpriteBanks();
  if (banks == nullptr) return;
  if (banks[17] != nullptr) banks[17]->DrawFrame(4, 5, build::FrameHeight() - 120, 0);
  // Art and prompt wait for state 2, which is reached after two updates.
  if (state != 2) return;
  if (banks[12] != nullptr)
    banks[12]->DrawFrame(0, build::FrameWidth() / 2 + 4, build::FrameHeight() / 2, 17);
  CSprite* font = banks[1];
  if (font == nullptr) return;
  if (PromptVisible())
    font->DrawString(GetText(texts::kTextTapToContinue), build::FrameWidth() / 2, build::FrameHeight() / 2,
                     kAlignCentre | kAlignMiddle, 0);
  font->DrawParagraph(GetText(texts::kTextDemoDataLine), build::FrameWidth() / 2, build::FrameHeight() - 10,
                      build::FrameWidth() - 6, kAlignCentre | kAlignMiddle);
}

void CTitleScreen::OnItemActivated(int32_t, uint32_t) {
  CSoundManager* sound = game->SoundManager();
  if (!sound->IsPlaying(kTitleMusic)) sound->Play(SFX_MENU_SELECT);
  (void)game->LoadSpriteBanks();  // a bank that fails to load is drawn as nothing
  // The title screen is swapped for the main menu rather than covered by it.
  game->ReplaceScreen(new CMainMenu);
}
