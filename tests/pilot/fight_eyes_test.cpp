// The fighter's eyes read a fight from its picture alone: small pictures of
// grass with the figures drawn as the game draws them (the colours are the
// ones its frames show: the hero's red tunic over blue hose, the captain's
// purple, the champion's lime, the duellist's mail, the pale stone, the bars' orange), and what
// the eyes must not take for them (the trail of the hero's sword, as red as it is blue; the HUD's
// gold).
#include "tests/pilot/fight_eyes.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/pilot/test_pictures.h"

namespace {

constexpr int kFightW = 400, kFightH = 240;

using pilot_test::Colour;
constexpr Colour kGrass = {49, 105, 49}, kTunic = {156, 40, 24}, kHose = {16, 40, 74},
                 kPurple = {115, 32, 132}, kShadedPurple = {90, 24, 99}, kMail = {57, 56, 57},
                 kStone = {189, 170, 140}, kBar = {222, 97, 0}, kTrail = {181, 56, 181},
                 kHudGold = {198, 138, 49};

pilot::Picture Grass() {
  return pilot_test::PlainPicture(kFightW, kFightH, kGrass);
}

// The hero standing with his feet at (x, 200): his tunic 30 pixels high.
void DrawHero(pilot::Picture& p, int x) {
  pilot_test::Paint(p, x - 6, 140, x + 6, 170, kTunic);
  pilot_test::Paint(p, x - 5, 170, x + 5, 200, kHose);
}

// The captain with his feet at (x, 200), his purple 40 pixels high from his
// boots to his shoulders, leaning `lean` pixels at the top (positive toward
// the view's right), a grey arm over his middle.
void DrawCaptain(pilot::Picture& p, int x, int lean) {
  for (int y = 150; y < 195; ++y) {
    const int shift = lean * (195 - y) / 45;
    pilot_test::Paint(p, x - 5 + shift, y, x + 5 + shift, y + 1, y < 170 ? kPurple : kShadedPurple);
  }
  pilot_test::Paint(p, x - 2, 160, x + 2, 175, kMail);
  pilot_test::Paint(p, x - 5, 195, x + 5, 200, kMail);
}

const pilot::Build kFlat{false, 1.0};

// Where the two stand, and the captain's lean: the hero's tunic from x 94
// to 105; the captain's place the middle of his purple's bottom third
// (his hips and legs, which a lean hardly moves); his lean the shift of its
// top third against its bottom third, toward the view's right positive.
TEST(FightEyes, TheHeroAndTheCaptainAreSeenWhereTheyStandAndHowHeLeans) {
  struct Case {
    int captainX, lean;
    int place;        // where the eyes put him
    int leanAtLeast;  // the lean they read, in its direction, at least
  };
  const Case cases[] = {{300, 0, 300, 0}, {300, 12, 302, 6}, {300, -12, 298, -6}, {60, 10, 62, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "captain at " << c.captainX << " leaning " << c.lean);
    pilot::Picture picture = Grass();
    DrawHero(picture, 100);
    DrawCaptain(picture, c.captainX, c.lean);
    const pilot::View view(picture, kFlat);
    const pilot::Figure hero = pilot::SeeHero(view, kFlat);
    ASSERT_TRUE(hero.seen);
    EXPECT_EQ(hero.left, 94);
    EXPECT_EQ(hero.right, 105);
    EXPECT_EQ(hero.Height(), 30);
    const pilot::FoeSight captain = pilot::SeeFoe(view, kFlat, pilot::CaptainPurple);
    ASSERT_TRUE(captain.figure.seen);
    EXPECT_NEAR(captain.place, c.place, 2);
    if (c.leanAtLeast == 0) {
      EXPECT_NEAR(captain.lean, 0, 1);
    } else if (c.leanAtLeast > 0) {
      EXPECT_GE(captain.lean, c.leanAtLeast);
    } else {
      EXPECT_LE(captain.lean, c.leanAtLeast);
    }
  }
}

// What is not a figure: the trail of the hero's sword (magenta, as red as
// blue) is not the captain; nor is a speck of purple; the HUD's gold and
// orange are neither the hero nor the stone.
TEST(FightEyes, NeitherTheSwordsTrailNorTheHudIsAFigure) {
  pilot::Picture picture = Grass();
  DrawHero(picture, 100);
  pilot_test::Paint(picture, 110, 140, 150, 160, kTrail);
  pilot_test::Paint(picture, 300, 150, 304, 155, kPurple);
  pilot_test::Paint(picture, 0, 0, 60, 30, kHudGold);
  pilot_test::Paint(picture, 70, 10, 200, 18, kBar);
  const pilot::View view(picture, kFlat);
  EXPECT_FALSE(pilot::SeeFoe(view, kFlat, pilot::CaptainPurple).figure.seen);
  EXPECT_FALSE(pilot::SeeStone(view, kFlat).seen);
  const pilot::Figure hero = pilot::SeeHero(view, kFlat);
  ASSERT_TRUE(hero.seen);
  EXPECT_EQ(hero.top, 140);
}

// The stone over the hero: a pale block above his head, within two widths
// of his tunic of his middle and less than three of his tunic's heights
// above it, hangs over him; one beside him or high over the yard does not.
TEST(FightEyes, TheStoneHangsOverTheHeroOnlyAboveHim) {
  struct Case {
    const char* where;
    int x0, y0;
    bool over;
  };
  const Case cases[] = {{"over his head", 90, 100, true},
                        {"over him, a little aside", 105, 95, true},
                        {"beside him", 140, 100, false},
                        {"far above him", 90, 20, false},
                        {"on the ground beside him", 130, 180, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    pilot::Picture picture = Grass();
    DrawHero(picture, 100);
    pilot_test::Paint(picture, c.x0, c.y0, c.x0 + 20, c.y0 + 20, kStone);
    const pilot::View view(picture, kFlat);
    const pilot::Figure stone = pilot::SeeStone(view, kFlat);
    ASSERT_TRUE(stone.seen);
    EXPECT_EQ(stone.left, c.x0);
    EXPECT_EQ(pilot::Over(stone, pilot::SeeHero(view, kFlat)), c.over);
  }
}

// The boss bar: the longest run of the bars' orange along the rows given,
// its length as the captain's health goes; none, 0.
TEST(FightEyes, TheBarsLengthIsRead) {
  for (const int length : {150, 60, 1}) {
    SCOPED_TRACE(length);
    pilot::Picture picture = Grass();
    pilot_test::Paint(picture, 120, 210, 120 + length, 216, kBar);
    // The hero's own bar, above the rows read, is longer.
    pilot_test::Paint(picture, 10, 10, 200, 16, kBar);
    EXPECT_EQ(pilot::SeeBar(pilot::View(picture, kFlat), 205, 220), length);
  }
  EXPECT_EQ(pilot::SeeBar(pilot::View(Grass(), kFlat), 205, 220), 0);
}

// Each foe seen by its own colour, lit or shaded, where it stands, and
// nothing else on the screen taken for it: the champion's lime (not the
// grass, the gold of the hero's belt or of the plain build's buttons, the
// landscape build's teal buttons) and the duellist's violet coat (not the
// soldiers' grey mail, the pad's blue-grey face, the dark walls, the grass,
// the landscape build's teal buttons, the dark grey-violet of his ground's
// walls, nor the hero's blue hose). Each case's decoys are painted before
// its figure, one box each.
TEST(FightEyes, EachFoeIsSeenByItsOwnColour) {
  struct Decoy {
    int x0, y0, x1, y1;
    Colour colour;
  };
  struct Case {
    const char* foe;
    bool (*colour)(int, int, int);
    std::vector<Colour> shades;
    std::vector<Decoy> decoys;
  };
  const Case cases[] = {
      {"champion",
       pilot::ChampionLime,
       {{123, 154, 24}, {99, 121, 16}},
       {{96, 155, 106, 158, {224, 168, 48}}, {0, 0, 60, 60, {33, 173, 189}}, {340, 180, 400, 240, kHudGold}}},
      {"duellist",
       pilot::DuellistViolet,
       {{115, 56, 198}, {66, 32, 115}, {49, 24, 82}},
       {{0, 0, 80, 80, {123, 121, 123}},
        {10, 10, 70, 70, {66, 81, 99}},
        {100, 0, 400, 60, {41, 40, 49}},
        {80, 200, 120, 215, {57, 138, 90}},
        {130, 200, 170, 215, {33, 173, 189}},
        {180, 200, 220, 215, {57, 44, 57}}}},
  };
  for (const Case& c : cases) {
    for (const Colour shade : c.shades) {
      SCOPED_TRACE(testing::Message() << c.foe << " in " << +shade.r << "," << +shade.g << "," << +shade.b);
      pilot::Picture picture = Grass();
      DrawHero(picture, 100);
      for (const Decoy& d : c.decoys) pilot_test::Paint(picture, d.x0, d.y0, d.x1, d.y1, d.colour);
      EXPECT_FALSE(pilot::SeeFoe(pilot::View(picture, kFlat), kFlat, c.colour).figure.seen);
      pilot_test::Paint(picture, 245, 150, 256, 195, shade);
      const pilot::FoeSight foe = pilot::SeeFoe(pilot::View(picture, kFlat), kFlat, c.colour);
      ASSERT_TRUE(foe.figure.seen);
      EXPECT_EQ(foe.figure.left, 245);
      EXPECT_EQ(foe.figure.Height(), 45);
    }
  }
}

// In the portrait build the 3D view fills the frame's top three quarters:
// a red patch in the panel below it is no hero.
TEST(FightEyes, OnlyTheViewIsLookedAt) {
  const pilot::Build upright{false, 0.75};
  pilot::Picture picture = Grass();
  pilot_test::Paint(picture, 100, 190, 120, 230, kTunic);
  EXPECT_FALSE(pilot::SeeHero(pilot::View(picture, upright), upright).seen);
  DrawHero(picture, 200);
  const pilot::Figure hero = pilot::SeeHero(pilot::View(picture, upright), upright);
  ASSERT_TRUE(hero.seen);
  EXPECT_EQ(hero.left, 194);
}

}  // namespace
