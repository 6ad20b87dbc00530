// The world's render on a small world built by hand: the translucent list,
// the actor pass and its culling, the hero and the Lady, the health bar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/build_settings.h"
#include "render/matrix.h"
#include "render/mesh.h"
#include "render/model_node.h"
#include "render/quad_mesh.h"
#include "render/rasterizer.h"
#include "render/view_camera.h"
#include "tests/render/polygon_fixture.h"
#include "tests/support/character_test_access.h"
#include "tests/support/world_test_access.h"
#include "tests/world/world_frame.h"
#include "world/hud_painter.h"

namespace world_frame {
namespace {

// A mesh instance that notes the depth word of the matrix it is drawn with.
class DepthProbe : public CMeshInstance {
 public:
  explicit DepthProbe(std::vector<int32_t>* drawn) : CMeshInstance(0), drawn(drawn) {}
  int RenderTranslucent(CRasterizer* ctx) override {
    drawn->push_back(ctx->matrices.top->m[11]);
    return 1;
  }
  std::vector<int32_t>* drawn;
};

using WorldRender = WorldFrame;

TEST_F(WorldRender, The129thTranslucentMeshOfAFrameIsDropped) {
  std::vector<int32_t> drawn;
  DepthProbe probe(&drawn);
  Mat34 m;
  for (int i = 1; i <= 128; ++i) {
    m.m[11] = (i * 37) % 128;  // depths out of order
    EXPECT_EQ(world->QueueTransparent(&probe, &m), i);
  }
  m.m[11] = -1;
  EXPECT_EQ(world->QueueTransparent(&probe, &m), -1);
  EXPECT_EQ(Inside(*world).transparentCount, 128);
  world->FlushTransparent();
  // Drawn in ascending depth word, without the refused one.
  ASSERT_EQ(drawn.size(), 128u);
  for (int i = 0; i < 128; ++i) EXPECT_EQ(drawn[i], i);
  EXPECT_EQ(Inside(*world).transparentCount, 0);
}

TEST_F(WorldRender, TheListIsEmptiedAtTheStartOfEveryRender) {
  std::vector<int32_t> drawn;
  DepthProbe probe(&drawn);
  Mat34 m;
  world->QueueTransparent(&probe, &m);
  world->Render();
  // The entry of an earlier frame is not drawn by this one.
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(Inside(*world).transparentCount, 0);
}

// The actor pass draws enemies within 800 units in x of the character under
// control and bosses within 1600; the others have their in-range byte cleared.
TEST_F(WorldRender, ActorsBeyond800AreCulledAndBossesAreDrawnFarther) {
  Inside(*hero).x = 1000;
  struct Case {
    const char* name;
    uint32_t kind;
    int32_t x;
    bool drawn;
  } cases[] = {
      {"at800", 2, 1800, true},          {"at801", 2, 1801, false},     {"left801", 2, 199, false},
      {"boss801", 0x8000, 1801, true},   {"kind8192", 8192, 199, true}, {"boss1600", 0x8000, 2600, true},
      {"boss1601", 0x8000, 2601, false},
  };
  const int n = static_cast<int>(std::size(cases));
  std::vector<ActorDouble*> actors;
  for (int i = 0; i < n; ++i) {
    ActorDouble* a =
        Place(LIST_ACTORS, i, n + 1, GameNew<ActorDouble>(&log, cases[i].name, cases[i].kind, cases[i].x));
    Inside(a).inRange = cases[i].drawn ? 0 : 1;  // the pass sets it either way
    actors.push_back(a);
  }
  ActorDouble* inactive = Place(LIST_ACTORS, n, n + 1, GameNew<ActorDouble>(&log, "inactive", 2, 1000));
  Inside(*inactive).flags = 0;
  world->Render();
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(Count(std::string(cases[i].name) + " render"), cases[i].drawn ? 1 : 0) << cases[i].name;
    EXPECT_EQ(Inside(actors[i]).inRange, cases[i].drawn ? 1 : 0) << cases[i].name;
  }
  EXPECT_EQ(Count("inactive render"), 0);
  EXPECT_EQ(Inside(*world).actorPassCount, 4);
}

// The foe the camera frames with the hero stays in the picture however far
// apart they stand, so it is drawn beyond the range too (a felled champion
// as the hero walks away from it), and only it: its in-range byte stays
// cleared there, as the others' do.
TEST_F(WorldRender, TheFoeTheCameraFramesIsDrawnBeyondTheRange) {
  Inside(*hero).x = 1000;
  ActorDouble* framed = Place(LIST_ACTORS, 0, 2, GameNew<ActorDouble>(&log, "framed", 2048, 2801));
  Place(LIST_ACTORS, 1, 2, GameNew<ActorDouble>(&log, "other", 2048, 1801));
  Inside(framed).inRange = 1;
  Inside(*world).cameraSubject = framed;
  world->Render();
  EXPECT_EQ(Count("framed render"), 1);
  EXPECT_EQ(Count("other render"), 0);
  EXPECT_EQ(Inside(framed).inRange, 0);
  EXPECT_EQ(Inside(*world).actorPassCount, 1);
}

TEST_F(WorldRender, TheReferenceIsTheLadyWhileSheIsControlled) {
  LadyDouble* lady = Place(LIST_LADY, 0, 1, GameNew<LadyDouble>(&log));
  Inside(*world).companion = lady;
  Inside(*world).controlled = lady;
  Inside(*world).heroControlled = 0;
  Inside(*hero).x = 0;
  Inside(*lady).x = 5000;
  Place(LIST_ACTORS, 0, 1, GameNew<ActorDouble>(&log, "enemy", 2, 5800));
  world->Render();
  EXPECT_EQ(Count("enemy render"), 1);
}

// The Lady is drawn while the hero is controlled only when she is within
// 8000 units horizontally and 2500 in height; the hero likewise for her.
TEST_F(WorldRender, TheLadyFollowsTheHeroOnScreenOnlyWhenNearHim) {
  LadyDouble* lady = Place(LIST_LADY, 0, 1, GameNew<LadyDouble>(&log));
  Inside(*world).companion = lady;
  struct Case {
    int32_t dx, dy, dz;
    bool near;
  } cases[] = {
      {8000, 0, 0, true},    {8001, 0, 0, false}, {5657, 5657, 0, false},  // 8000.1 on the diagonal
      {5656, 5656, 0, true}, {0, 0, 2500, true},  {0, 0, -2501, false},
  };
  for (const Case& c : cases) {
    log.clear();
    Inside(*lady).x = c.dx;
    Inside(*lady).y = c.dy;
    Inside(*lady).z = c.dz;
    Inside(*world).controlled = hero;
    world->Render();
    EXPECT_EQ(Count("lady render"), c.near ? 1 : 0) << c.dx << " " << c.dy << " " << c.dz;
    EXPECT_EQ(Count("hero tinted render"), 1);
    log.clear();
    Inside(*world).controlled = lady;
    world->Render();
    EXPECT_EQ(Count("lady render"), 1);
    EXPECT_EQ(Count("hero tinted render"), c.near ? 1 : 0);
  }
}

// The running sequence's cast: its characters are drawn, however far; its
// props are drawn with the objects only.
TEST_F(WorldRender, WhileASequenceRunsOnlyItsCastIsDrawn) {
  Inside(*world).sequencer.running = 1;  // a sequence runs
  ActorDouble* far = Place(LIST_ACTORS, 0, 2, GameNew<ActorDouble>(&log, "far", 2, 90000));
  Place(LIST_ACTORS, 1, 2, GameNew<ActorDouble>(&log, "idle", 2, 0));
  Inside(*prop).flags = kObjectActive;
  Inside(*hero).flags |= kObjectActive;
  Inside(*far).flags |= kObjectActive;
  CEventSequencer& q = Inside(*world).sequencer;
  q.castCount = 3;
  q.castObjects[0] = far;
  q.castObjects[1] = hero;
  q.castObjects[2] = prop;
  world->Render();
  EXPECT_EQ(Count("far render"), 1);
  EXPECT_EQ(Inside(far).inRange, 1);
  EXPECT_EQ(Count("hero render"), 1);
  EXPECT_EQ(Count("idle render"), 0);
  EXPECT_EQ(Count("prop render"), 1);
  // No sequence: the cast no longer counts.
  log.clear();
  Inside(*world).sequencer.running = 0;
  world->Render();
  EXPECT_EQ(Count("far render"), 0);
  EXPECT_EQ(Count("hero render"), 0);
  EXPECT_EQ(Count("hero tinted render"), 1);
  q.castCount = 0;
}

// An object that notes the drawing area it is drawn in and how many screen
// quads the frame has drawn so far; it can also leave a pixel and a depth
// value in the area, or note the 2x2 block at twice the place.
class ViewProbe : public CGameObject {
 public:
  ViewProbe(CallLog* log, const char* name) : log(log), name(name) { flags = kObjectActive; }
  void Render(CRasterizer* r) override {
    std::string line = name + " " + std::to_string(r->clipWidth) + "x" + std::to_string(r->clipHeight) +
                       " quads " + std::to_string(Inside(*frameWorld).nextScreenQuad);
    if (mark) {
      r->colorOrigin[markY * r->pitch + markX] = 0x1234;
      r->depthBuffer[markY * r->pitch + markX] = 777;
    }
    if (readBlock) {
      for (int32_t dy = 0; dy < 2; ++dy) {
        for (int32_t dx = 0; dx < 2; ++dx) {
          const int32_t at = (2 * markY + dy) * r->pitch + 2 * markX + dx;
          line += " " + std::to_string(r->colorOrigin[at]) + "/" + std::to_string(r->depthBuffer[at]);
        }
      }
    }
    log->push_back(line);
  }
  CallLog* log;
  std::string name;
  CWorld* frameWorld = nullptr;
  bool mark = false, readBlock = false;
  int32_t markX = 269, markY = 100;  // the last column of the half-size area
};

// The plain build draws the characters before the anchor points, ropes and
// blades, all at full size. The half-size builds draw the objects, machines,
// effects and vignette into the top-left quarter of the frame, double it
// (pixels and depths in 2x2 blocks), and draw the orbs and characters over
// it at full size; the third build's 3D view leaves 200 rows below it. The
// viewport is full-size again after every frame.
TEST_F(WorldRender, TheHalfSizeBuildsDrawTheCharactersAfterTheDoubledQuarter) {
  ViewProbe* anchor = Place(LIST_ANCHORS, 0, 1, GameNew<ViewProbe>(&log, "anchor"));
  ViewProbe* orb = Place(LIST_ORBS, 0, 1, GameNew<ViewProbe>(&log, "orb"));
  anchor->frameWorld = orb->frameWorld = world;
  Inside(hero).maxHealth = Inside(hero).health = 100;
  Inside(*world).hurtFlash = 20;  // a hit's vignette: four screen quads a frame
  // A frame and a depth buffer of the plain build's size to draw into.
  CRasterizer* r = game->Renderer();
  std::vector<uint16_t> frame(540 * 320);
  uint16_t* const gameFrame = r->colorTarget;
  r->SetRenderTarget(frame.data(), 540, 320);
  if (r->depthBuffer == nullptr) ASSERT_EQ(r->AllocDepthBuffer(nullptr, nullptr), 0);
  world->Render();
  EXPECT_EQ(log,
            (CallLog{"orb 540x320 quads 0", "prop render", "hero tinted render", "anchor 540x320 quads 0"}));
  EXPECT_EQ(Inside(*world).nextScreenQuad, 4);

  log.clear();
  Inside(*world).nextScreenQuad = 0;
  anchor->mark = orb->readBlock = true;
  ASSERT_TRUE(build::Select(build::kWide));
  world->Render();
  EXPECT_EQ(log, (CallLog{"prop render", "anchor 270x160 quads 0",
                          "orb 540x320 quads 4 4660/777 4660/777 4660/777 4660/777", "hero tinted render"}));
  EXPECT_EQ(r->clipWidth, 540);
  EXPECT_EQ(r->clipHeight, 320);
  EXPECT_EQ(r->focalLength, 599);  // 30 degrees over 320 rows

  log.clear();
  Inside(*world).nextScreenQuad = 0;
  anchor->markY = orb->markY = 59;  // the last row of the half-size area
  ASSERT_TRUE(build::Select(build::kPortrait));
  world->Render();
  build::Select(build::kPlain);
  EXPECT_EQ(log, (CallLog{"prop render", "anchor 270x60 quads 0",
                          "orb 540x120 quads 4 4660/777 4660/777 4660/777 4660/777", "hero tinted render"}));
  EXPECT_EQ(r->clipHeight, 120);
  r->SetRenderTarget(gameFrame, 540, 320);
}

// A painter that notes the sprite frames and the animations the 2D passes
// draw, where they draw them.
class DrawLogPainter final : public CNoHudPainter {
 public:
  explicit DrawLogPainter(CallLog* log) : log(log) {}
  bool HasBank(int32_t) const override { return true; }
  void DrawFrame(int32_t bank, int32_t frame, int32_t x, int32_t y, uint32_t) override {
    log->push_back("frame " + std::to_string(bank) + "/" + std::to_string(frame) + " at " +
                   std::to_string(x) + "," + std::to_string(y));
  }
  void PlayAnimation(int32_t bank, int32_t anim, int32_t, int32_t x, int32_t y, uint32_t, int32_t) override {
    log->push_back("animation " + std::to_string(bank) + "/" + std::to_string(anim) + " at " +
                   std::to_string(x) + "," + std::to_string(y));
  }
  CallLog* log;
};

// The 2D layer over the scene: the hint icons, the HUD and then the prompt;
// the third build draws the prompt, then its bottom panel (bank 26's frame 0
// over the 200 rows below its 3D view), then the HUD over them.
TEST_F(WorldRender, TheThirdBuildsPanelComesAfterThePromptAndBeforeTheHud) {
  DrawLogPainter painter(&log);
  IHudPainter* gamePainter = Inside(*world).painter;
  Inside(*world).painter = &painter;
  game->SetControlScheme(1);
  world->ShowPrompt(100, 200, PROMPT_ICON, 7);
  struct Case {
    const build::Settings* settings;
    CallLog drawn;
  } cases[] = {
      {&build::kPlain, {"frame 22/44 at 495,40", "animation 23/7 at 150,175"}},
      {&build::kWide, {"frame 23/44 at 715,40", "animation 24/7 at 150,175"}},
      {&build::kPortrait, {"animation 24/7 at 150,175", "frame 26/0 at 0,600", "frame 23/44 at 395,40"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(build::Select(*c.settings));
    log.clear();
    world->Render();
    CallLog drawn;
    for (const std::string& line : log)
      if (line.rfind("frame", 0) == 0 || line.rfind("animation", 0) == 0) drawn.push_back(line);
    EXPECT_EQ(drawn, c.drawn) << c.settings->programName;
  }
  build::Select(build::kPlain);
  Inside(*world).painter = gamePainter;
}

// The half-size builds begin their frame by placing the objectives' markers
// on the screen, with the full-size view the last frame left (a parallel
// projection with the identity matrix puts world (x, -y) at frame (x, y)
// there; the half-size view would put them a quarter of the frame to the
// left and up). A view tilted so that height shows on the screen lifts a
// marker by its objective's height. The plain build places none.
TEST_F(WorldRender, TheHalfSizeBuildsPlaceTheObjectivesMarkersFirst) {
  CRasterizer* r = game->Renderer();
  CViewCamera* camera = r->camera;
  // The identity view, but a unit of height is a unit up the screen.
  CViewCamera tilted;
  tilted.view.At(1, 2) = tilted.view.At(1, 1);
  r->camera = &tilted;
  r->orthographic = 1;
  const auto put = [](uint8_t* entry, int word, int32_t value) { std::memcpy(entry + word * 4, &value, 4); };
  // Two objectives: last places (120, -70) and (300, -210), marker icons 3
  // and 5; the second raised by 40, which the tilted view shows.
  put(Inside(*world).objectives[0], 7, 120);
  put(Inside(*world).objectives[0], 8, -70);
  put(Inside(*world).objectives[0], 6, 3);
  put(Inside(*world).objectives[1], 7, 300);
  put(Inside(*world).objectives[1], 8, -210);
  put(Inside(*world).objectives[1], 2, 40);
  put(Inside(*world).objectives[1], 6, 5);
  Inside(*world).objectiveCount = 2;
  Inside(*world).screenMarkers[0] = {-1, -1, -1};

  world->Render();
  EXPECT_EQ(Inside(*world).screenMarkerCount, 0);
  EXPECT_EQ(Inside(*world).screenMarkers[0].x, -1);

  ASSERT_TRUE(build::Select(build::kWide));
  for (int frame = 0; frame < 2; ++frame) {
    world->Render();
    ASSERT_EQ(Inside(*world).screenMarkerCount, 2);
    EXPECT_EQ(Inside(*world).screenMarkers[0].x, 120);
    EXPECT_EQ(Inside(*world).screenMarkers[0].y, 70);
    EXPECT_EQ(Inside(*world).screenMarkers[0].icon, 3);
    EXPECT_EQ(Inside(*world).screenMarkers[1].x, 300);
    EXPECT_EQ(Inside(*world).screenMarkers[1].y, 170);
    EXPECT_EQ(Inside(*world).screenMarkers[1].icon, 5);
  }
  // An objective dropped by a script drops its marker with the next frame.
  Inside(*world).objectiveCount = 1;
  world->Render();
  EXPECT_EQ(Inside(*world).screenMarkerCount, 1);
  build::Select(build::kPlain);
  r->orthographic = 0;
  r->camera = camera;
}

// A geometry node that notes where and how it is drawn.
class NodeProbe : public CModelNode {
 public:
  NodeProbe(CallLog* log, const char* name) : CModelNode(1, 0), log(log), name(name) {}
  void Render(CRasterizer*, uint32_t drawFlags, int32_t low, int32_t high) override {
    log->push_back(name + " y" + std::to_string(GetY()) + " a" + std::to_string(alpha) + " [" +
                   std::to_string(low) + " " + std::to_string(high) + "] " + std::to_string(drawFlags));
  }
  CallLog* log;
  std::string name;
};

// The riding track: each step draws its segment's nodes moved to the step's
// offset, near the rider only, each with its fade byte as opacity. The
// track of chapter 5, level 0 (row 2) starts with three steps of segment 0
// (nodes 0 to 9; this level has three).
TEST_F(WorldRender, RidingTrackDrawsNodesNearTheRiderAndFadesInNewcomers) {
  CActorRider* rider = Ride();
  // A boss has stopped him: the fade test still raises the boxes by his
  // fade offset of 100, not by the track's pace.
  Inside(rider).scrollSpeed = 0;
  Inside(*world).trackRow = 2;
  Inside(*world).levelNodeCount = 3;
  Inside(*world).levelNodes = static_cast<CModelNode**>(GameAlloc(sizeof(CModelNode*) * 3));
  const char* names[3] = {"near", "aside", "edge"};
  const int32_t at[3][2] = {{100, 1000}, {4000, 0}, {0, 6798}};
  for (int n = 0; n < 3; ++n) {
    NodeProbe* node = GameNew<NodeProbe>(&log, names[n]);
    node->SetPosition(at[n][0], at[n][1], 0);
    node->boxX0 = -50;
    node->boxX1 = 50;
    node->boxY0 = n == 2 ? 0 : -50;
    node->boxY1 = n == 2 ? 2 : 50;
    Inside(*world).levelNodes[n] = node;
  }
  // Segment 0's lower extent is -200. Step 0 at offset 0 moves its nodes by
  // 200; step 1 at 9001 is not drawn; step 2 at -7000 moves them by -6800.
  Inside(*world).trackStepCount = 3;
  Inside(*world).trackOffsets = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * 3));
  Inside(*world).trackOffsets[0] = 0;
  Inside(*world).trackOffsets[1] = 9001;
  Inside(*world).trackOffsets[2] = -7000;
  Inside(*world).trackExtents[0] = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * 2));
  Inside(*world).trackExtents[1] = static_cast<int32_t*>(GameAlloc(sizeof(int32_t) * 2));
  Inside(*world).trackExtents[0][0] = -200;
  Inside(*world).trackExtents[0][1] = 9001;
  Inside(*world).trackFade = static_cast<uint8_t*>(GameAlloc(9));
  for (int i = 0; i < 9; ++i) Inside(*world).trackFade[i] = 31;
  Inside(*world).trackFade[0] = 10;  // step 0, node "near"

  world->Render();
  // "near": moved to 1200, window the rider's x minus its x, plus or minus
  // 3500; "aside" lies beyond 3500 in x; "edge" reaches 7000 but, raised by
  // 100, leaves the range, so it fades in from the start. Step 2 draws both
  // again, 6800 back, at full opacity.
  EXPECT_EQ(log, (CallLog{"near y1200 a11 [-3600 3400] 33554432", "edge y6998 a1 [-3500 3500] 33554432",
                          "near y-5800 a31 [-3600 3400] 33554432", "edge y-2 a31 [-3500 3500] 33554432",
                          "prop render"}));
  EXPECT_EQ(Inside(*world).levelNodes[0]->GetY(), 1000);  // every move is undone
  EXPECT_EQ(Inside(*world).levelNodes[2]->GetY(), 6798);
  EXPECT_EQ(Inside(*world).trackFade[1], 31);
  EXPECT_EQ(Inside(*world).trackFade[3], 31);  // step 1 was not drawn
  log.clear();
  world->Render();
  EXPECT_EQ(log[0], "near y1200 a12 [-3600 3400] 33554432");
}

