// The tests' way into a placed object's data: CGameObject keeps its data to
// itself and the objects made from it, and names ObjectTestAccess its friend,
// so that a test can set up and read what no call of the object gives.
// Inside(prop).x is the prop's own field, by reference; a character's
// Inside (character_test_access.h) reaches these fields too, and
// Inside(pickups) the pickup manager's. Game code never includes this header.
#pragma once

#include "world/objects/game_object.h"
#include "world/objects/pickup_manager.h"

struct ObjectTestAccess {
  struct Object {
    explicit Object(CGameObject& object)
        : listId(object.listId),
          listIndex(object.listIndex),
          flags(object.flags),
          world(object.world),
          x(object.x),
          y(object.y),
          z(object.z),
          heading(object.heading),
          scale(object.scale),
          kind(object.kind),
          meshParts(object.meshParts),
          meshPartCount(object.meshPartCount),
          homeNode(object.homeNode),
          nextNode(object.nextNode),
          slot(object.slot),
          recordIndex(object.recordIndex),
          scriptIndex(object.scriptIndex),
          anim(object.anim),
          snapToGround(object.snapToGround),
          scriptMark(object.scriptMark),
          rootTotal(object.rootTotal),
          rootDelta(object.rootDelta),
          fadeSpeed(object.fadeSpeed),
          fadeLevel(object.fadeLevel),
          awake(object.awake) {}
    decltype(CGameObject::listId)& listId;
    decltype(CGameObject::listIndex)& listIndex;
    decltype(CGameObject::flags)& flags;
    decltype(CGameObject::world)& world;
    decltype(CGameObject::x)& x;
    decltype(CGameObject::y)& y;
    decltype(CGameObject::z)& z;
    decltype(CGameObject::heading)& heading;
    decltype(CGameObject::scale)& scale;
    decltype(CGameObject::kind)& kind;
    decltype(CGameObject::meshParts)& meshParts;
    decltype(CGameObject::meshPartCount)& meshPartCount;
    decltype(CGameObject::homeNode)& homeNode;
    decltype(CGameObject::nextNode)& nextNode;
    decltype(CGameObject::slot)& slot;
    decltype(CGameObject::recordIndex)& recordIndex;
    decltype(CGameObject::scriptIndex)& scriptIndex;
    decltype(CGameObject::anim)& anim;
    decltype(CGameObject::snapToGround)& snapToGround;
    decltype(CGameObject::scriptMark)& scriptMark;
    decltype(CGameObject::rootTotal)& rootTotal;
    decltype(CGameObject::rootDelta)& rootDelta;
    decltype(CGameObject::fadeSpeed)& fadeSpeed;
    decltype(CGameObject::fadeLevel)& fadeLevel;
    decltype(CGameObject::awake)& awake;
  };
};

inline ObjectTestAccess::Object Inside(CGameObject& object) {
  return ObjectTestAccess::Object(object);
}

// The pickup manager's data, by reference: Inside(pickups).entries[0] is its
// first pickup.
struct PickupTestAccess {
  explicit PickupTestAccess(CPickupManager& pickups)
      : queueCount(pickups.queueCount),
        taken(pickups.taken),
        entries(pickups.entries),
        lastDue(pickups.lastDue),
        queue(pickups.queue) {}
  decltype(CPickupManager::queueCount)& queueCount;
  decltype(CPickupManager::taken)& taken;
  decltype(CPickupManager::entries)& entries;
  decltype(CPickupManager::lastDue)& lastDue;
  decltype(CPickupManager::queue)& queue;
};

inline PickupTestAccess Inside(CPickupManager& pickups) {
  return PickupTestAccess(pickups);
}
