// Registry, display orientation, shell, power state and system volume.
#include <gtest/gtest.h>

#include <cstring>

#include "host/headless.h"
#include "host/host.h"

namespace {

using namespace host;

// Opens ControlPanel and then its MotionSensor subkey, and leaves the last registry status in
// result. If either open fails the starting sentinel is returned unchanged, so callers must judge
// success by result and not by the value.
DWORD ReadAuto(LONG* result) {
  HKEY panel = nullptr, sensor = nullptr;
  // size is 4 so the query can hold exactly one DWORD; type is filled in but never checked here.
  DWORD value = 0xDEADBEEF, size = 4, type = 0;
  *result = RegOpenKeyExW(HKEY_CURRENT_USER, L"ControlPanel", 0, 0, &panel);
  if (*result != ERROR_SUCCESS) return value;
  *result = RegOpenKeyExW(panel, L"MotionSensor", 0, 0, &sensor);
  if (*result == ERROR_SUCCESS) {
    *result =
        RegQueryValueExW(sensor, L"AutoOrientation", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    // The subkey is closed before its parent, the reverse of the order in which they were opened.
    RegCloseKey(sensor);
  }
  RegCloseKey(panel);
  return value;
}

// Reset restores a scripted registry in which AutoOrientation starts at 1. Each RegSetValueExW
// call is then logged with its full key path, value name, type and raw bytes.
TEST(HostRegistry, ReadsWritesAndLogsEveryWrite) {
  headless::Reset();
  LONG result;
  EXPECT_EQ(ReadAuto(&result), 1u);  // the phone turns its screen by itself
  EXPECT_EQ(result, ERROR_SUCCESS);

  HKEY panel, sensor;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"ControlPanel", 0, 0, &panel), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(panel, L"MotionSensor", 0, 0, &sensor), ERROR_SUCCESS);
  DWORD zero = 0;
  EXPECT_EQ(RegSetValueExW(sensor, L"AutoOrientation", 0, REG_DWORD, reinterpret_cast<BYTE*>(&zero), 4),
            ERROR_SUCCESS);
  DWORD five = 5;
  // The result is not checked here; the write log below shows that this second write was recorded.
  RegSetValueExW(sensor, L"AutoOrientation", 0, REG_DWORD, reinterpret_cast<BYTE*>(&five), 4);
  RegCloseKey(sensor);
  RegCloseKey(panel);
  // Reading back through a fresh pair of opens shows that the last of the two writes wins.
  EXPECT_EQ(ReadAuto(&result), 5u);
  DWORD stored = 0;
  EXPECT_TRUE(headless::GetRegistryDword(HKEY_CURRENT_USER, L"ControlPanel\\MotionSensor", L"AutoOrientation",
                                         &stored));
  EXPECT_EQ(stored, 5u);

  auto writes = headless::RegistryWrites();
  ASSERT_EQ(writes.size(), 2u);
  // The log names the key as HKCU plus the full path, not by the handle it was written through.
  EXPECT_EQ(writes[0].key, L"HKCU\\ControlPanel\\MotionSensor");
  EXPECT_EQ(writes[0].name, L"AutoOrientation");
  EXPECT_EQ(writes[0].type, REG_DWORD);
  EXPECT_EQ(writes[0].data, (std::vector<BYTE>{0, 0, 0, 0}));
  // DWORD data is logged in little-endian order, so 5 becomes the bytes 5, 0, 0, 0.
  EXPECT_EQ(writes[1].data, (std::vector<BYTE>{5, 0, 0, 0}));
}

