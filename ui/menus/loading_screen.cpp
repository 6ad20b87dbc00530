/*
 * Runs the level loading screen as a state machine driven by Update. It first waits out a
 * countdown that stops the sounds, then waits for silence and writes a checkpoint when progress is
 * unsaved. It then calls RunLoadStage once per update, advancing the context's loadStage from 0 to
 * kLastLoadStage. Render reads the same loadStage to draw the progress bar, counts renders at
 * full, and then swaps the bar for a blinking prompt while the description scrolls. A negative
 * stage result returns to the main menu; otherwise an attack press replaces this screen with the
 * gameplay screen.
 */
#include "ui/menus/loading_screen.h"

#include <algorithm>
#include <cstdio>

#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/chapter_data.h"
#include "core/data_path.h"
#include "core/input.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "host/file.h"
#include "render/object_library.h"
#include "render/rasterizer.h"
#include "render/texture_library.h"
#include "sound/sound_manager.h"
#include "ui/font.h"
#include "ui/gameplay_screen.h"
#include "ui/menus/main_menu_return.h"
#include "ui/menus/menu_rows.h"
#include "ui/saving_screen.h"
#include "ui/sprite.h"
#include "ui/ui_game.h"
#include "world/game_context.h"
#include "world/world.h"

namespace {

// Indexed by 2 * (chapter - 1) + level in DisplayedLevelNumber; for chapter 3, level 0 the index
// is 4 and the number shown is 3.
constexpr int32_t kLevelNumbers[12] = {1, 2, 4, 5, 3, 6, 7, 9, 8, 10, 11, 12};
// The countdown of wait state 0 runs from 0 down to this value: 16 decrements, then one more
// update switches to state 1, so the sounds are stopped on 17 updates.
constexpr int32_t kStopUpdates = -16;
// Renders with the bar at full before the prompt replaces it; framesAtFull starts at -1, so the
// full bar shows on six renders.
constexpr int32_t kFramesAtFull = 5;

// Positions of the plain build's small layout and of the others' large one.
struct LoadingLayout {
  int32_t nameY, bracedX, bracedY, bracedYSideways, difficultyY, numberLineY, barHeight, barTop, percentY;
  uint32_t percentAlign;
};
// Name height used instead of nameY whenever SidewaysScheme holds, in either layout.
constexpr int32_t kNameYSideways = 45;
// The layout of the build in force, on its frame.
LoadingLayout CurrentLayout() {
  const int32_t w = build::FrameWidth(), h = build::FrameHeight();
  // On a 480-wide frame the small layout puts the braced line at x 250, ten pixels right of the
  // centre, where the large one uses 240.
  if (build::Current().smallMenus)
    return {40, (w + 20) / 2, 70, 60, 95, 15, 5, h - 30, h - 2, kAlignCentre | kAlignBottom};
  return {60, w / 2, 100, 75, 125, 30, 8, h - 60, h - 30, kAlignCentre | kAlignMiddle};
}

// What a stage of the level set-up reads and from which data file (none: it
// only makes the level's objects in memory).
struct StageSource {
  const char* what;
  const char* file;
};
constexpr StageSource kLevelSetUp = {"the level's set-up", nullptr};
// Indexed by stage number, so it needs one entry for each stage 0..kLastLoadStage; a failure at
// stage 4, for instance, reports the level's ground, scenery and scripts read from kLevelsFile.
constexpr StageSource kStageSources[kLastLoadStage + 1] = {
    {"the chapter's table", kLevelsFile},
    kLevelSetUp,
    {"the chapter's shared blocks", kLevelsFile},
    {"the shared models", kObjectLibraryFile},
    {"the level's ground, scenery and scripts", kLevelsFile},
    {"the scenery's models", kObjectLibraryFile},
    kLevelSetUp,
    {"the characters' models", kObjectLibraryFile},
    {"the level's objects", kObjectLibraryFile},
    {"the level's textures", kTextureLibraryFile},
    kLevelSetUp,
    kLevelSetUp,
    kLevelSetUp,
};

// A level that could not be loaded goes back to the main menu; the console
// says which level, what its set-up was reading, from which file, and the
// stage's result.
void NoteLevelNotLoaded(const CUiGame* game, int32_t stage, int32_t result) {
  // A stage outside the table, including the resting value 13, is reported as set-up with no file.
  const StageSource source = stage >= 0 && stage <= kLastLoadStage ? kStageSources[stage] : kLevelSetUp;
  char path[512] = "";
  char from[560] = "";
  if (source.file != nullptr) {
    // When the data path cannot be built, the bare file name is shown instead; from is larger than
    // path, so the quoted path fits whole.
    if (!BuildDataPath(path, sizeof path, source.file)) std::snprintf(path, sizeof path, "%s", source.file);
    std::snprintf(from, sizeof from, " from \"%s\"", path);
  }
  host::Notice(
      "%s: chapter %d, level %d could not be loaded: reading %s%s failed (stage %d, result %d); back to "
      "the main menu.%s\n",
      build::Current().programName, game->Chapter(), game->Level() + 1, source.what, from, stage, result,
      source.file != nullptr ? " The file may be damaged: put a whole copy of it in its place." : "");
}

bool SidewaysScheme(const CUiGame* game) {
  return game->ControlScheme() == 2 || game->ControlScheme() == 8;
}

}  // namespace

