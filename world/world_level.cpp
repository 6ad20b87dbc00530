// Setting a level up in stages, and emptying the world again: the level's
// data from "levels.bar" (LoadLevelData), then the characters, the camera,
// the placed objects and the start of play (LoadLevel); Unload frees it all.
#include <algorithm>
#include <cstring>

#include "actors/actor.h"
#include "actors/enemies/ai/ai_brain.h"
#include "actors/enemies/ai/ai_pools.h"
#include "actors/enemies/ai/ai_zone.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "actors/rider/actor_rider.h"
#include "core/alloc.h"
#include "core/build_settings.h"
#include "core/chapter_data.h"
#include "core/data_stream.h"
#include "core/profile.h"
#include "core/string_table.h"
#include "host/file.h"
#include "host/host.h"
#include "render/fixed_math.h"
#include "render/model.h"
#include "render/model_node.h"
#include "render/object_library.h"
#include "render/quad_mesh.h"
#include "render/rasterizer.h"
#include "render/texture_library.h"
#include "render/trail_mesh.h"
#include "render/view_camera.h"
#include "sound/sound_manager.h"
#include "world/effects/effects_manager.h"
#include "world/effects/explosion.h"
#include "world/effects/footprints.h"
#include "world/game_camera.h"
#include "world/game_context.h"
#include "world/hud_painter.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/script_opcodes.h"
#include "world/stimulus_list.h"
#include "world/world.h"
#include "world/world_game.h"
#include "world/world_internal.h"

namespace {

// Text banks: the common texts, the menus' texts and the first level's own
// bank (the level's running number is added).
constexpr int kCommonTextBank = 0, kMenuTextBank = 1, kFirstLevelTextBank = 2;
constexpr uint32_t kRecordDeathZone = 0x200;
constexpr int32_t kHintRecordLimit = 4096;  // records beyond are not looked at
constexpr int32_t kPortraitFirstBank = 49;  // speaker n's portrait is bank 49 + n
// The play timer's flag bit that holds it while a sequence runs.
// The characters' footsteps: this sound and the one after it.
constexpr int32_t kFootstepSound = 28;
// A geometry node record: u16 model id and seven s16.
constexpr int32_t kGeometryNodeBytes = 16;
// The texture each chapter (0..7) loads beside the level's own.
constexpr int32_t kChapterTextures[8] = {82, 80, 81, 81, 82, 83, 83, 84};

// The stages of reading a level's data (LoadLevelData), one a frame of the
// loading screen: the level's defaults and lists, its raw data blocks, the
// shared nodes, its entry (collision, geometry nodes and scripts), the
// geometry nodes' models.
enum LevelDataStep : int {
  DATA_START = 0,
  DATA_BLOCKS = 1,
  DATA_SHARED_NODES = 2,
  DATA_LEVEL_ENTRY = 3,
  DATA_NODE_MODELS = 4
};
// The stages of setting the level up (LoadLevel), after those: the world's
// start values, the characters and the camera, the placed objects, the
// textures, the start of play.
enum SetUpStep : int {
  SET_UP_START = 0,
  SET_UP_CHARACTERS = 1,
  SET_UP_OBJECTS = 2,
  SET_UP_TEXTURES = 3,
  SET_UP_PLAY = 4
};

// The level's shared nodes: the found item turning before the camera and the
// characters' shadow.
constexpr int32_t kCloseUpModel = 208;
constexpr int32_t kShadowModel = 22;
// Model id 1 in the node list stands for model 16.
constexpr int32_t kStandInModel = 1;
constexpr int32_t kStandInModelFor = 16;

// Riding levels: the track's segments as ranges of geometry nodes (first and
// last inclusive), and the order in which they follow along the track.
struct RidingRow {
  int32_t chapter, level;
  int32_t segmentCount;
  int32_t segments[4][2];
  int32_t track[12];  // ended by -1
};
constexpr RidingRow kRidingRows[4] = {
    {3, 0, 4, {{0, 7}, {8, 22}, {23, 27}, {28, 33}}, {0, 2, 1, 2, 2, 1, 2, 2, 3, 1, -1, -1}},
    {3, 1, 3, {{0, 14}, {15, 24}, {25, 32}, {0, -1}}, {0, 1, 0, 1, 0, 1, 2, 1, 1, 2, -1, -1}},
    {5, 0, 3, {{0, 9}, {10, 19}, {20, 22}, {0, -1}}, {0, 0, 0, 2, 0, 1, 1, 2, 0, 1, -1, -1}},
    {5, 1, 3, {{0, 8}, {9, 16}, {17, 29}, {0, -1}}, {0, 0, 2, 0, 1, 2, 1, 0, 2, 0, -1, -1}},
};

constexpr int32_t kLadyModel = 7;

// The hero, reset for the level, with his model, appearance, mesh parts and
// what he carries: null when any of them fails.
CActorPlayer* NewHero(CWorld* world) {
  const int32_t chapter = world->Game() != nullptr ? world->Game()->Chapter() : 0;
  const int32_t level = world->Game() != nullptr ? world->Game()->Level() : 0;
  CActorPlayer* hero = nullptr;
  if (CreateHero(world, chapter, level, &hero) != 0) return nullptr;
  hero->ClearNextNode();
  // What he carries: the sheathed sword, the sword in his hand, the bow and
  // the three charms.
  struct Carried {
    int32_t model, slot, bone;
  };
  static constexpr Carried kCarried[] = {{17, 3, -1},  {21, 7, 7},   {42, 0, -1},
                                         {148, 4, -1}, {147, 5, -1}, {146, 6, -1}};
  for (const Carried& c : kCarried) {
    if (hero->AttachModel(c.model, c.slot, c.bone) != 0) {
      GameDelete(hero);
      return nullptr;
    }
  }
  return hero;
}

// The Lady, reset, with her model and appearance: null when either fails.
CActorLady* NewLady(CWorld* world) {
  CActorLady* lady = GameNew<CActorLady>(world);
  if (lady == nullptr) return nullptr;
  lady->ClearNextNode();
  if (lady->Reset() != 0 || lady->SetModel(kLadyModel) != 0) {
    GameDelete(lady);
    return nullptr;
  }
  return lady;
}

// The rider with his model, appearance and parts; null without memory.
// Without his model or his parts he is not drawn; the level goes on.
CActorRider* NewRider(CWorld* world, int32_t startRecord) {
  CActorRider* rider = GameNew<CActorRider>(world);
  if (rider == nullptr) return nullptr;
  int32_t start[3] = {};
  if (startRecord >= 0) {
    int32_t recordCount = 0;
    const LevelRecord& record = world->Records(&recordCount)[startRecord];
    start[0] = record.x;
    start[1] = record.y;
    start[2] = record.z;
  }
  rider->Prepare(kRiderAppearance, startRecord >= 0 ? start : nullptr, kRiderModel);
  return rider;
}

template <class T>
void DeleteNode(T*& node) {
  GameDelete(node);
  node = nullptr;
}

// An inner archive table read inside a buffer of `size` bytes: false when it
// is unreadable or an entry lies outside the buffer or before the one ahead.
bool ReadInnerIndex(CDataStream* stream, int32_t size, BarIndex* index) {
  if (size < 2 || BarReadIndex(index, stream, 0) != kBarOk) return false;
  // No entry starts inside the table itself.
  if (index->positions[0] < static_cast<uint32_t>(2 + 4 * (index->count + 1))) return false;
  for (int32_t i = 0; i <= index->count; ++i) {
    if (index->positions[i] > static_cast<uint32_t>(size)) return false;
    if (i > 0 && index->positions[i] < index->positions[i - 1]) return false;
  }
  return true;
}

}  // namespace

