// The hero and the props: pole, bar, top and ledge grabs, climb props, the
// thrown item and the impact effect.
#include <gtest/gtest.h>

#include <memory>

#include "actors/hero/actor_player.h"
#include "core/alloc.h"
#include "tests/actors/hero/hero_fixture.h"
#include "tests/support/character_test_access.h"
#include "world/objects/prop.h"

namespace {

using hero_test::M;

// A prop that counts its activations.
class CountingProp : public CProp {
 public:
  using CProp::CProp;
  void Activate() override { ++activations; }
  int activations = 0;
};

// The hero as the props see him: a box 0.6 m wide and 1.8 m tall at a point.
class HeroStandIn : public CHeroTarget {
 public:
  int32_t BodyHeading() const override { return heading; }
  int32_t State() const override { return 0; }
  void SetState(int32_t) override {}
  void PlayAnimation(int32_t, int32_t) override {}
  void StopMotion() override {}
  void BoxAt(const FixedVec3& p, int32_t* b) override {
    const int32_t half = 19660;  // 0.3 m
    b[0] = p.x - half;
    b[1] = p.x + half;
    b[2] = p.y - half;
    b[3] = p.y + half;
    b[4] = p.z;
    b[5] = p.z + 117964;
  }
  bool IsDead() const override { return false; }
  int32_t Health() const override { return 1; }
  int32_t MaxHealth() const override { return 1; }
  void AddHealth(int32_t) override {}
  void TakeDamage(Harm, int32_t) override {}
  int32_t heading = 0;
};

class PropWorld : public hero_test::HeroWorld {
 public:
  CHeroTarget* HeroTarget() override { return &standIn; }
  void ShowEffectObject(int32_t slot, const int32_t* position, int32_t heading) override {
    shownSlot = slot;
    for (int i = 0; i < 3; ++i) shownAt[i] = position[i];
    shownHeading = heading;
  }

  // Props are placed in the prop list in order; positions in centimetres.
  CountingProp* AddProp(uint32_t kind, int32_t px, int32_t py, int32_t pz) {
    props.push_back(std::make_unique<CountingProp>(this));
    CountingProp* prop = props.back().get();
    Inside(*prop).x = px;
    Inside(*prop).y = py;
    Inside(*prop).z = pz;
    Inside(*prop).kind = kind;
    Inside(*prop).flags |= kObjectActive;
    Inside(*prop).listId = LIST_PROPS;
    Inside(*prop).listIndex = static_cast<int32_t>(lists[LIST_PROPS].size());
    lists[LIST_PROPS].push_back(prop);
    return prop;
  }

