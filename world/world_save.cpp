// The world section of the saved game: the checkpoint (the whole running
// level), the progress save (header and profile), and their loads.
#include <cstring>
#include <vector>

#include "actors/enemies/enemy.h"
#include "actors/hero/actor_player.h"
#include "actors/lady/actor_lady.h"
#include "core/build_settings.h"
#include "core/chapter_data.h"
#include "core/profile.h"
#include "core/save_data.h"
#include "host/file.h"
#include "render/anim_instance.h"
#include "render/model_node.h"
#include "render/rasterizer.h"
#include "render/view_camera.h"
#include "world/collision/collision_world.h"
#include "world/game_camera.h"
#include "world/objects/level_record.h"
#include "world/objects/moving_block.h"
#include "world/objects/object_ref.h"
#include "world/objects/pendulum_blade.h"
#include "world/objects/pickup_manager.h"
#include "world/objects/prop.h"
#include "world/objects/trigger_box.h"
#include "world/stimulus_list.h"
#include "world/world.h"
#include "world/world_game.h"

namespace {

// CommitSection appends these three words after a full section. LoadLevelState skips their 12
// bytes without comparing them.
constexpr uint32_t kEndMarkers[3] = {0x11111111u, kSavedGameMagic, 0x22222222u};
// Saving and loading both clamp the record count to this cap, so the two sides walk the same
// number of records and stay aligned.
constexpr int32_t kMaxSavedRecords = 4096;
// This size is also the chunk size of the zero buffer in WriteZeros.
constexpr int32_t kGameCameraRecordBytes = CGameCamera::kRecordBytes;
// The play timer's flag bit that holds it while a sequence runs.

void WriteZeros(CMemStream* s, int32_t n) {
  // The zero bytes written for an object that does not exist keep the stream's layout unchanged,
  // so the loader's Skip of the same size lands on the next field.
  static const uint8_t zeros[kGameCameraRecordBytes] = {};
  // Writes n zero bytes in chunks no larger than the buffer. If the buffer were 64 bytes, n = 150
  // would write 64, then 64, then 22.
  while (n > 0) {
    const int32_t part = n < kGameCameraRecordBytes ? n : kGameCameraRecordBytes;
    s->Write(zeros, part);
    n -= part;
  }
}

// The save image's data stream: where it starts and how much it holds.
struct SavedSection {
  CMemStream* data = nullptr;
  int32_t length = 0;
};

// Returns a section with null data when the game, its save data, its profile or either save stream
// is missing. Callers test only section.data.
SavedSection FindSection(CWorldGame* game) {
  SavedSection section;
  if (game == nullptr || game->SaveData() == nullptr || game->Profile() == nullptr) return section;
  CSaveData* save = game->SaveData();
  if (save->dataStream == nullptr || save->lengthStream == nullptr) return section;
  section.data = save->dataStream;
  section.length = save->GetRecordLength(0);
  // The length comes from record 0, clamped to the data stream's capacity so that a reader built
  // on it never runs past the buffer.
  if (section.length > section.data->capacity) section.length = section.data->capacity;
  return section;
}

}  // namespace

// Rewinds first, so the same stream can be written again from its start. The layout is magic,
// level byte, chapter byte, full byte, headerOnly byte, then the profile, then the level state
// only when levelState holds.
int CWorld::SaveState(CMemStream* stream, int headerOnly, int full) {
  stream->Rewind();
  stream->WriteU32(kSavedGameMagic);
  // A section with the level's state names the level running now (the one
  // its load must find built); one without names the level play goes on from.
  const bool levelState = full != 0 && headerOnly == 0;
  // Level and chapter are cut to one byte each by the WriteU8 calls below.
  const int32_t level = levelState ? game->Level() : nextLevel;
  const int32_t chapter = levelState ? game->Chapter() : nextChapter;
  stream->WriteU8(static_cast<uint8_t>(level));
  stream->WriteU8(static_cast<uint8_t>(chapter));
  // The full byte says that the level's state follows: a checkpoint of header
  // and profile only is no checkpoint to continue from, so it writes 0.
  stream->WriteU8(levelState ? 1 : 0);
  stream->WriteU8(headerOnly != 0 ? 1 : 0);
  // The profile is written in every case, so LoadState and ReadSavedProfile find it right after
  // the 8-byte header.
  SaveProfile(game->Profile(), stream);
  if (levelState) SaveLevelState(stream);
  // Tell can run past capacity. A result of 0 tells the caller that the image overflowed, and
  // CommitSection checks the same condition.
  return stream->Tell() <= stream->capacity ? 1 : 0;
}