int32_t DisplayedLevelNumber(int32_t chapter, int32_t level) {
  const int32_t index = 2 * (chapter - 1) + level;
  // An out-of-range pair returns 0 without reading the table; the index is only used once the
  // checks pass.
  return chapter >= 1 && chapter <= 6 && level >= 0 && level <= 1 ? kLevelNumbers[index] : 0;
}

CLoadingScreen::CLoadingScreen(int32_t mode, int32_t delay, uint8_t keepArg)
    : keep(keepArg), keepFlag(keepArg) {
  // Mode 0 skips both countdowns and goes straight to waiting for silence; a nonzero delay starts
  // in state 1, whose counter only climbs while negative, so a positive delay passes on the first
  // update.
  if (mode == 0) {
    waitState = 2;
    waitCounter = 0;
  } else if (delay != 0) {
    waitState = 1;
    waitCounter = delay;
  } else {
    waitState = 0;
    waitCounter = 0;
  }
}

int32_t CLoadingScreen::OnEnter() {
  started = 0;
  framesAtFull = -1;
  descriptionText = texts::LevelDescriptionText(game->Chapter(), game->Level());
  scroll = 0;
  return 0;
}

int32_t CLoadingScreen::RunLoadStage(int32_t keepArg) {
  CUiGame* g = game;
  CGameContext* context = g->Context();
  CWorld* world = g->World();
  g->SetScriptInputMask(0);
  const int32_t stage = context->loadStage;
  int32_t result = 0;
  // Stage 0 loads the chapter data and, when that succeeds, unloads the world with keepArg as its
  // mask, which is how the constructor's keep value is used.
  if (stage == 0) {
    result = g->LoadChapterData(g->Chapter());
    if (result >= 0) {
      g->FreeChapterData(g->Chapter());
      if (world != nullptr) world->Unload(keepArg);
    }
  } else if (stage <= 5) {
    // Stages 1..5 map to LoadLevelData sub-stages 0..4 and stages 6..10 to LoadLevel sub-stages
    // 0..4; without a world, each of these fails with -1.
    result = world != nullptr ? world->LoadLevelData(g->Level(), stage - 1) : -1;
  } else if (stage <= 10) {
    result = world != nullptr ? world->LoadLevel(stage - 6) : -1;
    // As play is about to begin, the message font starts in its first colour.
    if (stage == 10 && result >= 0 && g->SpriteBanks() != nullptr && g->SpriteBanks()[9] != nullptr)
      g->SpriteBanks()[9]->SelectPalette(0);
  } else if (stage == 11) {
    // The level's start record, read with the chapter's table.
    const CChapterData* data =
        g->Chapter() >= 0 && g->Chapter() < kChapterCount ? g->ChapterData(g->Chapter()) : nullptr;
    const uint32_t* record = data != nullptr ? data->LevelRecord(g->Level()) : nullptr;
    if (world != nullptr && record != nullptr)
      g->KeepLevelStart({static_cast<int32_t>(record[0]), static_cast<int32_t>(record[1]),
                         static_cast<int32_t>(record[2]), static_cast<int32_t>(record[3])});
    if (world != nullptr) world->BuildDeathZones();
  } else if (stage == kLastLoadStage) {
    if (world != nullptr) (void)world->MarkScriptSpeakers();
    (void)g->LoadSpriteBanks();  // a bank that fails to load is drawn as nothing
    if (world != nullptr) world->ResetForPlay();
    if (g->Profile() != nullptr)
      g->Profile()->UpdateUnlockMask(world != nullptr && world->IsRiding(), nullptr);
    context->loadStage = kLastLoadStage + 1;
    return 1;
  } else {
    return 1;
  }
  // A failing stage leaves loadStage where it is, so the report in Update names the stage that
  // failed.
  if (result < 0) return result;
  if (context->loadStage < kLastLoadStage) ++context->loadStage;
  return 0;
}

