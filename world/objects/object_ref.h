// A reference to a placed object in the saved game: its list and its slot
// (two u32), or one u32 -1 for none.
#pragma once

#include <cstdint>

class CGameObject;
class CMemStream;
class CWorldQueries;

constexpr uint32_t kNoObjectRef = 0xFFFFFFFFu;

void WriteObjectRef(CMemStream* stream, const CGameObject* object);
// The object the reference names in the world, or null (none, or a list or
// slot that the world does not have).
CGameObject* ReadObjectRef(CMemStream* stream, CWorldQueries* world);