int32_t RidingRowFor(int32_t chapter, int32_t level) {
  for (int32_t row = 0; row < 4; ++row)
    if (kRidingRows[row].chapter == chapter && kRidingRows[row].level == level) return row;
  return 0;
}

const CChapterData* CWorld::CurrentChapterTable() const {
  if (game == nullptr || game->Chapter() < 0 || game->Chapter() >= kChapterCount) return nullptr;
  return game->ChapterData(game->Chapter());
}

int32_t CWorld::FindRecordOfType(int32_t type) const {
  for (int32_t i = 0; i < scripts.recordCount; ++i)
    if (scripts.records[i].type == type) return i;
  return -1;
}

// --- the level's data ------------------------------------------------------------

int CWorld::LoadLevelData(int levelIndex, int step) {
  const int result = LevelDataStage(levelIndex, step);
  if (result < 0) LogLevelResult(result);
  return result;
}

int CWorld::LevelDataStage(int levelIndex, int step) {
  const CChapterData* table = CurrentChapterTable();
  if (table == nullptr) return -1;
  if (levelIndex < 0 || levelIndex >= table->levelCount) return -100;
  levelStaged = 1;
  switch (step) {
    case DATA_START:
      return LevelDataStart(table, levelIndex);
    case DATA_BLOCKS:
      return ReadLevelBlocks(table);
    case DATA_SHARED_NODES:
      return MakeSharedNodes();
    case DATA_LEVEL_ENTRY:
      return ReadLevelEntry(table, levelIndex);
    case DATA_NODE_MODELS:
      return GiveNodesTheirModels();
    default:
      return 0;
  }
}

int CWorld::LevelDataStart(const CChapterData* table, int levelIndex) {
  cameraParams = LevelStartCameraParameters();
  cameraMode = 0;
  // The play timer's flags and its stop stamp: a stamp left from the pause
  // menu or the death before this load would otherwise restart the timer
  // from that moment, and a restarted level would count on the time of the
  // try before.
  game->ClearPlayClockHolds();
  int32_t count = 0;
  const uint16_t* leftOut = table->GetList(levelIndex, 2, &count);
  for (int32_t i = 0; leftOut != nullptr && i < count; ++i)
    textureLibrary.MarkUsed(leftOut[i], kTextureLeftOut);
  if (table->levelBytesA != nullptr && table->levelBytesA[levelIndex] != 0 && game->Profile() != nullptr)
    game->Profile()->levelDataFlag = 1;
  GameDelete(stimuli);
  stimuli = CreateStimulusList();
  if (stimuli == nullptr) return -1;
  GameDelete(pickups);
  pickups = GameNew<CPickupManager>(this);
  if (pickups == nullptr) return -11;
  if (pickups->Init() != 0) {
    GameDelete(pickups);
    pickups = nullptr;
    return -11;
  }
  return 0;
}

