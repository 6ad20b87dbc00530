/*
 * Runs one floor trap as a small state machine. Init places the trap on the floor and builds its
 * idle, sprung and effect nodes, then arms it. Update advances the current nodes each frame.
 * Trigger moves the trap to the sprung state, after which Update also damages enemies every frame.
 * Render draws the idle node whenever the trap is set up, and adds the sprung and effect nodes
 * once it is sprung. The trap's level record supplies both the script run on springing and the
 * zone used for damage.
 */
#include "world/objects/floor_trap.h"

#include "core/alloc.h"
#include "render/anim_instance.h"
#include "render/mesh.h"
#include "render/model_node.h"
#include "world/objects/damage_type.h"
#include "world/objects/level_record.h"

namespace {

// Height Init adds to the floor height it finds, so the trap sits a little above the floor.
constexpr int32_t kFloorLift = 5;

// A node of the model at (x, y, z): 0, or allocFail / loadFail. A node whose
// model does not load is dropped.
int MakeTrapNode(CModelNode** node, int32_t model, int32_t x, int32_t y, int32_t z, int allocFail,
                 int loadFail) {
  *node = GameNew<CModelNode>(model, 0);
  // The caller maps each failure to its own code, so CreateNodes can report which node failed and
  // at which step.
  if (*node == nullptr) return allocFail;
  // A node without an animation instance is unusable for the trap's state machine, so it is
  // deleted and *node is left null, just as when SetModel fails.
  if ((*node)->SetModel(model) != 0 || (*node)->anim == nullptr) {
    GameDelete(*node);
    *node = nullptr;
    return loadFail;
  }
  (*node)->SetPosition(x, y, z);
  return 0;
}

// One step of a node's animation: 1 when it reached its end (and wrapped).
int Advance(CModelNode* node) {
  // A missing node or instance yields 0, so it never counts as finished.
  return node != nullptr && node->anim != nullptr ? node->anim->Advance(0) : 0;
}

void Draw(CModelNode* node, CRasterizer* renderer) {
  // Null nodes are skipped, so a trap with missing models still renders what it has.
  if (node != nullptr) node->Render(renderer, kDrawCullBack, 0, 0);
}

}  // namespace

CFloorTrap::CFloorTrap(CObjectWorld* world, int32_t index) : CGameObject(world), index(index) {}

CFloorTrap::~CFloorTrap() {
  // Frees the nodes here because the trap owns them.
  Free();
}

int CFloorTrap::Init(int32_t px, int32_t py, int32_t pz, int32_t modelA, int32_t modelB, int32_t record) {
  x = px;
  y = py;
  // The floor is probed from the record's own height.
  z = (world != nullptr ? world->GetFloorHeightAt(px, py, pz) : pz) + kFloorLift;
  idleModel = modelA;
  sprungModel = modelB;
  recordIndex = record;
  // A trap that misses a model lives on without its node.
  CreateNodes();
  // Only the idle node plays at arming; Update switches it to the hold animation when its first
  // pass ends.
  if (idle != nullptr) idle->SetAnimation(TRAP_ANIM_START, kNodeLoopMode, -1, 0);
  state = TRAP_ARMED;
  return 0;
}

int CFloorTrap::CreateNodes() {
  // Any previous nodes are deleted first, so calling this again rebuilds instead of leaking.
  Free();
  // With no idle model id (below 1) the trap has no nodes and this still reports success.
  if (idleModel < 1) return 0;
  int result = MakeTrapNode(&idle, idleModel, x, y, z, -1, -2);
  // The sprung node is only tried after the idle node succeeds, and the effect node only after the
  // sprung node, so a failure stops the chain.
  if (result != 0 || sprungModel < 1) return result;
  result = MakeTrapNode(&sprung, sprungModel, x, y, z, -3, -4);
  if (result != 0) return result;
  // The effect uses a fixed model placed kTrapEffectLift above the trap. Its scale is set only if
  // the node was made.
  result = MakeTrapNode(&effect, kTrapEffectModel, x, y, z + kTrapEffectLift, -5, -6);
  if (effect != nullptr) effect->scale = kTrapEffectScale;
  return result;
}

