#include "world/scripts/event_sequencer.h"

#include <algorithm>
#include <cstdlib>

#include "actors/enemies/enemy.h"
#include "actors/enemy_anims.h"
#include "actors/hero/actor_player.h"
#include "core/input.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "render/model_node.h"
#include "render/view_camera.h"
#include "sound/sound_manager.h"
#include "world/game_camera.h"
#include "world/scripts/level_script.h"
#include "world/scripts/script_ops.h"
#include "world/world.h"
#include "world/world_game.h"
#include "world/world_internal.h"

namespace {

enum Lane : int32_t {
  LANE_CAMERA = 1,
  LANE_MESSAGE = 2,
  LANE_DELAY = 3,
  LANE_WORLD = 4,
  LANE_ACTOR = 5,
  LANE_SCRIPT = 6
};
// The effect object a sequence may show; it goes with the sequence's end.
constexpr int32_t kSequenceFxObject = 6;

enum CameraMove : int32_t { MOVE_GLIDE = 1, MOVE_ORBIT = 2, MOVE_CUT = 3, MOVE_TRACK = 5, MOVE_HOLD = 6 };
// Where a camera move's eye (its ninth argument) or look-at point (its
// sixteenth) ends: a record's point plus the three values, the values
// themselves, the start plus the values (the eye's own start, the look-at
// point's previous end), or a cast object's position, raised by the last
// value (the look-at point only).
enum CameraPoint : int32_t { POINT_AT_RECORD = 1, POINT_ABSOLUTE = 2, POINT_RELATIVE = 3, POINT_ON_CAST = 4 };
// Which way an orbit turns from its start direction to its end (its second
// argument): down to an end not above the start, up to one not below it,
// the short way round or the long way round.
enum OrbitWay : int32_t { ORBIT_DOWN = 1, ORBIT_UP = 2, ORBIT_SHORT_WAY = 3, ORBIT_LONG_WAY = 4 };

// The actions of each lane (an entry's action; the lanes share one
// numbering). The messages': a line shown until it is answered, the open
// line closed, the speakers' slots emptied so that the next line takes the
// first one again.
enum MessageAction : int32_t { MESSAGE_SHOW = 40, MESSAGE_CLOSE = 41, MESSAGE_SPEAKERS_RESET = 42 };
// The world's: a level node (or its group) shown or hidden, a node group's
// animation (NodeAnimation), a sound of the script's table played, one or
// every sound stopped, the world's sequence value set; any other waits its
// first argument's updates, and the wait for the block key waits for that
// key when that argument is below 1.
enum WorldAction : int32_t {
  WORLD_SHOW_NODE = 4,
  WORLD_ANIMATE_NODES = 5,
  WORLD_PLAY_SOUND = 6,
  WORLD_STOP_SOUND = 7,
  WORLD_SEQUENCE_VALUE = 25,
  WORLD_WAIT_FOR_BLOCK = 26
};
// What WORLD_ANIMATE_NODES does to each node (its second argument): plays an
// animation forward, loops one, starts one at a given time and lets the node
// go on, or only lets the node go on (clears its hold).
enum NodeAnimation : int32_t { NODE_PLAY = 3, NODE_LOOP = 4, NODE_START_AT = 5, NODE_RELEASE = 6 };
// The actors' (the first argument names the cast slot): turn to face a
// record, drop the hero at the sequence's end, walk to a record's slot, take
// a heading, nothing, a scripted move state and a place, a place, stand idle,
// take a script, face a record's slot, run or walk, play an animation to its
// end, settle the hero, put his weapon away.
enum ActorAction : int32_t {
  ACTOR_TURN_TO_RECORD = 8,
  ACTOR_DROP_HERO = 9,
  ACTOR_WALK_TO = 10,
  ACTOR_TAKE_HEADING = 12,
  ACTOR_NOTHING = 18,
  ACTOR_MOVE_AND_PLACE = 19,
  ACTOR_PLACE = 20,
  ACTOR_IDLE = 21,
  ACTOR_ATTACH_SCRIPT = 22,
  ACTOR_FACE_SLOT = 23,
  ACTOR_RUN_FLAG = 27,
  ACTOR_PLAY_ANIMATION = 28,
  ACTOR_SETTLE_HERO = 31,
  ACTOR_HOLSTER = 32
};
// The scripts' and the cast's: run a level script, bind the cast's empty
// slots to idle objects of a list, keep the paths moving after the end.
enum ScriptAction : int32_t { SCRIPT_RUN = 29, SCRIPT_BIND_CAST = 30, SCRIPT_KEEP_PATHS = 50 };

// Chains of entries that start one another at once are followed this deep,
// and one completion starts at most this many entries.
constexpr int32_t kChainDepthLimit = 64;
constexpr int32_t kChainStartLimit = 1024;
constexpr int32_t kSpeakerPortraitBase = 49;
// An actor walking to a node plays the run, the hero's or an enemy's alike.
static_assert(+HeroAnim::RUN == +EnemyAnim::RUN, "one run animation for both");
constexpr uint32_t kNodeShownFlags = kNodeVisible | kNodeVisibleTarget;
constexpr uint32_t kNodeHold = 16;

int64_t Sqrt64(int64_t n) {
  if (n <= 0) return 0;
  int64_t r = 0;
  for (int64_t bit = int64_t{1} << 62; bit != 0; bit >>= 2) {
    if (n >= r + bit) {
      n -= r + bit;
      r = (r >> 1) + bit;
    } else {
      r >>= 1;
    }
  }
  return r;
}

int32_t Blend(int32_t from, int32_t to, int32_t t, int32_t d) {
  return Clamp64((int64_t{from} * (d - t) + int64_t{to} * t) / d);
}

// The enemy behind a list object, or null for anything else.
CEnemy* AsEnemy(CWorld* w, CGameObject* o) {
  if (o == nullptr || o->ListId() != LIST_ACTORS) return nullptr;
  CEnemy* enemy = w->EnemyAt(o->ListIndex());
  return enemy == o ? enemy : nullptr;
}

}  // namespace

