// The demo's first enemies: three soldiers in the first level's fighting
// corner, on the road's second leg along -y past the push block
// (tools/demo/demo_combat.cpp, tools/demo/demo_lessons.h), where he meets them
// beyond the breakable crate. They are soldiers, whom the hero's blows
// reach: the level makes a plain humanoid enemy at each of their records (a
// townsman's, type 2), and the zone across the corner's entry wakes each as
// a soldier as he steps in (kind 0; a spawned enemy waits, inactive, until a
// script places it), so that whoever comes meets the same fight however long
// he took on the road; each turns to the
// target point its record links to, and its patrol brain walks it between
// its own record and the waypoint the record links to next. Their figure
// (model 10) moves as the hero's, which carries every animation the enemies
// play, in a body of their own (tools/demo/demo_looks.h) of the soldiers'
// texture, and their sword (model 11) hangs at their side.
#pragma once

#include <cstdint>

#include "tools/demo/demo_kit.h"
#include "tools/demo/demo_lessons.h"

namespace tools {

// The figure (model 0) carries animations 0 to 457: the hero's below 400
// and his throw by the grabbing creature (457), the enemies' between.
constexpr int kDemoFigureAnimations = 458;
// The soldiers' own figure and the sword at their side.
constexpr uint16_t kSoldierModelId = 10;
constexpr uint16_t kSoldierSwordModelId = 11;
// The texture of the soldiers' figure (its appearance draws the polygons of
// texture 2), and the two that a soldier's look may put in its place: all
// three copies of the demo's one texture.
constexpr uint16_t kSoldierTextureId = 2;
constexpr uint16_t kSoldierLookTextures[2] = {10, 11};

// Where an enemy stands, the target point it faces as it is placed and the
// far end of the round it walks (level units), and the variant of its
// set-up: a soldier looks the same in every variant.
constexpr uint16_t kDemoSoldierVariant = 0;
struct DemoEnemy {
  int32_t x, y;
  int32_t targetX, targetY;
  int32_t roundX, roundY;
  uint16_t variant;
};
// Level 0: placed from the corner's entry (the way along x 1085 from y
// -2214), in a row 4.1 m to the +x side of the way, 1.4 m apart (beyond
// the 3 m within which the hero's moves take notice of an enemy), 6.8 m to
// 9.6 m on, clear of the climbing block (from 9.5 m on, 60 cm either side
// of the way) and 5 m or more past the push block and the blade's gallows;
// beyond the way as the camera on its other side sees them, past the chest
// and before the block. The first and the third look across the way, the
// second up it, toward the hero coming. Then each walks its round to and fro: the first across the
// way, through the spot where the hero stops past the crate (5.8 m on),
// so that it meets him there (as he arrives, it stands beside him, in his
// way, within his reach); the second up to the height of the crate; the
// third across the way beyond him, where he may stand in its way.
constexpr int32_t kDemoCornerWayX = kDemoLessonRoadX, kDemoCornerEntryY = kDemoCornerY;
// The zone that wakes them: across the way (3 m to either side of its line)
// from the corner's entry to 2 m on, from the floor to 2 m up. Its script
// places the three and shuts the zone, so it fires once.
constexpr int32_t kDemoCornerWakeX = kDemoCornerWayX, kDemoCornerWakeY = kDemoCornerEntryY - 100;
constexpr int32_t kDemoCornerWakeHalfX = 300, kDemoCornerWakeHalfY = 100, kDemoCornerWakeHeight = 200;
constexpr DemoEnemy kDemoEnemies[3] = {
    {kDemoCornerWayX + 410, kDemoCornerEntryY - 680, kDemoCornerWayX + 110, kDemoCornerEntryY - 680,
     kDemoCornerWayX - 290, kDemoCornerEntryY - 600, kDemoSoldierVariant},
    {kDemoCornerWayX + 410, kDemoCornerEntryY - 820, kDemoCornerWayX + 410, kDemoCornerEntryY - 520,
     kDemoCornerWayX + 410, kDemoCornerEntryY - 520, kDemoSoldierVariant},
    {kDemoCornerWayX + 410, kDemoCornerEntryY - 960, kDemoCornerWayX + 110, kDemoCornerEntryY - 960,
     kDemoCornerWayX - 290, kDemoCornerEntryY - 960, kDemoSoldierVariant},
};

// Level 1 (the yard's second level): two soldiers walking their rounds
// along x beside the road (y 0), 5 m and 6.4 m to its -y side, between x
// -700 and 200, before the road's objects (from x 450, tools/demo/demo_objects.h)
// and clear of the crate at (300, -300); the first walks from its
// record along +x, the second from its record along -x. Within 8 m along x
// of the hero's start and of the road the jump turns him to (x 91 to 180,
// tools/demo/demo_watch.h), they walk their rounds whichever he stands on (an
// enemy farther than that from him stands still). Seen by the camera that
// follows the road, they walk below him in its frame.
constexpr DemoEnemy kDemoYardSoldiers[2] = {
    {-700, -500, -400, -500, 200, -500, kDemoSoldierVariant},
    {200, -640, -100, -640, -700, -640, kDemoSoldierVariant},
};

// The hero's states the patrol's sight counts toward its notice: 2, all but
// standing still (walking and running in its sight make it suspicious, then
// alerted); the second, whose round lies beyond its sight of the road,
// cries out (its sight event) as it first sees him. The fighting corner's
// soldiers keep the rule of none (0): there they notice only what he does
// to them.
constexpr uint16_t kDemoPatrolSightMode = 2;

// The crate in the fighting corner that the hero lifts, carries and throws
// at the soldiers: blue (kDemoHeavyCrateColour), where the crates that break
// as he runs into them are wood's brown (and the soldiers' mail the level's
// only grey), so that running into it, which breaks nothing, is not taken
// for a crate that failed to break; 50 cm
// across and 46 cm high, beside the way on its +x
// side, 85 cm off it, 8.5 m on, between his stop past the breakable crate
// and the chest. He lifts it standing 1 m before it facing along -y (7.5 m
// on, where a run on from his stop takes him); from his stop and from beside
// the chest (y -824) it is out of his reach, so the attack key keeps its
// blow and its chest there. Clear of the first soldier's round and of the
// third's. The turn may set him on a line that runs into it (any x from
// 1080 to 1200, tools/demo/demo_poles.h), and wherever he puts it down or
// throws it, it may lie on his line: it stays below the height he steps
// over (48 cm), so that it is never a wall in his way.
constexpr uint16_t kDemoHeavyCrateModel = 880;
constexpr int32_t kDemoHeavyCrateX = kDemoLessonRoadX + 85, kDemoHeavyCrateY = kDemoCornerY - 850;
constexpr int32_t kDemoHeavyCrateHalf = 25, kDemoHeavyCrateHeight = 46;
constexpr uint32_t kDemoHeavyCrateColour = 0xA05030;

// Adds the enemies' records and their targets to level 0, with the zone at
// the corner's entry that wakes them and the crate, and to level 1, with the
// start script that wakes them (other levels are left alone).
void AddEnemies(DemoLevel& demo);
// The soldiers' figure and sword, and the crate.
void AddEnemyModels(DemoModels& models);

// The enemies' linked events: the level scripts give an enemy the script
// that its fall runs (opcode 99). On the duelling ground (chapter 4, level
// 0) a guard, a soldier, stands 3 m behind the hero's start, looking along
// his road (1 m clear of the floor's edge): it turns on him once he comes
// within 2 m, and its fall heals him whole. (The duellist's ground gives the
// duellist such an event too, tools/demo/demo_duelist.cpp.)
constexpr int32_t kDemoGuardX = -1110, kDemoGuardY = 0;
// The hero's health as the game gives it: the events heal him up to it.
constexpr uint16_t kDemoHeroHealth = 300;
// The step of a linked event that heals the hero whole.
BlobStep HealTheHeroStep();
// Adds the guard and the start script that wakes it and links its event
// (other levels are left alone).
void AddEventGuard(DemoLevel& demo);

}  // namespace tools