int CWorld::ReadLevelBlocks(const CChapterData* table) {
  CDataStream* stream = game->OpenLevelsStream(static_cast<int32_t>(table->sectionPos[2]), -1);
  if (stream == nullptr) return -7;
  const int32_t size = static_cast<int32_t>(table->sectionSize[2]);
  BarIndex index;
  int result = 0;
  if (!ReadInnerIndex(stream, size, &index)) {
    result = -8;
  } else {
    FreeLevelBlocks();
    const int32_t n = index.count;
    levelBlockSizes = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * (n > 0 ? n : 1)));
    levelBlocks = static_cast<uint8_t**>(GameAlloc(sizeof(uint8_t*) * (n > 0 ? n : 1)));
    if (levelBlockSizes == nullptr || levelBlocks == nullptr) {
      result = -9;
    } else {
      levelBlockCount = n;
      // The entries lie back to back after the table.
      stream->Skip(static_cast<int32_t>(index.positions[0]) - (2 + 4 * (n + 1)));
      for (int32_t i = 0; i < n; ++i) {
        const int32_t length = static_cast<int32_t>(index.positions[i + 1] - index.positions[i]);
        levelBlockSizes[i] = length;
        levelBlocks[i] = static_cast<uint8_t*>(GameAlloc(length > 0 ? length : 1));
        if (levelBlocks[i] == nullptr || (length > 0 && stream->Read(levelBlocks[i], length) != 0)) {
          result = -10;
          break;
        }
      }
    }
  }
  CDataStream::Close(&stream);
  return result;
}

// Makes (or makes again) a shared node of a model: 0, or -1 when the node
// could not be made or could not take its model.
int CWorld::MakeSharedNode(CModelNode** slot, int32_t model, int32_t scaleBy256, int32_t z) {
  DeleteNode(*slot);
  CModelNode* node = GameNew<CModelNode>(model, 0);
  if (node == nullptr) return -1;
  *slot = node;
  if (node->SetModel(model) != 0) return -2;
  node->scale = static_cast<uint16_t>(scaleBy256);
  node->SetPosition(0, 0, z);
  return 0;
}

int CWorld::MakeSharedNodes() {
  if (MakeSharedNode(&closeUpNode, kCloseUpModel, 220, 0) != 0) return -1;
  if (MakeSharedNode(&shadowNode, kShadowModel, 192, 10) != 0) return -1;
  return 0;
}

void CWorld::SetLevelFog(uint32_t rgb) {
  if (renderer == nullptr) return;
  renderer->SetFogColor(rgb);
  renderer->fogStep = renderer->fogSteps = 0;
  renderer->fogColorStart = renderer->fogColorTarget = static_cast<int32_t>(rgb & 0xFFFFFF);
  renderer->UpdateFogRange();
}

int CWorld::ReadLevelEntry(const CChapterData* table, int levelIndex) {
  if (game->StringTable() != nullptr) {
    // The common texts and the level's own bank.
    game->StringTable()->wanted[kCommonTextBank] = 1;
    const int text = kFirstLevelTextBank + game->GetLevelNumber(game->Chapter(), levelIndex);
    if (text >= 0 && text < kStringBankCount) game->StringTable()->wanted[text] = 1;
    (void)game->StringTable()->LoadLanguagePack(1);  // a missing pack leaves the texts as they were
  }
  if (table->levelValue != nullptr) SetLevelFog(table->levelValue[levelIndex]);

  CDataStream* stream = table->levelPos != nullptr
                            ? game->OpenLevelsStream(static_cast<int32_t>(table->levelPos[levelIndex]), -1)
                            : nullptr;
  if (stream == nullptr) return -1;
  (void)stream->DecodeEntry(static_cast<int32_t>(table->levelSize[levelIndex]), 0, nullptr, true);
  const int result = ReadLevelEntryParts(stream, static_cast<int32_t>(stream->decodedBytes));
  stream->EndEntry();
  CDataStream::Close(&stream);
  return result;
}

