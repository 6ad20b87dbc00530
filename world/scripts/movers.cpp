// The timeline and the path movers.
#include "world/scripts/movers.h"

#include "actors/enemies/bosses/duelist.h"
#include "actors/enemy_anims.h"
#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/fixed_math.h"
#include "world/effects/effects_manager.h"
#include "world/objects/level_record.h"
#include "world/scripts/script_ops.h"

namespace {

// The record types tell a path's kind: a duellist's records (REC_BOSS_T0)
// wake and idle their actor at the end, an enemy's (REC_ENEMY) carry the
// glow of the effects, a prop's and a platform's move their prop.

// The heading a moved object keeps until the first frame of its leg turns
// it along the leg.
constexpr int32_t kLegNotFaced = -1;

// The record of the first link, or null when there is none in the level.
LevelRecord* FirstLink(CWorld& w, const LevelRecord& r) {
  // Only the first link is followed, so each path and timeline chain is a single line of records.
  // No links, or a link index with no record behind it, ends the chain here.
  if (r.linkCount < 1 || r.links == nullptr) return nullptr;
  return script_ops::RecordAt(w, r.links[0]);
}

// The movers pick between the CProp and CEnemy casts by this test alone. Any object not in the
// prop list is treated as an enemy actor.
bool IsProp(const CGameObject* object) {
  return object->ListId() == LIST_PROPS;
}

// Every object, enemy or not, keeps its awake byte in the object.
void SetAwake(CGameObject* object, bool on) {
  // An awake object is no longer driven: UpdatePathMovers drops its mover on the next update, so
  // waking an object from a step ends its path.
  object->SetAwake(on);
}
bool IsAwake(const CGameObject* object) {
  return object->Awake() == 1;
}

}  // namespace

// The walks of the path movers over the level's scripts and their ring.
struct CWorld::PathMovers {
  template <class F>
  static void ForEachStep(CWorld& w, const LevelRecord& r, F&& f);
  static void Unlink(CWorld& w, PathMover* node);
};

// The steps of the record's script, each with its arguments.
template <class F>
void CWorld::PathMovers::ForEachStep(CWorld& w, const LevelRecord& r, F&& f) {
  // A negative index (-1 marks a record without a script), or one past the level's scripts, gives
  // no steps.
  if (r.script < 0 || r.script >= w.scripts.scriptCount || w.scripts.scripts == nullptr) return;
  const ScriptHeader& header = w.scripts.scripts[r.script];
  for (int32_t i = 0; i < header.stepCount; ++i) {
    const ScriptStep& step = header.steps[i];
    // A step whose args pointer is null reports zero arguments, so callbacks that check argCount
    // never read a null array.
    const int32_t argCount = step.args != nullptr ? step.argCount : 0;
    if (!f(static_cast<ScriptOp>(step.opcode), step.args, argCount)) return;
  }
}

// Frees the node, so callers take node->next first. Removing the only node empties the ring, and
// removing the head moves the head on to its successor.
void CWorld::PathMovers::Unlink(CWorld& w, PathMover* node) {
  if (node->next == node) {
    w.moverRing = nullptr;
  } else {
    node->prev->next = node->next;
    node->next->prev = node->prev;
    if (w.moverRing == node) w.moverRing = node->next;
  }
  GameDelete(node);
}

int32_t LegDuration(const LevelRecord& record) {
  // Each record type keeps its leg length in a different parameter: enemies in 2, moving platforms
  // in 4, the rest in 1. An enemy record whose parameter 2 is 30 gives a 30-update leg.
  if (record.type == REC_ENEMY) return RecordParam(record, 2);
  if (record.type == REC_MOVING_PLATFORM) return RecordParam(record, 4);
  return RecordParam(record, 1);
}

CGameObject* CWorld::PathObjectOf(const LevelRecord& record) {
  // Props and platforms name their object by prop index. Every other type uses the actor in its
  // first slot, and an empty slot or no slots means nothing moves.
  if (record.type == REC_PROP || record.type == REC_MOVING_PLATFORM)
    return record.propIndex >= 0 ? ObjectAt(LIST_PROPS, record.propIndex) : nullptr;
  if (record.slotCount < 1 || record.slots == nullptr) return nullptr;
  const uint16_t occupant = record.slots[0].occupant;
  if (occupant == kNoOccupant) return nullptr;
  return ObjectAt(LIST_ACTORS, occupant);
}

