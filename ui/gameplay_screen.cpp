#include "ui/gameplay_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/build_settings.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "ui/font.h"
#include "ui/hud.h"
#include "ui/menus/pause_menu.h"
#include "ui/message_screens.h"
#include "ui/module_image.h"
#include "ui/saving_screen.h"
#include "ui/sprite.h"
#include "ui/touch_images.h"
#include "ui/ui_game.h"
#include "world/world.h"

namespace {

// Touch buttons: dim is blended at 15 of 32, lit is drawn plainly.
constexpr uint32_t kDim = 0x8F0000;
constexpr uint32_t kLit = 0;

// Held keys the direction pad shows as up: up and the two jump diagonals.
constexpr uint32_t kPadUpKeys = KEY_UP | KEY_3 | KEY_1;

constexpr int32_t kHeroBank = 26;
constexpr int32_t kCompanionBank = 27;
constexpr int32_t kBottomBank = 28;
constexpr int32_t kTopModulesBank = 29;
// The stylus builds' banks: the jump button and the hero's upper button, the
// Lady's two buttons (and the hero's lower one while riding), the hero's
// lower button (and the Lady's while riding).
constexpr int32_t kJumpBank = 27;
constexpr int32_t kLadyButtonsBank = 28;
constexpr int32_t kHeroLowerBank = 29;

// Level card texts.
constexpr uint32_t kCardAlign = kAlignCentre | kAlignMiddle;  // 17
constexpr uint32_t kCardIconFlags = 17;                       // mirrored in x

bool TwoButtonChapter(int32_t chapter) {
  return chapter == 3 || chapter == 5;
}

void Draw(CUiGame* game, int32_t bank, int32_t frame, int32_t x, int32_t y, uint32_t flags) {
  if (CSprite* sprite = GameBank(game, bank)) sprite->DrawFrame(frame, x, y, flags);
}

// The blink of the top button: the lit image on every fifth frame, counted up
// while it runs.
bool BlinkLit() {
  const bool lit = g_jumpBlink % 5 == 0;
  ++g_jumpBlink;
  return lit;
}

// The profile slot of a chapter and level on the current difficulty, or -1.
int32_t DifficultySlot(const CProfile* profile, int32_t chapter, int32_t level) {
  if (profile == nullptr || chapter < 0 || chapter >= 7 || level < 0 || level > 1) return -1;
  const int32_t slot = (profile->difficulty * 7 + chapter) * 2 + level;
  return slot < kProfileLevelSlots ? slot : -1;
}

// A checkpoint the level kept goes to the save file at once, so that
// Continue finds it after the program has ended. Play goes on while it is
// written, with one retry: false when the file could not be written. Saving
// stays on: the next save (which holds this checkpoint too) tries again.
bool WriteKeptCheckpoint(CUiGame* game) {
  CWorld* world = game->World();
  if (world == nullptr || !world->TakeKeptCheckpoint()) return true;
  if (!game->SavingEnabled() || game->SaveData() == nullptr) return true;
  return WriteSaveWithRetry(game);
}

// Room around the save-failed message's lines over play.
constexpr int32_t kSaveFailedMargin = 4;

}  // namespace

// --- the play frame --------------------------------------------------------------

