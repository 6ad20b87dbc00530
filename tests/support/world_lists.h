// Filling the world's object lists by hand in the tests of a small level.
#pragma once

#include <cstdint>

#include "core/alloc.h"
#include "tests/support/object_test_access.h"
#include "tests/support/world_test_access.h"
#include "world/world.h"

// Puts the object at slot of list, making the list with `size` empty slots
// when it has none yet; the world deletes it with the level.
template <class T>
T* PlaceInList(CWorld* world, int32_t list, int32_t slot, int32_t size, T* object) {
  if (Inside(*world).objectLists[list] == nullptr) {
    Inside(*world).objectLists[list] = static_cast<CGameObject**>(GameAlloc(sizeof(CGameObject*) * size));
    for (int32_t i = 0; i < size; ++i) Inside(*world).objectLists[list][i] = nullptr;
    Inside(*world).objectCounts[list] = size;
  }
  Inside(*object).listId = list;
  Inside(*object).listIndex = slot;
  Inside(*world).objectLists[list][slot] = object;
  return object;
}
