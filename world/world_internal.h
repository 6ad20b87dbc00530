// What the level's own files (CWorld's parts and the scripts) share and no
// one outside them needs: walks over the object lists, the activity test,
// the hero's state and freeing a block the level owns.
#pragma once

#include <concepts>
#include <cstdint>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "world/world.h"

// Whether an object is active: updated, drawn and found by queries.
inline bool Active(const CGameObject* o) {
  return (o->Flags() & kObjectActive) != 0;
}

// The hero's state, or -1 without a hero.
inline int32_t HeroState(const CWorld& w) {
  return w.Hero() != nullptr ? w.Hero()->State() : -1;
}

// The slots of the object lists, which the walks below read.
struct CWorld::Lists {
  // Slot i of a list that has ObjectCount(list) slots.
  static CGameObject* Slot(const CWorld& w, int32_t list, int32_t i) { return w.objectLists[list][i]; }
};

// Every object of a list, with its index in the list.
template <class Visit>
requires std::invocable<Visit&, CGameObject*, int32_t>
void ForEachInList(CWorld& w, int32_t list, Visit visit) {
  const int32_t count = w.ObjectCount(list);
  for (int32_t i = 0; i < count; ++i) {
    if (CGameObject* object = CWorld::Lists::Slot(w, list, i)) visit(object, i);
  }
}
// Every object of a list.
template <class Visit>
requires std::invocable<Visit&, CGameObject*>
void ForEachInList(CWorld& w, int32_t list, Visit visit) {
  ForEachInList(w, list, [&visit](CGameObject* object, int32_t) { visit(object); });
}
// Every object of a list, as the world's queries give it: a slot past a
// count the visit has lowered gives nothing.
template <class F>
requires std::invocable<F&, CGameObject&>
void ForEachInList(CWorld& world, int32_t list, F&& f) {
  const int32_t count = world.ObjectCount(list);
  for (int32_t i = 0; i < count; ++i) {
    if (CGameObject* object = world.ObjectAt(list, i)) f(*object);
  }
}

// Frees a block of the game's heap and forgets it.
template <class T>
void FreeBlock(T*& block) {
  GameFree(block);
  block = nullptr;
}