// The half-size builds draw a geometry node only when its box meets the
// square 3500 units to each side of the character under control (touching
// counts), with the x window of that character's x less the node's, plus or
// minus 3500; while a sequence runs, and in the plain build, every node is
// drawn without a window.
TEST_F(WorldRender, HalfSizeBuildsDrawTheGeometryWithin3500OfTheControlledCharacter) {
  Inside(*hero).x = 1000;
  Inside(*hero).y = -2000;
  struct Case {
    const char* name;
    int32_t x, y;
  };
  // Boxes reach 50 units to each side of the node.
  const Case cases[] = {
      {"right3500", 1000 + 3550, -2000}, {"right3501", 1000 + 3551, -2000}, {"left3500", 1000 - 3550, -2000},
      {"left3501", 1000 - 3551, -2000},  {"up3500", 1000, -2000 + 3550},    {"down3501", 1000, -2000 - 3551},
  };
  const int32_t n = static_cast<int32_t>(std::size(cases));
  Inside(*world).levelNodeCount = n;
  Inside(*world).levelNodes = static_cast<CModelNode**>(GameAlloc(sizeof(CModelNode*) * n));
  for (int32_t k = 0; k < n; ++k) {
    NodeProbe* node = GameNew<NodeProbe>(&log, cases[k].name);
    node->SetPosition(cases[k].x, cases[k].y, 0);
    node->boxX0 = node->boxY0 = -50;
    node->boxX1 = node->boxY1 = 50;
    Inside(*world).levelNodes[k] = node;
  }
  ASSERT_TRUE(build::Select(build::kWide));
  world->Render();
  EXPECT_EQ(log,
            (CallLog{"right3500 y-2000 a31 [-7050 -50] 33554432", "left3500 y-2000 a31 [50 7050] 33554432",
                     "up3500 y1550 a31 [-3500 3500] 33554432", "prop render", "hero tinted render"}));
  log.clear();
  Inside(*world).sequencer.running = 1;
  world->Render();
  Inside(*world).sequencer.running = 0;
  build::Select(build::kPlain);
  EXPECT_EQ(log.size(), 7u);
  EXPECT_EQ(log[1], "right3501 y-2000 a31 [0 0] 33554432");
  log.clear();
  world->Render();
  EXPECT_EQ(log.size(), 8u);  // the plain build: every node, and the hero
  EXPECT_EQ(log[3], "left3501 y-2000 a31 [0 0] 33554432");
}

