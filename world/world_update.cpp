// The world's step of one frame: input to the character under control,
// every placed object, the enemies and their controllers, the scripts of
// trigger zones and timers, the camera and the effects; the level music; the
// end of the level and the death of a playable character.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "actors/actor.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/build_settings.h"
#include "core/chapter_data.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "host/file.h"
#include "render/anim_instance.h"
#include "render/model_node.h"
#include "render/trail_mesh.h"
#include "sound/sound_manager.h"
#include "world/effects/effects_manager.h"
#include "world/effects/explosion.h"
#include "world/effects/footprints.h"
#include "world/game_camera.h"
#include "world/objects/damage_type.h"
#include "world/objects/level_record.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"
#include "world/stimulus_list.h"
#include "world/world.h"
#include "world/world_game.h"
#include "world/world_internal.h"
#include "world/world_screen_makers.h"

namespace {

// The hero's states the world tests.

constexpr SoundId kDeathSound = 1;
constexpr SoundId kAlarmSound = 4;

// Enemy kinds that death zones take.
constexpr uint32_t kDeathZoneKinds = 0x14A;
constexpr uint32_t kRecordKillAtOnce = 0x2000;
constexpr uint32_t kRidingFadeKind = 4096;
constexpr int32_t kPropKindMovingBox = 15;

// Objective fields, eleven words of an entry.
enum ObjectiveField : int {
  OBJ_MODE = 0,
  OBJ_RECORD = 1,
  OBJ_KIND = 4,
  OBJ_LAST_X = 7,
  OBJ_LAST_Y = 8,
  OBJ_FRAMES = 10,
};

int32_t ReadWord(const uint8_t* entry, int field) {
  int32_t v;
  std::memcpy(&v, entry + field * 4, 4);
  return v;
}
void WriteWord(uint8_t* entry, int field, int32_t v) {
  std::memcpy(entry + field * 4, &v, 4);
}

bool HeroDeadOrDying(const CWorld& w) {
  const int32_t s = HeroState(w);
  return s == +PlayerState::DYING || s == +PlayerState::DEAD || s == +PlayerState::SCRIPT_DEAD;
}

// The throwable item in the hero's hand.
CGameObject* ItemInHand(const CWorld& w) {
  return w.Hero() != nullptr ? w.Hero()->ItemInHand() : nullptr;
}

}  // namespace

// The steps of the update that work on the level's state.
struct CWorld::UpdateSteps {
  static bool LadyDead(const CWorld& w);
  static void RidingScroll(CWorld& w);
  static void StoreLevelResults(CWorld& w);
  static bool StepLevelExit(CWorld& w);
  static void StepLevelPieces(CWorld& w);
  static void SequenceFrame(CWorld& w);
  static void StepObjectives(CWorld& w);
};

bool CWorld::UpdateSteps::LadyDead(const CWorld& w) {
  return w.companion != nullptr && w.companion->State() == +LadyState::DEAD;
}

