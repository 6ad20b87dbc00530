/*
 * Carries the sequence screens over play. On entering, the shared base stops the music of the
 * current chapter and level, and every tick runs the world's music step and the pause check. The
 * interaction screen then moves the hero's animation, and its grab target's, one step a tick. The
 * grab screen only watches the control scheme and replaces itself with a fresh copy when it
 * changed.
 */
#include "ui/interaction_screens.h"

#include "actors/actor.h"
#include "actors/hero/actor_player.h"
#include "core/build_settings.h"
#include "core/chapter_data.h"
#include "core/input.h"
#include "sound/sound_manager.h"
#include "ui/menus/pause_menu.h"
#include "ui/ui_game.h"
#include "world/world.h"

namespace {

// The level music is the first of the level's five sound ids; -1 none.
constexpr int kLevelMusicWord = 0;

}  // namespace

int32_t CSequenceScreen::OnEnter() {
  const int32_t chapter = game->Chapter();
  const int32_t level = game->Level();
  // A chapter or level out of range, or missing chapter data, leaves the music alone; entering
  // still answers 0.
  if (chapter < 0 || chapter >= kChapterCount || game->ChapterData(chapter) == nullptr) return 0;
  const CChapterData* data = game->ChapterData(chapter);
  if (level < 0 || level >= data->levelCount || level >= kChapterMaxLevels) return 0;
  const int32_t music = data->levelWords[level][kLevelMusicWord];
  if (music != -1 && game->SoundManager() != nullptr) game->SoundManager()->Stop(music);
  return 0;
}

bool CSequenceScreen::MusicAndPause(CUiGame* game) {
  if (game->World() != nullptr) game->World()->UpdateMusic();
  // A pending pause request counts as the key, and it is cleared first so that the next tick does
  // not open a second pause menu.
  if (!IsActionPressed(GAME_ACTION_PAUSE) && !game->PauseRequested()) return false;
  game->ClearPauseRequest();
  game->PushScreen(new CPauseMenu);
  return true;
}

void CInteractionScreen::Update() {
  if (MusicAndPause(game)) return;
  CActorPlayer* hero = game->World() != nullptr ? game->World()->Hero() : nullptr;
  if (hero == nullptr) return;
  hero->AdvanceAnimation(1, 0);
  if (hero->GrabTarget() != nullptr) hero->GrabTarget()->AdvanceAnimation(1, 0);
}

CGrabScreen::CGrabScreen(int32_t kind, int32_t mode, CActor* target, CActorPlayer* hero, int32_t width,
                         int32_t flag)
    : builtForScheme(RunningUiGame() != nullptr ? RunningUiGame()->ControlScheme() : 0),
      kind(kind),
      mode(mode),
      target(target),
      hero(hero),
      width(width),
      flag(flag) {}

void CGrabScreen::Update() {
  if (game->ControlScheme() != builtForScheme) {
    builtForScheme = game->ControlScheme();
    // Replacing deletes this screen: the rest of the tick runs on the game.
    CUiGame* g = game;
    g->ReplaceScreen(new CGrabScreen(6, 4, nullptr, nullptr, build::FrameWidth(), 0));
    MusicAndPause(g);
    return;
  }
  MusicAndPause(game);
}