int32_t EntryArg(const SequenceEntry* entry, int32_t n) {
  if (entry == nullptr || entry->args == nullptr || n < 0 || n >= entry->argCount) return 0;
  return entry->args[n];
}

CEventSequencer::CEventSequencer(CWorld* w) : world(w) {
  std::fill(std::begin(castIds), std::end(castIds), -1);
}

SequenceEntry* CEventSequencer::MainEntry(int32_t i) const {
  if (sequence == nullptr || sequence->mainTrack == nullptr || i < 0 || i >= sequence->mainCount)
    return nullptr;
  return &sequence->mainTrack[i];
}

void CEventSequencer::SettleHero() {
  CActorPlayer* hero = world->hero;
  if (hero == nullptr ||
      (hero->State() >= +PlayerState::LEDGE_GRAB && hero->State() <= +PlayerState::ROPE_THROW))
    return;
  hero->SettleStanding();
}

void CEventSequencer::BindCast() {
  castCount = std::clamp<int32_t>(sequence->castCount, 0, kSequenceCastSlots);
  if (sequence->cast == nullptr) castCount = 0;
  for (int32_t k = 0; k < kSequenceCastSlots; ++k) {
    castObjects[k] = nullptr;
    castIds[k] = -1;
  }
  for (int32_t k = 0; k < castCount; ++k) {
    const CastEntry& entry = sequence->cast[k];
    CGameObject* bound = nullptr;
    if (entry.objectList == LIST_HERO) {
      bound = world->hero;
    } else if (entry.objectList == LIST_LADY) {
      bound = world->ObjectAt(LIST_LADY, 0);
    } else if (entry.objectList > 0 && entry.objectList < kWorldListCount && entry.recordIndex >= 1) {
      const int32_t count = world->ObjectCount(entry.objectList);
      for (int32_t i = 0; i < count && bound == nullptr; ++i) {
        CGameObject* o = world->ObjectAt(entry.objectList, i);
        if (o != nullptr && o->RecordIndex() == entry.recordIndex) bound = o;
      }
    }
    castObjects[k] = bound;
    castIds[k] = bound != nullptr ? entry.castId : -1;
  }
}