void CWorld::StartPathMover(int32_t recordIndex) {
  LevelRecord* record = script_ops::RecordAt(*this, recordIndex);
  if (record == nullptr) return;
  CGameObject* object = PathObjectOf(*record);
  if (object == nullptr) return;
  // The object starts again from this record.
  if (moverRing != nullptr) {
    // next and last are read before Unlink frees the node, and the walk also stops once the ring
    // has emptied. Every mover already driving this object is removed.
    PathMover* node = moverRing;
    do {
      PathMover* next = node->next;
      const bool last = next == moverRing;
      if (node->object == object) PathMovers::Unlink(*this, node);
      if (last || moverRing == nullptr) break;
      node = next;
    } while (true);
  }
  PathMover* node = GameNew<PathMover>();
  // The old movers are already gone at this point, so a failed allocation leaves the object with
  // no mover.
  if (node == nullptr) return;
  node->record = record;
  node->object = object;
  node->duration = LegDuration(*record);
  node->counter = 0;
  // The object enters play asleep, because an awake one loses its mover. It also starts without a
  // heading, so the first update of the leg aims it and starts its drift.
  object->EnterPlay();
  SetAwake(object, false);
  object->TurnToHeading(kLegNotFaced);
  // A new node goes just before the head, at the tail, so it is updated after every mover already
  // in the ring.
  if (moverRing == nullptr) {
    node->prev = node->next = node;
    moverRing = node;
  } else {
    node->next = moverRing;
    node->prev = moverRing->prev;
    moverRing->prev->next = node;
    moverRing->prev = node;
  }
}

void CWorld::FreeTimeline() {
  // Dropping the timeline also drops every path mover. Unlink advances the head each time until
  // the ring is empty.
  GameDelete(timeline);
  timeline = nullptr;
  while (moverRing != nullptr) PathMovers::Unlink(*this, moverRing);
}

void CWorld::StartTimeline(int32_t recordIndex) {
  // Replaces any running timeline and all movers. The cursor waits for the record's parameter 0,
  // and its first update runs at once, so the record's steps fire within this call.
  LevelRecord* record = script_ops::RecordAt(*this, recordIndex);
  if (record == nullptr) return;
  FreeTimeline();
  timeline = GameNew<TimelineCursor>();
  if (timeline == nullptr) return;
  timeline->record = record;
  timeline->counter = 0;
  timeline->duration = RecordParam(*record, 0);
  UpdateTimeline();
}

void CWorld::UpdateTimeline() {
  // While a message is up, the timeline and the movers stand still unless messageRunOn is set.
  if (messageState > 0 && messageRunOn == 0) return;
  TimelineCursor* t = timeline;
  if (t == nullptr) {
    if (moverRing != nullptr) UpdatePathMovers();
    return;
  }
  auto endsHere = [&](const LevelRecord& r, int32_t duration) {
    return FirstLink(*this, r) == nullptr && duration == 0;
  };
  // With a wait of 3, the steps run on the update where counter is 0. The counter then reaches 1,
  // 2 and 3, and on the next update the cursor moves to the link, whose steps run one update
  // later. A record without a link but with a nonzero wait keeps the cursor parked here.
  if (t->counter >= t->duration) {
    if (LevelRecord* next = FirstLink(*this, *t->record)) {
      t->record = next;
      t->counter = 0;
      t->duration = RecordParam(*next, 0);
    }
    if (endsHere(*t->record, t->duration)) {
      GameDelete(timeline);
      timeline = nullptr;
    }
    UpdatePathMovers();
    return;
  }
  if (t->counter == 0) {
    // A record without a script only starts its count, and this update returns before the movers
    // advance.
    if (t->record->script == -1) {
      t->counter = 1;
      return;
    }
    PathMovers::ForEachStep(*this, *t->record, [&](ScriptOp op, const int16_t* args, int32_t argCount) {
      if (argCount < 1) return true;
      if (op == ScriptOp::START_TIMELINE) {
        // A record index starts a path mover there. The value -1 adds one to the counter instead,
        // shortening this record's wait by one update for each such step.
        if (args[0] >= 0) {
          StartPathMover(args[0]);
        } else if (args[0] == -1) {
          ++t->counter;
        }
      } else if (op == ScriptOp::MOVE_TIMELINE && args[0] >= 0) {
        LevelRecord* to = script_ops::RecordAt(*this, args[0]);
        if (to == nullptr) return true;
        t->record = to;
        // Setting -1 lets the increment below bring the counter to 0, so the target's steps run on
        // the next update. Returning false skips the remaining steps. If the target ends the
        // timeline, the cursor is deleted and the increment is skipped.
        t->counter = -1;
        t->duration = RecordParam(*to, 0);
        if (endsHere(*to, t->duration)) {
          GameDelete(timeline);
          timeline = nullptr;
        }
        return false;
      }
      return true;
    });
  }
  if (timeline != nullptr) ++timeline->counter;
  UpdatePathMovers();
}