TEST(HostRegistry, MissingKeysValuesAndShortBuffers) {
  headless::Reset();
  // ClearRegistry empties even the defaults that Reset installs, so the first open inside ReadAuto
  // fails.
  headless::ClearRegistry();
  LONG result;
  ReadAuto(&result);
  EXPECT_EQ(result, ERROR_FILE_NOT_FOUND);

  headless::SetRegistryDword(HKEY_CURRENT_USER, L"ControlPanel\\MotionSensor", L"AutoOrientation", 0x0102);
  HKEY key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"ControlPanel\\MotionSensor", 0, 0, &key), ERROR_SUCCESS);
  BYTE small[2];
  DWORD size = 2;
  // A two-byte buffer cannot hold the four-byte DWORD, so the query returns ERROR_MORE_DATA and
  // writes the needed size, 4, back into size.
  EXPECT_EQ(RegQueryValueExW(key, L"AutoOrientation", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(RegQueryValueExW(key, L"Missing", nullptr, nullptr, small, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // Values set through SetRegistryDword do not appear in RegistryWrites, which logs only calls
  // made through the registry API.
  EXPECT_TRUE(headless::RegistryWrites().empty());  // scripted values are not the program's writes

  HKEY created;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Karvessa", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &created, &disposition),
            ERROR_SUCCESS);
  // A disposition of 1 reports that a new key was created; after that, the key opens like any
  // other.
  EXPECT_EQ(disposition, 1u);
  RegCloseKey(created);
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Karvessa", 0, 0, &created), ERROR_SUCCESS);
  RegCloseKey(created);
}

// A CDS_TEST call reads the headless orientation into the DEVMODEW. Calls with other flags try to
// change it, and each such attempt is logged with its flags and whether it succeeded.
TEST(HostDisplay, QueryAndSetAreLoggedAndCanFail) {
  headless::Reset();
  headless::SetOrientation(DMDO_90);
  // 77 is a marker that a failed query must leave in place.
  DEVMODEW query = {192, DM_DISPLAYORIENTATION, 77};
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &query, nullptr, CDS_TEST, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(query.dmDisplayOrientation, DMDO_90);
  headless::SetOrientationQueryWorks(false);
  query.dmDisplayOrientation = 77;
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &query, nullptr, CDS_TEST, nullptr), DISP_CHANGE_FAILED);
  EXPECT_EQ(query.dmDisplayOrientation, 77u);

  DEVMODEW set = {192, DM_DISPLAYORIENTATION, DMDO_270};
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &set, nullptr, CDS_RESET, nullptr), DISP_CHANGE_SUCCESSFUL);
  // With sets disabled the move to DMDO_0 fails and the orientation stays at DMDO_270, but the
  // attempt is still logged.
  headless::SetOrientationSetWorks(false);
  set.dmDisplayOrientation = DMDO_0;
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &set, nullptr, 0, nullptr), DISP_CHANGE_FAILED);
  EXPECT_EQ(headless::Orientation(), DMDO_270);
  set.dmDisplayOrientation = 3;  // no such orientation
  headless::SetOrientationSetWorks(true);
  // Turning sets back on does not rescue an orientation outside the known ones; it fails and
  // becomes the third logged set.
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &set, nullptr, 0, nullptr), DISP_CHANGE_FAILED);

  auto sets = headless::OrientationSets();
  ASSERT_EQ(sets.size(), 3u);  // queries are not sets
  EXPECT_EQ(sets[0].orientation, DMDO_270);
  EXPECT_EQ(sets[0].flags, CDS_RESET);
  EXPECT_TRUE(sets[0].succeeded);
  EXPECT_EQ(sets[1].orientation, DMDO_0);
  EXPECT_FALSE(sets[1].succeeded);
  EXPECT_FALSE(sets[2].succeeded);
}

// The hide flags clear TaskBarShown and the show flags restore it. A null window makes the call
// fail, but the call is still logged.
TEST(HostShell, FullScreenFlagsAreLoggedAndMoveTheTaskBar) {
  headless::Reset();
  HWND taskBar = FindWindowW(L"HHTaskBar", nullptr);
  EXPECT_TRUE(SHFullScreen(taskBar, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON));
  EXPECT_FALSE(headless::TaskBarShown());
  EXPECT_TRUE(SHFullScreen(taskBar, SHFS_SHOWTASKBAR | SHFS_SHOWSIPBUTTON | SHFS_SHOWSTARTICON));
  EXPECT_TRUE(headless::TaskBarShown());
  EXPECT_FALSE(SHFullScreen(nullptr, 0x2A));
  auto calls = headless::ShellCalls();
  ASSERT_EQ(calls.size(), 3u);
  // The three hide flags combine to 0x2A and the three show flags to 0x15, so the third call is
  // the hide set sent to a null window.
  EXPECT_EQ(calls[0].flags, 0x2Au);
  EXPECT_EQ(calls[1].flags, 0x15u);
  EXPECT_EQ(calls[2].window, nullptr);
}