int CEventSequencer::Start(int32_t index, int32_t value) {
  if (world == nullptr || index < 0 || index >= world->scripts.sequenceCount ||
      world->scripts.sequences == nullptr)
    return 1;
  world->CloseMessage();
  SettleHero();
  world->gaugeValue = 0;
  world->gaugeLimit = 0;
  frame = 0;
  closing = 0;
  startValue = value;
  running = 1;
  world->cutScene = 1;
  castCount = 0;
  sequence = &world->scripts.sequences[index];
  world->messageSpeaker[0] = world->messageSpeaker[1] = -1;

  // The speakers' portraits, in the order they first speak.
  if (CWorldGame* game = world->game) {
    game->ClearHudMarks();
    int32_t filled = 0;
    for (int32_t i = 0; i < sequence->mainCount && filled < 3; ++i) {
      const SequenceEntry* entry = MainEntry(i);
      if (entry == nullptr || entry->action != MESSAGE_SHOW) continue;
      const uint16_t id = static_cast<uint16_t>(EntryArg(entry, 2) + kSpeakerPortraitBase);
      if (std::find(game->HudMarks(), game->HudMarks() + filled, id) == game->HudMarks() + filled)
        game->SetHudMark(filled++, id);
    }
  }

  BindCast();
  for (int32_t i = 0; i < sequence->mainCount; ++i) {
    SequenceEntry* entry = MainEntry(i);
    entry->state = 0;
    entry->frame = 0;
  }
  // Set before the first entries start, so that an entry keeping the paths
  // at the very start is not undone.
  clearPaths = 1;
  dropHero = 0;
  for (int32_t lane = 0; lane <= 9; ++lane) {
    for (int32_t i = 0; i < sequence->mainCount; ++i) {
      SequenceEntry* entry = MainEntry(i);
      if (entry->lane == lane && entry->startAfter < 0) {
        StartEntry(entry, i);
        break;
      }
    }
  }
  return 0;
}

void CEventSequencer::StartEntry(SequenceEntry* entry, int32_t index) {
  if (closing == 0) {
    entry->state = 1;
    entry->frame = 0;
  }
  if (StartLane(entry, index) && closing == 0) CompleteEntry(index);
}

void CEventSequencer::CompleteEntry(int32_t index) {
  SequenceEntry* done = MainEntry(index);
  if (done == nullptr) return;
  done->state = 0;
  // Level data can make entries start one another in circles: one completion
  // starts at most so many entries, and chains so deep.
  if (chainDepth == 0) chainBudget = kChainStartLimit;
  if (chainDepth >= kChainDepthLimit) return;
  ++chainDepth;
  for (int32_t i = index + 1; i < sequence->mainCount; ++i) {
    SequenceEntry* next = MainEntry(i);
    if (next->lane != done->lane) continue;
    if (next->startAfter < 0 && chainBudget-- > 0) StartEntry(next, i);
    break;
  }
  const int16_t id = done->entryId;
  for (int32_t i = 0; i < sequence->mainCount; ++i) {
    SequenceEntry* entry = MainEntry(i);
    if (entry->startAfter == id && chainBudget-- > 0) StartEntry(entry, i);
  }
  --chainDepth;
}

int CEventSequencer::Update() {
  if (world == nullptr || sequence == nullptr) return 1;
  if (frame < 0) {
    Finish();
    return 1;
  }
  ++frame;

  // The cast plays its part.
  for (int32_t k = 0; k < castCount; ++k) {
    CGameObject* o = castObjects[k];
    if (o == nullptr) continue;
    CEnemy* enemy = AsEnemy(world, o);
    if (Active(o)) {
      if (enemy != nullptr) enemy->FollowSequence(true);
      const bool awake = enemy != nullptr ? enemy->Awake() != 0 : o->Awake() != 0;
      if (awake) {
        o->Update();
      } else {
        o->Animate();
      }
    } else if (enemy != nullptr) {
      enemy->FollowSequence(false);
    }
  }
  for (int32_t i = 0; i < world->levelNodeCount && world->levelNodes != nullptr; ++i)
    if (world->levelNodes[i] != nullptr) world->levelNodes[i]->Update();

  const SequenceRecord* playing = sequence;
  for (int32_t i = 0; i < sequence->mainCount; ++i) {
    SequenceEntry* entry = MainEntry(i);
    if (entry->state == 1) entry->state = 2;
  }
  for (int32_t i = 0; i < sequence->mainCount && sequence == playing; ++i) {
    SequenceEntry* entry = MainEntry(i);
    if (entry->state < 2) continue;
    entry->state = 2;
    if (WaitLane(entry)) {
      entry->state = 0;
      CompleteEntry(i);
    }
  }
  if (sequence != playing || running == 0) return 1;
  bool busy = false;
  for (int32_t i = 0; i < sequence->mainCount; ++i) busy = busy || MainEntry(i)->state > 0;
  if (!busy) Finish();
  return 1;
}

int CEventSequencer::CheckSkip(uint32_t* held, uint32_t* pressed) {
  if (world == nullptr || world->game == nullptr || frame < kSequenceSkipFrom) return 0;
  // A touch skips while no message box is open (a touch there is the box's).
  // The skip key (the skip corner's, the window's Return and Escape) skips
  // as well, message or not, as it does from a message box.
  const bool touched = world->game->StylusIsDown() && world->messageState == 0;
  const bool skipKey = pressed != nullptr && (*pressed & kSequenceSkipKey) != 0;
  if (!touched && !skipKey) return 0;
  // Taken here, so that no message box reads the same press.
  if (skipKey) *pressed &= ~kSequenceSkipKey;
  frame = -1;
  if (held != nullptr) *held = 0;
  return 1;
}