int CWorld::ReadLevelEntryParts(CDataStream* stream, int32_t size) {
  BarIndex index;
  if (!ReadInnerIndex(stream, size, &index) || index.count != 3) return -2;

  GameDelete(collision);
  collision = GameNew<CCollisionWorld>();
  if (collision == nullptr) return -50;
  stream->Seek(static_cast<int32_t>(index.positions[0]));
  if (collision->Load(stream) != 0) return -51;

  stream->Seek(static_cast<int32_t>(index.positions[1]));
  const int32_t listBytes = static_cast<int32_t>(index.positions[2] - index.positions[1]);
  const int32_t count = stream->ReadU16() & 0xFFFF;
  // A node list longer than its entry is damaged.
  if (2 + int64_t{count} * kGeometryNodeBytes > listBytes) return -6;
  FreeLevelNodes();
  levelNodes = static_cast<CModelNode**>(GameAlloc(sizeof(CModelNode*) * (count > 0 ? count : 1)));
  levelNodeTags = static_cast<uint16_t*>(GameAlloc(sizeof(uint16_t) * (count > 0 ? count : 1)));
  if (levelNodes == nullptr || levelNodeTags == nullptr) return -6;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t model = stream->ReadU16() & 0xFFFF;
    int16_t v[7];
    for (int16_t& value : v) value = static_cast<int16_t>(stream->ReadU16());
    CModelNode* node = GameNew<CModelNode>(model, i);
    if (node == nullptr) return -7;
    levelNodes[i] = node;
    levelNodeCount = i + 1;
    node->SetPosition(v[0], v[1], v[2]);
    node->SetRotationQuat(Quat16{v[3], v[4], v[5], v[6]});
    objectLibrary.MarkUsed(model, 2);
  }

  stream->Seek(static_cast<int32_t>(index.positions[2]));
  if (scripts.Load(stream) != 0) return -11;
  return 0;
}

int CWorld::GiveNodesTheirModels() {
  const int32_t n = levelNodeCount;
  int32_t* order = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * (n > 0 ? n : 1)));
  if (order == nullptr) return -234;
  for (int32_t i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order, order + n, [this](int32_t a, int32_t b) {
    return levelNodes[a]->ModelId() < levelNodes[b]->ModelId();
  });
  int result = 0;
  for (int32_t k = 0; k < n && result == 0;) {
    const int32_t id = levelNodes[order[k]]->ModelId();
    const int32_t model = id == kStandInModel ? kStandInModelFor : id;
    if (objectLibrary.LoadById(model) != kObjectEntryOk) {
      result = -5;
      break;
    }
    int32_t end = k;
    for (; end < n && levelNodes[order[end]]->ModelId() == id; ++end) {
      const int32_t i = order[end];
      CModelNode* node = levelNodes[i];
      if (id == kStandInModel) node->flags |= kNodeChanged;
      if (node->SetModel(model) != 0) {
        result = -6;
        break;
      }
      node->MarkTexturesUsed();
      levelNodeTags[i] = static_cast<uint16_t>(((i + 1) & 0x7FF) | 0x800);
    }
    if (result != 0) break;
    // A single pose has been baked into the nodes' meshes: the model itself
    // is not needed any more.
    const int index = objectLibrary.FindIndex(model);
    CModel* loaded = objectLibrary.GetModelAt(index);
    if (loaded != nullptr && loaded->animCount == 1 && loaded->GetFrameCount(0) < 2)
      objectLibrary.UnloadEntry(index);
    k = end;
  }
  GameFree(order);
  if (result != 0) return result;
  loadedChapter = game->Chapter();
  loadedLevel = game->Level();
  levelInWorld = 1;
  if (riding) return BuildRidingTrack(RidingRowFor(game->Chapter(), game->Level()));
  return 0;
}

int CWorld::BuildRidingTrack(int32_t row) {
  const RidingRow& r = kRidingRows[row];
  trackRow = row;
  FreeBlock(trackExtents[0]);
  FreeBlock(trackExtents[1]);
  FreeBlock(trackOffsets);
  FreeBlock(trackFade);
  trackExtents[0] = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * 4));
  trackExtents[1] = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * 4));
  trackOffsets = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * 12));
  if (trackExtents[0] == nullptr || trackExtents[1] == nullptr || trackOffsets == nullptr) return -1;
  for (int32_t s = 0; s < r.segmentCount; ++s) {
    // The ranges are clamped to the nodes the level has.
    const int32_t first = std::max(r.segments[s][0], 0);
    const int32_t last = std::min(r.segments[s][1], levelNodeCount - 1);
    int32_t low = 0, high = 0;
    for (int32_t i = first; i <= last; ++i) {
      const CModelNode* node = levelNodes[i];
      const int32_t y = node->GetY();
      if (i == first || y + node->boxY0 < low) low = y + node->boxY0;
      if (i == first || y + node->boxY1 > high) high = y + node->boxY1;
    }
    trackExtents[0][s] = low;
    trackExtents[1][s] = high;
  }
  trackLoopLength = 0;
  trackStepCount = 0;
  for (int32_t step = 0; step < 12 && r.track[step] >= 0; ++step) {
    const int32_t segment = r.track[step];
    trackOffsets[step] = trackLoopLength;
    trackLoopLength += trackExtents[1][segment] - trackExtents[0][segment];
    trackStepCount = step + 1;
  }
  const int32_t fadeBytes = trackStepCount * levelNodeCount;
  trackFade = static_cast<uint8_t*>(GameAlloc(fadeBytes > 0 ? fadeBytes : 1));
  if (trackFade == nullptr) return -1;
  std::memset(trackFade, 31, static_cast<size_t>(fadeBytes));
  trackDistance = 0;
  return 0;
}