void CWorld::UpdatePathMovers() {
  if (moverRing == nullptr) return;
  // Each mover once, in ring order from the head; a mover may leave on the way.
  int32_t count = 1;
  // The count is taken before the walk, so movers removed during it cannot cause a node to be
  // visited twice.
  for (PathMover* n = moverRing->next; n != moverRing; n = n->next) ++count;
  PathMover* node = moverRing;
  for (int32_t k = 0; k < count && node != nullptr; ++k) {
    PathMover* next = node->next;
    const bool alone = next == node;
    CGameObject* object = node->object;
    LevelRecord& R = *node->record;
    LevelRecord* T = FirstLink(*this, R);
    if (IsAwake(object)) {
      PathMovers::Unlink(*this, node);
    } else if (T == nullptr) {
      // The end of the path (a record without a link ends it whatever its
      // duration).
      if (IsProp(object)) {
        // At the end of the path a prop stops drifting and path moving. An actor goes idle, with
        // the duellist's idle animation for REC_BOSS_T0 records and the common one otherwise.
        auto* prop = static_cast<CProp*>(object);
        prop->StopDrift();
        prop->SetPathMoving(0);
        prop->ClearDriftStep();
      } else {
        auto* actor = static_cast<CEnemy*>(object);
        actor->StopDrifting();
        actor->SetAIState(+AIState::IDLE);
        actor->CmdPlayAnimation(R.type == REC_BOSS_T0 ? +DuelistMove::IDLE_B : +EnemyAnim::IDLE, kLoopFlags);
      }
      PathMovers::ForEachStep(*this, R, [&](ScriptOp op, const int16_t* args, int32_t argCount) {
        // SET_ACTOR_AWAKE applies here to every type except enemy records. KILL_ACTOR takes a prop
        // out of play, kills the actor when argument 1 is 1, and despawns it otherwise.
        if (op == ScriptOp::SET_ACTOR_AWAKE && argCount > 1 && R.type != REC_ENEMY)
          SetAwake(object, args[1] != 0);
        if (op == ScriptOp::KILL_ACTOR && argCount > 1) {
          if (IsProp(object)) {
            object->LeavePlay();
          } else if (args[1] == 1) {
            static_cast<CEnemy*>(object)->SetDead(1, 0);
          } else {
            static_cast<CEnemy*>(object)->Despawn(0);
          }
        }
        return true;
      });
      PathMovers::Unlink(*this, node);
    } else if (node->counter >= node->duration) {
      // The leg ends; the next starts at the link.
      if (R.type == REC_ENEMY && effects != nullptr) effects->StopGlow();
      // A leg of zero updates keeps its heading, and on the next update counter 0 already meets
      // duration 0, so the mover passes such records at one update each.
      node->record = T;
      node->counter = 0;
      node->duration = LegDuration(*T);
      if (node->duration > 0) object->TurnToHeading(kLegNotFaced);
    } else {
      if (node->counter == 0 && object->Heading() == kLegNotFaced) {
        // d is at least 1 here, since this branch runs only while counter < duration. The step per
        // update is truncated: dx 100 over 30 updates moves 3 per update, 90 in all. The snap to R
        // below keeps the shortfall from building up over legs.
        const int32_t d = node->duration;
        const int32_t dx = T->x - R.x, dy = T->y - R.y, dz = T->z - R.z;
        const int32_t v[3] = {dx / d, dy / d, dz / d};
        if (IsProp(object)) {
          static_cast<CProp*>(object)->DriftBy(v);
        } else {
          static_cast<CEnemy*>(object)->DriftBy(v);
        }
        // The heading is the leg's direction plus a quarter of the 4096-unit range, wrapped into
        // 0..4095.
        object->TurnToHeading((Atan2(dx, dy) + 1024) & 4095);
        if (IsProp(object)) {
          static_cast<CProp*>(object)->SetPosition(R.x, R.y, R.z);
        } else {
          object->StandAt(R.x, R.y, R.z);
        }
        PathMovers::ForEachStep(*this, R, [&](ScriptOp op, const int16_t* args, int32_t argCount) {
          // Missing arguments read as 0, so short steps still run.
          auto arg = [&](int32_t i) { return i < argCount ? int32_t{args[i]} : 0; };
          if (op == ScriptOp::SET_ACTOR_HEADING) {
            object->TurnToHeading(DegreesToHeading(arg(1)));
          } else if (op == ScriptOp::PLAY_ANIMATION) {
            if (IsProp(object)) {
              static_cast<CProp*>(object)->SetPathMoving(1);
            } else {
              static_cast<CEnemy*>(object)->CmdPlayAnimation(arg(0), arg(1) != 0 ? kLoopFlags : kOnceFlags);
            }
          } else if (op == ScriptOp::SET_ACTOR_AWAKE && R.type == REC_BOSS_T0) {
            // Only a duellist's record may set the awake byte mid-path, and a nonzero value makes
            // the next update drop this mover.
            SetAwake(object, arg(1) != 0);
          } else if (op == ScriptOp::RETEXTURE_ACTOR && IsProp(object)) {
            RetextureObject(*object, arg(1));
          } else if (op == ScriptOp::RETEXTURE_ACTOR) {
            RetextureActor(*static_cast<CEnemy*>(object), arg(1), arg(2), arg(3));
          } else if (op == ScriptOp::MOVER_START_DRIFT && IsProp(object)) {
            static_cast<CProp*>(object)->StartDrift();
          } else if (op == ScriptOp::QUEUE_ANIMATION && !IsProp(object)) {
            static_cast<CEnemy*>(object)->CmdQueueAnimation(arg(0));
          }
          return true;
        });
      }
      ++node->counter;
    }
    // If the node was alone or the ring has emptied, next may already be freed, so the walk stops.
    if (alone || moverRing == nullptr) break;
    node = next;
  }
}