void CLoadingScreen::Update() {
  CUiGame* g = game;
  if (!started) {
    if (waitState == 0) {
      if (waitCounter > kStopUpdates) {
        --waitCounter;
      } else {
        waitState = 1;
        waitCounter = kStopUpdates;
      }
      // The sounds are stopped on every update of this phase, not just once.
      if (g->SoundManager() != nullptr) g->SoundManager()->StopAll();
      return;
    }
    if (waitState == 1) {
      // Counts up to 0 from either the delay or kStopUpdates, taking 16 updates from -16, then one
      // more update moves to state 2.
      if (waitCounter < 0)
        ++waitCounter;
      else
        waitState = 2;
      return;
    }
    // Loading waits until the sound manager reports silence; with no sound manager it goes
    // straight on.
    if (g->SoundManager() != nullptr && !g->SoundManager()->IsSilent()) return;
    started = 1;
    g->StartFade(CWorldGame::kFadeNone, 0, 1, CWorldGame::kFadeNone);
    CProfile* profile = g->Profile();
    const bool firstLevel =
        g->Chapter() == 1 && g->Level() == 0 && profile != nullptr && !profile->HasSavedCheckpoint();
    // A first start of chapter 1, level 0 with no saved checkpoint is saved even when the profile
    // is not flagged unsaved; returning here defers loading to the next update, since started is
    // now set.
    if ((profile != nullptr && profile->unsaved) || firstLevel) {
      // A checkpoint the world could not build is not written: the old file stays.
      const int written = g->World() != nullptr ? g->World()->SaveCheckpoint(1, 0) : 0;
      if (written && g->SavingEnabled()) g->PushScreen(new CSavingScreen(0));
      return;
    }
  }

  // loadResult is 0 while stages remain, so one stage runs per update; once it is 1 or negative,
  // no more stages run.
  if (loadResult == 0) {
    loadResult = RunLoadStage(keepFlag);
    if (loadResult == 0) return;
  }
  if (loadResult < 0) {
    // A level that failed to load is never played: back to the main menu.
    NoteLevelNotLoaded(g, g->Context()->loadStage, loadResult);
    (void)g->LeaveLevel();  // a failed pack load keeps the texts held
    ReturnToMainMenu(g, MAIN_MENU_BELOW);
    return;
  }
  // The tap is only checked after the last stage succeeded; until then each update runs loading
  // instead.
  if (!IsActionPressed(GAME_ACTION_ATTACK)) return;
  // Play begins now: the time the prompt waited for the tap is no play, so
  // the play timer's running part starts here (the time already played, on
  // a retry, stays).
  g->RunPlayClockFromNow();
  g->ReplaceScreen(new CGameplayScreen(1));
  // The surface and renderer are pointed back at the full frame buffer before play, and the camera
  // field of view is kept in the context.
  g->Surface().SetTarget(g->FrameBuffer(), build::FrameWidth(), build::FrameHeight());
  if (g->Renderer() != nullptr) {
    g->Renderer()->SetRenderTarget(g->FrameBuffer(), build::FrameWidth(), build::FrameHeight());
    g->Renderer()->SetFieldOfView(GetCameraFov(), 1);
    if (g->Context() != nullptr) g->Context()->KeepCameraFov(GetCameraFov());
  }
}

