// Script opcodes for sounds: the script sound table, sounds by id and
// stopping them.
#include <iterator>

#include "core/chapter_data.h"
#include "sound/sound_manager.h"
#include "world/scripts/script_ops.h"
#include "world/world_game.h"

namespace {

// Script sound index to sound id; -1 plays nothing.
constexpr SoundId kScriptSounds[] = {-1, -1, -1, 18, 30, 32, 0, -1, 20, 18, 10, -1, -1, 23, 25};

constexpr int kLevelSounds = 5;

// The running level's sound words in its chapter's table, or null.
int32_t* LevelSoundWords(CWorld& w) {
  CWorldGame* game = w.Game();
  if (game == nullptr || game->Chapter() < 0 || game->Chapter() >= kChapterCount) return nullptr;
  CChapterData* table = game->ChapterData(game->Chapter());
  if (table == nullptr || game->Level() < 0 || game->Level() >= table->levelCount ||
      game->Level() >= kChapterMaxLevels)
    return nullptr;
  return table->levelWords[game->Level()];
}

}  // namespace

int32_t script_ops::ScriptSoundId(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(std::size(kScriptSounds)) ? kScriptSounds[index] : -1;
}

void CWorld::ScriptOps::RunSoundOp(ScriptStepRun& run) {
  CWorld& w = run.world;
  CSoundManager* sound = w.game != nullptr ? w.game->SoundManager() : nullptr;
  switch (run.Op()) {
    case ScriptOp::PLAY_SCRIPT_SOUND: {  // the table's sound, unless it already plays
      const SoundId id = script_ops::ScriptSoundId(run.Arg(0));
      if (id >= 0 && !w.IsSoundPlaying(id)) w.PlaySound(id);
      return;
    }
    case ScriptOp::STOP_SCRIPT_SOUND: {
      w.musicMuted = 0;
      const SoundId id = script_ops::ScriptSoundId(run.Arg(0));
      if (id >= 0 && sound != nullptr) sound->Stop(id);
      return;
    }
    case ScriptOp::PLAY_SOUND:
    case ScriptOp::PLAY_SOUND_AGAIN:
      w.PlaySound(run.Arg(0));
      return;
    case ScriptOp::STOP_SOUND:
    case ScriptOp::STOP_SOUND_AGAIN:
      if (sound != nullptr && run.Arg(0) >= 0) sound->Stop(run.Arg(0));
      return;
    case ScriptOp::STOP_ALL_SOUNDS:
      if (sound != nullptr) sound->StopAll();
      return;
    case ScriptOp::SET_LEVEL_SOUNDS:  // the level's five sound ids: the set ones stop, then a0..a4 take their
                                      // places
      if (int32_t* words = LevelSoundWords(w)) {
        for (int i = 0; i < kLevelSounds; ++i) {
          if (words[i] >= 0 && sound != nullptr) sound->Stop(words[i]);
          words[i] = run.Arg(i);
        }
      }
      return;
    default:
      return;
  }
}