bool CWorld::TrackStepNodes(int32_t step, int32_t* segment, int32_t* firstNode, int32_t* lastNode) const {
  if (trackRow < 0 || trackRow >= 4 || step < 0 || step >= trackStepCount || step >= 12) return false;
  const RidingRow& r = kRidingRows[trackRow];
  const int32_t s = r.track[step];
  if (s < 0 || s >= r.segmentCount) return false;
  *segment = s;
  *firstNode = r.segments[s][0];
  *lastNode = r.segments[s][1];
  return true;
}

// --- the level's start ------------------------------------------------------------

int CWorld::LoadLevel(int step) {
  int result = 0;
  switch (step) {
    case SET_UP_START:
      LevelStart();
      break;
    case SET_UP_CHARACTERS:
      result = MakeCharactersAndCamera();
      break;
    case SET_UP_OBJECTS:
      BuildHintEntries();
      result = SpawnObjects();
      CapActorList();
      if (result >= 0) result = SetStartHeadings();
      break;
    case SET_UP_TEXTURES:
      result = LoadLevelTextures();
      break;
    case SET_UP_PLAY:
      result = StartPlay();
      break;
    default:
      break;
  }
  if (step == SET_UP_PLAY || result < 0) LogLevelResult(result);
  return result;
}

void CWorld::LogLevelResult(int result) {
  if (game != nullptr) host::RunLog("level %d %d %d", game->Chapter(), game->Level(), result);
}

void CWorld::LevelStart() {
  // No sequence runs as the level starts, whatever the last level left: one
  // left running by a level exit or a death ended with that level.
  sequencer.running = 0;
  sequencer.sequence = nullptr;
  sequencer.world = this;
  cutScene = 0;
  sequenceEnded = 0;
  if (game != nullptr) game->SeedRandom(static_cast<uint32_t>(host::GetTickCount()));
  if (zoneBias != nullptr) FillInt3(zoneBias, 1);
  for (int i = 0; i < 4; ++i) propPools[i] = 0;
  if (game != nullptr) {
    game->LowerMenuFlags(kSequenceTimerBit);
    game->SetStatusPanel(kPanelHero);
    game->SetCompanionPanelOffset(-50);
    game->SetCompanionControls(game->Chapter() == 3 || game->Chapter() == 5 ? kCompanionControlsRiding
                                                                            : kCompanionControlsOff);
  }
  letterboxState = -1;
  if (game != nullptr) game->UseFootstepSound(kFootstepSound);
}

int CWorld::MakeCharactersAndCamera() {
  GameDelete(effects);
  effects = GameNew<CEffectsManager>(this);
  if (!riding) {
    const int heroResult = MakeHero();
    if (heroResult < 0) return heroResult;
    (void)MakeLady();  // the level goes on without her
    StartControl();
  } else {
    (void)MakeRider();  // the level goes on without him
    StartControl();
  }
  GameDelete(gameCamera);
  gameCamera = GameNew<CGameCamera>(this);
  if (gameCamera == nullptr) return -1;
  gameCamera->Reset();
  return 0;
}

// A one-slot list for a character; false without memory.
bool CWorld::MakeCharacterList(int32_t list) {
  DeleteListObjects(list);
  objectLists[list] = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*)));
  return objectLists[list] != nullptr;
}

void CWorld::PlaceCharacter(CActor* actor, int32_t list, int32_t recordIndex, int32_t animation) {
  objectLists[list][0] = actor;
  objectCounts[list] = 1;
  actor->TakeStartSlot(list);
  if (recordIndex >= 0 && recordIndex < scripts.recordCount)
    actor->StandAtRecord(scripts.records[recordIndex], recordIndex);
  actor->MatchPhysicsToPosition();
  actor->SetAnimation(animation, 0x11);
}

int CWorld::MakeHero() {
  if (!MakeCharacterList(LIST_HERO)) return -9;
  hero = NewHero(this);
  if (hero == nullptr) return -1;
  if (hero != nullptr) {
    // The first start record, record 0 without one; the origin when the level
    // has no records at all.
    const int32_t start = FindRecordOfType(REC_HERO_START);
    PlaceCharacter(hero, LIST_HERO, start >= 0 ? start : 0, 1);
    // The path-axis locks: x free, y held at the start.
    hero->HoldStartLine(kNoLimit);
  }
  GameDelete(footprints);
  footprints = GameNew<CFootprints>(this, hero);
  if (footprints == nullptr) return -111;
  return 0;
}

int CWorld::MakeLady() {
  if (!MakeCharacterList(LIST_LADY)) return -9;
  companion = NewLady(this);
  if (companion == nullptr) return -1;
  const int32_t start = FindRecordOfType(REC_LADY_START);
  PlaceCharacter(companion, LIST_LADY, start, 0);
  // The path-axis locks: x free, y held at the start.
  companion->HoldStartLine(kLadyNoLock);
  if (start < 0) {
    companion->LeaveUndrawn();
    return -1;
  }
  return 0;
}

int CWorld::MakeRider() {
  if (!MakeCharacterList(LIST_RIDER)) return -9;
  const int32_t start = FindRecordOfType(REC_RIDER_START);
  rider = NewRider(this, start);
  if (rider == nullptr) return -1;
  PlaceCharacter(rider, LIST_RIDER, start, 0);
  rider->GetReady(game != nullptr ? game->Profile() : nullptr);
  if (start < 0) {
    rider->LeaveUndrawn();
    return -1;
  }
  return 0;
}

