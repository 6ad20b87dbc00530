/*
 * Builds the parts of a save file: the payload wrapper, the file with its magic and the CRC-32 of
 * the payload, and one enemy record written field by field. In the enemy record, the top flag bit,
 * the AI state and the brain kind decide which optional blocks appear.
 */
#include "tools/save_file_writer.h"

#include <lzma.h>

namespace tools {

uint32_t SaveCrc32(const Bytes& bytes) {
  // lzma_crc32 with a starting value of 0 gives the plain CRC-32 of the bytes.
  return lzma_crc32(bytes.data(), bytes.size(), 0);
}

Bytes BuildSavePayload(const Bytes& saveData) {
  Bytes out;
  PutU8(out, 43);
  PutU8(out, 0);
  // The first size counts the six bytes written before the data: 100 bytes of save data give 106
  // and then 100.
  PutU16(out, static_cast<uint32_t>(saveData.size() + 6));
  PutU16(out, static_cast<uint32_t>(saveData.size()));
  PutBytes(out, saveData);
  return out;
}

Bytes BuildSaveFile(const Bytes& payload) {
  Bytes out = {'N', '=', 'Z', ' '};
  PutU32(out, SaveCrc32(payload));
  PutBytes(out, payload);
  return out;
}

Bytes BuildEnemyRecord(const EnemyRecord& r) {
  Bytes out;
  const auto s32 = [&out](int32_t v) { PutU32(out, static_cast<uint32_t>(v)); };
  PutU32(out, r.flags);
  // Without the top flag bit the record is only the four-byte flags word. The default 0x81000000
  // has the bit set.
  if ((r.flags & 0x80000000u) == 0) return out;
  s32(r.recordType);
  s32(r.variant);
  PutU8(out, r.actionMode);
  // The bone count is a single byte written ahead of the bones.
  PutU8(out, static_cast<uint32_t>(r.bones.size()));
  for (int32_t bone : r.bones) s32(bone);
  PutU16(out, r.maxHealth);
  PutU16(out, r.health);
  s32(r.timer);
  PutU8(out, r.runFlag);
  s32(r.lowHealthPercent);
  s32(r.lowHealthEvent);
  s32(r.sightEvent);
  for (uint8_t v : {r.sightMode, r.awareness, r.alwaysAlert, r.emitsStimuli, r.staysSuspicious})
    PutU8(out, v);
  PutU16(out, r.unseenTicks);
  PutU16(out, r.sightCounter);
  s32(r.zoneId);
  for (int32_t v : r.position) s32(v);
  for (int32_t v : r.velocity) s32(v);
  for (int32_t v : r.acceleration) s32(v);
  s32(r.heading);
  PutU8(out, r.aiState);
  if (r.aiState == 20) {
    s32(r.slideSpeed);
    PutU8(out, r.slideOn);
  }
  for (int32_t v : r.nodes) s32(v);
  PutU16(out, static_cast<uint16_t>(r.fadeStep));
  PutU16(out, static_cast<uint16_t>(r.fadeLevel));
  s32(r.holdFacing);
  PutU8(out, r.scriptMark);
  for (uint8_t v : r.animation) PutU8(out, v);
  PutU8(out, r.brainKind);
  if (r.brainKind == 1) {
    s32(r.patrolTimer);
    PutU8(out, r.patrolMode);
    PutU8(out, r.dropArmed);
    PutU8(out, r.jumpArmed);
  }
  if (r.aiState == 37 || r.aiState == 56) {
    PutU8(out, r.aimDone);
    for (int32_t v : r.aimPoint) s32(v);
    // aimList is written as one 32-bit word, and aimSlot follows only when aimList is not -1.
    s32(static_cast<int32_t>(r.aimList));
    if (r.aimList != -1) PutU32(out, r.aimSlot);
  }
  // A non-negative queueCount is written as given while the whole queue still follows, so the
  // count can differ from the number of ids written.
  PutU8(out, r.queueCount < 0 ? static_cast<uint32_t>(r.queue.size()) : static_cast<uint32_t>(r.queueCount));
  for (uint16_t id : r.queue) PutU16(out, id);
  for (int32_t v : r.targetPoint) s32(v);
  s32(r.scale);
  s32(r.scriptIndex);
  if (r.aiState == 34)
    for (int32_t v : r.ledgeBounds) s32(v);
  return out;
}

}  // namespace tools
