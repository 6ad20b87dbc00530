/*
 * Runs the installer hooks against a real temporary folder and the scripted phone from
 * installer_headless. Before each call a test sets the OEM string, counter readings, language and
 * message-box answers, and afterwards it reads back the questions asked and the processes started.
 * InstallExit leaves the chosen build's files under the plain names, drops the other sets, keeps
 * unrelated files, then asks whether to launch and starts the plain Karvessa.exe on Yes.
 * UninstallInit asks in the device language and, on Yes, removes top-level .sav files. Each
 * cabinet file holds its own name, so a folder listing shows which set ended up under each plain
 * name.
 */
#include "installer/hooks.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/headless.h"
#include "host/installer_headless.h"
#include "tests/installer/phone_test.h"
#include "tests/installer/temp_folder.h"

namespace {

namespace ih = host::installer_headless;
using Entries = std::map<std::string, std::string>;

const char* const kAllSets[] = {"bbms.bar",  "sprites.bar",  "Karvessa.exe",
                                "_bbms.bar", "_sprites.bar", "_Karvessa.exe",
                                "Tbbms.bar", "Tsprites.bar", "TKarvessa.exe"};

class HooksTest : public velmic_test::PhoneTest {
 protected:
  void SetUp() override {
    PhoneTest::SetUp();
    // The temporary folder must have a path, so no test ever works on an empty one.
    ASSERT_FALSE(folder_.Path().empty());
  }

  // All three builds as the cabinet leaves them (each file holding its own
  // name), an unrelated program, a saved game and an empty sub-folder.
  void FillCabinetCopy() { FillCabinetCopy(folder_); }
  // Static so that tests can fill a fresh folder of their own for each case.
  static void FillCabinetCopy(const velmic_test::TempFolder& folder) {
    for (const char* name : kAllSets) folder.Write(name, name);
    folder.Write("Other.exe", "other");
    folder.Write("data.sav", "save");
    folder.MakeFolder("extras");
  }

  int InstallExit(int failures = 0) { return InstallExit(folder_, failures); }
  // failures goes into the fourth parameter as a WORD; every other parameter is 0 or null.
  static int InstallExit(const velmic_test::TempFolder& folder, int failures = 0) {
    return velmic::InstallExit(nullptr, folder.Wide().c_str(), 0, static_cast<host::WORD>(failures), 0, 0, 0);
  }

  velmic_test::TempFolder folder_;
};

// What stays of the cabinet copy when a set's files hold the plain names.
Entries Installed(const std::string& prefix) {
  // Entries lists each folder as "<dir>" and each file as its text.
  return {{"bbms.bar", prefix + "bbms.bar"},
          {"sprites.bar", prefix + "sprites.bar"},
          {"Karvessa.exe", prefix + "Karvessa.exe"},
          {"Other.exe", "other"},
          {"data.sav", "save"},
          {"extras", "<dir>"}};
}

struct BuildCase {
  const wchar_t* oem;
  // With a 1 kHz counter, the difference between readings is the number of milliseconds; nullopt
  // leaves no counter scripted.
  std::optional<int64_t> measuredMs;  // with a counter at 1 kHz
  const char* prefix;
};

// A matched model picks its build directly. An unknown phone falls back to the measured time: 1400
// ms gives the "_" set, 1600 ms the plain set and 1800 ms the "T" set. The answer changes only
// whether the game is started.
TEST_F(HooksTest, EachBuildEndsAsThePlainSetAndStartsOnlyThePlainProgram) {
  const BuildCase cases[] = {
      {L"Toshiba TG01", std::nullopt, "_"},
      {L"HTC Touch HD", std::nullopt, "T"},
      {L"SAMSUNG GT-I8000", std::nullopt, ""},
      {L"Some Phone", std::nullopt, ""},  // no counter
      {L"Some Phone", 1400, "_"},
      {L"Some Phone", 1600, ""},
      {L"Some Phone", 1800, "T"},
  };
  for (const BuildCase& c : cases) {
    for (int answer : {host::IDYES, host::IDNO}) {
      SCOPED_TRACE(std::string(c.oem, c.oem + wcslen(c.oem)) + " " +
                   std::to_string(c.measuredMs.value_or(-1)) + (answer == host::IDYES ? " yes" : " no"));
      // Clears the previous case's logs and its scripted OEM string, counter and answers.
      ih::Reset();
      // A fresh folder for each case, since the previous case already moved files in its folder.
      velmic_test::TempFolder folder;
      FillCabinetCopy(folder);
      ih::SetOemInfo(c.oem);
      if (c.measuredMs) {
        ih::SetCounterFrequency(1000);
        ih::SetCounterReadings({0, *c.measuredMs});
      }
      ih::SetAnswers({answer});

      EXPECT_EQ(InstallExit(folder), 0);
      EXPECT_EQ(folder.Entries(), Installed(c.prefix));
      ASSERT_EQ(ih::Questions().size(), 1u);
      std::vector<ih::StartedProcess> started = ih::StartedProcesses();
      if (answer == host::IDYES) {
        ASSERT_EQ(started.size(), 1u);
        // The game is started by its full path, with no command line.
        EXPECT_EQ(started[0].application, folder.Wide() + L"/Karvessa.exe");
        EXPECT_FALSE(started[0].hasCommandLine);
      } else {
        EXPECT_TRUE(started.empty());
      }
    }
  }
}

// Ids outside the primary sublanguage, such as 3084 or 2058, still select their language's text.
TEST_F(HooksTest, LaunchQuestionInTheDeviceLanguage) {
  const struct {
    host::WORD language;
    const wchar_t* text;
  } cases[] = {
      {1033, L"Do you want to launch the game after installation?"},
      {3084, L"Voulez-vous lancer le jeu à la fin de son installation ?"},
      {2055, L"Möchtest du das Spiel nach der Installation starten?"},
      {1040, L"Vuoi eseguire il gioco dopo l'installazione?"},
      {2058, L"¿Quieres ejecutar el juego después de instalarlo?"},
  };
  for (const auto& c : cases) {
    ih::Reset();
    ih::SetLanguageId(c.language);
    InstallExit();
    std::vector<ih::Question> asked = ih::Questions();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, c.text);
    EXPECT_EQ(asked[0].caption, L"Morvane");
    EXPECT_EQ(asked[0].type, host::MB_YESNO | host::MB_ICONQUESTION);
  }
}