int CUiGame::GameplayFrame(int update) {
  if (world == nullptr) return 0;
  int result = 0;
  if (update) {
    if (world->Collision() != nullptr) world->Collision()->SetDebugFlags(3);
    CScreen* top = GetCurrentScreen();
    result = world->Update();
    if (GetCurrentScreen() != top) return 0;
  }
  world->Render();
  world->FrameMessageBox();
  if (update && !world->PauseBarred()) {
    const bool pausePressed = IsActionPressed(GAME_ACTION_PAUSE);
    if (!pausePressed && !PauseRequested()) {
      UpdateFade();
      return result;
    }
    // The pause sign answers over a message shown, which stays under the
    // pause menu; so does a pause asked for from the background (the Pause
    // key, the window left): the player who comes back finds the menu, not
    // play going on under the message, nor under play's fade-in, whose rest
    // waits behind the menu.
    const bool playGoesOn = !world->LevelEnding() && !world->InCutScene();
    const bool overFadeIn = CurrentFade() == kFadeIn && PauseRequestedFromBackground();
    if ((CurrentFade() == kFadeNone || overFadeIn) && playGoesOn) {
      ClearPauseRequest();
      pauseMenuTime = static_cast<uint64_t>(GameTime()) * 1000;
      PushScreen(new CPauseMenu);
      RaiseMenuFlags(1);
      return 0;
    }
    // The pause key pressed while play fades in (its first second, after a
    // level's start, a Continue or a retry) is kept as a pause asked for,
    // which opens the menu once the fade is over, rather than lost. Pressed
    // while the level ends or in a scene it still does nothing.
    if (pausePressed && CurrentFade() == kFadeIn && playGoesOn) RequestPauseMenu();
  }
  UpdateFade();
  return result;
}

// --- the play screen -------------------------------------------------------------

void CGameplayScreen::Render() {
  CWorld* world = game->World();
  if (mode) {
    mode = 0;
    if (build::Current().gameplayClearsOnEntry) {
      game->Surface().SetColor(0);
      game->Surface().FillRect(0, 0, build::FrameWidth(), build::FrameHeight());
    }
    game->StartFade(CWorldGame::kFadeIn, -16, 1, CWorldGame::kFadeNone);
    game->SetHudAfresh(1);  // the HUD is drawn afresh
    if (world != nullptr) {
      world->SaveCheckpoint(0, 0);
      world->NoteFirstCheckpoint();
    }
  }
  // The world may put another screen in this one's place (which ends this
  // one): nothing of it is read after the frame unless it is still on top.
  CUiGame* g = game;
  g->GameplayFrame(updateWorld != 0);
  const bool written = WriteKeptCheckpoint(g);
  if (g->GetCurrentScreen() != this) {
    // Play's rules for the actions (a waiting message holds back the keys it
    // shares with BLOCK) end with its frame, also when the frame has left
    // play: the results and loading screens read the keys plainly.
    g->LiftActionRules();
    // A checkpoint not written as the frame left play (for the pause menu,
    // say) is told over what took its place, and waits for the player.
    if (!written) g->PushScreen(NewSaveFailedScreen(SaveFailedEnd::kAnswered));
    return;
  }
  if (!written) {
    NoticeSaveFailed();
    saveFailed = 1;
    saveFailedAt = g->GameTime();
  }
  const int32_t banner = game->SwitchBanner();
  if (world != nullptr && !world->InCutScene() && (banner < kBannerAsked || banner == kBannerGone))
    DrawTouchButtons();
  DrawSaveFailed();
  game->LiftActionRules();
}

bool CGameplayScreen::SaveFailedShown() const {
  return saveFailed != 0 && game != nullptr && game->GameTime() - saveFailedAt < kSaveFailedShownMs;
}

// The message in a black box at the middle of the 3D view, over the running
// level: taps and keys still belong to play.
void CGameplayScreen::DrawSaveFailed() {
  if (!SaveFailedShown()) {
    saveFailed = 0;
    return;
  }
  CSprite* font = MessageFont(game);
  const char* text = SaveFailedText();
  if (font == nullptr || text == nullptr) return;
  int32_t w = 0, h = 0;
  font->MeasureString(text, &w, &h);
  const int32_t W = build::FrameWidth(), H = build::FrameHeight();
  const int32_t x = W / 2, y = (H - build::Current().sceneRowsBelow) / 2;
  // The box keeps within the frame, however long the text.
  const int32_t x0 = std::max(0, x - w / 2 - kSaveFailedMargin),
                x1 = std::min(W, x + w / 2 + kSaveFailedMargin);
  const int32_t y0 = std::max(0, y - h / 2 - kSaveFailedMargin),
                y1 = std::min(H, y + h / 2 + kSaveFailedMargin);
  game->Surface().SetColor(0);
  game->Surface().FillRect(x0, y0, x1 - x0, y1 - y0);
  font->DrawMultilineString(text, x, y, kAlignCentre | kAlignMiddle, 0);
}