// Each field here must be read back by LoadLevelState in the same order, under the same conditions
// (riding, non-null objects, dynamic_cast types). A field added on one side only shifts every
// later read.
void CWorld::SaveLevelState(CMemStream* s) {
  // Collision switches.
  const int32_t switches =
      collisionSwitchCount < 0
          ? 0
          : (collisionSwitchCount > kCollisionSwitchSlots ? kCollisionSwitchSlots : collisionSwitchCount);
  // The count is clamped to 0..kCollisionSwitchSlots. The loader rejects any larger count before
  // it indexes the arrays.
  s->WriteU32(static_cast<uint32_t>(switches));
  for (int32_t i = 0; i < switches; ++i)
    for (int32_t v : collisionSwitches[i]) WriteS32(s, v);
  for (int32_t i = 0; i < switches; ++i) s->WriteU8(collisionSwitchStates[i]);

  // Characters.
  if (riding == 0) {
    // Written only when riding is 0. The loader tests riding the same way, so riding must have the
    // same value at save and at load.
    s->WriteU8(heroControlled);
    if (hero != nullptr) hero->Save(s);
    if (companion != nullptr) companion->Save(s);
  }
  if (pickups != nullptr) pickups->Save(s);
  // The loop count comes from the level as built, and null entries write nothing. A load lines up
  // only with the same level, built the same way.
  for (int32_t i = 0; i < objectCounts[LIST_ACTORS]; ++i)
    if (CEnemy* enemy = EnemyAt(i)) enemy->Save(s);
  for (int32_t i = 0; i < objectCounts[LIST_PROPS]; ++i)
    if (objectLists[LIST_PROPS][i] != nullptr) static_cast<CProp*>(objectLists[LIST_PROPS][i])->Save(s);
  for (int32_t i = 0; i < objectCounts[LIST_BLOCKS]; ++i)
    if (auto* block = dynamic_cast<CMovingBlock*>(objectLists[LIST_BLOCKS][i])) block->Save(s);
  for (int32_t i = 0; i < objectCounts[LIST_BLADES]; ++i)
    if (auto* blade = dynamic_cast<CPendulumBlade*>(objectLists[LIST_BLADES][i])) blade->Save(s);
  for (int32_t i = 0; i < objectCounts[LIST_TRIGGERS]; ++i)
    if (auto* box = dynamic_cast<CTriggerBox*>(objectLists[LIST_TRIGGERS][i])) box->Save(s);

  // Level records.
  int32_t recordCount = 0;
  // The counter is written as 16 bits and read back as an int16_t.
  LevelRecord* records = Records(&recordCount);
  if (recordCount > kMaxSavedRecords) recordCount = kMaxSavedRecords;
  for (int32_t i = 0; i < recordCount; ++i) {
    s->WriteU32(records[i].flags);
    s->WriteU16(static_cast<uint16_t>(records[i].counter));
  }

  // The alarm percent goes into one byte. The loader clamps it to 100.
  s->WriteU8(static_cast<uint8_t>(stimuli != nullptr ? stimuli->GetAlarmPercent() : 0));
  s->WriteU8(scriptHeroSwitch);
  WriteS32(s, alarmScript);
  WriteS32(s, alarmReload);
  WriteS32(s, alarmCountdown);
  s->WriteU8(static_cast<uint8_t>(alarmFlag));
  // The objective count is clamped to the slot count. Each objective is a fixed block of
  // kObjectiveBytes.
  const int32_t objectiveSlots =
      objectiveCount < 0 ? 0 : (objectiveCount > kObjectiveSlots ? kObjectiveSlots : objectiveCount);
  s->WriteU8(static_cast<uint8_t>(objectiveSlots));
  for (int32_t i = 0; i < objectiveSlots; ++i) s->Write(objectives[i], kObjectiveBytes);

  // The count is written even when levelNodes is null. In that case no node records follow, and
  // the loader's loop writes none either.
  s->WriteU32(static_cast<uint32_t>(levelNodeCount));
  for (int32_t i = 0; i < levelNodeCount && levelNodes != nullptr; ++i)
    if (levelNodes[i] != nullptr) levelNodes[i]->SaveState(s);
  // With no renderer, the same number of zero bytes is written. The loader skips that many bytes
  // when it also has no renderer.
  if (renderer != nullptr) {
    renderer->SaveFogState(s);
  } else {
    WriteZeros(s, CRasterizer::kFogRecordBytes);
  }
  for (int32_t c : characterTint) WriteS32(s, c);
  // This is one zero byte that the loader reads and discards.
  s->WriteU8(0);

  // Camera block.
  WriteObjectRef(s, cameraObject);
  WriteS32(s, cameraWord);
  s->WriteU8(sequenceEnded);
  const CameraParameters& p = cameraParams;
  for (int32_t v :
       {p.lateralLeft, p.lateralRight, p.backBase, p.backTop, p.upBase, p.upTop, p.focusBase, p.focusTop})
    WriteS32(s, v);
  for (int32_t v : p.finisher) WriteS32(s, v);
  for (int32_t v : {p.fovTarget, p.fovStep, p.fovFramesLeft}) WriteS32(s, v);
  WriteS32(s, cameraMode);
  for (int32_t v : sectorBounds) WriteS32(s, v);
  for (int32_t v : sectorCentre) WriteS32(s, v);
  for (int32_t v : sectorHeights) WriteS32(s, v);
  // The path heading is written only when not riding, matching the loader.
  if (riding == 0) WriteS32(s, hero != nullptr ? hero->PathHeading() : 0);
  for (int32_t v : cameraWords) WriteS32(s, v);
  if (gameCamera != nullptr) {
    gameCamera->Save(s);
  } else {
    WriteZeros(s, kGameCameraRecordBytes);
  }
  if (camera != nullptr) {
    camera->SaveState(s);
  } else {
    WriteZeros(s, CViewCamera::kRecordBytes);
  }

  // Sequence, gauge timer, music countdown, level entry.
  const bool sequenceRuns = sequencer.running != 0 && sequencer.sequence != nullptr;
  s->WriteU8(sequenceRuns ? 1 : 0);
  if (sequenceRuns) {
    // The sequence is saved as its index in scripts.sequences. The loader restarts it through
    // sequencer.Start with that index.
    const int32_t index = static_cast<int32_t>(sequencer.sequence - scripts.sequences);
    for (int32_t v : {index, sequencer.startValue, suspendedRecord, suspendedStep}) WriteS32(s, v);
  }
  WriteS32(s, gaugeValue);
  WriteS32(s, gaugeLimit);
  s->WriteU16(musicCountdown);
  const CChapterData* table = CurrentChapterTable();
  const int32_t level = game != nullptr ? game->Level() : -1;
  // Six words are written for the current level from the chapter table. Each word is -1 when there
  // is no table or the level is out of range.
  for (int w = 0; w < 6; ++w) {
    const bool known = table != nullptr && level >= 0 && level < kChapterMaxLevels;
    WriteS32(s, known ? table->levelWords[level][w] : -1);
  }
}