void CEventSequencer::Finish() {
  if (world == nullptr) return;
  const bool leaving = world->exitKind != 0;
  if (!leaving) {
    world->CloseMessage();
    messageClosed = 0;
    messageEntry = -1;
    closing = 1;
    for (int32_t i = 0;
         sequence != nullptr && sequence->closingTrack != nullptr && i < sequence->closingCount; ++i)
      StartLane(&sequence->closingTrack[i], i);
  }
  if (leaving) return;
  running = 0;
  world->cutScene = 0;
  world->sequenceStart = 0;
  CWorldGame* game = world->game;
  if (game != nullptr) game->LowerMenuFlags(2u);

  world->ScanTriggerZones(world->suspendedRecord, world->suspendedStep);

  if (world->gameCamera != nullptr) {
    world->gameCamera->Update(1);
    if (world->camera != nullptr) {
      world->camera->SetX(world->gameCamera->eye[0], CAMERA_SNAP, 0);
      world->camera->SetY(world->gameCamera->eye[1], CAMERA_SNAP, 0);
      world->camera->SetZ(world->gameCamera->eye[2], CAMERA_SNAP, 0);
    }
  }
  for (int i = 0; i < 20; ++i) world->UpdateCamera();
  if (dropHero != 0 && world->hero != nullptr) {
    world->hero->DropBy(1000);
  }
  world->sequenceEnded = 1;
  if (game != nullptr) game->ResetInput(7, 0);
  world->postMenuCountdown = 5;
  world->noTargeting = 0;
  // What the sequence set moving stops with it, unless it asked otherwise.
  if (clearPaths != 0) world->FreeTimeline();
  world->StopGlow();
  world->ShowFxObject(kSequenceFxObject, 0);
  if (game != nullptr && game->SoundManager() != nullptr) game->SoundManager()->StopAll();
}

bool CEventSequencer::StartLane(SequenceEntry* entry, int32_t index) {
  switch (entry->lane) {
    case LANE_CAMERA:
      return StartCamera(entry);
    case LANE_MESSAGE:
      return StartMessage(entry, index);
    case LANE_DELAY:
      entry->frame = 0;
      return false;
    case LANE_WORLD:
      return StartWorld(entry);
    case LANE_ACTOR:
      return StartActor(entry);
    case LANE_SCRIPT:
      return StartScript(entry);
    default:
      return true;
  }
}

bool CEventSequencer::WaitLane(SequenceEntry* entry) {
  switch (entry->lane) {
    case LANE_CAMERA:
      return WaitCamera(entry);
    case LANE_MESSAGE:
      return WaitMessage(entry);
    case LANE_DELAY:
      return ++entry->frame >= entry->duration;
    case LANE_WORLD: {
      const int32_t wait = EntryArg(entry, 0);
      if (entry->action == WORLD_WAIT_FOR_BLOCK && wait < 1) return IsActionPressed(GAME_ACTION_BLOCK);
      return ++entry->frame >= wait;
    }
    case LANE_ACTOR:
      return WaitActor(entry);
    default:
      return true;
  }
}

CGameObject* CEventSequencer::CastById(int32_t castId) const {
  for (int32_t k = 0; k < castCount; ++k)
    if (castObjects[k] != nullptr && castIds[k] == castId) return castObjects[k];
  return nullptr;
}

namespace {

// A point of a level record: its slot's x, y (the record's own when the slot
// is negative or past its slots, the origin without a record) and the
// record's z.
void RecordPoint(CWorld* w, int32_t record, int32_t slot, int32_t* out) {
  out[0] = out[1] = out[2] = 0;
  int32_t count = 0;
  const LevelRecord* records = w->Records(&count);
  if (records == nullptr || record < 0 || record >= count) return;
  const LevelRecord& r = records[record];
  out[0] = r.x;
  out[1] = r.y;
  out[2] = r.z;
  if (slot >= 0 && slot < r.slotCount && r.slots != nullptr) {
    out[0] = r.slots[slot].x;
    out[1] = r.slots[slot].y;
  }
}

// The end point of a camera move by its mode (CameraPoint), from the entry's
// record and slot at argument `first`, and the three values after them, with
// `from` the start of a relative point; a point on the cast, or any other
// mode, leaves the point as it is.
void EndPoint(CWorld* w, const SequenceEntry* e, int32_t mode, int32_t first, const int32_t* from,
              int32_t* out) {
  if (mode != POINT_AT_RECORD && mode != POINT_ABSOLUTE && mode != POINT_RELATIVE) return;
  int32_t base[3] = {};
  if (mode == POINT_AT_RECORD) RecordPoint(w, EntryArg(e, first), EntryArg(e, first + 1), base);
  for (int i = 0; i < 3; ++i) {
    if (mode == POINT_RELATIVE) base[i] = from[i];
    out[i] = base[i] + EntryArg(e, first + 2 + i);
  }
}

}  // namespace