// Screen quads come from a ring of 20, made on first use; the flags mirror
// the texture coordinates, and a quad below full alpha is translucent.
TEST_F(WorldRender, ScreenQuadsComeFromARingOf20) {
  world->DrawScreenQuad(-1, 10, 20, 45, 80, 0, 31, 0xFFFFFF, 0, 1023, 1023, 0);
  CQuadMesh* first = Inside(*world).screenQuads[0];
  ASSERT_NE(first, nullptr);
  const RenderPolygon& p = first->mesh->groups[0][0];
  EXPECT_EQ(p.corners[0].u, 0);
  EXPECT_EQ(p.corners[0].v, 1023);
  EXPECT_EQ(p.corners[1].u, 1023);
  EXPECT_EQ(p.corners[1].v, 0);
  EXPECT_EQ(first->fillMode, kQuadOpaque);
  const ProjVertex& at = first->mesh->Vertices()[0];
  EXPECT_EQ(at.modelX, 10);
  EXPECT_EQ(at.modelY, 0);
  EXPECT_EQ(at.modelZ, -20);
  EXPECT_EQ(game->Renderer()->orthographic, 0);  // back out of the 2D quad mode

  world->DrawScreenQuad(-1, 0, 0, 45, 80, 3, 20, 0, 0, 1023, 1023, 0);  // both mirrors
  CQuadMesh* second = Inside(*world).screenQuads[1];
  ASSERT_NE(second, nullptr);
  const RenderPolygon& q = second->mesh->groups[0][0];
  EXPECT_EQ(q.corners[0].u, 1023);
  EXPECT_EQ(q.corners[0].v, 0);
  EXPECT_EQ(q.corners[1].u, 0);
  EXPECT_EQ(q.corners[1].v, 1023);
  EXPECT_EQ(second->fillMode, kQuadTranslucent);
  world->DrawScreenQuad(-1, 0, 0, 8, 8, 1u << 23, 31, 0, 0, 0, 0, 0);
  EXPECT_EQ(Inside(*world).screenQuads[2]->fillMode, kQuadTranslucent);

  for (int i = 3; i < 21; ++i) world->DrawScreenQuad(-1, 0, 0, 8, 8, 0, 31, 0, 0, 0, 0, 0);
  EXPECT_EQ(Inside(*world).nextScreenQuad, 1);
  EXPECT_EQ(Inside(*world).screenQuads[0], first);  // the 21st took the first again
}