// Returns 0 without touching the save when there is no section or the image overflows. On success
// it clears the save, copies exactly Tell bytes and bumps sectionCommits. End markers are written
// only for full sections, that is, checkpoints.
int CWorld::CommitSection(int headerOnly, int full) {
  SavedSection section = FindSection(game);
  if (section.data == nullptr) return 0;
  const bool markers = full != 0;
  // The section goes into a scratch image first, so that a section that does
  // not fit leaves the previous one whole.
  std::vector<uint8_t> scratch(static_cast<size_t>(section.data->capacity));
  CMemStream stream(scratch.data(), section.data->capacity);
  // If SaveState already overflowed, no markers are added, and the size check below rejects the
  // image.
  if (SaveState(&stream, headerOnly, full) != 0 && markers)
    for (uint32_t m : kEndMarkers) stream.WriteU32(m);
  if (stream.Tell() > stream.capacity) {
    NoteSectionTooLarge(stream.Tell(), stream.capacity);
    return 0;
  }
  CSaveData* save = game->SaveData();
  save->Clear();
  CMemStream* data = save->GetDataStream();
  data->Write(scratch.data(), stream.Tell());
  save->EndWrite();
  ++sectionCommits;
  return 1;
}

// Only damaged level data holds more than the image keeps. The console says
// so once for the level: every checkpoint it asks for is lost the same way.
void CWorld::NoteSectionTooLarge(int32_t needed, int32_t room) {
  // The key is built from chapter and level; for example, chapter 3 and level 1 give 7. While it
  // equals tooLargeNotedFor, later calls return without a notice. With no game the key is -1.
  const int32_t noted = game != nullptr ? game->Chapter() * 2 + game->Level() : -1;
  if (noted == tooLargeNotedFor) return;
  tooLargeNotedFor = noted;
  // The level is printed counting from 1, while the chapter is printed as stored.
  host::Notice(
      "%s: chapter %d, level %d needs %d bytes in the save file, which keeps %d: its checkpoints are not "
      "saved, and Continue goes on from the last save that fitted. The level's data may be damaged: put "
      "whole copies of the data files in their place.\n",
      build::Current().programName, game != nullptr ? game->Chapter() : 0,
      game != nullptr ? game->Level() + 1 : 0, needed, room);
}