void CWorld::StartControl() {
  controlled = riding ? static_cast<CActor*>(rider) : static_cast<CActor*>(hero);
  heroControlled = 1;
  if (companion != nullptr) {
    companion->StandStill();
    if (hero != nullptr) companion->TakePathHeading(hero->PathHeading());
  }
}

void CWorld::BuildHintEntries() {
  for (HintEntry*& entry : hintEntries) FreeBlock(entry);
  hintCount = 0;
  int32_t perIcon[kHintIconCount] = {};
  const int32_t records = std::min(scripts.recordCount, kHintRecordLimit);
  for (int32_t i = 0; i < records && hintCount < kHintEntryCapacity; ++i) {
    LevelRecord& record = scripts.records[i];
    if (record.type != REC_HINT) continue;
    // A hint without an icon of the fifty has nothing to show.
    const int32_t icon = record.paramCount > 0 && record.params != nullptr ? record.params[0] : -1;
    if (icon < 0 || icon >= kHintIconCount) continue;
    auto* entry = static_cast<HintEntry*>(GameAlloc(sizeof(HintEntry)));
    if (entry == nullptr) break;
    entry->record = &record;
    entry->icon = icon;
    entry->order = perIcon[icon]++;
    entry->seen = 0;
    entry->screenX = entry->screenY = -1;
    record.flags |= kRecordDisabled;
    hintEntries[hintCount++] = entry;
  }
}

void CWorld::CapActorList() {
  if (objectCounts[LIST_ACTORS] <= kActorPassCapacity || objectLists[LIST_ACTORS] == nullptr) return;
  for (int32_t i = kActorPassCapacity; i < objectCounts[LIST_ACTORS]; ++i) {
    GameDelete(objectLists[LIST_ACTORS][i]);
    objectLists[LIST_ACTORS][i] = nullptr;
  }
  objectCounts[LIST_ACTORS] = kActorPassCapacity;
}

int CWorld::SetStartHeadings() {
  for (int32_t i = 0; !riding && hero != nullptr && i < scripts.recordCount; ++i) {
    const LevelRecord& record = scripts.records[i];
    if (record.type != REC_SCRIPT_ZONE || (record.flags & 3) != kRecordStartScript) continue;
    hero->TurnTo((Atan2(record.x - hero->X(), record.y - hero->Y()) + 1024) & 4095);
    if (camera != nullptr) camera->SetYaw(hero->Heading() - 2048, CAMERA_LINEAR, 0);
  }
  zoneBrainCount = 0;
  FreeBlock(zoneBrains);
  int32_t wanted = 0;
  for (int32_t i = 0; i < scripts.recordCount; ++i) wanted += scripts.records[i].type == REC_AI_ZONE;
  if (wanted == 0) return 0;
  zoneBrains = static_cast<CAIBrain4**>(GameAlloc(sizeof(CAIBrain4*) * wanted));
  if (zoneBrains == nullptr) return -1;
  for (int32_t i = 0; i < scripts.recordCount; ++i) {
    LevelRecord& record = scripts.records[i];
    if (record.type != REC_AI_ZONE) continue;
    const int32_t param = record.paramCount > 0 && record.params != nullptr ? record.params[0] : -1;
    if (param != 0 && param != 1) continue;
    CAIPools* pools = AIPools();
    auto* zone = static_cast<CAIBrain4*>(
        pools != nullptr ? pools->Create(param == 0 ? AI_BRAIN_ZONE_TAUNT : AI_BRAIN_ZONE_THROW, this)
                         : nullptr);
    if (zone == nullptr) continue;
    zone->BindRecord(i);
    zoneBrains[zoneBrainCount++] = zone;
  }
  return 0;
}

int CWorld::LoadLevelTextures() {
  const int32_t chapter = game != nullptr ? game->Chapter() : 0;
  chapterTexture = kChapterTextures[chapter >= 0 && chapter < 8 ? chapter : 0];
  textureLibrary.MarkUsed(chapterTexture, kTextureNeeded);
  const int result = textureLibrary.LoadMarked();
  if (result < 0) return result;
  for (int32_t i = 0; i < levelNodeCount; ++i) levelNodes[i]->BindTextures();
  return 0;
}