bool CEventSequencer::StartCamera(SequenceEntry* e) {
  CViewCamera* camera = world->camera;
  if (camera != nullptr) {
    eyeFrom[0] = camera->x.value >> 10;
    eyeFrom[1] = camera->y.value >> 10;
    eyeFrom[2] = camera->z.value >> 10;
  }
  const int32_t previousTarget[3] = {targetTo[0], targetTo[1], targetTo[2]};
  for (int i = 0; i < 3; ++i) targetFrom[i] = previousTarget[i];
  const int32_t eyeMode = EntryArg(e, 8);
  const int32_t targetMode = EntryArg(e, 15);
  EndPoint(world, e, eyeMode, 2, eyeFrom, eyeTo);
  switch (targetMode) {
    case POINT_AT_RECORD:
    case POINT_ABSOLUTE:
    case POINT_RELATIVE:
      EndPoint(world, e, targetMode, 9, previousTarget, targetTo);
      break;
    case POINT_ON_CAST:
      if (const CGameObject* o = CastById(EntryArg(e, 14))) {
        targetTo[0] = o->X();
        targetTo[1] = o->Y();
        targetTo[2] = o->Z() + EntryArg(e, 13);
      }
      break;
    default:
      break;
  }

  const auto alongView = [&]() {
    const int64_t dx = int64_t{targetTo[0]} - eyeFrom[0], dy = int64_t{targetTo[1]} - eyeFrom[1],
                  dz = int64_t{targetTo[2]} - eyeFrom[2];
    const int32_t distance = Clamp64(Sqrt64(dx * dx + dy * dy + dz * dz));
    if (camera == nullptr) return;
    Vec3 point;
    camera->PointAlongView(distance, point);
    targetFrom[0] = point.x;
    targetFrom[1] = point.y;
    targetFrom[2] = point.z;
  };
  switch (EntryArg(e, 0)) {
    case MOVE_GLIDE:
    case MOVE_HOLD:
      alongView();
      return false;
    case MOVE_ORBIT: {
      const int64_t dx = int64_t{targetTo[0]} - eyeFrom[0], dy = int64_t{targetTo[1]} - eyeFrom[1];
      orbitRadius = Clamp64(Sqrt64(dx * dx + dy * dy));
      orbitFrom = Atan2(Clamp64(dx), Clamp64(dy)) & 4095;
      int32_t end = orbitFrom;
      if (eyeMode == POINT_AT_RECORD) {
        end =
            Atan2(Clamp64(int64_t{targetTo[0]} - eyeTo[0]), Clamp64(int64_t{targetTo[1]} - eyeTo[1])) & 4095;
      } else if (eyeMode == POINT_ABSOLUTE) {
        end = EntryArg(e, 7);
      } else if (eyeMode == POINT_RELATIVE) {
        end = orbitFrom + EntryArg(e, 7);
        eyeTo[2] = eyeFrom[2] + EntryArg(e, 6);
      }
      switch (EntryArg(e, 1)) {
        case ORBIT_DOWN:
          while (end > orbitFrom) end -= 4096;
          break;
        case ORBIT_UP:
          while (end < orbitFrom) end += 4096;
          break;
        case ORBIT_SHORT_WAY:
          while (end - orbitFrom > 2048) end -= 4096;
          while (end - orbitFrom < -2048) end += 4096;
          break;
        case ORBIT_LONG_WAY:
          while (end - orbitFrom > 2048) end -= 4096;
          while (end - orbitFrom < -2048) end += 4096;
          if (end > orbitFrom)
            end -= 4096;
          else if (end < orbitFrom)
            end += 4096;
          break;
        default:
          break;
      }
      orbitTo = end;
      return e->duration < 1;
    }
    case MOVE_CUT:
      if (camera != nullptr) {
        camera->SetPosition(eyeTo[0], eyeTo[1], eyeTo[2], CAMERA_SNAP, 0);
        camera->LookAt(targetTo[0], targetTo[1], targetTo[2], CAMERA_SNAP, 0);
        camera->Update();
      }
      return false;
    case MOVE_TRACK:
      return e->duration < 1;
    default:
      return true;
  }
}