// Health bars, drawn in a frame of their own: the fill runs from -36 to
// value x 72 / 1000 - 36 in the bar's units, red below 6/15 of full, yellow
// to 10/15, green above; the rest of the bar and its frame are grey.
class HealthBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ctx.ready);
    world = GameNew<CWorld>();
    ASSERT_NE(world, nullptr);
    Inside(*world).renderer = &ctx.r;
    // The bar 100 units in front of the eye, unturned.
    MatIdentity(matrix);
    matrix.m[11] = -100 * 16;
  }
  void TearDown() override {
    world->Destroy();
    GameDelete(world);
  }
  // The pixel under bar point (x, y) (bar units).
  uint16_t At(int32_t x, int32_t y) {
    ProjVertex v;
    v.modelX = x;
    v.modelY = y;
    v.modelZ = 0;
    ctx.r.matrices.Push();
    *ctx.r.matrices.top = matrix;
    ctx.r.TransformVertex(v);
    ctx.r.ProjectVertex(Vec3{v.viewX, v.viewY, v.viewZ}, v);
    ctx.r.matrices.Pop();
    return ctx.Pixel(v.screenX, v.screenY);
  }
  static uint16_t Rgb15(int r, int g, int b) {
    return static_cast<uint16_t>(r >> 3 | (g >> 3) << 5 | (b >> 3) << 10);
  }

  polygon_test::Context ctx;
  CWorld* world = nullptr;
  Mat34 matrix;
};