// The folder at bbms.bar blocks that move, so _bbms.bar stays. _Karvessa.exe is a folder, so the
// plain Karvessa.exe keeps its own content and is still started on Yes.
TEST_F(HooksTest, AFailedMoveKeepsThePlainFileAndItsSource) {
  FillCabinetCopy();
  // The plain name is taken by a folder, and one source is a folder itself.
  std::filesystem::remove(folder_.Path() / "bbms.bar");
  folder_.MakeFolder("bbms.bar");
  std::filesystem::remove(folder_.Path() / "_Karvessa.exe");
  folder_.MakeFolder("_Karvessa.exe");
  ih::SetOemInfo(L"TG01");
  ih::SetAnswers({host::IDYES});

  InstallExit();
  Entries expected = Installed("_");
  expected["bbms.bar"] = "<dir>";
  expected["_bbms.bar"] = "_bbms.bar";
  expected["Karvessa.exe"] = "Karvessa.exe";
  expected["_Karvessa.exe"] = "<dir>";
  EXPECT_EQ(folder_.Entries(), expected);
  EXPECT_EQ(ih::StartedProcesses().size(), 1u);  // the plain program, still in place
}

// The OEM string Vulcan selects the third build. Only Tbbms.bar arrived, and it takes the plain
// name; sprites.bar keeps its content because Tsprites.bar is missing.
TEST_F(HooksTest, MissingFilesAreSkippedAndNothingElseIsStarted) {
  // Only the third build's data arrived, and an unrelated program.
  folder_.Write("Tbbms.bar", "Tbbms.bar");
  folder_.Write("Other.exe", "other");
  folder_.Write("sprites.bar", "sprites.bar");
  ih::SetOemInfo(L"Vulcan");
  ih::SetAnswers({host::IDYES});

  EXPECT_EQ(InstallExit(3), 0);
  EXPECT_EQ(folder_.Entries(),
            (Entries{{"bbms.bar", "Tbbms.bar"}, {"sprites.bar", "sprites.bar"}, {"Other.exe", "other"}}));
  EXPECT_TRUE(ih::StartedProcesses().empty());
}