// Returns 1 without saving while a sequence runs (unless force is set) or while the hero is dead,
// so callers cannot tell a skipped save from a written one.
int CWorld::SaveCheckpoint(int headerOnly, int force) {
  if (sequencer.running != 0 && force == 0) return 1;
  if (hero != nullptr && hero->IsDead()) return 1;
  return CommitSection(headerOnly, 1);
}

// headerOnly is 1 and full is 0, so the section holds the header and profile under nextLevel and
// nextChapter, with no level state and no markers.
int CWorld::SaveProgress() {
  // The timeline and the path movers are not saved: saving ends them.
  FreeTimeline();
  return CommitSection(1, 0);
}

// A missing hero, missing records or an index outside 0..recordCount-1 falls back to an ordinary
// checkpoint at the hero's real position.
int CWorld::SaveCheckpointAt(int32_t recordIndex) {
  int32_t recordCount = 0;
  LevelRecord* records = Records(&recordCount);
  if (hero == nullptr || records == nullptr || recordIndex < 0 || recordIndex >= recordCount)
    return SaveCheckpoint(0, 0);
  const LevelRecord& record = records[recordIndex];
  CActorPlayer* h = hero;
  // What the save changes, put back afterwards.
  const CActorPlayer::SavedPose pose = h->TakePose();
  // Dead is what he was before he is stood at the record in state 0.
  const bool dead = h->IsDead() != 0;

  h->StandForSave(record.x, record.y, record.z);
  int result = 1;
  // SaveCheckpoint's own dead test would see the hero after StandForSave, so the earlier value
  // decides here. A skipped save still returns 1.
  if (sequencer.running == 0 && !dead) result = SaveCheckpoint(0, 0);

  // The pose is put back whether or not the save ran.
  h->RestorePose(pose);
  return result;
}

