// The demo set's texts are written each once, under an id the list of text
// ids names: a second write of one id, or a write under an id the list does
// not name, stops the writer and says where.
#include "tools/demo/demo_texts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/text_ids.h"

namespace {

using tools::DemoText;
using tools::DemoTexts;

const DemoText kFirstWords = {"one", "eins", "un", "uno", "uno"};
const DemoText kSecondWords = {"two", "zwei", "deux", "due", "dos"};

// The message of what `write` throws, or "" when it throws nothing.
template <typename Write>
std::string WriteRefusal(Write write) {
  try {
    write();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(DemoTexts, ASecondWriteOfOneIdIsRefusedAndNamesBothPlaces) {
  DemoTexts texts;
  texts.Set(tools::kTextPausedTitle, kFirstWords, "menus.cpp", 12);
  const std::string refusal =
      WriteRefusal([&] { texts.Set(tools::kTextPausedTitle, kSecondWords, "help.cpp", 40); });
  EXPECT_NE(refusal.find("text 13 "), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("menus.cpp:12"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("help.cpp:40"), std::string::npos) << refusal;
  // The first write stands.
  EXPECT_STREQ(texts.ById().at(13)[0], "one");
}

TEST(DemoTexts, AnIdTheListDoesNotNameIsRefused) {
  // 3 lies between the demo notice's line (2) and the sound question (6);
  // 1094 just before the levels' names, 14409 just after the credits.
  for (int id : {3, 1094, 14409, -1}) {
    DemoTexts texts;
    const std::string refusal = WriteRefusal([&] { texts.Set(id, kFirstWords, "menus.cpp", 7); });
    EXPECT_NE(refusal.find("menus.cpp:7"), std::string::npos) << id << ": " << refusal;
    EXPECT_TRUE(texts.ById().empty()) << id;
  }
  // The ends of a run are its own.
  DemoTexts texts;
  texts.Set(tools::kTextLevelNames.At(0), kFirstWords);
  texts.Set(tools::kTextLevelNames.At(11), kFirstWords);
  EXPECT_EQ(texts.ById().count(1095), 1u);
  EXPECT_EQ(texts.ById().count(1106), 1u);
}

TEST(DemoTexts, TheRestOfARunTakesOnlyTheIdsNotYetWritten) {
  DemoTexts texts;
  texts.Set(tools::kTextDifficulties.At(1), kFirstWords);
  texts.SetRest(tools::kTextDifficulties, kSecondWords);
  ASSERT_EQ(texts.ById().size(), 3u);
  EXPECT_STREQ(texts.ById().at(36)[0], "two");
  EXPECT_STREQ(texts.ById().at(37)[0], "one");
  EXPECT_STREQ(texts.ById().at(38)[0], "two");
}

TEST(DemoTexts, TheLevelsNamesLieWhereTheGameReadsThem) {
  // The game reads level n's name (n from 1 to 12) at text 1094 + n.
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(tools::kTextLevelNames.At(n - 1), 1094 + n) << n;
    EXPECT_EQ(texts::LevelNameText(n), 1094 + n) << n;
  }
}

}  // namespace