// A missing path, a file, a wildcard, an empty string and null are each given as the folder; each
// returns 0 and leaves every file in place.
TEST_F(HooksTest, AFolderThatIsNotADirectoryIsLeftAlone) {
  FillCabinetCopy();
  ih::SetOemInfo(L"TG01");
  ih::SetAnswers(std::vector<int>(6, host::IDYES));
  const std::wstring notFolders[] = {folder_.Wide() + L"/missing", folder_.Wide() + L"/Other.exe",
                                     folder_.Wide() + L"/*", L""};
  for (const std::wstring& bad : notFolders) {
    EXPECT_EQ(velmic::InstallExit(nullptr, bad.c_str(), 0, 0, 0, 0, 0), 0);
  }
  EXPECT_EQ(velmic::InstallExit(nullptr, nullptr, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(velmic::UninstallInit(nullptr, nullptr), 0);
  Entries all;
  for (const char* name : kAllSets) all[name] = name;
  all["Other.exe"] = "other";
  all["data.sav"] = "save";
  all["extras"] = "<dir>";
  EXPECT_EQ(folder_.Entries(), all);
  EXPECT_TRUE(ih::StartedProcesses().empty());
}

// The trailing separator does not double in the started path.
TEST_F(HooksTest, TrailingSeparatorOnTheFolderIsAccepted) {
  FillCabinetCopy();
  ih::SetOemInfo(L"TG01");
  ih::SetAnswers({host::IDYES});
  std::wstring withSeparator = folder_.Wide() + L"/";
  velmic::InstallExit(nullptr, withSeparator.c_str(), 0, 0, 0, 0, 0);
  EXPECT_EQ(folder_.Entries(), Installed("_"));
  ASSERT_EQ(ih::StartedProcesses().size(), 1u);
  EXPECT_EQ(ih::StartedProcesses()[0].application, folder_.Wide() + L"/Karvessa.exe");
}

// The parent window is closed when the game is started or when the last parameter is not 0;
// DestroyWindow then fails because the window is gone.
TEST_F(HooksTest, StartingTheGameClosesTheInstallerWindow) {
  host::WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = host::DefWindowProcW;
  windowClass.lpszClassName = L"installer";
  ASSERT_NE(host::RegisterClassW(&windowClass), 0);
  auto makeWindow = [] {
    return host::CreateWindowExW(0, L"installer", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  };

  FillCabinetCopy();
  host::HWND parent = makeWindow();
  ASSERT_NE(parent, nullptr);
  ih::SetAnswers({host::IDNO});
  velmic::InstallExit(parent, folder_.Wide().c_str(), 0, 0, 0, 0, 0);
  EXPECT_TRUE(host::DestroyWindow(parent)) << "still open after No";

  parent = makeWindow();
  ih::SetAnswers({host::IDYES});
  velmic::InstallExit(parent, folder_.Wide().c_str(), 0, 0, 0, 0, 0);
  EXPECT_FALSE(host::DestroyWindow(parent)) << "closed once the game started";

  parent = makeWindow();
  ih::SetAnswers({host::IDNO});
  velmic::InstallExit(parent, folder_.Wide().c_str(), 0, 0, 0, 0, 1);  // a failed shortcut
  EXPECT_FALSE(host::DestroyWindow(parent)) << "closed after failures";
}

// Only top-level names ending exactly in .sav are removed: data.sav.tmp, the folder old.sav and
// extras/inner.sav all survive. A No answer changes nothing.
TEST_F(HooksTest, RemovalDeletesOnlySavedGamesAndOnlyOnYes) {
  FillCabinetCopy();
  folder_.Write("slot2.sav", "save2");
  folder_.Write("data.sav.tmp", "tmp");
  folder_.Write("data.sav.bad", "bad");
  folder_.Write("notes.txt", "notes");
  folder_.Write("old.sav/keep.txt", "inside");
  folder_.Write("extras/inner.sav", "inner");
  Entries before = folder_.Entries();

  ih::SetLanguageId(1031);
  ih::SetAnswers({host::IDNO});
  EXPECT_EQ(velmic::UninstallInit(nullptr, folder_.Wide().c_str()), 0);
  EXPECT_EQ(folder_.Entries(), before);
  std::vector<ih::Question> asked = ih::Questions();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, L"Möchtest du gespeicherte Dateien entfernen?");
  EXPECT_EQ(asked[0].caption, L"Morvane");
  EXPECT_EQ(asked[0].type, host::MB_YESNO | host::MB_ICONQUESTION);

  ih::SetAnswers({host::IDYES});
  EXPECT_EQ(velmic::UninstallInit(nullptr, folder_.Wide().c_str()), 0);
  Entries after = before;
  after.erase("data.sav");
  after.erase("slot2.sav");
  EXPECT_EQ(folder_.Entries(), after);
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "extras" / "inner.sav"));
  EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "old.sav" / "keep.txt"));
  EXPECT_TRUE(ih::StartedProcesses().empty());
}

// Indices 0, 1, 3 and 4 are the English, French, Italian and Spanish positions returned by
// LanguageIndexOf.
TEST(HooksQuestions, RemovalQuestionsInEveryLanguage) {
  EXPECT_STREQ(velmic::RemovalQuestion(0), L"Do you want to remove saved file(s)?");
  EXPECT_STREQ(velmic::RemovalQuestion(1), L"Voulez-vous supprimer le(s) fichier(s) sauvegardé(s) ?");
  EXPECT_STREQ(velmic::RemovalQuestion(3), L"Vuoi eliminare i file salvati?");
  EXPECT_STREQ(velmic::RemovalQuestion(4), L"¿Quieres eliminar el/los dato(s) guardado(s)?");
}

// Both hooks return 0 and ask nothing.
TEST(HooksInit, InitAndUninstallExitDoNothing) {
  host::headless::Reset();
  ih::Reset();
  EXPECT_EQ(velmic::InstallInit(nullptr, host::TRUE, host::FALSE, L"/nowhere"), 0);
  EXPECT_EQ(velmic::UninstallExit(nullptr), 0);
  EXPECT_TRUE(ih::Questions().empty());
}

}  // namespace