void CLoadingScreen::Render() {
  CUiGame* g = game;
  g->Surface().SetColor(0);
  g->Surface().FillRect(0, 0, build::FrameWidth(), build::FrameHeight());
  CSprite* heading = MenuBank(g, kBankItemFont);
  CSprite* body = MenuBank(g, kBankBodyFont);
  // The heading font's spacing is widened for this render and restored at its end, so other
  // screens keep theirs.
  const int32_t savedSpacing = heading != nullptr ? heading->charSpacing : 0;
  if (heading != nullptr) heading->charSpacing = 2;
  if (body != nullptr) body->SelectPalette(0);

  // The description scrolls up through a window in the middle of the frame.
  const int32_t quarter = (build::FrameHeight() - build::FrameHeight() / 2) / 2;
  if (body != nullptr) {
    const char* text = GetText(descriptionText);
    uint16_t lines[CSprite::kLineTableEntries];
    body->WrapText(text, lines, (build::FrameWidth() / 4) * 3 - 2);
    // The block's height is the line table's first entry times one line's height, which is the
    // font height plus twice the line spacing.
    const int32_t block = lines[0] * (body->GetModuleHeight(0) + 2 * body->lineSpacing);
    // The text starts centred on the frame and 40 pixels lower, the same shift the window has.
    const int32_t y0 = (build::FrameHeight() - block) / 2 + 40;
    if (framesAtFull >= kFramesAtFull) {
      ++scroll;
      // Once scroll passes block plus an eighth of the frame, it turns negative so the text's top
      // lands at quarter + H/2 + 40, the window's lower edge, and rises in again from there.
      if (scroll >= block + build::FrameHeight() / 8) scroll = y0 - quarter - build::FrameHeight() / 2 - 40;
    }
    body->DrawTextLines(text, lines, build::FrameWidth() / 2 + 1, y0 - scroll, 0, -1, kAlignCentre);
  }
  g->Surface().SetColor(0);
  g->Surface().FillRect(0, 0, build::FrameWidth(), quarter + 40);
  g->Surface().FillRect(0, build::FrameHeight() / 2 + quarter + 40, build::FrameWidth(),
                        build::FrameHeight() - (build::FrameHeight() / 2 + quarter + 40));

  const bool sideways = SidewaysScheme(g);
  const LoadingLayout layout = CurrentLayout();
  const int32_t number = DisplayedLevelNumber(g->Chapter(), g->Level());
  char line[128];
  if (heading != nullptr)
    heading->DrawString(GetText(texts::LevelNameText(number)), build::FrameWidth() / 2,
                        sideways ? kNameYSideways : layout.nameY, kAlignCentre | kAlignMiddle, 0);
  if (body != nullptr) {
    std::snprintf(line, sizeof line, "{%s}", GetText(texts::kTextDemoLevel));
    body->DrawString(line, sideways ? build::FrameWidth() / 2 : layout.bracedX,
                     sideways ? layout.bracedYSideways : layout.bracedY, kAlignCentre | kAlignMiddle, 0);
    const int32_t difficulty = g->Profile() != nullptr ? g->Profile()->difficulty : 0;
    std::snprintf(line, sizeof line, "%s", GetText(texts::kTextDifficulties.first + difficulty));
    body->DrawString(line, build::FrameWidth() / 2, layout.difficultyY, kAlignCentre | kAlignMiddle, 0);
    body->charSpacing = 0;
  }
  if (heading != nullptr) {
    std::snprintf(line, sizeof line, "%s %d ", GetText(texts::kTextLevelWord), number);
    heading->DrawString(line, build::FrameWidth() / 2, layout.numberLineY, kAlignCentre | kAlignMiddle, 0);
  }

  const int32_t stage = g->Context()->loadStage;
  if (framesAtFull < kFramesAtFull) {
    g->Surface().SetColor(0x200000);
    g->Surface().FillRect(0, layout.barTop, build::FrameWidth(), layout.barHeight);
    g->Surface().SetColor(0xFF0000);
    // With a 480-wide frame at stage 6, the bar fills 240 pixels and reads 50%; the resting stage
    // 13 is clamped to a full bar and 100%.
    const int32_t filled = std::min(stage, kLastLoadStage) * build::FrameWidth() / kLastLoadStage;
    if (filled > 0) g->Surface().FillRect(0, layout.barTop, filled, layout.barHeight);
    if (heading != nullptr) {
      std::snprintf(line, sizeof line, "%d%%", stage > kLastLoadStage ? 100 : stage * 100 / kLastLoadStage);
      heading->DrawString(line, build::FrameWidth() / 2, layout.percentY, layout.percentAlign, 0);
    }
    if (stage >= kLastLoadStage) ++framesAtFull;
  } else {
    // Looking the prompt up makes the next tap count as the attack key.
    const char* prompt = GetText(texts::kTextTapToContinue);
    // The prompt blinks, drawn on 8 ticks out of every 16.
    if (heading != nullptr && g->TickCount() % 16 < 8)
      heading->DrawParagraph(prompt, build::FrameWidth() / 2, build::FrameHeight() - 2,
                             build::FrameWidth() - 50, kAlignCentre | kAlignBottom);
  }
  if (heading != nullptr) heading->charSpacing = savedSpacing;
}
