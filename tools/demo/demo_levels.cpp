#include "tools/demo/demo_levels.h"

#include <algorithm>

#include "tools/collision_writer.h"
#include "tools/demo/demo_blows.h"
#include "tools/demo/demo_boss29.h"
#include "tools/demo/demo_boss35.h"
#include "tools/demo/demo_boss37.h"
#include "tools/demo/demo_boss38.h"
#include "tools/demo/demo_chest_item.h"
#include "tools/demo/demo_combat.h"
#include "tools/demo/demo_cutscene.h"
#include "tools/demo/demo_duel.h"
#include "tools/demo/demo_duelist.h"
#include "tools/demo/demo_enemies.h"
#include "tools/demo/demo_flow.h"
#include "tools/demo/demo_help.h"
#include "tools/demo/demo_kit.h"
#include "tools/demo/demo_lady.h"
#include "tools/demo/demo_lessons.h"
#include "tools/demo/demo_looks.h"
#include "tools/demo/demo_numbers.h"
#include "tools/demo/demo_objects.h"
#include "tools/demo/demo_poles.h"
#include "tools/demo/demo_prowl.h"
#include "tools/demo/demo_push.h"
#include "tools/demo/demo_riding.h"
#include "tools/demo/demo_riding_foes.h"
#include "tools/demo/demo_trail.h"
#include "tools/demo/demo_watch.h"
#include "tools/demo/demo_zones.h"
#include "tools/synthetic_level.h"

