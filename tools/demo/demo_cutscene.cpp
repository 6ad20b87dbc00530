#include "tools/demo/demo_cutscene.h"

#include <utility>

#include "tools/demo/demo_numbers.h"
#include "tools/level_script_writer.h"
#include "tools/synthetic_level.h"

namespace tools {

namespace {

// Record types and flags as the world reads them.
constexpr uint16_t kListHero = 0, kListLady = 9;  // the cast binds them by their list
constexpr uint16_t kNone = 0xFFFF;                // -1 as the blob stores it

// Script opcodes.

// Sequence lanes and actions.
constexpr uint16_t kLaneCamera = 1, kLaneMessage = 2, kLaneDelay = 3;
constexpr uint16_t kActionShowMessage = 40, kActionCloseMessage = 41;
// A cut (3) shows its view at once and holds it for its frames.
constexpr uint16_t kCut = 3, kAbsolute = 2;

// Models.
constexpr uint16_t kDoorModel = 1321;  // 2 m wide, 40 cm thick, 2.5 m high
constexpr uint16_t kPostModel = 1322;  // 40 cm square, 3 m high
constexpr int32_t kDoorHalfX = 100, kDoorHalfY = 20, kDoorHeight = 250;
constexpr int32_t kPostHalf = 20, kPostHeight = 300;

// The door stands 5.5 m to the side of the road (+y), between the second
// level's pillars (y 200) and the Lady's yard (from y 650), between two
// posts, and sinks into the ground when the Lady's lever opens it (5 cm a
// frame).
constexpr int32_t kDoorX = kCutsceneDoorX, kDoorY = 550;
constexpr uint16_t kDoorGroup = kCutsceneDoorGroup, kDoorSpeed = 5;

// The spot: a circle of 1 m on the road, which fires as the hero comes
// into it on his way to the exit: the scene starts at once, and holds him
// only while it plays.
constexpr int32_t kSpotX = kCutsceneSpotX, kSpotY = 0, kSpotRadius = 100;

// The camera: a cut to a point 3 m before the door (between the pillars),
// looking at it, and a cut back to look at the spot from the road's side (a
// glide between the two would pass through the hero on the spot). The
// speaker's line shows once the camera has watched the door 2 s, for 3 s;
// the last shot, on the hero, lasts 1.25 s: some 6.3 s in all.
constexpr int16_t kEyeAtDoor[3] = {kDoorX, kDoorY - 300, 200};
constexpr int16_t kLookAtDoor[3] = {kDoorX, kDoorY, 120};
constexpr int16_t kEyeBack[3] = {kSpotX, -500, 250};
constexpr int16_t kLookBack[3] = {kSpotX, kSpotY, 100};
constexpr uint16_t kLookFrames = 32, kLineFrames = 48, kBackFrames = 20;

uint16_t U(int32_t v) {
  return static_cast<uint16_t>(v);
}

// A lane-1 glide (`kind`) to an eye and a look-at point, both given outright.
BlobTrackEntry Glide(uint16_t kind, uint16_t id, uint16_t after, uint16_t frames, const int16_t* eye,
                     const int16_t* look) {
  return {0,
          kLaneCamera,
          id,
          after,
          frames,
          {kind, 0, kNone, kNone, U(eye[0]), U(eye[1]), U(eye[2]), 0, kAbsolute, kNone, kNone, U(look[0]),
           U(look[1]), U(look[2]), kNone, kAbsolute}};
}

}  // namespace

void AddCutscene(DemoLevel& demo) {
  if (demo.index != 1) return;
  SyntheticLevel& level = demo.level;

  // The posts and the door, each a box of the level; the door's node rides
  // on its block from the level's start.
  for (int32_t x : {kDoorX - kDoorHalfX - kPostHalf, kDoorX + kDoorHalfX + kPostHalf})
    demo.AddCodedBox({x - kPostHalf, kDoorY - kPostHalf, 0, x + kPostHalf, kDoorY + kPostHalf, kPostHeight},
                     kPostModel, 1, 0);
  const uint16_t doorNode = static_cast<uint16_t>(level.nodes.size());
  demo.AddCodedBox(
      {kDoorX - kDoorHalfX, kDoorY - kDoorHalfY, 0, kDoorX + kDoorHalfX, kDoorY + kDoorHalfY, kDoorHeight},
      kDoorModel, 1, 0);
  // Its path: from where it stands (held until the Lady's lever lets it go)
  // down to where it is sunk, where the path ends.
  const uint16_t door = demo.NextRecordIndex();
  BlobRecord& block =
      level.AddRecord(REC_MOVING_BLOCK, kDoorX, kDoorY, kDoorHeight / 2, {kDoorGroup, kNone, kDoorSpeed});
  block.flags = kBlockActive;
  block.links = {static_cast<uint16_t>(door + 1)};
  level.AddRecord(REC_ACTOR_RESERVE, kDoorX, kDoorY, kDoorHeight / 2 - kDoorHeight, {0, 0, kDoorSpeed});
  BlobRecord& atStart = level.AddRecord(REC_SCRIPT_ZONE, kDoorX, kDoorY, 0);
  atStart.flags = kZoneRunsAtStart;
  atStart.script = demo.AddScript({{+ScriptOp::ATTACH_NODE_TO_BLOCKS, {kDoorGroup, doorNode}}});

  // The sequence: 1 cuts to the door and watches it; then 2 the speaker's
  // line, closed by 4 after 3's delay; 7 cuts back to the spot. Nothing in
  // it moves the door: only the Lady's lever does. The cast: the hero and
  // the Lady stay on screen while it plays.
  BlobSequence sequence;
  sequence.cast = {{1, kListHero, 0, 0}, {2, kListLady, 0, 0}};
  sequence.mainTrack = {
      Glide(kCut, 1, kNone, kLookFrames, kEyeAtDoor, kLookAtDoor),
      {kActionShowMessage, kLaneMessage, 2, 1, 0, {kCutsceneText, 0, kCutsceneSpeaker}},
      {0, kLaneDelay, 3, 1, kLineFrames, {}},
      {kActionCloseMessage, kLaneMessage, 4, 3, 0, {}},
      Glide(kCut, 7, 4, kBackFrames, kEyeBack, kLookBack),
  };
  const uint16_t index = static_cast<uint16_t>(level.script.sequences.size());
  level.script.sequences.push_back(std::move(sequence));

  // The spot: it disables itself, sounds and plays the sequence.
  const uint16_t spotIndex = demo.NextRecordIndex();
  BlobRecord& spot = level.AddRecord(REC_SCRIPT_ZONE, kSpotX, kSpotY, 0);
  spot.flags = kZoneFiresInShape;
  spot.shape = kShapeCircle;
  spot.extent1 = kSpotRadius;
  spot.script = demo.AddScript({{+ScriptOp::DISABLE_RECORD, {spotIndex}},
                                {+ScriptOp::PLAY_SOUND, {kCutsceneStartSound}},
                                {+ScriptOp::PLAY_SEQUENCE, {index, 0}}});
}

namespace {

// The door's scene as the lever sinks it: the cut to the door, held as it
// sinks (5 cm a frame, its 2.5 m in 50 frames), the narrator's line over it
// for as long, closed at its end; then the scene ends and the camera is the
// game's again, on her.
constexpr uint16_t kSinkingFrames = 48;

}  // namespace

uint16_t AddDoorSinkingScene(DemoLevel& demo) {
  BlobSequence sequence;
  sequence.cast = {{1, kListHero, 0, 0}, {2, kListLady, 0, 0}};
  sequence.mainTrack = {
      Glide(kCut, 1, kNone, kSinkingFrames, kEyeAtDoor, kLookAtDoor),
      {kActionShowMessage, kLaneMessage, 2, kNone, 0, {kDoorSinkingText, 0, kNarrator}},
      {0, kLaneDelay, 3, kNone, kSinkingFrames, {}},
      {kActionCloseMessage, kLaneMessage, 4, 3, 0, {}},
  };
  const auto index = static_cast<uint16_t>(demo.level.script.sequences.size());
  demo.level.script.sequences.push_back(std::move(sequence));
  return index;
}

void AddCutsceneModels(DemoModels& models) {
  models.push_back({kDoorModel, BuildBoxModel(kDoorHalfX, kDoorHalfY, kDoorHeight, 0xE04010, kDemoTexture)});
  models.push_back({kPostModel, BuildBoxModel(kPostHalf, kPostHalf, kPostHeight, 0x404040, kDemoTexture)});
}

}  // namespace tools