namespace {

bool RiderDead(const CWorld& w) {
  return w.Rider() != nullptr && w.Rider()->IsDead();
}
int32_t ScrollSpeed(const CWorld& w) {
  return w.Rider() != nullptr ? w.Rider()->ScrollSpeed() : 0;
}

CSoundManager* Sounds(const CWorld& w) {
  return w.Game() != nullptr ? w.Game()->SoundManager() : nullptr;
}
void Play(const CWorld& w, SoundId id) {
  if (CSoundManager* s = Sounds(w)) s->Play(id);
}
void Stop(const CWorld& w, SoundId id) {
  if (CSoundManager* s = Sounds(w)) s->Stop(id);
}
bool IsPlaying(const CWorld& w, SoundId id) {
  CSoundManager* s = Sounds(w);
  return s != nullptr && s->IsPlaying(id) != 0;
}

// The level's music, -1 none: the first sound id of the level in the
// chapter's table.
SoundId LevelMusic(const CWorld& w) {
  const CWorldGame* g = w.Game();
  if (g == nullptr || g->Chapter() < 0 || g->Chapter() >= kChapterCount) return -1;
  const CChapterData* table = g->ChapterData(g->Chapter());
  if (table == nullptr || g->Level() < 0 || g->Level() >= table->levelCount ||
      g->Level() >= kChapterMaxLevels)
    return -1;
  return table->levelWords[g->Level()][0];
}

// Milliseconds since the play timer started.
uint32_t TimeSinceStart(const CWorld& w) {
  return w.Game() != nullptr ? w.Game()->SincePlaySegmentStart() : 0;
}

// Slot (difficulty, chapter, level) of the profile's per-difficulty tables,
// or -1 outside them.
int32_t ProfileSlot(const CProfile* p, int32_t chapter, int32_t level) {
  if (p == nullptr || p->difficulty > 2 || chapter < 0 || chapter >= 7 || level < 0 || level > 1) return -1;
  return (p->difficulty * 7 + chapter) * 2 + level;
}

// A moving box prop carries its collision box along y with it.
void MovePropBox(CWorld& w, CGameObject* object) {
  auto* prop = dynamic_cast<CProp*>(object);
  if (prop == nullptr || prop->box == nullptr) return;
  prop->CarryBoxAlongY();
  if (prop->boxRegistered != 0 && w.Collision() != nullptr) w.Collision()->UpdateBox(prop->box);
}

// The pickups scroll with the track: near ones show, the rest fade out.
void ScrollPickups(CWorld& w, int32_t speed, int32_t riderY) {
  if (w.Pickups() == nullptr) return;
  w.Pickups()->ScrollWithTrack(speed, riderY);
}

}  // namespace

// The riding scroll: the world moves towards the rider along y by the
// track's pace; what falls behind or lies too far ahead leaves play.
void CWorld::UpdateSteps::RidingScroll(CWorld& w) {
  if (w.rider == nullptr) return;
  const int32_t speed = ScrollSpeed(w);
  const int32_t riderY = w.rider->Y();
  const int32_t loop = w.trackLoopLength;
  w.trackDistance += speed;
  if (loop > 0) {
    w.trackDistance %= loop;
    if (w.trackDistance < 0) w.trackDistance += loop;
  }
  for (int32_t i = 0; i < w.trackStepCount && w.trackOffsets != nullptr; ++i) {
    w.trackOffsets[i] -= speed;
    if (w.trackOffsets[i] < -10000) w.trackOffsets[i] += loop;
  }
  int32_t recordCount = 0;
  LevelRecord* records = w.Records(&recordCount);
  for (int32_t i = 0; i < recordCount; ++i) {
    // The rider's start stays where it is; every other record rides the track.
    if (records[i].type != REC_RIDER_START) records[i].y -= speed;
  }
  const bool keepBroken = build::Current().ridingScrollSkipsBroken;
  const int32_t actors = w.ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < actors; ++i) {
    CEnemy* enemy = w.EnemyAt(i);
    if (enemy == nullptr || (keepBroken && (enemy->Flags() & kObjectBroken) != 0)) continue;
    const int64_t dy = int64_t{enemy->Y()} - riderY;
    if (dy < -3000) {
      enemy->LeavePlay();
      continue;
    }
    enemy->ScrollBack(speed);
    if (dy < 3000) {
      enemy->EnterPlay();
    } else {
      enemy->LeavePlay();
    }
    // A pouncer lurking far ahead is kept faded out (its boss word is its
    // variant).
    if (dy > 3000 && (enemy->Kind() & kRidingFadeKind) != 0 && enemy->RidingPhase() == 2) enemy->FadeOutNow();
  }
  ForEachInList(w, LIST_PROPS, [&](CGameObject* prop, int32_t) {
    prop->ScrollBack(speed);
    const int64_t dy = int64_t{prop->Y()} - riderY;
    if (dy > -300 && dy < 7000) {
      prop->EnterPlayAfresh();
      if (prop->Kind() == kPropKindMovingBox) MovePropBox(w, prop);
    } else {
      prop->LeavePlay();
    }
    if (dy < 7000 && dy + speed >= 7000) prop->FadeOutNow();
    prop->FadeInBy(256);
  });
  ScrollPickups(w, speed, riderY);
}