  HeroStandIn standIn;
  int32_t shownSlot = -1, shownAt[3] = {}, shownHeading = -1;
  std::vector<std::unique_ptr<CountingProp>> props;
};

using hero_test::RecordingHero;

struct PropGrab : ::testing::Test {
  PropWorld world;
  RecordingHero hero{&world};
};

TEST_F(PropGrab, PoleIsTakenButAnswersNoLedge) {
  struct Case {
    uint32_t kind;
    int32_t param, animation;
    uint8_t free;
  };
  for (const Case c : {Case{PROP_HAZARD_POLE, 0, +HeroAnim::POLE_GRAB, 1},
                       Case{PROP_HAZARD_POLE, 1, +HeroAnim::POLE_GRAB, 0},
                       Case{PROP_ITEM_SOCKET, 0, +HeroAnim::POLE_HOLD, 0}}) {
    PropWorld w;
    RecordingHero h(&w);
    CountingProp* pole = w.AddProp(c.kind, 100, 50, 20);  // (1 m, 0.5 m, 0.2 m)
    pole->param = c.param;
    pole->bottomZ = 0;
    pole->topZ = 4 * M;
    Inside(h).physPos[0] = M + M / 2;  // 0.5 m from the pole
    Inside(h).physPos[1] = M / 2;
    Inside(h).physPos[2] = M / 4;
    Inside(h).velocity[0] = 1000;
    EXPECT_EQ(h.TryGrabProp(), 0);
    EXPECT_EQ(Inside(h).attachedProp, pole);
    EXPECT_EQ(Inside(h).poleFree, c.free);
    EXPECT_EQ(h.started, c.animation);
    EXPECT_EQ(Inside(h).state, +PlayerState::POLE_HOLD);
    EXPECT_EQ(Inside(h).velocity[0], 0);
    EXPECT_EQ(Inside(h).physPos[0], M);
    EXPECT_EQ(Inside(h).physPos[1], M / 2);
    EXPECT_EQ(Inside(h).physPos[2], M / 4);  // his own height
    EXPECT_EQ(Inside(h).propHangPos[0], M);
    EXPECT_EQ(Inside(h).propHangPos[1], M / 2);
    EXPECT_EQ(Inside(h).propHangPos[2], 13107);  // 20 cm
    EXPECT_EQ(pole->activations, 1);
  }
}

TEST_F(PropGrab, PoleOutOfReachIsNotTaken) {
  CountingProp* pole = world.AddProp(PROP_HAZARD_POLE, 0, 0, 0);
  pole->topZ = 4 * M;
  Inside(hero).physPos[0] = M + M / 2 + 1;  // just beyond 1.5 m
  Inside(hero).state = +PlayerState::STAND;
  EXPECT_EQ(hero.TryGrabProp(), 0);
  EXPECT_EQ(Inside(hero).attachedProp, nullptr);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  EXPECT_EQ(pole->activations, 0);
}

TEST_F(PropGrab, PoleWhoseSpotIsTakenEndsTheScan) {
  // A post of 0.4 x 0.4 x 3 m stands where the pole is: the hero cannot move
  // onto it, and the ledge after it is not looked at.
  tools::CollisionBlockSpec spec;
  spec.AddBox(-M / 5, -M / 5, 0, M / 5, M / 5, 3 * M);
  spec.SortAsStored();
  ASSERT_EQ(world.LoadCollision(spec), 0);
  CountingProp* pole = world.AddProp(PROP_HAZARD_POLE, 0, 0, 0);
  pole->topZ = 4 * M;
  CountingProp* ledge = world.AddProp(PROP_LEDGE, 100, 0, 180);
  Inside(hero).physPos[0] = M;
  Inside(hero).state = +PlayerState::STAND;
  EXPECT_EQ(hero.TryGrabProp(), 0);
  EXPECT_EQ(Inside(hero).attachedProp, nullptr);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
  EXPECT_EQ(Inside(hero).physPos[0], M);
  EXPECT_EQ(pole->activations, 0);
  EXPECT_EQ(ledge->activations, 0);
}

TEST_F(PropGrab, BarAndTop) {
  // A bar: the hands (1.8 m up) between its bottom and top.
  CountingProp* bar = world.AddProp(PROP_HANG_BAR, 100, 0, 200);
  bar->bottomZ = M;
  bar->topZ = 2 * M;
  Inside(hero).physPos[0] = 0;
  EXPECT_EQ(hero.TryGrabProp(), 0);
  EXPECT_EQ(Inside(hero).attachedProp, bar);
  EXPECT_EQ(hero.started, 165);
  EXPECT_EQ(Inside(hero).state, +PlayerState::BAR_HANG);
  EXPECT_EQ(Inside(hero).physPos[0], M);
  EXPECT_EQ(Inside(hero).propHangPos[2], 2 * M);
  EXPECT_EQ(bar->activations, 0);

  // A top platform: the hands below its top, within 1 m in x and y.
  PropWorld w;
  RecordingHero h(&w);
  w.AddProp(PROP_TOP_PLATFORM, 0, 100, 300);
  Inside(h).physPos[1] = M / 2;
  EXPECT_EQ(h.TryGrabProp(), 0);
  EXPECT_EQ(h.started, 165);
  EXPECT_EQ(Inside(h).state, +PlayerState::TOP_HOLD);
  EXPECT_EQ(Inside(h).physPos[1], M);
  EXPECT_EQ(Inside(h).propHangPos[2], 196608);  // 3 m
}

TEST_F(PropGrab, LedgeProps) {
  struct Case {
    uint32_t kind;
    int32_t param, heading, animation, state;
    uint8_t grabbable;
  };
  const Case cases[] = {
      {PROP_LEDGE, 0, 0, +HeroAnim::PROP_GRIP, +PlayerState::PROP_GRIP, 1},
      {PROP_LEDGE, 1, 0, +HeroAnim::PROP_LEDGE_CATCH, +PlayerState::PROP_LEDGE_CATCH, 0},
      {PROP_DEVICE, 0, 2048, +HeroAnim::PROP_GRIP, +PlayerState::PROP_GRIP, 1},
      {PROP_TIMED_TRAP, 0, 0, -1, +PlayerState::STAND, 1},  // other kinds: no move
      {PROP_LEDGE, 0, 1024, +HeroAnim::PROP_GRIP, +PlayerState::PROP_GRIP, 1},
  };
  for (const Case& c : cases) {
    PropWorld w;
    RecordingHero h(&w);
    CountingProp* ledge = w.AddProp(c.kind, 100, 200, 250);
    ledge->param = c.param;
    Inside(*ledge).heading = c.heading;
    // The hands 1.8 m up meet the edge at 2.5 m; within 1 m across, 2 m along.
    Inside(h).physPos[0] = 100 * M / 100 + (c.heading == 1024 ? M / 2 : M);
    Inside(h).physPos[1] = 2 * M + (c.heading == 1024 ? M : M / 2);
    Inside(h).physPos[2] = 163840 - 117964;
    Inside(h).velocity[1] = 77;
    w.standIn.heading = c.heading == 1024 ? 1024 : 0;
    EXPECT_EQ(h.TryGrabProp(), 1) << c.kind;
    EXPECT_EQ(Inside(h).attachedProp, ledge);
    EXPECT_EQ(Inside(h).propGrabbable, c.grabbable);
    EXPECT_EQ(h.started, c.animation) << c.kind;
    EXPECT_EQ(Inside(h).state, c.state) << c.kind;
    EXPECT_EQ(w.inputDelay, c.state != +PlayerState::STAND ? 10 : 0);
    EXPECT_EQ(Inside(h).velocity[1], c.state != +PlayerState::STAND ? 0 : 77);
    if (c.heading == 1024) {  // across: the hero's x, the prop's y
      EXPECT_EQ(Inside(h).propHangPos[0], M + M / 2);
      EXPECT_EQ(Inside(h).propHangPos[1], 2 * M);
    } else {  // along x: the prop's x, the hero's y
      EXPECT_EQ(Inside(h).propHangPos[0], M);
      EXPECT_EQ(Inside(h).propHangPos[1], 2 * M + M / 2);
    }
    EXPECT_EQ(Inside(h).propHangPos[2], 163840);
    EXPECT_EQ(ledge->activations, 1);
    // The held prop is skipped by the next scan.
    EXPECT_EQ(h.TryGrabProp(), 0);
  }
}

TEST_F(PropGrab, TriggeredLedgeMovesTheHeroOntoIt) {
  CountingProp* ledge = world.AddProp(PROP_TRIGGERED, 0, 0, 180);
  ledge->scriptPoint[0] = 11;
  ledge->scriptPoint[1] = 22;
  ledge->scriptPoint[2] = 33;
  Inside(hero).physPos[0] = M;
  Inside(hero).physPos[1] = M / 2;
  Inside(hero).state = +PlayerState::VAULT;  // crouched: the hands 0.9 m up
  Inside(hero).physPos[2] = 117964 - 58982;
  EXPECT_EQ(hero.TryGrabProp(), 1);
  EXPECT_EQ(hero.started, 112);
  EXPECT_EQ(Inside(hero).state, +PlayerState::LAUNCHED);
  EXPECT_EQ(Inside(hero).physPos[0], 0);
  EXPECT_EQ(Inside(hero).physPos[1], M / 2);
  EXPECT_EQ(Inside(hero).physPos[2], 117964);
  EXPECT_EQ(Inside(hero).propPoint[0], 11);
  EXPECT_EQ(Inside(hero).propPoint[2], 33);
  EXPECT_EQ(world.inputDelay, 0);
}

TEST_F(PropGrab, LedgeEndsTheScanAfterAPole) {
  CountingProp* pole = world.AddProp(PROP_HAZARD_POLE, 0, 0, 0);
  pole->topZ = 4 * M;
  CountingProp* ledge = world.AddProp(PROP_LEDGE, 0, 0, 180);
  CountingProp* later = world.AddProp(PROP_HAZARD_POLE, 0, 0, 0);
  later->topZ = 4 * M;
  EXPECT_EQ(hero.TryGrabProp(), 1);
  EXPECT_EQ(Inside(hero).attachedProp, ledge);
  EXPECT_EQ(Inside(hero).state, +PlayerState::PROP_GRIP);
  EXPECT_EQ(pole->activations, 1);
  EXPECT_EQ(later->activations, 0);
}

// A timed floor with a box from (-1, -1, 0) to (1, 1, 1) metres, its z 1 m.
struct ClimbProp : PropGrab {
  ClimbProp() {
    floor = world.AddProp(PROP_TIMED_FLOOR, 0, 0, 100);
    floor->box = static_cast<CollisionBox*>(GameAlloc(sizeof(CollisionBox)));
    *floor->box = CollisionBox{};
    floor->box->minX = -M;
    floor->box->maxX = M;
    floor->box->minY = -M;
    floor->box->maxY = M;
    floor->box->maxZ = M;
  }
  CountingProp* floor = nullptr;
};

TEST_F(ClimbProp, StepOntoOrHangBelow) {
  struct Case {
    int32_t z, animation, state, endZ;
  };
  const Case cases[] = {
      {M, +HeroAnim::CLIMB_IDLE, +PlayerState::BLOCK_STAND, M},          // level with its top
      {M - 29491, +HeroAnim::CLIMB_IDLE, +PlayerState::BLOCK_STAND, M},  // 0.45 m below: still a step
      {M - 29492, +HeroAnim::BLOCK_HANG, +PlayerState::BLOCK_HANG,
       M - 170393},  // more than 0.45 m: hang 2.6 m below
  };
  for (const Case& c : cases) {
    Inside(hero).climbProp = nullptr;
    Inside(hero).physPos[2] = c.z;
    Inside(hero).velocity[2] = -5;
    EXPECT_EQ(hero.TryGrabClimbProp(), 1) << c.z;
    EXPECT_EQ(Inside(hero).climbProp, floor);
    EXPECT_EQ(hero.started, c.animation) << c.z;
    EXPECT_EQ(Inside(hero).state, c.state) << c.z;
    EXPECT_EQ(Inside(hero).physPos[2], c.endZ) << c.z;
    EXPECT_EQ(Inside(hero).velocity[2], 0);
  }
  // The prop already climbed is not taken again.
  EXPECT_EQ(hero.TryGrabClimbProp(), 0);
}

TEST_F(ClimbProp, NoneUnderTheHero) {
  Inside(hero).physPos[0] = 2 * M;  // the stand-in box reaches 0.3 m: clear of 1 m
  Inside(hero).state = +PlayerState::STAND;
  EXPECT_EQ(hero.TryGrabClimbProp(), 0);
  EXPECT_EQ(Inside(hero).climbProp, nullptr);
  EXPECT_EQ(Inside(hero).state, +PlayerState::STAND);
}

TEST_F(ClimbProp, StepAheadStaysOnTheBox) {
  EXPECT_EQ(hero.IsOnClimbProp(), 0);  // none
  Inside(hero).climbProp = floor;
  Inside(hero).animSpeed = 256;  // a step of 256 * 81 = 20736
  struct Case {
    int32_t heading, px, py, on;
  };
  const Case cases[] = {
      {1024, M - 20736, 5 * M, 1},                              // +x: the step ends on max x
      {1024, M - 20735, 0, 0},                                  // one past it; y is not asked
      {0, 9 * M, -M + 20736, 1},                                // -y: the step ends on min y
      {0, 0, -M + 20735, 0},         {3072, -M + 20736, 0, 1},  // -x
      {2048 + 400, 0, M - 20737, 1},                            // quadrant 2 (+y)
      {2048 + 400, 0, M - 20735, 0},
  };
  for (const Case& c : cases) {
    Inside(hero).bodyHeading = c.heading;
    Inside(hero).physPos[0] = c.px;
    Inside(hero).physPos[1] = c.py;
    EXPECT_EQ(hero.IsOnClimbProp(), c.on) << c.heading << " " << c.px << " " << c.py;
  }
}

TEST_F(PropGrab, ThrowItem) {
  EXPECT_EQ(hero.ThrowItem(1, 2, 3, 0), nullptr);  // nothing in hand

  CountingProp* item = world.AddProp(PROP_POTION, 0, 0, 0);
  Inside(*item).flags = 0;
  Inside(hero).itemInHand = Inside(hero).heldObject = item;
  Inside(hero).x = 100;
  Inside(hero).y = 200;
  Inside(hero).z = 300;
  Inside(hero).boneOffset[0] = 10;
  Inside(hero).boneOffset[1] = 20;
  Inside(hero).boneOffset[2] = 30;
  Inside(hero).bodyHeading = 1024;  // a quarter turn: (fx, fy) becomes (-fy, fx)
  EXPECT_EQ(hero.ThrowItem(10000, 3000, 500, 0), item);
  EXPECT_EQ(item->velocity[0], -3000);
  EXPECT_EQ(item->velocity[1], 10000);
  EXPECT_EQ(item->velocity[2], 500);
  EXPECT_NE(item->Flags() & kObjectActive, 0u);
  EXPECT_EQ(item->state, PROP_FLYING);
  EXPECT_EQ(item->Kind(), PROP_POTION);
  EXPECT_EQ(item->Heading(), 1024);
  EXPECT_EQ(item->X(), 80);  // the hand (10, 20) turned a quarter: (-20, 10)
  EXPECT_EQ(item->Y(), 210);
  EXPECT_EQ(item->Z(), 330);
  EXPECT_EQ(item->pos16[0], LevelToFixed(80));
  EXPECT_EQ(Inside(hero).itemInHand, nullptr);
  EXPECT_EQ(Inside(hero).heldObject, nullptr);

  // As a weapon, facing heading 0: the speeds unturned.
  Inside(hero).itemInHand = Inside(hero).heldObject = item;
  Inside(hero).bodyHeading = 0;
  EXPECT_EQ(hero.ThrowItem(-700, 900, 0, 1), item);
  EXPECT_EQ(item->velocity[0], -700);
  EXPECT_EQ(item->velocity[1], 900);
  EXPECT_EQ(item->Kind(), static_cast<uint32_t>(PROP_BOMB));
  EXPECT_EQ(item->state, PROP_PUT_DOWN);
  EXPECT_EQ(item->X(), 110);
  EXPECT_EQ(item->Y(), 220);
}

TEST_F(PropGrab, ImpactEffectWithoutAFigureSitsAtTheHero) {
  // Without a model the bones are at the origin: the effect shows at the
  // hero's position, turned a quarter from his body.
  Inside(hero).x = 5;
  Inside(hero).y = 6;
  Inside(hero).z = 7;
  Inside(hero).bodyHeading = 3500;
  hero.PlayImpactEffect(3);
  EXPECT_EQ(world.shownSlot, 3);
  EXPECT_EQ(world.shownAt[0], 5);
  EXPECT_EQ(world.shownAt[1], 6);
  EXPECT_EQ(world.shownAt[2], 7);
  EXPECT_EQ(world.shownHeading, (3500 + 1024) & 4095);
}

// The context search's prop and rack rules. The hero stands 1 m from the prop
// at (0, 0, 0) on a floor at 0.
struct PropContext : PropGrab {
  void PlaceHero(int32_t px, int32_t py, int32_t facing) {
    Inside(hero).x = px;
    Inside(hero).y = py;
    Inside(hero).z = 0;
    Inside(hero).physPos[0] = LevelToFixed(px);
    Inside(hero).physPos[1] = LevelToFixed(py);
    Inside(hero).physPos[2] = 0;
    Inside(hero).heading = Inside(hero).bodyHeading = facing;
  }
};

TEST_F(PropContext, LiftablePropSquarelyAhead) {
  struct Case {
    int32_t px, py, facing, propState, floor;
    bool found;
  };
  const Case cases[] = {
      {0, 100, 0, 0, 0, true},      // north of it, facing -y
      {80, 100, 0, 0, 0, true},     // 80 cm off its line
      {81, 100, 0, 0, 0, false},    // 81 cm off
      {0, 100, 0, 1, 0, false},     // the prop is busy
      {0, 100, 0, 0, -1, false},    // the floor where he would stand is lower
      {0, 100, 0, 0, 5, true},      // higher is fine
      {0, 100, 1, 0, 0, false},     // not exactly square
      {-100, 0, 1024, 0, 0, true},  // west of it, facing +x
      {0, -100, 2048, 0, 0, true},  // south, facing +y
      {100, 0, 3072, 0, 0, true},   // east, facing -x
      {0, 151, 0, 0, 0, false},     // beyond 150 cm
  };
  for (const Case& c : cases) {
    PropWorld w;
    RecordingHero h(&w);
    CountingProp* prop = w.AddProp(PROP_HEAVY, 0, 0, 0);
    prop->state = c.propState;
    w.floor = c.floor;
    Inside(h).x = c.px;
    Inside(h).y = c.py;
    Inside(h).heading = Inside(h).bodyHeading = c.facing;
    h.UpdateContextAction();
    EXPECT_EQ(Inside(h).contextCandidates[9] == prop, c.found) << c.px << "," << c.py << " " << c.facing;
    EXPECT_EQ(prop->counter, c.found ? 1 : 0);
    EXPECT_EQ(w.cues.size(), c.found ? 1u : 0u);
    if (c.found) EXPECT_EQ(w.cues[0], 23);
  }
}

TEST_F(PropContext, BreakableInFrontAndTheLiftableBeside) {
  CountingProp* jar = world.AddProp(PROP_BREAKABLE, 0, 0, 0);
  CountingProp* heavy = world.AddProp(PROP_HEAVY, 0, 0, 0);
  CountingProp* second = world.AddProp(PROP_BREAKABLE, 0, 10, 0);
  PlaceHero(0, 100, 0);
  hero.UpdateContextAction();
  EXPECT_EQ(Inside(hero).contextCandidates[10], jar);  // the first in the list
  EXPECT_EQ(Inside(hero).contextCandidates[9], heavy);
  EXPECT_EQ(world.cues.size(), 1u);
  (void)second;

  // Facing away: nothing breakable in front.
  world.cues.clear();
  Inside(*heavy).flags &= ~kObjectActive;
  PlaceHero(0, 100, 2048);
  hero.UpdateContextAction();
  EXPECT_EQ(Inside(hero).contextCandidates[10], nullptr);
  EXPECT_TRUE(world.cues.empty());
}

TEST_F(PropContext, RackWithUsesLeft) {
  struct Case {
    int16_t uses;
    int16_t paramCount;
    int32_t distance;
    bool found;
  };
  const Case cases[] = {
      {-1, 2, 100, true},  {2, 2, 100, true},  {1, 2, 120, true},  {0, 2, 100, false},
      {-2, 2, 100, false}, {3, 2, 121, false}, {3, 1, 100, false},  // no second parameter
  };
  for (const Case& c : cases) {
    PropWorld w;
    RecordingHero h(&w);
    int16_t params[2] = {7, c.uses};
    w.records.assign(1, LevelRecord{});
    w.records[0].params = params;
    w.records[0].paramCount = c.paramCount;
    CGameObject* rack = w.Add(LIST_STATICS, 0, 0, 0);
    Inside(*rack).recordIndex = 0;
    Inside(h).x = 0;
    Inside(h).y = c.distance;
    Inside(h).heading = Inside(h).bodyHeading = 0;
    h.UpdateContextAction();
    EXPECT_EQ(Inside(h).contextCandidates[11] == rack, c.found) << c.uses << " " << c.distance;
    EXPECT_EQ(w.cues.size(), c.found ? 1u : 0u);
  }
}

}  // namespace