void CGameplayScreen::UnloadLevel() {
  if (game->World() != nullptr) game->World()->Unload(0);
}

// The screen has no zones: every tap is a release of the default zone.
void CGameplayScreen::OnZoneReleased(int32_t, TouchZone*) {
  CWorld* world = game->World();
  if (world != nullptr) world->TakeTap();
}

void CGameplayScreen::DrawTouchButtons() {
  // Highlight: the first pressed control (pad, middle, top, bottom) is lit and
  // the rest dim; with none pressed all are lit.
  uint32_t pad = kLit, middle = kLit, top = kLit, bottom = kLit;
  if (!g_padIdle) {
    middle = top = bottom = kDim;
  } else if (!g_middleIdle) {
    pad = top = bottom = kDim;
  } else if (!g_topIdle) {
    pad = middle = bottom = kDim;
  } else if (!g_bottomIdle) {
    pad = middle = top = kDim;
  }
  CWorld* world = game->World();
  if (world != nullptr && world->InCutScene()) return;

  const build::TouchPictures& at = build::Current().touchPictures;
  const uint32_t held = game->Held();
  int32_t padFrame = at.padIdle;
  if (held & KEY_LEFT) {
    padFrame = at.padLeft;
  } else if (held & KEY_RIGHT) {
    padFrame = at.padRight;
  } else if (held & kPadUpKeys) {
    padFrame = g_padIdle ? at.padUpReleased : at.padUp;
  } else if (held & KEY_DOWN) {
    padFrame = at.padDown;
  }
  Draw(game, at.padBank, padFrame, at.padX, at.padY, pad);

  const bool heroSet = g_heroButtons != 0;
  if (at.jumpButton) {
    // The stylus builds: the jump button outside the riding chapters, then
    // the two right-hand buttons, whose highlights change places while
    // riding, as their keys do.
    const bool riding = TwoButtonChapter(game->Chapter());
    if (!riding) {
      int32_t frame = g_frameTopHero;
      if (g_jumpBlink >= 0) frame = BlinkLit() ? 12 : 11;
      Draw(game, kJumpBank, frame, at.topX, at.topY, top);
    }
    const uint32_t upper = riding ? bottom : middle;
    const uint32_t lower = riding ? middle : bottom;
    if (heroSet) {
      Draw(game, kJumpBank, g_frameMiddleHero, at.middleX, at.middleY, upper);
      if (riding)
        Draw(game, kLadyButtonsBank, g_frameBottomCompanion, at.bottomX, at.bottomY, lower);
      else
        Draw(game, kHeroLowerBank, g_frameBottomHero, at.bottomX, at.bottomY, lower);
    } else {
      Draw(game, kLadyButtonsBank, g_frameMiddleCompanion, at.middleX, at.middleY, upper);
      if (riding)
        Draw(game, kHeroLowerBank, g_frameBottomHero, at.bottomX, at.bottomY, lower);
      else
        Draw(game, kLadyButtonsBank, g_frameBottomCompanion, at.bottomX, at.bottomY, lower);
    }
    return;
  }

  if (TwoButtonChapter(game->Chapter())) {
    // Two buttons: the middle one keeps its picture of the other chapters
    // (the sword, whose key now is the rider's slash) and the bottom one
    // shows the riding picture of its set. The highlights change places
    // with the keys; the images are each button's own, as in the stylus
    // builds.
    if (heroSet) {
      Draw(game, kHeroBank, g_frameMiddleHero, at.middleX, at.middleY, bottom);
      Draw(game, kCompanionBank, g_frameBottomHero, at.bottomX, at.bottomY, middle);
    } else {
      Draw(game, kCompanionBank, g_frameMiddleCompanion, at.middleX, at.middleY, bottom);
      Draw(game, kBottomBank, g_frameBottomCompanion, at.bottomX, at.bottomY, middle);
    }
    return;
  }
  if (!heroSet) {
    int32_t module = g_frameTopCompanion;
    if (g_jumpBlink >= 0) module = BlinkLit() ? 1 : 5;
    if (CSprite* sprite = GameBank(game, kTopModulesBank))
      sprite->DrawModule(module, at.topX, at.topY, 32767, 32767, top);
    Draw(game, kCompanionBank, g_frameMiddleCompanion, at.middleX, at.middleY, middle);
    Draw(game, kCompanionBank, g_frameBottomCompanion, at.bottomX, at.bottomY, bottom);
  } else {
    int32_t frame = g_frameTopHero;
    if (g_jumpBlink >= 0) frame = BlinkLit() ? 12 : 11;
    Draw(game, kHeroBank, frame, at.topX, at.topY, top);
    Draw(game, kHeroBank, g_frameMiddleHero, at.middleX, at.middleY, middle);
    Draw(game, kBottomBank, g_frameBottomHero, at.bottomX, at.bottomY, bottom);
  }
}