int CWorld::StartPlay() {
  // Play begins with nothing in his hands.
  if (!riding && hero != nullptr) hero->EmptyHands();
  if (mode != 1) {
    // A start from the level's beginning restores nothing: what a checkpoint
    // restored at an earlier start (the world lives on from level to level,
    // and through a restart) is not this start's.
    levelStateRestored = false;
    for (int32_t i = 0; i < scripts.recordCount; ++i) {
      const LevelRecord& record = scripts.records[i];
      if (record.type == REC_SCRIPT_ZONE && (record.flags & 3) == kRecordStartScript)
        (void)ExecuteScript(record.script, i, 0);
    }
  } else {
    (void)LoadState();
  }
  CProfile* profile = game != nullptr ? game->Profile() : nullptr;
  if (profile != nullptr) {
    const int32_t bonus = GetChestHealthBonus();
    profile->bonusHealth = bonus * (chestsOpened / 3);
    profile->bonusSteps = 6 * (chestsOpened / 3);
    game->SetChestRemainder(chestsOpened % 3);
    // The level counts its own items and kills: only a checkpoint inside
    // this very level brings back what was counted before it (a save taken
    // at the last level's results holds that level's counts).
    if (!game->Continuing() || !levelStateRestored) {
      profile->levelCounter = 0;
      profile->levelKills = 0;
    }
  }
  if (game != nullptr) game->StartLevelPlayClock();
  // Messages start in the font's first colour.
  if (painter != nullptr) painter->SetPalette(kLevelMessageFontBank, 0);
  // Full health: 10000 is more than any maximum.
  if (controlled != nullptr) {
    controlled->FillHealthForPlay(10000);
  }
  if (!riding && companion != nullptr) {
    companion->RefillHealth(10000);
  }
  if (profile != nullptr)
    profile->OnLevelStart(LevelStartFlags{mode == 1, nullptr, nullptr, restartFlag != 0});
  if (sharedVertices != nullptr && sharedVertexCapacity == sharedVertexNeed + 100) return 0;
  FreeBlock(sharedVertices);
  sharedVertexCapacity = 0;
  return AllocSharedVertices() == 0 ? 0 : -2;
}

// --- what the loading screen's last steps ask ---------------------------------------

void CWorld::BuildDeathZones() {
  deathZoneCount = 0;
  for (int32_t i = 0; i < scripts.recordCount && deathZoneCount < kDeathZoneCapacity; ++i) {
    const LevelRecord& record = scripts.records[i];
    if (record.type == REC_SCRIPT_ZONE && (record.flags & kRecordDeathZone) != 0)
      deathZones[deathZoneCount++] = static_cast<int16_t>(i);
  }
}

int CWorld::MarkScriptSpeakers() {
  constexpr int16_t kMessageAction = 40;
  int marks = 0;
  // Speakers 0..4 have portraits; the narrator (10) and anything else has
  // none to load.
  auto mark = [&](int32_t speaker) {
    if (speaker < 0 || speaker > 4 || game == nullptr) return;
    game->WantBank(kPortraitFirstBank + speaker, 1);
    ++marks;
  };
  for (int32_t s = 0; s < scripts.scriptCount; ++s) {
    const ScriptHeader& script = scripts.scripts[s];
    for (int32_t k = 0; k < script.stepCount; ++k) {
      const ScriptStep& step = script.steps[k];
      if (step.opcode == +ScriptOp::SHOW_MESSAGE && step.argCount > 2) {
        mark(step.args[2]);
      } else if (step.opcode == +ScriptOp::PLAY_SEQUENCE && step.argCount > 0 && step.args[0] >= 0 &&
                 step.args[0] < scripts.sequenceCount) {
        const SequenceRecord& sequence = scripts.sequences[step.args[0]];
        for (int32_t e = 0; e < sequence.mainCount; ++e) {
          const SequenceEntry& entry = sequence.mainTrack[e];
          if (entry.action == kMessageAction && entry.argCount > 2) mark(entry.args[2]);
        }
      }
    }
  }
  return marks;
}

void CWorld::ResetForPlay() {
  postMenuCountdown = -1;
  inputDelay = -1;
  noTargeting = 0;
  hurtFlash = -1;
  musicAllowed = 1;
  deathTime = 0;
}

// --- emptying the world -------------------------------------------------------------

void CWorld::DeleteListObjects(int32_t list) {
  if (objectLists[list] != nullptr)
    for (int32_t i = 0; i < objectCounts[list]; ++i) GameDelete(objectLists[list][i]);
  FreeBlock(objectLists[list]);
  objectCounts[list] = 0;
}

void CWorld::FreeLevelNodes() {
  if (levelNodes != nullptr)
    for (int32_t i = 0; i < levelNodeCount; ++i) GameDelete(levelNodes[i]);
  FreeBlock(levelNodes);
  FreeBlock(levelNodeTags);
  levelNodeCount = 0;
}

void CWorld::FreeLevelBlocks() {
  if (levelBlocks != nullptr)
    for (int32_t i = 0; i < levelBlockCount; ++i) GameFree(levelBlocks[i]);
  FreeBlock(levelBlocks);
  FreeBlock(levelBlockSizes);
  levelBlockCount = 0;
}