// The level's results go into the profile as the level ends.
void CWorld::UpdateSteps::StoreLevelResults(CWorld& w) {
  CProfile* p = w.game != nullptr ? w.game->Profile() : nullptr;
  if (p == nullptr) return;
  const int32_t slot = ProfileSlot(p, w.game->Chapter(), w.game->Level());
  if (slot >= 0) {
    p->levelDone[slot] = 1;
    p->replayCollected[slot] = w.levelOrbTotal;
    p->bestCounter[slot] = std::max<int32_t>(p->bestCounter[slot], p->levelCounter);
    p->levelBits[slot] = w.chestOpenedBits;
  }
  // The health bonus is kept for the level that comes next.
  const int32_t next = ProfileSlot(p, w.exitChapter, w.exitLevel);
  if (next >= 0) {
    p->levelBonus[next] = p->bonusHealth;
    p->levelBonusSteps[next] = p->bonusSteps;
  }
}

// One frame of the level-exit countdown; true when a screen took the
// gameplay screen's place.
bool CWorld::UpdateSteps::StepLevelExit(CWorld& w) {
  if (w.exitCountdown == 0) return false;  // carried out already
  --w.exitCountdown;
  CWorldGame* g = w.game;
  CProfile* p = g != nullptr ? g->Profile() : nullptr;
  if (w.exitCountdown == 7 && p != nullptr && (p->unlockMask & ~p->seenUnlockMask & 0x0FFFFFFF) != 0) {
    w.unlockNotice = 1;
    --w.exitCountdown;
  }
  if (w.exitCountdown != 0 || g == nullptr) return false;
  // Where play goes on: the results screen, the video and the game-complete
  // screen read it after the exit request itself has been cleared.
  w.nextChapter = w.exitChapter;
  w.nextLevel = w.exitLevel;
  if (w.exitKind == 1) {
    if (p != nullptr) {
      p->RecordLevelReached(w.exitChapter, w.exitLevel);
      p->UpdateProgress(w.exitChapter, w.exitLevel);
    }
    // The last level (next chapter 255) ends as every other does: the bars
    // close and its results follow, which open the next difficulty and save
    // before the game-complete screen.
    g->KeepLevelTime(g->PlayClock());
    // The run log names the time the results will show, so that a whole run
    // can hold it against its own clock.
    host::RunLog("level time %u", g->LevelTime());
    if (w.letterboxState == -1) w.letterboxState = 0;
    return false;
  }
  if (w.exitKind == 2) {
    const char* text = "";
    int32_t value1 = 0, value2 = 0;
    if (const ScriptStep* step = w.exitStep; step != nullptr && step->args != nullptr) {
      if (step->argCount > 0) text = GetText(step->args[0]);
      if (step->argCount > 1) value1 = step->args[1];
      if (step->argCount > 4) value2 = step->args[4];
    }
    w.Unload(0);
    g->ReplaceScreen(world_screens::VideoState(g, text, value1, value2));
    return true;
  }
  return false;
}

// Objects of the level beside the lists: explosions, floor traps, world
// devices and trails.
void CWorld::UpdateSteps::StepLevelPieces(CWorld& w) {
  for (CExplosion* explosion : w.explosions) {
    if (explosion != nullptr) explosion->Update();
  }
  for (int32_t i = 0; i < w.floorTrapCount && w.floorTraps != nullptr; ++i) {
    if (w.floorTraps[i] != nullptr) w.floorTraps[i]->Update();
  }
  for (int32_t i = 0; i < w.worldDeviceCount && w.worldDevices != nullptr; ++i) {
    if (w.worldDevices[i] != nullptr) w.worldDevices[i]->Update();
  }
  for (CTrailMesh* trail : w.trails) {
    if (trail != nullptr) trail->Update();
  }
}

