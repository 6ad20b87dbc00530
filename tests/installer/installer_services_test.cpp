// The installer-side services of the host: file search, move and delete on
// the real file system, and the scripted phone answers.
#include "host/installer_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/headless.h"
#include "host/installer_headless.h"
#include "tests/installer/phone_test.h"
#include "tests/installer/temp_folder.h"

namespace {

namespace ih = host::installer_headless;

// Each test gets a fresh temporary folder, and the PhoneTest base resets the headless phone and
// installer state before and after it, so settings such as SetRealFileSystem(false) or scripted
// answers never carry into the next test.
class InstallerServicesTest : public velmic_test::PhoneTest {
 protected:
  // Names and kinds ("f" file, "d" folder) a search reports, in order.
  std::vector<std::wstring> Search(const std::wstring& pattern) {
    // Every match is recorded as "f:" or "d:" plus its bare name, so one vector comparison checks
    // names, order and kinds together.
    std::vector<std::wstring> found;
    host::WIN32_FIND_DATAW data;
    host::HANDLE search = host::FindFirstFileW((folder_.Wide() + L"/" + pattern).c_str(), &data);
    if (search == host::INVALID_HANDLE_VALUE) return found;
    do {
      bool folder = (data.dwFileAttributes & host::FILE_ATTRIBUTE_DIRECTORY) != 0;
      found.push_back(std::wstring(folder ? L"d:" : L"f:") + data.cFileName);
    } while (host::FindNextFileW(search, &data));
    // Once the search is used up, a further FindNextFileW still fails. The first FindClose
    // succeeds and a second close of the same handle fails.
    EXPECT_FALSE(host::FindNextFileW(search, &data));
    EXPECT_TRUE(host::FindClose(search));
    EXPECT_FALSE(host::FindClose(search));
    return found;
  }
  std::wstring PathOf(const std::wstring& name) { return folder_.Wide() + L"/" + name; }

