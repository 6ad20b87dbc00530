/*
 * Writes and reads a saved reference to an object: a single sentinel word for none, otherwise its
 * list and slot, which are looked up in the world again on reading.
 */
#include "world/objects/object_ref.h"

#include "core/save_data.h"
#include "world/objects/game_object.h"

void WriteObjectRef(CMemStream* stream, const CGameObject* object) {
  if (object == nullptr) {
    stream->WriteU32(kNoObjectRef);
    return;
  }
  stream->WriteU32(static_cast<uint32_t>(object->ListId()));
  stream->WriteU32(static_cast<uint32_t>(object->ListIndex()));
}

CGameObject* ReadObjectRef(CMemStream* stream, CWorldQueries* world) {
  const uint32_t list = stream->ReadU32();
  if (list == kNoObjectRef) return nullptr;
  const uint32_t index = stream->ReadU32();
  // An index above 0x7FFFFFFF would turn negative as int32.
  if (world == nullptr || list >= static_cast<uint32_t>(kWorldListCount) || index > 0x7FFFFFFFu)
    return nullptr;
  return world->ObjectAt(static_cast<int32_t>(list), static_cast<int32_t>(index));
}