namespace {

// A prop put in place by a skipped sequence: its 16.16 position follows,
// its drift and its path moving stop.
void PlaceSkippedProp(CGameObject* object) {
  auto* prop = dynamic_cast<CProp*>(object);
  if (prop == nullptr) return;
  prop->SyncPos16();
  prop->StopDrift();
  prop->SetPathMoving(0);
}

// A skipped sequence of chapter 6, level 1 leaves three props hanging and
// three others on the floor, as the sequence's end would have.
void PlaceSkippedProps(CWorld& w) {
  constexpr int32_t kHanging[3] = {37, 38, 39};
  constexpr int32_t kHangingHeights[3] = {3400, 3350, 3300};
  constexpr int32_t kLanded[3] = {75, 44, 45};
  constexpr int32_t kLandedX[3] = {4340, 4820, 5300};
  bool allInPlace = true;
  for (int i = 0; i < 3; ++i) {
    const CGameObject* prop = w.ObjectAt(LIST_PROPS, kHanging[i]);
    if (prop == nullptr || prop->Z() != kHangingHeights[i]) allInPlace = false;
  }
  if (allInPlace) return;
  for (int i = 0; i < 3; ++i) {
    if (CGameObject* prop = w.ObjectAt(LIST_PROPS, kHanging[i])) {
      prop->StandAt(-9999, -9999, -9999);
      PlaceSkippedProp(prop);
    }
    if (CGameObject* prop = w.ObjectAt(LIST_PROPS, kLanded[i])) {
      prop->StandAt(kLandedX[i], -600, 931);
      PlaceSkippedProp(prop);
    }
  }
}

}  // namespace

// The frame while a sequence runs: the sequencer leads, the level's machines
// keep going, the characters wait.
void CWorld::UpdateSteps::SequenceFrame(CWorld& w) {
  CWorldGame* g = w.game;
  if (w.footprints != nullptr) w.footprints->Update();
  if (w.pickups != nullptr) w.pickups->Update();
  w.sequenceEnded = 1;
  if (g != nullptr) {
    // The skip takes the keys it answers out of the frame.
    uint32_t heldKeys = g->Held();
    uint32_t pressedKeys = g->Pressed();
    const bool skipped = w.sequencer.CheckSkip(&heldKeys, &pressedKeys) != 0;
    g->TakeKeys(g->Held() & ~heldKeys, g->Pressed() & ~pressedKeys);
    if (skipped && g->Chapter() == 6 && g->Level() == 1) PlaceSkippedProps(w);
  }
  w.sequencer.Update();
  ForEachInList(w, LIST_BLADES, [](CGameObject* o, int32_t) { o->Update(); });
  ForEachInList(w, LIST_BLOCKS, [](CGameObject* o, int32_t) { o->Update(); });
  CGameObject* held = w.hero != nullptr ? ItemInHand(w) : nullptr;
  ForEachInList(w, LIST_PROPS, [held](CGameObject* o, int32_t) {
    if (Active(o) && o != held) o->Update();
  });
  StepLevelPieces(w);
  ForEachInList(w, LIST_STATICS, [](CGameObject* o, int32_t) { o->Update(); });
  // Only the patrols think while a sequence runs.
  if (CAIPools* pools = w.AIPools()) pools->UpdateAll(AI_BRAIN_PATROL);
}

namespace {

// The run log names each boss whenever its state or its health changed
// since it last named it: its state (as the boss names it for the log),
// health and position, and the level's count of defeated bosses.
void LogBossStates(CWorld& w) {
  const CProfile* profile = w.Profile();
  const uint32_t kills = profile != nullptr ? profile->levelKills : 0;
  const int32_t count = w.ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    CEnemy* enemy = w.EnemyAt(i);
    if (enemy == nullptr) continue;
    const std::optional<int32_t> state = enemy->BossLogStateIfChanged();
    if (!state) continue;
    host::RunLog("boss %d %d %d %d %d %d %u", i, *state, enemy->Health(), enemy->X(), enemy->Y(), enemy->Z(),
                 kills);
  }
}

// The run log names each enemy whose AI state changed since it last named
// it, with its state and position: after the enemies' own frames and again
// after their controllers' orders, so that a state one of them ends and the
// other begins anew in the same frame is seen.
void LogEnemyStates(CWorld& w) {
  const int32_t count = w.ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < count; ++i) {
    CEnemy* enemy = w.EnemyAt(i);
    if (enemy == nullptr || !Active(enemy) || enemy->AiStateLogged()) continue;
    enemy->NoteAiStateLogged();
    host::RunLog("enemy %d %d %d %d %d", i, enemy->GetAIState(), enemy->X(), enemy->Y(), enemy->Z());
  }
  LogBossStates(w);
}

}  // namespace

