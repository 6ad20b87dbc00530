// The second demo level's cut-scene: coming onto a spot of the hero's road
// plays a short sequence in which the camera cuts to a door beside the
// road, a speaker with a portrait says that only the Lady's lever moves it,
// and the camera comes back. A tap, Return or Escape skips it. The scene
// leaves the door as it finds it: shut, unless she has pulled her lever
// (tools/demo/demo_lady.h), which sinks it into the ground.
#pragma once

#include <cstdint>

#include "tools/demo/demo_kit.h"
#include "tools/demo/demo_text_ids.h"

namespace tools {

// The speaker's portrait is sprite bank 49 + this speaker; the line is
// kCutsceneText (tools/demo/demo_text_ids.h), the first of the second
// level's own bank (bank 2 + the level's number in the game, 1), which is
// loaded with the level.
constexpr int32_t kCutsceneSpeaker = 1;
// The sounds the run log shows: the cut-scene starts; the door opens (at
// the Lady's lever).
constexpr uint16_t kCutsceneStartSound = 37;
constexpr uint16_t kCutsceneDoorSound = 38;
// The door's block group: a script that lets it go (block hold 0) sinks it.
constexpr uint16_t kCutsceneDoorGroup = 32;

// The spot on the hero's road (y 0) of level 1, between his start (x -600)
// and the floor trap (tools/demo/demo_objects.h), 4 m past the end of the
// soldiers' rounds beside the road (x 200, tools/demo/demo_enemies.h), so
// that as the scene ends no soldier stands beside him; and the door, beyond
// the road (x 300), in view of the Lady's second ledge.
constexpr int32_t kCutsceneSpotX = 700;
constexpr int32_t kCutsceneDoorX = 300;

// The narrator's line as the Lady's lever sinks the door is kDoorSinkingText,
// the third of the second level's own texts.

// Adds the door, its frame, the spot and the sequence to level 1.
void AddCutscene(DemoLevel& demo);
// Adds to level 1 the short scene the Lady's lever plays: the camera cuts
// to the door and watches it sink while the narrator says what her pull
// did and where she goes next; then play goes on with her. Answers the
// sequence's index, for the lever's script to play.
uint16_t AddDoorSinkingScene(DemoLevel& demo);
// The door's and its frame's models.
void AddCutsceneModels(DemoModels& models);

}  // namespace tools