bool CEventSequencer::WaitCamera(SequenceEntry* e) {
  const int32_t d = e->duration;
  const int32_t t = ++e->frame;
  // A camera move without a duration ends at its first wait.
  if (t >= d) return true;
  const int32_t kind = EntryArg(e, 0);
  const int32_t targetMode = EntryArg(e, 15);
  int32_t eye[3], look[3];
  if (kind == MOVE_GLIDE || kind == MOVE_TRACK) {
    for (int i = 0; i < 3; ++i) eye[i] = Blend(eyeFrom[i], eyeTo[i], t, d);
    if (kind == MOVE_GLIDE) {
      for (int i = 0; i < 3; ++i) look[i] = Blend(targetFrom[i], targetTo[i], t, d);
    } else {
      const int32_t slot = EntryArg(e, 14);
      if (targetMode == POINT_ON_CAST && slot >= 0 && slot < castCount && castObjects[slot] != nullptr) {
        targetTo[0] = castObjects[slot]->X();
        targetTo[1] = castObjects[slot]->Y();
        targetTo[2] = castObjects[slot]->Z() + EntryArg(e, 13);
      }
      for (int i = 0; i < 3; ++i) look[i] = targetTo[i];
    }
  } else if (kind == MOVE_ORBIT) {
    const int32_t direction = Blend(orbitFrom, orbitTo, t, d);
    if (targetMode == POINT_ON_CAST) {
      if (const CGameObject* o = CastById(EntryArg(e, 14))) {
        targetTo[0] = o->X();
        targetTo[1] = o->Y();
        targetTo[2] = o->Z() + EntryArg(e, 13);
      }
    }
    eye[0] = Clamp64(targetTo[0] - int64_t{Cos(direction)} * orbitRadius / 4096);
    eye[1] = Clamp64(targetTo[1] - int64_t{Sin(direction)} * orbitRadius / 4096);
    eye[2] = Blend(eyeFrom[2], eyeTo[2], t, d);
    for (int i = 0; i < 3; ++i) look[i] = targetTo[i];
  } else {
    return false;
  }

  CGameCamera* game = world->gameCamera;
  if (game != nullptr && game->shakeAmplitude != 0) {
    if (game->shakeSustain == 0 && game->shakeAmplitude > 0) {
      --game->shakeAmplitude;
      if (game->shakeAmplitude < 1) game->shakeOffset = 0;
    }
    if (game->shakeAmplitude != 0)
      game->shakeOffset = game->shakeOffset > 0 ? -game->shakeAmplitude : game->shakeAmplitude;
    const int32_t jx = (50 - world->RandomRange(0, 100)) * game->shakeOffset / 50;
    const int32_t jy = (50 - world->RandomRange(0, 100)) * game->shakeOffset / 50;
    for (int32_t* p : {eye, look}) {
      p[0] += jx;
      p[1] += jy;
      p[2] += game->shakeOffset;
    }
  }
  if (CViewCamera* camera = world->camera) {
    camera->SetPosition(eye[0], eye[1], eye[2], CAMERA_SNAP, 0);
    camera->LookAt(look[0], look[1], look[2], CAMERA_SNAP, 0);
    camera->Update();
  }
  return false;
}

bool CEventSequencer::StartMessage(SequenceEntry* e, int32_t index) {
  switch (e->action) {
    case MESSAGE_CLOSE:
      messageClosed = 1;
      if (messageEntry >= 0) {
        const int32_t open = messageEntry;
        messageEntry = -1;
        world->CloseMessage();
        CompleteEntry(open);
      }
      return true;
    case MESSAGE_SPEAKERS_RESET:
      world->messageSpeaker[0] = world->messageSpeaker[1] = -1;
      return true;
    default: {
      int32_t low = 1;
      if (e->argCount >= 5) {
        low = EntryArg(e, 4) == 0 ? 1 : 0;
        world->messageRunOn = EntryArg(e, 3);
      }
      world->ShowMessage(EntryArg(e, 0), EntryArg(e, 1) != 0 ? 1 : 0, EntryArg(e, 2), 1, low);
      world->messageReady = e->duration <= 0 ? 1 : 0;
      e->frame = 0;
      messageClosed = 0;
      messageEntry = closing != 0 ? -1 : index;
      return false;
    }
  }
}