// The objectives follow their record, or the nearest actor of their kind.
void CWorld::UpdateSteps::StepObjectives(CWorld& w) {
  int32_t recordCount = 0;
  const LevelRecord* records = w.Records(&recordCount);
  const int32_t count = std::clamp<int32_t>(w.objectiveCount, 0, kObjectiveSlots);
  for (int32_t i = 0; i < count; ++i) {
    uint8_t* entry = w.objectives[i];
    if (ReadWord(entry, OBJ_MODE) == 0) {
      const int32_t record = ReadWord(entry, OBJ_RECORD);
      if (record < 0 || record >= recordCount) continue;
      WriteWord(entry, OBJ_LAST_X, records[record].x);
      WriteWord(entry, OBJ_LAST_Y, records[record].y);
      WriteWord(entry, OBJ_FRAMES, ReadWord(entry, OBJ_FRAMES) + 1);
      continue;
    }
    if (w.hero == nullptr) continue;
    const uint32_t kind = static_cast<uint32_t>(ReadWord(entry, OBJ_KIND));
    const CGameObject* nearest = nullptr;
    int64_t best = 0;
    const int32_t actors = w.ObjectCount(LIST_ACTORS);
    for (int32_t a = 0; a < actors; ++a) {
      const CGameObject* actor = w.ObjectAt(LIST_ACTORS, a);
      if (actor == nullptr || !Active(actor) || (actor->Kind() & kind) == 0) continue;
      const int64_t dx = int64_t{actor->X()} - w.hero->X(), dy = int64_t{actor->Y()} - w.hero->Y();
      const int64_t d = dx * dx + dy * dy;
      if (nearest == nullptr || d < best) {
        nearest = actor;
        best = d;
      }
    }
    if (nearest == nullptr) continue;
    WriteWord(entry, OBJ_LAST_X, nearest->X());
    WriteWord(entry, OBJ_LAST_Y, nearest->Y());
    WriteWord(entry, OBJ_FRAMES, ReadWord(entry, OBJ_FRAMES) + 1);
  }
}

// Step 1: what the action tests consult this frame (the sequence's byte is
// the world's cut-scene byte, which the sequencer keeps), the frame count,
// the gauge and the message box's line in the run log.
void CWorld::BeginFrame(int32_t alarm) {
  CWorldGame* g = game;
  if (g != nullptr) {
    g->SetActionRules(hero != nullptr && hero->IsCombatState(hero->State()) == 0 && alarm == 0,
                      messageState > 0 && messageReady != 0);
  }
  ++frameCount;
  if (gaugeValue < gaugeLimit) ++gaugeValue;
  // The run log's line for the message box whenever it comes or goes.
  if (const uint8_t shown = messageState > 0 ? 1 : 0; shown != messageLogged) {
    messageLogged = shown;
    host::RunLog("message %d", shown);
  }
}

// Step 3: the alarm script.
void CWorld::StepAlarmScript(int32_t alarm) {
  if (stimuli == nullptr || alarm == 0) {
    alarmCountdown = alarmReload;
  } else if (alarmScript >= 0) {
    if ((alarmFlag == 0 || alarm == 100) && alarmCountdown > 0) --alarmCountdown;
    // The script runs first and is forgotten after, so an alarm script that
    // arms another one arms nothing.
    if (alarmCountdown == 0) {
      (void)ExecuteScript(alarmScript, -1, 0);
      alarmScript = -1;
    }
  }
}

