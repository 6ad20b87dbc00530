// The fighter's eyes in the giant's hall: the giant's magenta among the
// hall's other colours (as its frames show them), the game's prompt over
// the stunned giant, and the banner that names whom the player leads once
// it asks for its tap.
#include <gtest/gtest.h>

#include "tests/pilot/fight_eyes.h"
#include "tests/pilot/test_pictures.h"

namespace giant_eyes_test {

using pilot_test::Colour;
constexpr int kW = 400, kH = 240;
constexpr Colour kGrass = {49, 105, 49}, kGiantLit = {173, 56, 123}, kWhite = {255, 251, 255},
                 kBandCyan = {0, 190, 210}, kNight = {40, 40, 56};
const pilot::Build kFlat{false, 1.0};

// The giant's magenta, lit and in shade, and what is not it: the hero's
// tunic and skin, the Lady's violet, the trail of the hero's sword (as red
// as blue), the tables' brown, the grass.
TEST(GiantEyes, OnlyTheGiantsMagentaIsTheGiant) {
  struct Case {
    const char* what;
    Colour colour;
    bool giant;
  };
  const Case cases[] = {{"its trunk, lit", kGiantLit, true},
                        {"its trunk, shaded", {107, 16, 74}, true},
                        {"its legs in shade", {82, 16, 49}, true},
                        {"the hero's tunic", {156, 40, 24}, false},
                        {"the hero's skin", {214, 150, 110}, false},
                        {"the Lady's violet", {90, 24, 123}, false},
                        {"the sword's trail", {181, 56, 181}, false},
                        {"a table", {104, 88, 64}, false},
                        {"the grass", kGrass, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(pilot::GiantMagenta(c.colour.r, c.colour.g, c.colour.b), c.giant);
  }
}

// The prompt over the giant: the white of its frame above the giant's
// head counts; white far from it or under its feet (a button's rim) does
// not, nor any when the giant is not seen.
TEST(GiantEyes, ThePromptIsReadOverTheGiantOnly) {
  pilot::Picture picture = pilot_test::PlainPicture(kW, kH, kGrass);
  pilot_test::Paint(picture, 200, 120, 210, 200, kGiantLit);  // 80 high
  pilot_test::Paint(picture, 20, 20, 60, 60, kWhite);         // far from it
  pilot_test::Paint(picture, 200, 210, 220, 230, kWhite);     // under its feet
  const pilot::View view(picture, kFlat);
  const pilot::Figure giant = pilot::SeeFoe(view, kFlat, pilot::GiantMagenta).figure;
  ASSERT_TRUE(giant.seen);
  EXPECT_EQ(pilot::PromptOver(view, giant), 0);
  pilot_test::Paint(picture, 215, 60, 235, 80, kWhite);  // 20 by 20 above its head
  EXPECT_EQ(pilot::PromptOver(pilot::View(picture, kFlat), giant), 400);
  EXPECT_EQ(pilot::PromptOver(pilot::View(picture, kFlat), pilot::Figure{}), 0);
}

// The banner asks for its tap when its band's cyan line runs across the
// view's top three tenths and its white words stand in the middle of the rows
// given; the line alone (it still names whom), white words without the
// band, white at the side of those rows (the pad's rim), a line below the
// view's middle (a message's band) or a short cyan mark do not ask.
TEST(GiantEyes, TheBannerAsksOnlyWithItsBandAndItsWords) {
  struct Case {
    const char* what;
    int lineY;             // -1: no line
    int lineX1;            // its end (from the view's left edge)
    int wordsX0, wordsX1;  // 0, 0: no words
    bool asks;
  };
  const Case cases[] = {{"band and words", 40, kW, 160, 240, true},
                        {"the band alone", 40, kW, 0, 0, false},
                        {"the words alone", -1, kW, 160, 240, false},
                        {"white at the side", 40, kW, 10, 90, false},
                        {"a band lower in the view", 80, kW, 160, 240, false},
                        {"a short cyan mark", 40, 100, 160, 240, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pilot::Picture picture = pilot_test::PlainPicture(kW, kH, kNight);
    if (c.lineY >= 0) pilot_test::Paint(picture, 0, c.lineY, c.lineX1, c.lineY + 2, kBandCyan);
    if (c.wordsX1 > c.wordsX0) pilot_test::Paint(picture, c.wordsX0, 180, c.wordsX1, 186, kWhite);
    EXPECT_EQ(pilot::BannerAsks(pilot::View(picture, kFlat), 175, 190), c.asks);
  }
}

// A message shows when its band's bottom cyan line runs across the view's
// lowest two fifths (the pad may hide a fifth of it); the banner's lines
// above, or a short cyan mark low in the view, are no message.
TEST(GiantEyes, AMessageShowsByItsBandsBottomLine) {
  struct Case {
    const char* what;
    int lineY, lineX0;
    bool shows;
  };
  const Case cases[] = {{"its bottom line", 200, 0, true},
                        {"its bottom line, the pad over its left fifth", 200, 80, true},
                        {"the banner's line", 40, 0, false},
                        {"a short cyan mark", 200, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pilot::Picture picture = pilot_test::PlainPicture(kW, kH, kNight);
    pilot_test::Paint(picture, c.lineX0, c.lineY, kW, c.lineY + 2, kBandCyan);
    EXPECT_EQ(pilot::MessageShows(pilot::View(picture, kFlat)), c.shows);
  }
}

}  // namespace giant_eyes_test