void CFloorTrap::Free() {
  GameDelete(idle);
  GameDelete(sprung);
  GameDelete(effect);
  // Pointers are reset so the next Free, from CreateNodes or the destructor, does not delete them
  // twice.
  idle = sprung = effect = nullptr;
}

const LevelRecord* CFloorTrap::Record() {
  if (world == nullptr || recordIndex < 0) return nullptr;
  int32_t count = 0;
  const LevelRecord* records = world->Records(&count);
  // A record index past the world's count yields null instead of reading beyond the array.
  return records != nullptr && recordIndex < count ? &records[recordIndex] : nullptr;
}

void CFloorTrap::Trigger() {
  // Without a sprung and an effect node the trap cannot spring, and a sprung trap ignores further
  // triggers, so the script runs at most once.
  if (sprung == nullptr || effect == nullptr || state == TRAP_SPRUNG) return;
  sprung->SetAnimation(TRAP_ANIM_START, kNodeLoopMode, -1, 0);
  effect->SetAnimation(TRAP_ANIM_START, kNodeLoopMode, -1, 0);
  state = TRAP_SPRUNG;
  const LevelRecord* record = Record();
  if (record != nullptr && record->script >= 0) world->RunScript(record->script, -1, 0);
}

int CFloorTrap::Update() {
  switch (state) {
    case TRAP_ARMED:
      // With no idle node the armed state passes straight to idling on the first update.
      if (idle == nullptr || Advance(idle) != 0) {
        if (idle != nullptr) idle->SetAnimation(TRAP_ANIM_HOLD, kNodeLoopMode, -1, 0);
        sprungReady = 1;
        state = TRAP_IDLING;
      }
      break;
    case TRAP_IDLING:
      Advance(idle);
      break;
    case TRAP_SPRUNG:
      Advance(idle);
      // Once the sprung start animation reaches its end it switches to the hold animation. The
      // check on the current animation keeps later wraps from restarting hold.
      if (Advance(sprung) != 0 && sprung->anim->animation != TRAP_ANIM_HOLD)
        sprung->SetAnimation(TRAP_ANIM_HOLD, kNodeLoopMode, -1, 0);
      Advance(effect);
      // A sprung trap damages enemies on every update, not only once.
      HurtEnemies();
      break;
    default:
      break;
  }
  return 0;
}

void CFloorTrap::HurtEnemies() {
  const LevelRecord* record = Record();
  if (record == nullptr) return;
  const int32_t actors = world->ObjectCount(LIST_ACTORS);
  for (int32_t i = 0; i < actors; ++i) {
    const CGameObject* body = world->ObjectAt(LIST_ACTORS, i);
    if (body == nullptr || (body->Flags() & kObjectActive) == 0) continue;
    // Computed in 64 bits so the difference of two heights cannot overflow. An enemy up to
    // kTrapReach above or below counts, limits included.
    const int64_t dz = int64_t{body->Z()} - z;
    if (dz > kTrapReach || -dz > kTrapReach) continue;
    if (world->IsInZone(record, body->X(), body->Y(), 0) == 0) continue;
    CEnemyTarget* enemy = world->EnemyAt(i);
    // Actor index i is used for both ObjectAt and EnemyAt, so the two lists are assumed to share
    // indices.
    if (enemy != nullptr) enemy->TakeDamage(kTrapDamage, DAMAGE_FLOOR_TRAP);
  }
}

void CFloorTrap::Render(CRasterizer* renderer) {
  if (renderer == nullptr || state == TRAP_UNSET) return;
  Draw(idle, renderer);
  if (state != TRAP_SPRUNG) return;
  Draw(sprung, renderer);
  Draw(effect, renderer);
}