// Step 4: music and the death sound. Tells which of the rider and the Lady
// is dead, for the death step after it.
CWorld::FrameDeaths CWorld::StepMusic(int32_t alarm) {
  const SoundId music = LevelMusic(*this);
  const uint32_t sinceStart = TimeSinceStart(*this);
  const bool deathApart = std::llabs(static_cast<int64_t>(sinceStart) - static_cast<int64_t>(deathTime)) > 10;
  const bool riderDead = riding && RiderDead(*this);
  const bool ladyDead = UpdateSteps::LadyDead(*this);
  if (HeroState(*this) == +PlayerState::SCRIPT_DEAD) {
    musicCountdown = 0;
    Stop(*this, music);
    if (deathApart && !IsPlaying(*this, kDeathSound)) {
      if (CSoundManager* sm = Sounds(*this)) sm->StopAll();
      Play(*this, kDeathSound);
    }
  } else if (HeroState(*this) == +PlayerState::DEAD || ladyDead ||
             (riderDead && build::Current().riderDeathStopsMusic)) {
    musicCountdown = 0;
    Stop(*this, music);
    alarmScript = -1;
    if (deathApart) {
      if (CSoundManager* sm = Sounds(*this)) sm->StopAll();
      Play(*this, kDeathSound);
    }
  } else if (musicCountdown > 0) {
    if (--musicCountdown != 0) {
      Stop(*this, kDeathSound);
      Stop(*this, music);
    }
  } else if (SequenceRuns() || (battleMusic == 0 && alarm == 0)) {
    if (sinceStart > 1000 && musicAllowed) {
      Stop(*this, kDeathSound);
      if (!IsPlaying(*this, music)) Play(*this, music);
    }
  } else {
    battleMusic = 0;
    Stop(*this, music);
  }
  if (alarm > 0) {
    Stop(*this, music);
    Stop(*this, kAlarmSound);
  }
  UpdateMusic();
  return {riderDead, ladyDead};
}

// Steps 5 to 8: a death, the end of the level, its exit or the
// character-switch banner; true when the frame ends here.
bool CWorld::FrameHeldOrEnded(FrameDeaths deaths) {
  CWorldGame* g = game;
  const bool riderDead = deaths.rider;
  const bool ladyDead = deaths.lady;

  // 5. Death: the play timer stops and the retry dialog goes over the game.
  if (HeroState(*this) == +PlayerState::DEAD || HeroState(*this) == +PlayerState::SCRIPT_DEAD || riderDead ||
      ladyDead) {
    if (g != nullptr) {
      g->StopPlayClock();
      g->PushScreen(world_screens::RetryDialog(g));
    }
    return true;
  }

  // 6. The closing bars have closed: the level's results go into the profile
  // and the results screen takes the gameplay screen's place.
  if (letterboxState == 2 && g != nullptr) {
    UpdateSteps::StoreLevelResults(*this);
    g->ReplaceScreen(world_screens::ResultsScreen(g));
    g->SetContinuing(0);
    return true;
  }

  // 7. The level exit; a screen put in place ends the frame.
  if (exitKind != 0 && UpdateSteps::StepLevelExit(*this)) return true;

  // 8. Nothing moves while the character-switch banner runs.
  if (g != nullptr && g->IsSwitchBannerActive()) return true;
  return false;
}

// Step 14: input to the character under control. While the message box is
// open its soft keys are its own: a press of them reaches the box alone, and
// the character does not see them until they are let go.
void CWorld::PassInputToControlled() {
  CWorldGame* g = game;
  if (g != nullptr) {
    CGameObject* target = riding           ? static_cast<CGameObject*>(rider)
                          : heroControlled ? static_cast<CGameObject*>(hero)
                                           : static_cast<CGameObject*>(companion);
    if (messageState > 0) messageKeys |= g->Pressed() & (KEY_SOFT_LEFT | KEY_SOFT_RIGHT);
    messageKeys &= g->Held();
    if (target != nullptr) {
      const uint32_t taken = target->HandleInput(g->Held() & ~messageKeys, g->Pressed() & ~messageKeys);
      // Keys the character takes out (a locked jump) stay out of the frame.
      g->KeepOnlyKeys(~taken | messageKeys);
    }
  }
}

