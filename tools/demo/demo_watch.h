// The second demo level's watch: an archer stands 5.6 m beyond the hero's
// road (+y, the camera sees it behind the road) past the cut-scene's spot
// and watches the road over the floor trap. The archer is a soldier made at its record and
// given its bow as the level starts; its record is also the circle it
// watches. The hero who comes toward it along the road makes it raise its
// bow, and within the circle it shoots at him: he runs on past it, on to the
// crusher. The level also keeps a short way off the road: a running jump at
// the hero's start turns his road along -y into the two soldiers' rounds
// beside the road, where his jump can knock one down; back along it (+y) he
// comes onto the road again.
#pragma once

#include <cstdint>

#include "tools/demo/demo_kit.h"

namespace tools {

// Where the jump turns his road (a circle of path zone 0.4 m to 1.6 m up,
// just ahead of his start at x -600, y 0, past the checkpoint) and the road
// it turns to: along -y at x 180, where the running jump brings him down,
// from the main road to 8 m off it, past both rounds.
constexpr int32_t kDemoWatchTurnX = -250, kDemoWatchTurnRadius = 60;
constexpr int32_t kDemoWatchRoadX = 180, kDemoWatchRoadEndY = -800;
// The way back: a box of path zone on the floor just beyond the road (+y),
// from 5 cm to 1.39 m off it and 4 m either way along it from x 0, over
// every line the turn sets him on (from where he lands, x -250 to 200) and
// short of the pillars (y 150) and the casks (x -470 and on). Running back
// along the side road (+y) he runs into it from the road, where it sets him
// on the road again facing back along it (-x), less than 40 cm off its line
// (its near edge and less than a frame's run); after the turn he lands on the road's own line and runs the
// other way, and along the road he keeps its way, so that it changes nothing else.
constexpr int32_t kDemoWatchBackY = 72;
constexpr uint16_t kDemoWatchBackHalfX = 400, kDemoWatchBackHalfY = 67;
// The archer, facing the road (-y). Farther than 2 m from the road, the hero
// passing on it never comes near enough to make it drop its bow and join
// the hunt. It stands 5.6 m beyond the road (+y), where the camera that
// follows him from the road's near side sees it whole behind the road and
// the trap, hiding neither, with nothing between it and the road (the row
// of pillars by the door ends at x 200, the pillar beside the road stands
// from x 950, the Lady's fence from y 650); and far from the soldiers'
// rounds (before the road, to x 200).
constexpr int32_t kDemoArcherX = 880, kDemoArcherY = 560;
// The circle it watches, 5.63 m round it: it covers the road from x 822 to
// 938, over the trap's far part (to x 910) and a step past it, short of the
// crusher (whose shaking starts from x 1195) and out of sight of the
// soldiers' rounds (6 m: to x 531 of the road), so that the alarm of its
// shots sends neither at him. Within 3 m of the circle it keeps its bow
// raised toward him; the cut-scene's spot (to x 800) lies outside the
// circle, so that it shoots no arrow at him before or during the scene.
constexpr uint16_t kDemoArcherWatchRadius = 563;
// Adds the turn, its road, the way back and the archer to level 1 (other
// levels are left alone). Its bow (model 42) is the one the hero's figure
// set carries.
void AddWatch(DemoLevel& demo);
// The archer's ten arrows: spare props of the level, out of play at its feet
// until its bow looses them. Added after every other record of level 1, so
// that those keep their indices.
void AddWatchArrows(DemoLevel& demo);
// The arrow's model: a thin shaft along the way it flies.
constexpr uint16_t kDemoArrowModelId = 885;
void AddWatchModels(DemoModels& models);

}  // namespace tools