bool CEventSequencer::WaitMessage(SequenceEntry* e) {
  if (e->action == MESSAGE_CLOSE || e->action == MESSAGE_SPEAKERS_RESET) return true;
  if (IsActionPressed(GAME_ACTION_MENU_BACK)) return true;
  if (!IsActionPressed(GAME_ACTION_MENU_SELECT)) return false;
  if (world->page + 1 >= world->pageCount) {
    world->CloseMessage();
    world->messageState = 0;
    if (world->game != nullptr) world->game->DropPresses();
    return true;
  }
  ++world->page;
  world->NotePages();
  return false;
}

bool CEventSequencer::StartWorld(SequenceEntry* e) {
  const int32_t a0 = EntryArg(e, 0), a1 = EntryArg(e, 1), a2 = EntryArg(e, 2), a3 = EntryArg(e, 3);
  switch (e->action) {
    case WORLD_SHOW_NODE:
      CWorld::ScriptOps::ForEachLevelNode(*world, a0, a2 != 0, [&](CModelNode& shown) {
        if (a1 != 0) {
          shown.flags |= kNodeShownFlags;
        } else {
          shown.flags &= ~kNodeShownFlags;
        }
      });
      return true;
    case WORLD_ANIMATE_NODES:
      CWorld::ScriptOps::ForEachLevelNode(*world, a0, EntryArg(e, 5) != 0, [&](CModelNode& node) {
        switch (a1) {
          case NODE_PLAY:
            node.SetAnimation(a2, 0, a3, 0);
            break;
          case NODE_LOOP: {
            const int32_t times = EntryArg(e, 4);
            CAnimInstance* anim = node.GetAnimInstance();
            if (a3 < 1 && times > 0 && anim != nullptr) {
              anim->SetAnimation(a2, kLoopFlags, 0);
              node.SetAnimation(a2, kNodeLoopMode, Clamp64(int64_t{anim->GetLastFrameTime()} * times), 0);
            } else {
              node.SetAnimation(a2, kNodeLoopMode, a3, 0);
            }
            break;
          }
          case NODE_START_AT:
            if (CAnimInstance* anim = node.GetAnimInstance()) {
              anim->SetAnimation(a2, kLoopFlags, 0);
              anim->SetTime(Clamp64(int64_t{a3} * 1024));
            }
            node.flags &= ~kNodeHold;
            break;
          case NODE_RELEASE:
            node.flags &= ~kNodeHold;
            break;
          default:
            break;
        }
      });
      return true;
    case WORLD_PLAY_SOUND: {
      const int32_t id = script_ops::ScriptSoundId(a0);
      if (world->exitKind == 0 && id >= 0 && !world->IsSoundPlaying(id)) world->PlaySound(id);
      return true;
    }
    case WORLD_STOP_SOUND: {
      world->musicAllowed = 0;
      CSoundManager* sound = world->game != nullptr ? world->game->SoundManager() : nullptr;
      if (sound == nullptr) return true;
      if (a0 < 0) {
        sound->StopAll();
      } else if (const int32_t id = script_ops::ScriptSoundId(a0); id >= 0) {
        sound->Stop(id);
      }
      return true;
    }
    case WORLD_SEQUENCE_VALUE:
      world->sequenceStart = a0;
      return true;
    default:
      e->frame = 0;
      return false;
  }
}