int CWorld::SaveScriptCheckpoint(bool atRecord, int32_t recordIndex) {
  const uint32_t before = sectionCommits;
  const int result = atRecord ? SaveCheckpointAt(recordIndex) : SaveCheckpoint(0, 0);
  // checkpointUnwritten is set only when CommitSection actually wrote a section. Skipped saves and
  // failed commits leave it as it was.
  if (sectionCommits != before) checkpointUnwritten = 1;
  return result;
}

// Returns 0 only when there is no section, fewer than 4 bytes or a wrong magic. Otherwise it
// returns 1, and levelStateRestored says whether the level state was taken.
int CWorld::LoadState() {
  levelStateRestored = false;
  SavedSection section = FindSection(game);
  if (section.data == nullptr || section.length < 4) return 0;
  // Reads stop at the section's end: whatever lies past it reads as 0.
  CMemStream s(section.data->base, section.length);
  if (s.ReadU32() != kSavedGameMagic) return 0;
  const int32_t level = s.ReadU8();
  const int32_t chapter = s.ReadU8();
  const uint8_t full = s.ReadU8();
  const uint8_t headerOnly = s.ReadU8();
  // The profile is loaded before the level match is checked, so it changes even when the level
  // state is not restored.
  LoadProfile(game->Profile(), &s, false);
  // A section of another chapter or level restores the profile only.
  if (full == 0 || headerOnly != 0 || chapter != game->Chapter() || level != game->Level()) return 1;
  // A section refused part-way must not leave the level half loaded: the
  // level as it stands is kept aside and put back, and only the profile just
  // read stays.
  std::vector<uint8_t> kept(static_cast<size_t>(section.data->capacity));
  CMemStream keptStream(kept.data(), section.data->capacity);
  // This snapshot of the current level uses the checkpoint layout, so LoadLevelState can read it
  // back.
  const bool haveKept = SaveState(&keptStream, 0, 1) != 0;
  int32_t keptLevelAt = 0;
  if (haveKept) {
    CMemStream head(kept.data(), section.data->capacity);
    // The header-only write covers the start of kept to measure how long the header and profile
    // are. Because the same profile is written, that length matches the snapshot's, and the
    // overwritten bytes are the ones skipped below.
    SaveState(&head, 1, 0);
    keptLevelAt = head.Tell();
  }
  if (LoadLevelState(&s) != 0) {
    levelStateRestored = true;
  } else if (haveKept) {
    // The restore stream ends at the snapshot's length, and the restore's own result is ignored.
    CMemStream back(kept.data(), keptStream.Tell());
    back.Skip(keptLevelAt);
    LoadLevelState(&back);
  }
  return 1;
}