// Reset starts with the backlight on. SetBacklight(false) clears only the backlight bit and leaves
// POWER_STATE_ON set. A failing query leaves the caller's flags at 123.
TEST(HostPower, BacklightAndQueryFailure) {
  headless::Reset();
  WCHAR name[260];
  DWORD flags = 0;
  EXPECT_EQ(GetSystemPowerState(name, 260, &flags), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_NE(flags & POWER_STATE_BACKLIGHTON, 0u);
  headless::SetBacklight(false);
  EXPECT_EQ(GetSystemPowerState(name, 260, &flags), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(flags & POWER_STATE_BACKLIGHTON, 0u);
  EXPECT_NE(flags & POWER_STATE_ON, 0u);
  headless::SetPowerQueryWorks(false);
  flags = 123;
  EXPECT_NE(GetSystemPowerState(name, 260, &flags), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(flags, 123u);
}

// A null device handle addresses the system volume, which Reset sets to 0xFFFFFFFF, both halves at
// full.
TEST(HostVolume, SystemVolumeThroughTheNullDevice) {
  headless::Reset();
  DWORD volume = 1;
  EXPECT_EQ(waveOutGetVolume(nullptr, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0xFFFFFFFFu);
  headless::SetSystemVolume(0);
  EXPECT_EQ(waveOutGetVolume(nullptr, &volume), MMSYSERR_NOERROR);
  EXPECT_EQ(volume, 0u);
  // 0x80008000 puts each 16-bit half at 0x8000, and it is stored exactly as given.
  EXPECT_EQ(waveOutSetVolume(nullptr, 0x80008000), MMSYSERR_NOERROR);
  EXPECT_EQ(headless::SystemVolume(), 0x80008000u);
  headless::SetVolumeQueryWorks(false);
  EXPECT_NE(waveOutGetVolume(nullptr, &volume), MMSYSERR_NOERROR);
}

// A name of the disk goes to wide text and back as it was, whatever its
// bytes: UTF-8 as its characters, and each byte of a sequence that is not
// well-formed UTF-8 (a stray byte, a sequence cut short, an overlong form, a
// surrogate, past U+10FFFF) as a character of its own.
TEST(HostNames, EveryNameComesBackFromWideTextAsItWas) {
  struct Case {
    std::string bytes;
    std::wstring wide;
  };
  // Each byte that is not well-formed UTF-8 becomes 0xDC00 plus that byte; for example 0xFF
  // becomes U+DCFF, which maps back to the same single byte.
  const Case cases[] = {
      {"plain", L"plain"},
      {"Spi\xc3\xa9le \xe2\x82\xac \xf0\x9f\x8e\xae", L"Spi\u00e9le \u20ac \U0001F3AE"},
      {"bad\xffname", L"bad\xdcffname"},
      {"cut\xe2\x82", L"cut\xdce2\xdc82"},
      {"overlong\xc0\xaf", L"overlong\xdcc0\xdcaf"},
      {"surrogate\xed\xa0\x80", L"surrogate\xdced\xdca0\xdc80"},
      {"past\xf4\x90\x80\x80", L"past\xdcf4\xdc90\xdc80\xdc80"},
  };
  // Both directions are checked, so the mapping must be exact either way.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(host::WideFromUtf8(c.bytes), c.wide);
    EXPECT_EQ(host::Utf8FromWide(c.wide), c.bytes);
  }
}

}  // namespace
