#include "installer/device.h"

#include <gtest/gtest.h>

#include <string>

#include "host/headless.h"
#include "host/installer_headless.h"
#include "tests/installer/phone_test.h"

namespace {

namespace ih = host::installer_headless;

using DeviceTest = velmic_test::PhoneTest;

struct ModelCase {
  const wchar_t* oem;
  int build;
};

TEST_F(DeviceTest, ModelNamesInTheOemStringChooseTheirBuild) {
  const ModelCase cases[] = {
      {L"HTC Touch Pro2 T7373", 3},
      {L"HTC Diamond2", 3},
      {L"HTC Touch HD", 3},
      {L"Toshiba TG01", 1},
      {L"ACER S200", 1},
      {L"ACER F1", 1},
      {L"SAMSUNG GT-I8000", 2},
      {L"LGE-GW820", 1},
      {L"Dell Vulcan", 3},
      // The last character of a model is not compared.
      {L"HTC Touch ProX", 3},
      {L"TG0x", 1},
      // ...but the model's full length must fit from where it starts.
      {L"HTC Touch Pro", -1},
      {L"Touch Pro", -1},
      // The first model of the table wins, wherever it stands.
      {L"LGE-GW820 Touch HD", 3},
      {L"Vulcan TG01", 1},
      // Case counts; the empty string matches nothing.
      {L"htc touch hd", -1},
      {L"", -1},
      {L"HTC HD2", -1},
      // Each character is narrowed to its low byte.
      {L"Touch\u0120HD", 3},
  };
  for (const ModelCase& c : cases) {
    ih::SetOemInfo(c.oem);
    EXPECT_EQ(velmic::MatchDeviceModel(), c.build) << std::string(c.oem, c.oem + wcslen(c.oem));
  }
}

TEST_F(DeviceTest, OnlyTheFirstHundredCharactersAreSearched) {
  ih::SetOemInfo(std::wstring(92, L'x') + L"Touch HD");  // ends at character 100
  EXPECT_EQ(velmic::MatchDeviceModel(), 3);
  ih::SetOemInfo(std::wstring(93, L'x') + L"Touch HD");
  EXPECT_EQ(velmic::MatchDeviceModel(), -1);
  ih::SetOemInfo(std::wstring(400, L'y'));
  EXPECT_EQ(velmic::MatchDeviceModel(), -1);
}

struct SpeedCase {
  int64_t start, end, frequency;
  int build;
};

TEST_F(DeviceTest, SpeedThresholdsOverTheWholeInterval) {
  const SpeedCase cases[] = {
      {0, 1499, 1000, 1},
      {0, 1500, 1000, 2},
      {0, 1699, 1000, 2},
      {0, 1700, 1000, 3},
      {5000, 5000 + 1600 * 3579, 3579545, 2},
      // Only the low words count, across their wrap-around.
      {0xFFFFFF00, 0x100000000 + 1499 - 0x100, 1000, 1},
      {0x7FFFFFFF00, 0x7FFFFFFF00 + 1700, 1000, 3},
  };
  for (const SpeedCase& c : cases) {
    ih::SetCounterFrequency(c.frequency);
    ih::SetCounterReadings({c.start, c.end});
    EXPECT_EQ(velmic::MeasureSpeed(), c.build) << c.start << ".." << c.end << " at " << c.frequency;
  }
}

TEST_F(DeviceTest, MeasurementSleepsASecondAtRaisedPriorityAndRestoresIt) {
  ih::SetCounterFrequency(1000);
  ih::SetCounterReadings({0, 1600});
  int before = host::GetThreadPriority(host::GetCurrentThread());
  uint64_t start = host::headless::Now();
  EXPECT_EQ(velmic::MeasureSpeed(), velmic::BUILD_PLAIN_MEASURED);
  EXPECT_EQ(host::headless::Now() - start, 1000u);
  EXPECT_EQ(host::GetThreadPriority(host::GetCurrentThread()), before);
}

TEST_F(DeviceTest, WithoutACounterThePlainBuildIsKept) {
  ih::SetCounterFrequency(std::nullopt);
  EXPECT_EQ(velmic::MeasureSpeed(), velmic::BUILD_PLAIN);
  uint64_t start = host::headless::Now();
  ih::SetCounterFrequency(0);  // a counter that never ticks times nothing
  ih::SetCounterReadings({0, 10});
  EXPECT_EQ(velmic::MeasureSpeed(), velmic::BUILD_PLAIN);
  EXPECT_EQ(host::headless::Now(), start);
}

TEST_F(DeviceTest, SelectBuildMeasuresOnlyWhenNoModelMatches) {
  ih::SetCounterFrequency(1000);
  ih::SetCounterReadings({0, 1000});
  ih::SetOemInfo(L"HTC Touch HD");
  EXPECT_EQ(velmic::SelectBuild(), 3);
  ih::SetOemInfo(L"Some Phone");
  EXPECT_EQ(velmic::SelectBuild(), 1);  // the readings were still unread
  ih::SetCounterFrequency(std::nullopt);
  EXPECT_EQ(velmic::SelectBuild(), 0);
}

TEST(DeviceLanguage, LanguageIdsMapToMessageLanguages) {
  const struct {
    uint16_t id;
    int index;
  } cases[] = {
      {1033, 0}, {2057, 0}, {1044, 0},  {0, 0},     {7, 0},   // English and the rest
      {1031, 2}, {5127, 2}, {6151, 0},                        // German, sublanguages 1 to 5
      {1036, 1}, {6156, 1}, {7180, 0},                        // French, 1 to 6
      {1040, 3}, {2064, 3}, {3088, 0},                        // Italian, 1 and 2
      {1034, 4}, {3082, 4}, {20490, 4}, {21514, 0}, {10, 0},  // Spanish, 1 to 20
  };
  for (const auto& c : cases) EXPECT_EQ(velmic::LanguageIndexOf(c.id), c.index) << c.id;
}

}  // namespace