bool CEventSequencer::StartActor(SequenceEntry* e) {
  const int32_t slot = EntryArg(e, 0);
  if (slot < 0 || slot >= castCount) return true;
  CGameObject* o = castObjects[slot];
  if (o == nullptr) return true;
  CEnemy* enemy = AsEnemy(world, o);
  const int32_t a1 = EntryArg(e, 1), a2 = EntryArg(e, 2), a3 = EntryArg(e, 3);
  int32_t recordCount = 0;
  LevelRecord* records = world->Records(&recordCount);
  const auto validRecord = [&](int32_t r) { return records != nullptr && r >= 0 && r < recordCount; };
  const auto place = [&](int32_t record, int32_t at) {
    if (!validRecord(record)) return;
    o->TakeNode(record, at);
    int32_t point[3];
    RecordPoint(world, record, at, point);
    o->StandAt(point[0], point[1], world->GetFloorHeightAt(point[0], point[1], point[2]));
  };
  switch (e->action) {
    case ACTOR_TURN_TO_RECORD:
      if (a2 == 1 && validRecord(a1)) {
        o->TurnToHeading(
            (Atan2(Clamp64(int64_t{records[a1].x} - o->X()), Clamp64(int64_t{records[a1].y} - o->Y())) +
             1024) &
            4095);
        return true;
      }
      return false;
    case ACTOR_DROP_HERO:
      dropHero = 1;
      return false;
    case ACTOR_WALK_TO:
      o->TakeNode(a1, a2);
      if (enemy != nullptr) enemy->MoveByScript(kScriptedMoveToNode);
      o->SetAnimation(+EnemyAnim::RUN, kLoopFlags);
      return false;
    case ACTOR_TAKE_HEADING:
      if (o->ListId() == LIST_HERO || o->ListId() == LIST_ACTORS) o->TurnToHeading(a1);
      return false;
    case ACTOR_NOTHING:
      return true;
    case ACTOR_MOVE_AND_PLACE:
      if (enemy != nullptr) enemy->MoveByScript(static_cast<uint8_t>(a1));
      place(a2, a3);
      return true;
    case ACTOR_PLACE:
      place(a1, a2);
      return true;
    case ACTOR_IDLE:
      if (enemy != nullptr) {
        enemy->MoveByScript(kScriptedMovePlaying);
        enemy->SetAnimation(+EnemyAnim::IDLE, kLoopFlags);
        enemy->CmdIdle(1);
      }
      return false;
    case ACTOR_ATTACH_SCRIPT:
      if (a1 >= 0 && a1 < world->scripts.scriptCount) o->AttachScript(a1);
      return true;
    case ACTOR_FACE_SLOT:
      if (validRecord(a1)) {
        int32_t point[3];
        RecordPoint(world, a1, a2, point);
        o->FaceTowards(point[0], point[1]);
      }
      return false;
    case ACTOR_RUN_FLAG:
      if (enemy != nullptr) enemy->RunByScript(a1);
      return false;
    case ACTOR_PLAY_ANIMATION:
      if (enemy != nullptr) enemy->MoveByScript(kScriptedMovePlaying);
      o->SetAnimation(a1, kLoopFlags);
      return false;
    case ACTOR_SETTLE_HERO:
      SettleHero();
      return false;
    case ACTOR_HOLSTER:
      if (CActorPlayer* hero = world->hero; hero != nullptr && hero->IsWeaponDrawn() != 0) {
        hero->PutWeaponAway();
      }
      return false;
    default:
      return false;
  }
}

bool CEventSequencer::WaitActor(SequenceEntry* e) {
  const int32_t slot = EntryArg(e, 0);
  CGameObject* o = slot >= 0 && slot < castCount ? castObjects[slot] : nullptr;
  if (o == nullptr) return true;
  if (e->action == ACTOR_WALK_TO) {
    const CEnemy* enemy = AsEnemy(world, o);
    return enemy == nullptr || !enemy->WalksByScriptToNode();
  }
  if (e->action == ACTOR_PLAY_ANIMATION) {
    const bool ended = o->Anim() == nullptr || o->Anim()->Advance(1) != 0;
    o->SnapToGround();
    return ended;
  }
  return ++e->frame >= e->duration;
}

bool CEventSequencer::StartScript(SequenceEntry* e) {
  const int32_t a0 = EntryArg(e, 0);
  switch (e->action) {
    case SCRIPT_RUN:
      world->RunScript(a0, 0, 0);
      break;
    case SCRIPT_BIND_CAST: {
      if (a0 <= LIST_HERO || a0 >= kWorldListCount || sequence->cast == nullptr) break;
      int32_t recordCount = 0;
      LevelRecord* records = world->Records(&recordCount);
      for (int32_t k = 0; k < castCount; ++k) {
        const CastEntry& entry = sequence->cast[k];
        if (castObjects[k] != nullptr || entry.objectList != a0 || entry.recordIndex < 1) continue;
        if (records == nullptr || entry.recordIndex >= recordCount) continue;
        CGameObject* found = nullptr;
        const int32_t count = world->ObjectCount(a0);
        for (int32_t i = 0; i < count && found == nullptr; ++i) {
          CGameObject* o = world->ObjectAt(a0, i);
          if (o == nullptr || Active(o)) continue;
          if (std::find(castObjects, castObjects + castCount, o) != castObjects + castCount) continue;
          found = o;
        }
        if (found == nullptr) continue;
        castObjects[k] = found;
        castIds[k] = entry.castId;
        if (CEnemy* enemy = AsEnemy(world, found)) enemy->MoveByScript(kScriptedMoveNone);
        found->EnterPlay();
        found->TakeNode(entry.recordIndex, entry.slot);
        int32_t point[3];
        RecordPoint(world, entry.recordIndex, entry.slot, point);
        found->StandAt(point[0], point[1], point[2]);
        found->SnapToGround();
      }
      break;
    }
    case SCRIPT_KEEP_PATHS:
      clearPaths = 0;
      break;
    default:
      break;
  }
  return true;
}
