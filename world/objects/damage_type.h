// The source of a hit, passed with every damage call of the game (the hero,
// the Lady and the enemies).
#pragma once

#include <cstdint>

enum DamageType : int32_t {
  DAMAGE_GENERIC = 0,            // enemies, bosses, props and the level script
  DAMAGE_SCRIPTED = 1,           // scripted blows of enemy combat sequences
  DAMAGE_HEAVY_PROJECTILE = 2,   // heavy projectiles: no impact effect on the hero
  DAMAGE_LETHAL_PROJECTILE = 3,  // projectiles that take all of an enemy's health
  DAMAGE_FLOOR_TRAP = 4,         // floor traps and explosions of prop chains
  DAMAGE_EXPLOSION = 5,          // explosions and area damage
  DAMAGE_LANDING = 6,            // a landing's impact: plays the landing sound, no impact effect
  DAMAGE_FALL = 7,               // an enemy's fall
  DAMAGE_DUEL = 8,               // a duel strike of an enemy controller
  DAMAGE_FINISHER = 9,           // a finishing blow on an enemy
  DAMAGE_LIGHT = 10,             // a light hit
  DAMAGE_THROWN_OBJECT = 11,     // a thrown object or a moving block
  DAMAGE_BLADE = 12,             // pendulum blades
};