  velmic_test::TempFolder folder_;
};

TEST_F(InstallerServicesTest, SearchMatchesWildcardsWithoutCaseAndSkipsLinks) {
  folder_.Write("data.sav", "");
  folder_.Write("SLOT.SAV", "");
  folder_.Write("data.sav.tmp", "");
  folder_.Write("a.sv", "");
  folder_.MakeFolder("old.sav");
  std::filesystem::create_symlink(folder_.Path() / "data.sav", folder_.Path() / "link.sav");

  // The order here is by the names' bytes, with capitals first. "*.sav" matches "SLOT.SAV"
  // whatever the case, and matches folders as well as files. It does not match "data.sav.tmp", and
  // the symbolic link "link.sav" is left out.
  EXPECT_EQ(Search(L"*.sav"), (std::vector<std::wstring>{L"f:SLOT.SAV", L"f:data.sav", L"d:old.sav"}));
  // "?" stands for exactly one character, so only "a.sv" fits; "data.sav" has four characters
  // before its dot.
  EXPECT_EQ(Search(L"?.s*"), (std::vector<std::wstring>{L"f:a.sv"}));
  EXPECT_EQ(Search(L"*"), (std::vector<std::wstring>{L"f:SLOT.SAV", L"f:a.sv", L"f:data.sav",
                                                     L"f:data.sav.tmp", L"d:old.sav"}));
  EXPECT_EQ(Search(L"old.sav"), (std::vector<std::wstring>{L"d:old.sav"}));
  EXPECT_TRUE(Search(L"link.sav").empty());
  EXPECT_TRUE(Search(L"*.exe").empty());
  // An empty pattern matches nothing.
  EXPECT_TRUE(Search(L"").empty());
  host::WIN32_FIND_DATAW data;
  // A folder that does not exist gives INVALID_HANDLE_VALUE, and a null handle makes FindNextFileW
  // fail.
  EXPECT_EQ(host::FindFirstFileW(L"/no/such/folder/*", &data), host::INVALID_HANDLE_VALUE);
  EXPECT_FALSE(host::FindNextFileW(nullptr, &data));
}

TEST_F(InstallerServicesTest, MoveReplacesFilesAndDeleteTakesOnlyFiles) {
  folder_.Write("a", "new");
  folder_.Write("b", "old");
  folder_.MakeFolder("dir");
  // The move overwrites the existing "b": "b" then holds "new" and "a" is gone.
  EXPECT_TRUE(host::MoveFileW(PathOf(L"a").c_str(), PathOf(L"b").c_str()));
  EXPECT_EQ(folder_.Entries(), (std::map<std::string, std::string>{{"b", "new"}, {"dir", "<dir>"}}));

  // Each failing call here leaves the disk as it was, as the check below confirms. Moving onto a
  // folder, moving a folder and moving a missing file all fail. DeleteFileW refuses both a folder
  // and a missing name.
  EXPECT_FALSE(host::MoveFileW(PathOf(L"b").c_str(), PathOf(L"dir").c_str()));
  EXPECT_FALSE(host::MoveFileW(PathOf(L"dir").c_str(), PathOf(L"c").c_str()));
  EXPECT_FALSE(host::MoveFileW(PathOf(L"missing").c_str(), PathOf(L"c").c_str()));
  EXPECT_FALSE(host::DeleteFileW(PathOf(L"dir").c_str()));
  EXPECT_FALSE(host::DeleteFileW(PathOf(L"missing").c_str()));
  EXPECT_EQ(folder_.Entries(), (std::map<std::string, std::string>{{"b", "new"}, {"dir", "<dir>"}}));
  EXPECT_TRUE(host::DeleteFileW(PathOf(L"b").c_str()));
  EXPECT_EQ(folder_.Entries(), (std::map<std::string, std::string>{{"dir", "<dir>"}}));
}

TEST_F(InstallerServicesTest, WideNamesReachTheDiskAsUtf8) {
  // The folder and file names are written as UTF-8 bytes, while the search, its reported name and
  // the delete all use the same names as wide strings.
  folder_.Write(
      "Spiele \xC3\xA9/Stra\xC3\x9F"
      "e.sav",
      "x");
  std::wstring folder = PathOf(L"Spiele \u00E9");
  host::WIN32_FIND_DATAW data;
  host::HANDLE search = host::FindFirstFileW((folder + L"/*.sav").c_str(), &data);
  ASSERT_NE(search, host::INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::wstring(data.cFileName), L"Stra\u00DFe.sav");
  host::FindClose(search);
  EXPECT_TRUE(host::DeleteFileW((folder + L"/Stra\u00DFe.sav").c_str()));
  EXPECT_TRUE(std::filesystem::is_empty(folder_.Path() / "Spiele \xC3\xA9"));
}

TEST_F(InstallerServicesTest, WithoutTheRealFileSystemNothingIsTouched) {
  folder_.Write("a.exe", "program");
  // With the real file system off, search, move, delete and CreateProcessW all fail. The disk is
  // unchanged and no started process is recorded.
  ih::SetRealFileSystem(false);
  host::WIN32_FIND_DATAW data;
  EXPECT_EQ(host::FindFirstFileW(PathOf(L"*").c_str(), &data), host::INVALID_HANDLE_VALUE);
  EXPECT_FALSE(host::MoveFileW(PathOf(L"a.exe").c_str(), PathOf(L"b.exe").c_str()));
  EXPECT_FALSE(host::DeleteFileW(PathOf(L"a.exe").c_str()));
  EXPECT_FALSE(host::CreateProcessW(PathOf(L"a.exe").c_str(), nullptr, nullptr, nullptr, host::FALSE, 0,
                                    nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(folder_.Entries(), (std::map<std::string, std::string>{{"a.exe", "program"}}));
  EXPECT_TRUE(ih::StartedProcesses().empty());
}

TEST_F(InstallerServicesTest, ScriptedPhoneAnswers) {
  // A 300-character answer is cut to 255 characters plus the terminator in a 256-character buffer.
  // A buffer size of 0 fails.
  ih::SetOemInfo(std::wstring(300, L'x'));
  host::WCHAR oem[256];
  ASSERT_TRUE(host::SystemParametersInfoW(host::SPI_GETOEMINFO, 256, oem, 0));
  EXPECT_EQ(std::wstring(oem), std::wstring(255, L'x'));
  EXPECT_FALSE(host::SystemParametersInfoW(host::SPI_GETOEMINFO, 0, oem, 0));

  host::LARGE_INTEGER value;
  // Both counter queries fail until the counter is scripted.
  EXPECT_FALSE(host::QueryPerformanceFrequency(&value));
  EXPECT_FALSE(host::QueryPerformanceCounter(&value));
  ih::SetCounterFrequency(1000);
  // The readings are handed out in order, and the last one repeats once they run out: 5, 9, 9.
  ih::SetCounterReadings({5, 9});
  std::vector<int64_t> read;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(host::QueryPerformanceCounter(&value));
    read.push_back(value.QuadPart);
  }
  EXPECT_EQ(read, (std::vector<int64_t>{5, 9, 9}));

  // The MB_OK box answers IDOK without using the scripted IDYES, so the first yes/no box gets
  // IDYES. Once the answers run out, the next yes/no box gets IDNO. All three boxes are recorded
  // in order.
  ih::SetAnswers({host::IDYES});
  EXPECT_EQ(host::MessageBoxW(nullptr, L"Sure?", L"Box", host::MB_OK), host::IDOK);
  EXPECT_EQ(host::MessageBoxW(nullptr, L"One?", L"Box", host::MB_YESNO), host::IDYES);
  EXPECT_EQ(host::MessageBoxW(nullptr, L"Two?", L"Box", host::MB_YESNO), host::IDNO);
  ASSERT_EQ(ih::Questions().size(), 3u);
  EXPECT_EQ(ih::Questions()[1].text, L"One?");

  folder_.Write("game.exe", "");
  host::WCHAR commandLine[] = L"-x";
  host::PROCESS_INFORMATION info;
  // Only a start from an existing file succeeds and is recorded, together with its command line.
  // Starting the missing "none.exe" fails and leaves no record.
  EXPECT_TRUE(host::CreateProcessW(PathOf(L"game.exe").c_str(), commandLine, nullptr, nullptr, host::FALSE, 0,
                                   nullptr, nullptr, nullptr, &info));
  EXPECT_FALSE(host::CreateProcessW(PathOf(L"none.exe").c_str(), nullptr, nullptr, nullptr, host::FALSE, 0,
                                    nullptr, nullptr, nullptr, &info));
  ASSERT_EQ(ih::StartedProcesses().size(), 1u);
  EXPECT_TRUE(ih::StartedProcesses()[0].hasCommandLine);
  EXPECT_EQ(ih::StartedProcesses()[0].commandLine, L"-x");
}

}  // namespace