// Step 15: anchor points, ropes, blades, blocks and props.
void CWorld::StepPlacedObjects() {
  ForEachInList(*this, LIST_ANCHORS, [](CGameObject* o, int32_t) {
    if (o->IsEnabled()) o->Update();
  });
  ForEachInList(*this, LIST_ROPES, [](CGameObject* o, int32_t) {
    if (o->IsEnabled()) o->Update();
  });
  ForEachInList(*this, LIST_BLADES, [](CGameObject* o, int32_t) {
    if (Active(o)) o->Update();
  });
  ForEachInList(*this, LIST_BLOCKS, [](CGameObject* o, int32_t) { o->Update(); });
  {
    CGameObject* held = riding ? nullptr : ItemInHand(*this);
    ForEachInList(*this, LIST_PROPS, [held](CGameObject* o, int32_t) {
      if (Active(o) && o != held) o->Update();
    });
  }
}

// Step 16: the characters. The taps of the last frame are forgotten, and
// every character's animation that froze (the hero's leaping finisher) plays
// on.
void CWorld::StepCharacters() {
  tapWait = 0;
  tapFlag = 0;
  for (int32_t i = 0; i < ObjectCount(LIST_ACTORS); ++i) {
    if (CEnemy* enemy = EnemyAt(i)) enemy->Unfreeze();
  }
  if (riding) {
    if (rider != nullptr) rider->Update();
  } else {
    if (hero != nullptr) {
      hero->Unfreeze();
      hero->Update();
    }
    if (companion != nullptr) {
      companion->Unfreeze();
      companion->Update();
    }
  }
}

// Step 18: pickups, orbs, explosions, floor traps, world devices and trails.
void CWorld::StepPickupsAndPieces() {
  if (pickups != nullptr) {
    const int32_t takenBefore = pickups->Taken();
    pickups->Update();
    // The run log counts the orbs the hero takes in the level.
    if (pickups->Taken() != takenBefore) host::RunLog("orbs %d", pickups->Taken());
  }
  ForEachInList(*this, LIST_ORBS, [](CGameObject* o, int32_t) {
    if (Active(o)) o->Update();
  });
  UpdateSteps::StepLevelPieces(*this);
}

// Steps 19 and 20: the enemies, then the AI controllers.
void CWorld::StepEnemies() {
  // 19. The enemies.
  const int32_t actorCount = ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < actorCount; ++i) {
    CEnemy* enemy = EnemyAt(i);
    if (enemy == nullptr || !Active(enemy)) continue;
    if (enemy->Awake()) {
      enemy->Update();
    } else {
      enemy->Animate();
    }
  }
  for (int32_t i = 0; i < actorCount; ++i) {
    CEnemy* enemy = EnemyAt(i);
    if (enemy != nullptr && Active(enemy)) enemy->UpdateAwareness();
  }
  LogEnemyStates(*this);

  // 20. The AI controllers.
  if (CAIPools* pools = AIPools()) pools->ThinkAll();
  LogEnemyStates(*this);
}

// Step 23: the level geometry's nodes, then the effects.
void CWorld::StepLevelNodesAndEffects() {
  for (int32_t i = 0; i < levelNodeCount && levelNodes != nullptr; ++i) {
    if (levelNodes[i] != nullptr) levelNodes[i]->Update();
  }
  if (effects != nullptr) effects->AnimateFxObjects();
}

int CWorld::Update() {
  // 1. What the frame starts with.
  BeginFrame(GetAlarmPercent());

  // 2. Time scale, the riding scroll, input delay, stimuli, node rotations.
  StepTimeScale();
  if (riding) UpdateSteps::RidingScroll(*this);
  if (inputDelay > 0) --inputDelay;
  if (stimuli != nullptr) stimuli->BeginFrame();
  StepNodeRotations();
  const int32_t alarm = GetAlarmPercent();

  // 3. The alarm script; 4. music and the death sound.
  StepAlarmScript(alarm);
  const FrameDeaths deaths = StepMusic(alarm);

  // 5 to 8. A death, the level's end or exit, the character-switch banner.
  if (FrameHeldOrEnded(deaths)) return 0;

  // 9. The timeline and the path movers.
  UpdateTimeline();

  // 10. The sequence frame.
  if (SequenceRuns()) {
    UpdateSteps::SequenceFrame(*this);
    if (effects != nullptr) effects->AnimateFxObjects();
    return 0;
  }

  // 11. Trigger zones and objectives, unless the hero is dying or dead.
  if (riding || !HeroDeadOrDying(*this)) {
    ScanTriggerZones(0, 0);
    UpdateSteps::StepObjectives(*this);
  }

  // 12. A script started a sequence, or asked for the level to end.
  if (SequenceRuns()) {
    sequenceEnded = 1;
    return 0;
  }
  if (exitKind != 0) return 0;

  // 13. Footprints; 14. input to the character under control.
  if (!riding && footprints != nullptr) footprints->Update();
  PassInputToControlled();

  // 15. Anchor points, ropes, blades, blocks and props; 16. the characters.
  StepPlacedObjects();
  StepCharacters();

  // 17.
  if (SequenceRuns()) {
    sequenceEnded = 1;
    return 0;
  }

  // 18. Pickups, orbs and the level's other pieces; 19 and 20. the enemies
  // and their controllers.
  StepPickupsAndPieces();
  StepEnemies();

  // 21.
  if (SequenceRuns()) {
    sequenceEnded = 1;
    return 0;
  }

  // 22. The camera; 23. the level geometry's nodes, then the effects.
  UpdateCamera();
  StepLevelNodesAndEffects();
  return 0;
}