// --- the level title card --------------------------------------------------------

int32_t LevelCompletionPercent(int32_t first, int32_t second) {
  return second == 0 ? 0 : static_cast<int32_t>(int64_t{first} * 100 / second);
}

int32_t CLevelTitleScreen::OnEnter() {
  return game->LoadSpriteBanks() < 0 ? -1 : 0;
}

void CLevelTitleScreen::Render() {
  game->DrawMenuBackground(1);
  const int32_t chapter = game->Chapter();
  const int32_t level = game->Level();
  if (CSprite* title = GameBank(game, 8))
    title->DrawTextById(texts::kTextLevels, build::FrameWidth() / 2, 30, kCardAlign, 0);
  Draw(game, 12, 0, build::FrameWidth() / 2, build::FrameHeight() / 2 - 10, kCardIconFlags);
  char line[128];
  std::snprintf(line, sizeof line, "%s%d %s%d", GetText(texts::kTextLevelWord), chapter,
                GetText(texts::kTextLevelPrefix), level + 1);
  if (CSprite* font = GameBank(game, 7))
    font->DrawString(line, build::FrameWidth() / 2, build::FrameHeight() / 2 - 10, kCardAlign, 0);

  CProfile* profile = game->Profile();
  const int32_t slot = DifficultySlot(profile, chapter, level);
  if (CSprite* font = GameBank(game, 9)) {
    font->DrawTextById(texts::LevelNameText(chapter), build::FrameWidth() / 2, build::FrameHeight() / 2 + 10,
                       kCardAlign, 0);
    font->SelectPalette(1);
    const bool done = slot >= 0 && profile->levelDone[slot] == 1;
    font->DrawTextById(done ? texts::kTextFinished : texts::kTextNotYet, build::FrameWidth() / 2 - 40,
                       build::FrameHeight() / 2 + 30, kCardAlign, 0);
    font->SelectPalette(0);
    // Our reading of the card's two progress counters: the level's counter
    // now against its best counter at completion.
    const int32_t percent =
        slot >= 0 ? LevelCompletionPercent(profile->levelCounter, profile->bestCounter[slot]) : 0;
    std::snprintf(line, sizeof line, "%d ", percent);
    font->DrawString(line, build::FrameWidth() / 2, build::FrameHeight() / 2 + 30, kCardAlign, 0);
  }
  Draw(game, 12, 16, build::FrameWidth() / 2, build::FrameHeight() / 2 + 40, kCardIconFlags);
  // The soft keys as the other full-screen cards show them.
  game->DrawSoftKeys(0, 1, 1, 0, 1, 0);
}