int CWorld::Unload(int keep) {
  const bool wasLoaded = levelInWorld != 0;
  const int32_t unloadChapter = loadedChapter, unloadLevel = loadedLevel;
  // 1-2: the exit request, effects, footprints, cue and the 2D quads.
  exitKind = exitCountdown = exitChapter = exitLevel = 0;
  GameDelete(effects);
  effects = nullptr;
  GameDelete(footprints);
  footprints = nullptr;
  gaugeLimit = 0;
  unlockNotice = 0;
  exitStep = nullptr;
  for (int32_t& word : cue) word = -1;
  for (CQuadMesh*& quad : screenQuads) DeleteNode(quad);
  nextScreenQuad = 0;
  FreeTimeline();
  // 3-4.
  scriptHeroSwitch = 1;
  if (game == nullptr || loadedChapter != game->Chapter() || loadedLevel != game->Level()) keep = 0;
  // 5.
  GameDelete(gameCamera);
  gameCamera = nullptr;
  GameDelete(pickups);
  pickups = nullptr;
  // 6: the shared vertices.
  int result = 0;
  FreeBlock(sharedVertices);
  sharedVertexCapacity = 0;
  if (keep == 0) {
    sharedVertexNeed = 0;
  } else if (AllocSharedVertices() != 0) {
    result = -2;
  }
  if (result == 0) {
    // 7. The message box and the prompt (the message's text lives in the
    // language pack, which the unload reloads), and the banner that hands
    // control over: it names a character of this level and would hold the
    // next one still until tapped.
    messageState = 0;
    messageFlag = 0;
    FreeMessagePages();
    ClearPrompt();
    if (game != nullptr) game->SetSwitchBanner(kBannerNone);
    if (game != nullptr && game->SoundManager() != nullptr) game->SoundManager()->StopAll();
    FreeBlock(zoneBrains);
    zoneBrainCount = 0;
    DeleteNode(collision);
    textureLibrary.Unload(3);
    if (keep == 0) {
      loadedChapter = loadedLevel = -1;
      objectLibrary.Unload(15);
    }
    // 8.
    if (CAIPools* pools = AIPools()) pools->FreeEvery();
    // 9.
    for (int32_t list = 0; list < kWorldListCount; ++list) DeleteListObjects(list);
    hero = nullptr;
    companion = nullptr;
    rider = nullptr;
    controlled = nullptr;
    riderTarget = nullptr;
    throwTarget = nullptr;
    bossBarHolder = nullptr;
    cameraSubject = nullptr;
    musicMuted = 0;
    // 10. The camera block's object and word start again with the next level.
    FreeLevelNodes();
    scripts.Free();
    cameraObject = nullptr;
    cameraWord = -1;
    // The enemies' aimed object, the kind-128 actor and a wish for a throw
    // target go with the level's objects.
    aimTarget = nullptr;
    markedActor = nullptr;
    throwTargetWanted = 0;
    // 11. An empty world (nothing staged since the last unload, or just
    // built) leaves the texts and sprite banks as they are.
    const bool staged = levelStaged != 0;
    levelStaged = 0;
    if (staged && game != nullptr && game->StringTable() != nullptr) {
      game->StringTable()->ClearWantedBanks();
      // Back to the texts of the menus and the loading screen, which run
      // next (the loading screen has already unloaded the level when it
      // draws its titles).
      game->StringTable()->wanted[kCommonTextBank] = 1;
      game->StringTable()->wanted[kMenuTextBank] = 1;
      (void)game->StringTable()->LoadLanguagePack(1);  // the texts keep what they held on failure
    }
    // 12.
    objectiveCount = 0;
    screenMarkerCount = 0;
    ClearNodeRotations();
    exitKind = 0;
    FreeLevelBlocks();
    // 13.
    if (staged && game != nullptr)
      for (int32_t bank = kPortraitFirstBank; bank < kPortraitFirstBank + 5; ++bank) game->WantBank(bank, 0);
    DeleteNode(closeUpNode);
    DeleteNode(shadowNode);
    for (CModelNode*& node : markerNodes) DeleteNode(node);
    for (CModelNode*& node : statusIcons) DeleteNode(node);
    for (CModelNode*& node : spareNodes) DeleteNode(node);
    GameDelete(stimuli);
    stimuli = nullptr;
    for (CTrailMesh*& trail : trails) DeleteNode(trail);
    for (uint8_t& busy : trailBusy) busy = 0;
    FreeExplosions(explosions);
    for (int32_t i = 0; i < floorTrapCount && floorTraps != nullptr; ++i) GameDelete(floorTraps[i]);
    FreeBlock(floorTraps);
    floorTrapCount = 0;
    for (int32_t i = 0; i < worldDeviceCount && worldDevices != nullptr; ++i) GameDelete(worldDevices[i]);
    FreeBlock(worldDevices);
    worldDeviceCount = 0;
    for (HintEntry*& entry : hintEntries) FreeBlock(entry);
    hintCount = 0;
    FreeBlock(trackExtents[0]);
    FreeBlock(trackExtents[1]);
    FreeBlock(trackOffsets);
    FreeBlock(trackFade);
    trackStepCount = 0;
    // 14: the portraits go (a bank that cannot be freed is kept).
    if (staged && game != nullptr && game->SpriteBanks() != nullptr) (void)game->LoadSpriteBanks();
    // 15.
    for (int32_t& tint : characterTint) tint = 255;
    musicCountdown = 0;
    frameCount = 0;
    alarmScript = -1;
    if (game != nullptr && game->Context() != nullptr) game->Context()->loadStage = 0;
    promptKind = 0;
    pathMovers[0] = pathMovers[1] = 0;
    deathZoneCount = 0;
    battleMusic = 0;
  }
  levelInWorld = 0;
  if (wasLoaded) host::RunLog("unload %d %d", unloadChapter, unloadLevel);
  return result;
}