int CWorld::ScanTriggerZones(int32_t firstRecord, int32_t firstStep) {
  int32_t count = 0;
  LevelRecord* records = Records(&count);
  for (int32_t i = std::max(firstRecord, 0); i < count; ++i) {
    if (TestTriggerZone(i) == 0) continue;
    // Only the record the scan resumes at goes on from a later step.
    if (records[i].script >= 0) (void)ExecuteScript(records[i].script, i, i == firstRecord ? firstStep : 0);
  }

  // Death zones: enemies of the kinds that fall or drown die in them.
  const int32_t zones = std::min<int32_t>(deathZoneCount, kDeathZoneCapacity);
  for (int32_t z = 0; z < zones; ++z) {
    const int32_t index = deathZones[z];
    if (index < 0 || index >= count) continue;
    const LevelRecord& zone = records[index];
    if ((zone.flags & kRecordDisabled) != 0) continue;
    const int32_t reach = zone.params != nullptr && zone.paramCount > 2 ? zone.params[2] : 0;
    const int64_t bottom = std::min<int64_t>(zone.z, int64_t{zone.z} + reach) - 180;
    const int64_t top = std::max<int64_t>(zone.z, int64_t{zone.z} + reach);
    const int32_t actors = ObjectCount(LIST_ACTORS);
    for (int32_t a = 0; a < actors; ++a) {
      CEnemy* enemy = EnemyAt(a);
      if (enemy == nullptr || !Active(enemy) || (enemy->Flags() & kObjectBroken) != 0) continue;
      if ((enemy->Kind() & kDeathZoneKinds) == 0 || enemy->Z() < bottom || enemy->Z() > top) continue;
      const int64_t dx = int64_t{enemy->X()} - zone.x, dy = int64_t{enemy->Y()} - zone.y;
      bool inside = false;
      if (zone.shape == 2) {
        inside = std::llabs(dx) < zone.extent1 && std::llabs(dy) < zone.extent2;
      } else if (zone.shape == 1) {
        inside = dx * dx + dy * dy < int64_t{zone.extent1} * zone.extent1;
      }
      if (!inside || enemy->IsDead()) continue;
      if (enemy->IsWeaponDrawn()) enemy->ShowWeapon(0);
      if ((zone.flags & kRecordKillAtOnce) != 0) {
        // Our choice: the body goes with it.
        enemy->SetDead(1, 0);
      } else {
        enemy->TakeDamage(Harm{enemy->Health()}, DAMAGE_GENERIC);
      }
    }
  }
  return 0;
}

void CWorld::UpdateCamera() {
  if (sequenceEnded) {
    sequenceEnded = 0;
    if (hero != nullptr && hero->State() == +PlayerState::STAND) hero->SetState(PlayerState::STAND);
  }
  if (gameCamera == nullptr) return;
  if (HeroState(*this) == +PlayerState::FINISHER_LEAP && gameCamera->UpdateFinisher() != 0) return;
  gameCamera->Step(cameraMode == 0 || cameraMode == 1 ? cameraMode : 2);
}