// Returns 0 on a count out of range, a failing object Load or a stream overrun. Fields already
// assigned before a failure stay changed, which is why LoadState keeps a snapshot.
int CWorld::LoadLevelState(CMemStream* s) {
  const auto fits = [s] { return s->Tell() <= s->capacity; };
  const uint32_t switches = s->ReadU32();
  // The count is rejected before it is used as an index into the switch arrays.
  if (switches > static_cast<uint32_t>(kCollisionSwitchSlots)) return 0;
  collisionSwitchCount = static_cast<int32_t>(switches);
  for (uint32_t i = 0; i < switches; ++i)
    for (int32_t& v : collisionSwitches[i]) v = ReadS32(s);
  for (uint32_t i = 0; i < switches; ++i) collisionSwitchStates[i] = s->ReadU8();
  if (!fits()) return 0;
  // The collision world's boxes are set again from each stored triple and its state.
  if (collision != nullptr)
    for (uint32_t i = 0; i < switches; ++i)
      collision->SetBoxEnabledAt(collisionSwitches[i][0], collisionSwitches[i][1], collisionSwitches[i][2],
                                 collisionSwitchStates[i] != 0);

  if (riding == 0) {
    heroControlled = s->ReadU8() != 0 ? 1 : 0;
    // The character under control follows the flag.
    controlled = heroControlled != 0 || companion == nullptr ? static_cast<CActor*>(hero) : companion;
    if (hero != nullptr) hero->Load(s);
    if (companion != nullptr) companion->Load(s);
  }
  // A failing Load from pickups, enemies, props, blocks, blades or triggers stops the whole load.
  if (pickups != nullptr && pickups->Load(s) == 0) return 0;
  for (int32_t i = 0; i < objectCounts[LIST_ACTORS]; ++i)
    if (CEnemy* enemy = EnemyAt(i); enemy != nullptr && enemy->Load(s) == 0) return 0;
  if (!fits()) return 0;
  for (int32_t i = 0; i < objectCounts[LIST_PROPS]; ++i)
    if (objectLists[LIST_PROPS][i] != nullptr &&
        static_cast<CProp*>(objectLists[LIST_PROPS][i])->Load(s) == 0)
      return 0;
  for (int32_t i = 0; i < objectCounts[LIST_BLOCKS]; ++i)
    if (auto* block = dynamic_cast<CMovingBlock*>(objectLists[LIST_BLOCKS][i]); block && block->Load(s) == 0)
      return 0;
  for (int32_t i = 0; i < objectCounts[LIST_BLADES]; ++i)
    if (auto* blade = dynamic_cast<CPendulumBlade*>(objectLists[LIST_BLADES][i]);
        blade && blade->Load(s) == 0)
      return 0;
  for (int32_t i = 0; i < objectCounts[LIST_TRIGGERS]; ++i)
    if (auto* box = dynamic_cast<CTriggerBox*>(objectLists[LIST_TRIGGERS][i]); box && box->Load(s) == 0)
      return 0;
  if (!fits()) return 0;

  int32_t recordCount = 0;
  LevelRecord* records = Records(&recordCount);
  // The clamp is the same as when saving. The record count comes from the level as built now.
  if (recordCount > kMaxSavedRecords) recordCount = kMaxSavedRecords;
  for (int32_t i = 0; i < recordCount; ++i) {
    const uint32_t flags = s->ReadU32();
    const uint16_t counter = s->ReadU16();
    // The check comes before the assignment, so an overrun does not write read-past-end zeros into
    // a record.
    if (!fits()) return 0;
    records[i].flags = flags;
    records[i].counter = static_cast<int16_t>(counter);
  }

  const uint8_t alarm = s->ReadU8();
  // For example, a stored 150 is set as 100.
  if (stimuli != nullptr) stimuli->SetAlarmPercent(alarm > 100 ? 100 : alarm);
  scriptHeroSwitch = s->ReadU8();
  alarmScript = ReadS32(s);
  alarmReload = ReadS32(s);
  alarmCountdown = ReadS32(s);
  alarmFlag = s->ReadU8();
  const uint8_t objectiveSlots = s->ReadU8();
  if (objectiveSlots > kObjectiveSlots) return 0;
  objectiveCount = objectiveSlots;
  for (int32_t i = 0; i < objectiveSlots; ++i) s->Read(objectives[i], kObjectiveBytes);

  const uint32_t nodes = s->ReadU32();
  // A saved count may be lower than the built one and then replaces it. For example, 5 saved with
  // 8 built leaves levelNodeCount at 5, while a larger saved count is refused.
  if (nodes > static_cast<uint32_t>(levelNodeCount) || !fits()) return 0;
  levelNodeCount = static_cast<int32_t>(nodes);
  for (int32_t i = 0; i < levelNodeCount && levelNodes != nullptr; ++i)
    if (levelNodes[i] != nullptr) levelNodes[i]->LoadState(s);
  if (renderer != nullptr) {
    renderer->LoadFogState(s);
  } else {
    s->Skip(CRasterizer::kFogRecordBytes);
  }
  for (int32_t& c : characterTint) c = ReadS32(s);
  s->ReadU8();

  cameraObject = ReadObjectRef(s, this);
  cameraWord = ReadS32(s);
  sequenceEnded = s->ReadU8();
  CameraParameters& p = cameraParams;
  for (int32_t* v : {&p.lateralLeft, &p.lateralRight, &p.backBase, &p.backTop, &p.upBase, &p.upTop,
                     &p.focusBase, &p.focusTop})
    *v = ReadS32(s);
  // The apply flags are raised after the values are read.
  p.framingApply = 1;
  for (int32_t& v : p.finisher) v = ReadS32(s);
  p.finisherApply = 1;
  for (int32_t* v : {&p.fovTarget, &p.fovStep, &p.fovFramesLeft}) *v = ReadS32(s);
  cameraMode = ReadS32(s);
  for (int32_t& v : sectorBounds) v = ReadS32(s);
  for (int32_t& v : sectorCentre) v = ReadS32(s);
  for (int32_t& v : sectorHeights) v = ReadS32(s);
  if (riding == 0) {
    const int32_t heading = ReadS32(s);
    if (hero != nullptr) hero->TakePathHeading(heading);
  }
  for (int32_t& v : cameraWords) v = ReadS32(s);
  if (gameCamera == nullptr || gameCamera->Load(s) == 0) s->Skip(kGameCameraRecordBytes);
  if (camera != nullptr) {
    camera->LoadState(s);
  } else {
    s->Skip(CViewCamera::kRecordBytes);
  }
  // The path camera settles where the checkpoint left it.
  if (cameraMode == 0 && gameCamera != nullptr)
    for (int i = 0; i < 100; ++i) gameCamera->UpdatePath();

  // A sequence that ran when the checkpoint was taken plays again from its
  // start; the script that started it resumes when it ends.
  if (s->ReadU8() != 0) {
    const int32_t index = ReadS32(s);
    const int32_t value = ReadS32(s);
    const int32_t record = ReadS32(s);
    const int32_t step = ReadS32(s);
    if (!fits()) return 0;
    // Suspended record and step are restored only when Start returns 0. Any other result drops
    // them.
    if (sequencer.Start(index, value) == 0) {
      if (game != nullptr) game->RaiseMenuFlags(kSequenceTimerBit);
      suspendedRecord = record;
      suspendedStep = step;
    }
  }
  gaugeValue = ReadS32(s);
  gaugeLimit = ReadS32(s);
  musicCountdown = s->ReadU16();
  int32_t words[6];
  // The six words are always read so the stream advances. They are stored only when the current
  // chapter and level are in range.
  for (int32_t& w : words) w = ReadS32(s);
  if (!fits()) return 0;
  const int32_t level = game->Level();
  if (game->Chapter() >= 0 && game->Chapter() < kChapterCount &&
      game->ChapterData(game->Chapter()) != nullptr && level >= 0 && level < kChapterMaxLevels)
    std::memcpy(game->ChapterData(game->Chapter())->levelWords[level], words, sizeof words);
  // The three end markers are read and not compared.
  s->Skip(12);
  return 1;
}

// Reads only the profile. It needs the 4-byte magic and 4 header bytes, skipped unread, and passes
// true where LoadState passes false.
int CWorld::ReadSavedProfile() {
  SavedSection section = FindSection(game);
  if (section.data == nullptr || section.length < 8) return 0;
  CMemStream s(section.data->base, section.length);
  if (s.ReadU32() != kSavedGameMagic) return 0;
  s.Skip(4);
  LoadProfile(game->Profile(), &s, true);
  return 1;
}
