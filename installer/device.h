// Which build suits the device: by its model name, else by a short speed test.
#pragma once

#include <cstdint>

namespace velmic {

// The value SelectBuild gives; 0 and 2 both keep the plain set.
enum BuildChoice : int {
  BUILD_PLAIN = 0,           // no counter to measure with
  BUILD_SECOND = 1,          // the "_" set
  BUILD_PLAIN_MEASURED = 2,  // measured, or a model that suits the plain build
  BUILD_THIRD = 3,           // the "T" set
};

// Message language of the device: 0 English, 1 French, 2 German, 3 Italian,
// 4 Spanish.
int LanguageIndexOf(uint16_t languageId);
int GetLanguageIndex();

// The build of the first known model named in the OEM string, or -1.
int MatchDeviceModel();
// The build for a measured interval, the 1000 ms sleep included.
int BuildForElapsed(double milliseconds);
// Times a fixed workload; BUILD_PLAIN without a performance counter.
int MeasureSpeed();
int SelectBuild();

}  // namespace velmic