namespace tools {

uint16_t DemoLevel::AddScript(std::vector<BlobStep> steps) {
  BlobScript script;
  script.id = static_cast<uint16_t>(level.script.scripts.size());
  script.steps = std::move(steps);
  level.script.scripts.push_back(script);
  return script.id;
}

void DemoLevel::AddCodedBox(const SyntheticBox& box, uint16_t model, uint8_t top, uint8_t side) {
  level.AddBox(box, model);
  coded.push_back({box, top, side});
}

namespace {
constexpr uint16_t kOnceZoneFlags = 0x4;  // fires while the hero is inside its shape
}  // namespace

uint16_t DemoLevel::AddOnceZone(int32_t x, int32_t y, uint16_t shape, uint16_t extent1, uint16_t extent2,
                                uint16_t height, std::vector<BlobStep> steps) {
  const uint16_t index = NextRecordIndex();
  steps.push_back({+ScriptOp::DISABLE_RECORD, {index}});
  // Parameters: the count, a spare, its height.
  BlobRecord& zone = level.AddRecord(REC_SCRIPT_ZONE, x, y, 0, {0, 0, height});
  zone.flags = kOnceZoneFlags;
  zone.shape = shape;
  zone.extent1 = extent1;
  zone.extent2 = extent2;
  zone.script = AddScript(std::move(steps));
  return index;
}

void DemoLevel::AddMessageZones(uint16_t text, const ZoneBox& show, const ZoneBox& close) {
  const auto place = [&](const ZoneBox& box, uint16_t flags, std::vector<BlobStep> steps) -> BlobRecord& {
    BlobRecord& zone = level.AddRecord(REC_SCRIPT_ZONE, box.x, box.y, box.z, {0, 0, box.height});
    zone.flags = flags;
    zone.shape = kShapeBox;
    zone.extent1 = box.halfX;
    zone.extent2 = box.halfY;
    zone.script = AddScript(std::move(steps));
    return zone;
  };
  const uint16_t shown = NextRecordIndex();
  const uint16_t closer = static_cast<uint16_t>(shown + 1);
  place(show, kOnceZoneFlags,
        {{+ScriptOp::SHOW_MESSAGE, {text, 0, kNarrator}},
         {+ScriptOp::DISABLE_RECORD, {shown}},
         {+ScriptOp::ENABLE_RECORD, {closer}}});
  place(close, kOnceZoneFlags | kRecordShut,
        {{+ScriptOp::CLOSE_MESSAGE, {}}, {+ScriptOp::DISABLE_RECORD, {closer}}});
}

namespace {

// The geometry models, by id (colours 0xBBGGRR).
constexpr uint16_t kGrass = 1001;        // 24 m square of grass
constexpr uint16_t kRoadGrass = 1009;    // 32.5 m x 36 m of grass: the second level's yard before its pit
constexpr uint16_t kFarGrass = 1010;     // 5.2 m x 36 m of grass: its yard beyond the pit
constexpr uint16_t kPitSides = 1011;     // the pit's earthen sides, under the two floors' edges
constexpr uint16_t kPitBottom = 1014;    // the pit's dark bottom, 13 m down
constexpr uint16_t kCrate = 1002;        // 1 m crate
constexpr uint16_t kPillar = 1003;       // 1 m x 1 m, 2.5 m high
constexpr uint16_t kWall = 1004;         // 4 m long, 0.5 m thick, 1.2 m high
constexpr uint16_t kBlock = 1005;        // 2 m x 2 m, 4.3 m high: a ledge to climb
constexpr uint16_t kPlatform = 1006;     // 2 m x 2 m, 25 cm high: the moving platform
constexpr uint16_t kGallowsPost = 1007;  // 30 cm square, 3.5 m high
constexpr uint16_t kGallowsBeam = 1008;  // 3.5 m long, 30 cm square
constexpr uint16_t kEndWall = 1015;      // 20 cm thick, 24 m long (across the road), 3 m high
// The pendulum blade hangs from a beam on two posts, the beam's underside at
// its pivot (3.5 m up): the posts stand 1.6 m either side of it along x,
// clear of its swing (its rod and blade reach 1.4 m from the pivot, 0.9 m
// along x at the swing's ends).
constexpr int32_t kGallowsHalfSpan = 175, kGallowsHalf = 15, kGallowsPostHeight = 350,
                  kGallowsBeamHeight = 30;
constexpr int32_t kPlatformHalf = 100, kPlatformHeight = 25;
constexpr int32_t kFloorHalf = 1200;
// A wall across each end of a ground's road, on the floor's edge: higher
// than any jump of the hero's (his standing jump rises 2.3 m) and too thin
// to climb onto, so that neither a run nor a leap along the road takes him
// off the floor's end.
constexpr int32_t kEndWallHalf = 10, kEndWallHeight = 300;
// The first level's yard is six such squares, 48 m across and 72 m along
// -y, for the length of its road (its second leg runs on along -y through
// the fighting corner); the camera zone reaches 4 m past the floor's edges.
constexpr int32_t kWideFloorHalf = 2 * kFloorHalf;
constexpr int32_t kWideFloorMoreMinusY = 2 * kFloorHalf;
constexpr int32_t kCameraZoneMargin = 400;
// The second level's yard is one 36 m square, for the length of its road.
constexpr int32_t kRoadFloorHalf = 1800;

// The surface codes of a box's top (1 plain, 6 a ledge the hero can catch)
// and of its four sides (0 none: the hero jumps onto the crates; 1 a face he
// steps up or climbs at).
struct BoxShape {
  uint16_t model;
  int32_t halfX, halfY, height;
  uint32_t colour;
  uint8_t topCode, sideCode;
};
constexpr BoxShape kShapes[] = {
    {kCrate, 50, 50, 100, 0x2060B0, 1, 0},
    {kPillar, 50, 50, 250, 0x907060, 1, 0},
    {kWall, 200, 25, 120, 0x5080A0, 1, 0},
    {kBlock, 100, 100, 430, 0x804080, 6, 1},
    {kPlatform, kPlatformHalf, kPlatformHalf, kPlatformHeight, 0x30C0E0, 1, 1},
    {kGallowsPost, kGallowsHalf, kGallowsHalf, kGallowsPostHeight, 0x305070, 1, 0},
    {kGallowsBeam, kGallowsHalfSpan, kGallowsHalf, kGallowsBeamHeight, 0x305070, 1, 0},
    {kEndWall, kEndWallHalf, kFloorHalf, kEndWallHeight, 0x506878, 1, 0},
};

const BoxShape& Shape(uint16_t model) {
  for (const BoxShape& shape : kShapes)
    if (shape.model == model) return shape;
  return kShapes[0];
}

// A box of a shape standing on the floor at (x, y), in level units.
struct Placed {
  uint16_t model;
  int32_t x, y;
};

struct LevelPlan {
  int32_t startX, startY;
  std::vector<Placed> boxes;
  bool mechanisms = false;  // the trigger zone, moving platform and blade below
  int32_t floorHalf = kFloorHalf;
  bool pit = false;             // the floor in two pieces either side of the pit (tools/demo/demo_objects.h)
  int32_t floorMoreMinusY = 0;  // how much farther the floor reaches along -y
  bool endWalls = false;        // a wall across each end of the road (kEndWall)
  int32_t floorMorePlusX = 0;   // how much farther the floor reaches along +x (whole squares)
  bool fightCamera = false;     // the fight's framing over the whole ground (AddFightCamera)
};

// Level 0's road, in the order the hero meets its features, on a yard 48 m
// across and 72 m along -y. He starts at (-400, 0) and runs along +x:
//  - at his start, the trigger zone that shows the narrator's message on how
//    to run and jump (tools/demo/demo_help.cpp), which he reads standing;
//  - the zone that closes the message again as he runs on, before the
//    crates;
//  - the crate at x 300-400 (1 m) to get onto, and the high block just behind
//    it at x 420-620 (4.3 m), whose wall he climbs from the crate up to its
//    ledge, and the drop to the floor on its far side, where the checkpoint
//    lies (tools/demo/demo_flow.h);
//  - the path zone at x 1140 that turns his road along -y (tools/demo/demo_poles.cpp),
//    under the pole, which he climbs, and the bar 3 m up across his way;
//  - the moving platform on his road, which carries him 4 m on along -y;
//  - the pendulum blade swinging on its gallows beside the road, beyond it
//    as the camera sees it (+x);
//  - the push block beside the road, beyond it, which he takes hold of;
//  - from y -2214 the fighting corner on the road (tools/demo/demo_combat.cpp,
//    tools/demo/demo_enemies.h, tools/demo/demo_lessons.h): the potion, the breakable
//    crate across his way and the orb, the three soldiers walking their
//    rounds across it from beyond the road, the crate to lift and throw
//    beyond it, the chest on the near side, and the climbing block on the
//    way, which he climbs over or jumps from;
//  - the exit at the road's end, 13 m before the floor's edge.
// Record types and flags as the world reads them.

// The trigger zone: a circle of 1 m radius round the hero's start, so the
// narrator's message on how to move shows as the level begins, while he
// stands and reads it. It disables itself.
constexpr int32_t kZoneX = -400, kZoneY = 0, kHelpZoneRadius = 100;
constexpr uint16_t kZoneText = static_cast<uint16_t>(kFirstLevelMessageText);

// A second zone closes the message once he runs on, before the crate and
// the climb, so that the message's band never hides him on the block and
// the pause corner answers there: a box from x 0 to 300 across the whole
// yard, too deep along x for a running jump to clear it (the zone counts
// him only on the floor).
constexpr int32_t kCloseZoneX = 150, kCloseZoneHalfX = 150;

// The road's second leg, along -y on x 1140 from the turn.
constexpr int32_t kLegX = 1140;

// The moving platform: a 2 m square slab 25 cm high on the road, its near
// edge 3 m past the bar. It shuttles along his road between two path points
// 4 m apart, 4 cm a frame, waiting 120 frames (2 s) at each end: standing on
// it he rides 4 m on along -y. Its record point lies inside its collision
// box (the block takes the box that holds it).
constexpr int32_t kPlatformX = kLegX, kPlatformY = -1150;
constexpr int32_t kPlatformTravel = 400;
constexpr uint16_t kPlatformGroup = 1, kPlatformWait = 120, kPlatformSpeed = 4;

// The pendulum blade: pivot 3.5 m up, 3.1 m beyond the road (+x), 2.5 m past
// the platform's far end, swinging in the x plane (parameters: rod
// segments, plane, strength, unused, start angle in degrees); its nearer
// post stands 1.5 m off the road.
constexpr uint16_t kBladeModelId = 51;
constexpr int32_t kBladeX = kLegX + 310, kBladeY = -1900, kBladeZ = 350;
constexpr uint16_t kBladeSegments = 3, kBladePlane = 0, kBladeStrength = 10, kBladeStartDegrees = 40;
static_assert(kGallowsPostHeight == kBladeZ, "the beam's underside is the blade's pivot");

// The camera follows the hero from the -y side of his road along +x, so the
// crates beside the road stand beyond it (+y), where they hide nothing of him.
// (The pillar on the -y side stands 4 m off the road.)
// Level 0: a yard with crates before the hero and a pillar behind them, his
// road as above.
// Level 1: one road along +x on a yard 36 m across, its floor reaching on
// along +x to x 2120 beyond the pit. From his start (x -600) the Lady's
// hand-over, her yard beyond the road (+y, from y 650: tools/demo/demo_lady.h)
// alongside; the checkpoint and the two soldiers' rounds below the road (-y,
// to x 200), into which the running jump turns his road off
// (tools/demo/demo_watch.h, tools/demo/demo_enemies.h); the door beyond the
// road (x 300) between a row of pillars and a wall; the cut-scene's spot
// (x 700), 4 m past the soldiers' rounds, whose scene shows the door as he
// comes onto it; the floor trap under the watch of the archer 5.6 m beyond
// the road (tools/demo/demo_watch.h), the chest, the crusher over its yellow
// patch on the near one of the two 1 m blocks either side of the pit, the
// rope over the pit, the high step (2 m) past the far block and the sinking
// platform 50 cm off it, in a well that a wall higher than any jump closes
// at the floor's end: the platform lowers him into the exit, which lies under
// it (tools/demo/demo_objects.h). The pit has no floor across the whole
// yard, from the near block's edge to the far block's: the rope is the way
// over it.
const LevelPlan kPlans[2] = {
    {-400,
     0,
     {{kCrate, 200, 300},
      {kCrate, 200, 150},
      {kCrate, 350, 0},
      {kBlock, 520, 0},
      {kPillar, 700, -400},
      {kWall, 600, 500}},
     true,
     kWideFloorHalf,
     false,
     kWideFloorMoreMinusY},
    {-600,
     0,
     {{kWall, 0, 400}, {kPillar, -200, 200}, {kPillar, 200, 200}, {kPillar, 1150, 300}, {kCrate, 1700, 400}},
     false,
     kRoadFloorHalf,
     true},
};

// The guard post (chapter 2), both levels on the same floor, the hero
// starting 8 m back along -x and his road running along +x to the exit at
// its far end (tools/demo/demo_flow.h). Level 0: the guard post, a square of open
// ground 12 m across between two walls along its sides (y +-700) and two
// gate pillars on its far side, a pillar by the road before it (off the
// road, where the hero cannot reach it: a crate there would read as an item
// he could not get): room for the post's guards to stand and fight; beyond the gate the post's back yard
// (tools/demo/demo_trail.h, tools/demo/demo_prowl.h), its floor reaching
// 24 m farther along +x, and a wall across each end of the road, 4 m
// behind his start and beyond the exit. Level 1: the captain's yard, open ground
// with a pillar at each corner of a 14 m by 18 m square, and two posts 3 m
// beyond the road (behind it, as the camera sees it) that mark the ends of
// the captain's line, where he shows again after each throw (550 before and
// 240 beyond his record, tools/demo/demo_boss35.h); the hero starts 7 m
// before the captain, a wall 7 m behind him; across the floor's far edge a
// wall with a gate (the captain's, which opens at his fall), the floor going
// on 24 m past it to a last wall.
constexpr int32_t kGuardPostStartX = -800;
const LevelPlan kGuardPostPlans[2] = {
    {kGuardPostStartX,
     0,
     {{kWall, 200, 700},
      {kWall, 200, -700},
      {kWall, 600, 700},
      {kWall, 600, -700},
      {kPillar, 900, 400},
      {kPillar, 900, -400},
      {kPillar, -500, 400}},
     false,
     kFloorHalf,
     false,
     0,
     true,
     2 * kFloorHalf},
    {kDemoCaptainsYardStartX,
     0,
     {{kPillar, -700, 900},
      {kPillar, 700, 900},
      {kPillar, -700, -900},
      {kPillar, 700, -900},
      {kGallowsPost, kDemoBoss35X - 550, 300},
      {kGallowsPost, kDemoBoss35X + 240, 300}},
     false,
     kFloorHalf,
     false,
     0,
     true,
     2 * kFloorHalf},
};

// The fighting grounds are framed by the fight's camera, which looks on the
// road from its -y side: their pillars and posts stand beyond the road (+y),
// where they hide neither the hero nor the foe he fights.
// The duelling ground (chapter 4, level 0): open ground, the hero starting
// 8 m back along -x as in the guard post, a pillar beside his road at his
// start (off his reach, so that nothing there reads as an item) and a post at
// its far end; the duellist's ground lies off the road on its +y side, between
// them (tools/demo/demo_duel.h).
const LevelPlan kDuelGroundPlan = {kGuardPostStartX,
                                   0,
                                   {{kPillar, 900, 400}, {kPillar, kGuardPostStartX, 400}},
                                   false,
                                   kFloorHalf,
                                   false,
                                   0,
                                   true,
                                   0,
                                   true};
// The duellist's ground (chapter 6, level 1): open ground, the hero starting
// 8 m back along -x, the duellist on his road and a post beside the way out
// at its far end (tools/demo/demo_duelist.h).
const LevelPlan kDuelistPlan = {
    kGuardPostStartX, 0, {{kPillar, 1100, 400}}, false, kFloorHalf, false, 0, true, 0, true};

// The armed boss's ground (chapter 4, level 1): open ground, the hero
// starting as on the duelling ground, a post at the far end of his road
// where the exit lies and a pillar behind his start (tools/demo/demo_boss29.h).
const LevelPlan kBoss29Plan = {kGuardPostStartX,
                               0,
                               {{kPillar, 900, 400}, {kPillar, -1000, 600}},
                               false,
                               kFloorHalf,
                               false,
                               0,
                               true,
                               0,
                               true};

// The giant's hall (chapter 6, level 0): open ground, the hero starting 8 m
// back along -x, a pillar at its far corner beyond the road; the giant on
// his road, the Lady's yard with the trap on its +y side
// (tools/demo/demo_boss38.h), whose own camera is the fight's.
const LevelPlan kGiantsHallPlan = {
    kGuardPostStartX, 0, {{kPillar, 1000, 900}}, false, kFloorHalf, false, 0, true};

// The second level's floor: its 36 m square less the pit, a strip across the
// whole yard (y) from the near block's edge to the far block's, with nothing
// under it, so that whoever steps in falls into the zone that kills below
// the level. Its two sides, earth 13 m deep under the floors' edges, and its
// dark bottom are only drawn: he falls past the sides, in view for a second
// or so, and dies 11 m down, above the bottom.
constexpr int32_t kPitDepth = 1300, kPitSideThickness = 10;
constexpr int32_t kPitDeathDepth = 1100;
constexpr uint32_t kGrassColour = 0x50A050, kEarthColour = 0x305070, kPitBottomColour = 0x102030;
constexpr int32_t kNearFloorHalfX = (kDemoPitNearX + kRoadFloorHalf) / 2;
constexpr int32_t kFarFloorHalfX = (kDemoRoadEndX - kDemoPitFarX) / 2;
static_assert(kDemoRoadEndX <= kRoadFloorHalf + kCameraZoneMargin,
              "the camera zone covers the floor's far end");

void AddPitFloor(SyntheticLevel& level) {
  level.floorPieces = {{-kRoadFloorHalf, -kRoadFloorHalf, 0, kDemoPitNearX, kRoadFloorHalf, 0},
                       {kDemoPitFarX, -kRoadFloorHalf, 0, kDemoRoadEndX, kRoadFloorHalf, 0}};
  const auto node = [&](uint16_t model, int32_t x) {
    GeometryNode floor;
    floor.modelId = model;
    floor.x = static_cast<int16_t>(x);
    level.nodes.push_back(floor);
  };
  node(kRoadGrass, kDemoPitNearX - kNearFloorHalfX);
  node(kFarGrass, kDemoPitFarX + kFarFloorHalfX);
  node(kPitSides, 0);
  node(kPitBottom, 0);
}

// The trigger zones, the platform (its slab a box of the level, its node
// attached to it at the level's start) and the blade.
void AddMechanisms(DemoLevel& demo) {
  SyntheticLevel& level = demo.level;
  const auto addScript = [&](std::vector<BlobStep> steps) { return demo.AddScript(std::move(steps)); };
  demo.AddOnceZone(kZoneX, kZoneY, kShapeCircle, kHelpZoneRadius, 0, 0,
                   {{+ScriptOp::SHOW_MESSAGE, {kZoneText, 0, kNarrator}}});
  demo.AddOnceZone(kCloseZoneX, kZoneY, kShapeBox, kCloseZoneHalfX, kWideFloorHalf, 0,
                   {{+ScriptOp::CLOSE_MESSAGE, {}}});

  // The platform's path: its own record, then the far point, which leads back.
  const uint16_t start = demo.NextRecordIndex();
  BlobRecord& block = level.AddRecord(REC_MOVING_BLOCK, kPlatformX, kPlatformY, kPlatformHeight / 2,
                                      {kPlatformGroup, kPlatformWait, kPlatformSpeed});
  block.flags = kBlockActive;
  block.links = {static_cast<uint16_t>(start + 1)};
  BlobRecord& far = level.AddRecord(REC_ACTOR_RESERVE, kPlatformX, kPlatformY - kPlatformTravel,
                                    kPlatformHeight / 2, {0, kPlatformWait, kPlatformSpeed});
  far.links = {start};
  // Its slab: the level node after the floor and the boxes placed so far.
  const uint16_t node = static_cast<uint16_t>(level.nodes.size());
  const BoxShape& slab = Shape(kPlatform);
  demo.AddCodedBox({kPlatformX - kPlatformHalf, kPlatformY - kPlatformHalf, 0, kPlatformX + kPlatformHalf,
                    kPlatformY + kPlatformHalf, kPlatformHeight},
                   kPlatform, slab.topCode, slab.sideCode);
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kPlatformX, kPlatformY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = addScript({{+ScriptOp::ATTACH_NODE_TO_BLOCKS, {kPlatformGroup, node}}});

  level.AddRecord(REC_PENDULUM_BLADE, kBladeX, kBladeY, kBladeZ,
                  {kBladeSegments, kBladePlane, kBladeStrength, 0, kBladeStartDegrees});
  for (const int32_t side : {-1, 1}) {
    const int32_t x = kBladeX + side * (kGallowsHalfSpan - kGallowsHalf);
    demo.AddCodedBox({x - kGallowsHalf, kBladeY - kGallowsHalf, 0, x + kGallowsHalf, kBladeY + kGallowsHalf,
                      kGallowsPostHeight},
                     kGallowsPost, 1, 0);
  }
  demo.AddCodedBox({kBladeX - kGallowsHalfSpan, kBladeY - kGallowsHalf, kBladeZ, kBladeX + kGallowsHalfSpan,
                    kBladeY + kGallowsHalf, kBladeZ + kGallowsBeamHeight},
                   kGallowsBeam, 1, 0);
}

// Below the yard's open edges: whoever falls off the floor dies there, as in
// a real level. The floor is a sheet with nothing under it, so one wide box
// from 3 m to 60 m below it covers every edge. Two records share the box: a
// death zone for the enemies, and a zone whose script takes the health of
// the character under control (the hero or the Lady), so that the retry
// dialog is offered.
constexpr uint16_t kEnemyDeathZone = 0x200;                      // enemies entering it die ...
constexpr uint16_t kKillAtOnce = 0x2000;                         // ... at once
constexpr int32_t kFallZoneHalf = 6000;                          // 60 m each way from the centre
constexpr int32_t kFallZoneBottom = -6000, kFallZoneTop = -300;  // -60 m to -3 m
constexpr uint16_t kFallDeathDamage = 9999;

// The zones' top lies `depth` below the floor: 3 m, or, on the level with
// the pit, 11 m, so that a fall into the pit plays in view past its sides.
void AddFallDeathZones(DemoLevel& demo, int32_t depth) {
  SyntheticLevel& level = demo.level;
  const int32_t height = -depth - kFallZoneBottom;
  const auto place = [&](uint16_t flags) -> BlobRecord& {
    BlobRecord& zone =
        level.AddRecord(REC_SCRIPT_ZONE, 0, 0, kFallZoneBottom, {0, 0, static_cast<uint16_t>(height)});
    zone.flags = flags;
    zone.shape = kShapeBox;
    zone.extent1 = zone.extent2 = kFallZoneHalf;
    return zone;
  };
  place(kEnemyDeathZone | kKillAtOnce);
  const uint16_t script = demo.AddScript({{+ScriptOp::CHANGE_HEALTH, {0, kFallDeathDamage}}});
  place(kZoneFiresInShape).script = script;
}

// The camera zone: the path camera stands 14 m beside the hero and looks
// level at 3 m above him, so that 4.3 m up on the block the floor would drop
// out of the frame. A zone over the whole level, firing every frame he is in
// it, raises the eye 4 m above that: the camera looks down on him at about
// 16 degrees, wherever he stands, after a checkpoint as well (the camera's
// offset is not saved), and the floor stays in view below the block's top.
constexpr uint16_t kCameraRaise = 400, kCameraZoneHeight = 2000;

void AddCameraZone(DemoLevel& demo, int32_t floorHalf, int32_t moreMinusY, int32_t morePlusX) {
  // The Lady's yard on the second level needs no raise of its own: under the
  // beam over her line (tools/demo/demo_lady.cpp) her feet rise at most 2.5 m
  // and the yard's ground stays in the picture.
  const int32_t half = floorHalf + kCameraZoneMargin;
  BlobRecord& zone =
      demo.level.AddRecord(REC_SCRIPT_ZONE, morePlusX / 2, -moreMinusY / 2, 0, {0, 0, kCameraZoneHeight});
  zone.flags = kZoneFiresInShape;
  zone.shape = kShapeBox;
  zone.extent1 = half + morePlusX / 2;
  zone.extent2 = half + moreMinusY / 2;
  zone.script = demo.AddScript({{+ScriptOp::SET_CAMERA_OFFSET, {0, 0, kCameraRaise, kCameraRaise, 0, 0}}});
}

// Each feature's demo content (tools/demo/demo_*.cpp), added to its level of
// the demo chapter (demo.index 0 or 1).
void AddFeatures(DemoLevel& demo) {
  (void)demo;
  // --- features: one call per feature below ---
  AddFlow(demo);
  AddCutscene(demo);
  AddPoles(demo);
  AddCombatDemo(demo);
  AddPushBlock(demo);
  AddLadyFeatures(demo);
  AddDemoObjects(demo);
  AddLessons(demo);
  AddEnemies(demo);
  AddWatch(demo);
}

// Each feature's content in the guard post (chapter 2): level 0 holds the
// post's guards, level 1 the captain. A feature checks demo.index itself.
void AddGuardPostFeatures(DemoLevel& demo) {
  AddFlow(demo);
  // --- guard post features: one call per feature below ---
  AddZones(demo);
  AddYardFolk(demo);
  AddProwl(demo);
  AddBoss35(demo);
}

// The duelling ground's content (chapter 4, level 0): the duellist, and
// the guard behind the hero's start.
void AddDuelGroundFeatures(DemoLevel& demo) {
  AddDuel(demo);
  // Chapter 4's exits, and level 1's armed boss.
  AddFlow(demo);
  AddBoss29(demo);
  AddEventGuard(demo);
}

// The models each feature's content draws.
void AddFeatureModels(DemoModels& models) {
  (void)models;
  // --- feature models: one call per feature below ---
  AddRidingModels(models);
  AddBoss37Models(models);
  AddCutsceneModels(models);
  AddPoleModels(models);
  AddCombatModels(models);
  AddPushBlockModels(models);
  AddLadyModels(models);
  AddDemoObjectModels(models);
  AddLessonModels(models);
  AddEnemyModels(models);
  AddDuelModels(models);
  AddBoss35Models(models);
  AddBoss29Models(models);
  AddBoss38Models(models);
  AddWatchModels(models);
  AddYardModels(models);
  AddRidingFoeModels(models);
}

Bytes BuildLevel(int chapter, int index, const LevelPlan& plan) {
  DemoLevel demo;
  demo.chapter = chapter;
  demo.index = index;
  SyntheticLevel& level = demo.level;
  level.floorHalfSize = plan.floorHalf;
  level.floorMoreMinusY = plan.floorMoreMinusY;
  // The grass: one square (24 m), or a row of them along +x as far as the
  // floor reaches, two pieces either side of the second level's pit across
  // its 36 m square, or 24 m squares round the centre, two across and as
  // many along y as the floor reaches.
  if (plan.pit) {
    AddPitFloor(level);
  } else if (plan.floorHalf != kWideFloorHalf) {
    for (int32_t x = 0; x <= plan.floorMorePlusX; x += 2 * kFloorHalf) {
      GeometryNode floor;
      floor.modelId = kGrass;
      floor.x = static_cast<int16_t>(x);
      level.nodes.push_back(floor);
    }
    if (plan.floorMorePlusX > 0)
      level.floorPieces = {
          {-plan.floorHalf, -plan.floorHalf, 0, plan.floorHalf + plan.floorMorePlusX, plan.floorHalf, 0}};
  } else {
    for (const int32_t x : {-kFloorHalf, kFloorHalf})
      for (int32_t y = kFloorHalf; y > -plan.floorHalf - plan.floorMoreMinusY; y -= 2 * kFloorHalf) {
        GeometryNode floor;
        floor.modelId = kGrass;
        floor.x = static_cast<int16_t>(x);
        floor.y = static_cast<int16_t>(y);
        level.nodes.push_back(floor);
      }
  }
  std::vector<Placed> boxes = plan.boxes;
  if (plan.endWalls) {
    boxes.push_back({kEndWall, -plan.floorHalf + kEndWallHalf, 0});
    boxes.push_back({kEndWall, plan.floorHalf + plan.floorMorePlusX - kEndWallHalf, 0});
  }
  for (const Placed& placed : boxes) {
    const BoxShape& shape = Shape(placed.model);
    demo.AddCodedBox({placed.x - shape.halfX, placed.y - shape.halfY, 0, placed.x + shape.halfX,
                      placed.y + shape.halfY, shape.height},
                     placed.model, shape.topCode, shape.sideCode);
  }
  level.AddRecord(REC_HERO_START, plan.startX, plan.startY, 0);
  if (plan.mechanisms) AddMechanisms(demo);
  if (chapter == 1)
    AddFeatures(demo);
  else if (chapter == kDuelGroundChapter)
    AddDuelGroundFeatures(demo);
  else if (chapter == kBoss38Chapter) {
    AddBoss38(demo);
    AddDuelist(demo);
  } else
    AddGuardPostFeatures(demo);
  // Last, so that the records before them keep their indices.
  static_assert(kPitDeathDepth < kPitDepth, "he dies above the pit's drawn bottom");
  AddFallDeathZones(demo, plan.pit ? kPitDeathDepth : -kFallZoneTop);
  AddCameraZone(demo, plan.floorHalf, plan.floorMoreMinusY, plan.floorMorePlusX);
  if (plan.fightCamera) AddFightCamera(demo);
  AddBoss38Camera(demo);
  AddBoss35Camera(demo);
  AddWatchArrows(demo);
  AddYardThrows(demo);
  // An orb to find on his road, 3 m on from his start, where the level has
  // none of its own (the first level's lies in its fighting corner).
  if (chapter != 1 || index != 0)
    level.AddRecord(REC_PROP, plan.startX + 300, plan.startY, 0, {0, 0, 0, kPropKindOrb, 0, 0, 0});
  CollisionBlockSpec collision = SyntheticCollision(level);
  for (const DemoLevel::Coded& coded : demo.coded) {
    const int32_t minX = coded.box.minX * 65536 / 100, minY = coded.box.minY * 65536 / 100;
    for (CollisionBoxSpec& box : collision.boxes) {
      if (box.minX != minX || box.minY != minY) continue;
      box.codes[0] = coded.top;
      for (int side = 2; side < 6; ++side) box.codes[side] = coded.side;
    }
  }
  return BuildSyntheticLevelEntry(level, BuildCollisionBlock(collision));
}

}  // namespace

DemoLevels BuildDemoLevels() {
  DemoLevels demo;
  for (int index = 0; index < 2; ++index) {
    demo.levelEntries.push_back(BuildLevel(1, index, kPlans[index]));
    demo.guardPostEntries.push_back(BuildLevel(2, index, kGuardPostPlans[index]));
  }
  demo.duelGroundEntry = BuildLevel(kDuelGroundChapter, 0, kDuelGroundPlan);
  demo.boss29Entry = BuildLevel(kBoss29Chapter, kBoss29Level, kBoss29Plan);
  demo.duelistEntry = BuildLevel(kDuelistChapter, kDuelistLevel, kDuelistPlan);
  demo.giantsHallEntry = BuildLevel(kBoss38Chapter, 0, kGiantsHallPlan);
  // One raw block: the world reads and keeps the chapter's blocks.
  demo.dataBlocks = BuildBarArchive({Bytes{'d', 'e', 'm', 'o'}});
  // Every animation the hero's states play (ids below 400, and 457, his
  // throw by the grabbing creature) and the enemies' (up to 455): they share
  // his figure.
  // The townsfolk's and the duellist's figures ride model 0 beside his.
  // The duellist's blade shows its exchange: raised as each blow comes, cut
  // down as it falls, lowered as he stands beaten. His own blows are lunges
  // of his whole body, his sword in his hand (demo_blows.h).
  CharacterModelSpec figure = HeroFigure(kDemoTexture, kDemoFigureAnimations);
  figure.body = HeroBody();
  const std::vector<BodyBox> others = HeroModelOtherFigures();
  figure.body.insert(figure.body.end(), others.begin(), others.end());
  AddDuelPoses(figure);
  AddCreatureVictimPoses(figure);
  AddHeroBlowPoses(figure);
  demo.models = BuildHeroModels(figure);
  demo.models.push_back({kShadowModelId, BuildBoxModel(20, 20, 2, 0x202020, kDemoTexture)});
  // The chest's item, which turns before the player as the chest opens.
  demo.models.push_back({kCloseUpModelId, BuildChestItemModel(kDemoTexture)});
  demo.models.push_back({kGrass, BuildFloorModel(kFloorHalf, 0x50A050, kDemoTexture)});
  demo.models.push_back(
      {kRoadGrass, BuildFloorModel(kNearFloorHalfX, kRoadFloorHalf, kGrassColour, kDemoTexture)});
  demo.models.push_back(
      {kFarGrass, BuildFloorModel(kFarFloorHalfX, kRoadFloorHalf, kGrassColour, kDemoTexture)});
  // The pit's sides, a face under each floor's edge from 1 cm below the
  // grass, and its bottom between them.
  demo.models.push_back({kPitSides, BuildBoxesModel({{kDemoPitNearX - kPitSideThickness, -kRoadFloorHalf,
                                                      -kPitDepth, kDemoPitNearX, kRoadFloorHalf, -1},
                                                     {kDemoPitFarX, -kRoadFloorHalf, -kPitDepth,
                                                      kDemoPitFarX + kPitSideThickness, kRoadFloorHalf, -1}},
                                                    kEarthColour, kDemoTexture)});
  demo.models.push_back(
      {kPitBottom, BuildBoxesModel({{kDemoPitNearX, -kRoadFloorHalf, -kPitDepth - kPitSideThickness,
                                     kDemoPitFarX, kRoadFloorHalf, -kPitDepth}},
                                   kPitBottomColour, kDemoTexture)});
  // The blade hanging from its rod.
  demo.models.push_back({kBladeModelId, BuildBoxModel(5, 40, 30, 0xC0C0C0, kDemoTexture)});
  for (const BoxShape& shape : kShapes)
    demo.models.push_back(
        {shape.model, BuildBoxModel(shape.halfX, shape.halfY, shape.height, shape.colour, kDemoTexture)});
  AddFeatureModels(demo.models);
  // Ids ascending, as the library stores them.
  std::sort(demo.models.begin(), demo.models.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return demo;
}

}  // namespace tools