TEST_F(HealthBar, ColoursByValue) {
  const uint16_t red = Rgb15(200, 0, 0), yellow = Rgb15(150, 200, 0), green = Rgb15(0, 200, 0),
                 grey = Rgb15(170, 170, 170);
  struct Case {
    int32_t value;
    int32_t insideX;  // a point of the fill
    uint16_t fill;
  } cases[] = {
      {30, -35, red},      // drawn as 50: fills -36 to -33
      {399, -20, red},     // 15ths: 5
      {400, -20, yellow},  // 6
      {733, 10, yellow},   // 10 (10.995)
      {734, 10, green},    // 11
      {1000, 30, green},
  };
  for (const Case& c : cases) {
    ctx.Clear();
    world->RenderHealthBar(matrix, c.value);
    EXPECT_EQ(At(c.insideX, 0), c.fill) << c.value;
    EXPECT_EQ(At(-37, 0), grey) << c.value;  // the frame's left edge
    EXPECT_EQ(At(0, 6), grey) << c.value;    // the frame's top
    EXPECT_EQ(At(0, -6), grey) << c.value;   // the frame's bottom
    EXPECT_EQ(At(-50, 0), 0) << c.value;     // outside the bar
  }
  // Value 30 shows a short red bar of 50 thousandths: the rest is grey.
  ctx.Clear();
  world->RenderHealthBar(matrix, 30);
  EXPECT_EQ(At(-31, 0), grey);
  EXPECT_EQ(At(20, 0), grey);
  // An empty bar is all grey.
  ctx.Clear();
  world->RenderHealthBar(matrix, 0);
  EXPECT_EQ(At(-35, 0), grey);
}

}  // namespace
}  // namespace world_frame
