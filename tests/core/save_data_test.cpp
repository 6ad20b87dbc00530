#include "core/save_data.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/alloc.h"
#include "host/headless.h"
#include "tests/support/data_folder.h"
#include "tools/save_file_writer.h"

namespace {

using tools::Bytes;

struct SaveDataDeleter {
  void operator()(CSaveData* save) const { GameDelete(save); }
};
using SavePtr = std::unique_ptr<CSaveData, SaveDataDeleter>;

SavePtr NewSave() {
  SavePtr save(GameNew<CSaveData>());
  EXPECT_EQ(save->Init(), 0);
  return save;
}

// Runs the save order with the given data.
int SaveWith(CSaveData* save, const Bytes& data) {
  save->Clear();
  CMemStream* stream = save->GetDataStream();
  EXPECT_EQ(stream->Tell(), 0);
  stream->Write(data.data(), static_cast<int32_t>(data.size()));
  save->EndWrite();
  return save->WriteFile();
}

TEST(Crc32, MatchesZlib) {
  const uint8_t text[] = "123456789";
  EXPECT_EQ(Crc32(text, 9), 0xCBF43926u);
  EXPECT_EQ(Crc32(text, 0), 0u);
}

TEST(SaveData, EmptySaveWritesFourteenBytes) {
  TestDataFolder folder;
  SavePtr save = NewSave();
  EXPECT_EQ(save->GetRecordLength(0), 0);
  EXPECT_EQ(SaveWith(save.get(), {}), 0);
  Bytes file = folder.ReadAll("data.sav");
  EXPECT_EQ(file, tools::BuildSaveFile({43, 0, 6, 0, 0, 0}));
  EXPECT_EQ(file.size(), 14u);
  EXPECT_FALSE(folder.Exists("data.sav.tmp"));
}

TEST(SaveData, RoundTripThroughTheFile) {
  TestDataFolder folder;
  Bytes data = {0x45, 0x33, 0x22, 0x11, 1, 2, 0, 0, 9, 8, 7};
  SavePtr writer = NewSave();
  ASSERT_EQ(SaveWith(writer.get(), data), 0);
  EXPECT_EQ(folder.ReadAll("data.sav"), tools::BuildSaveFile(tools::BuildSavePayload(data)));

  SavePtr reader = NewSave();
  ASSERT_EQ(reader->ReadFile(), 0);
  EXPECT_EQ(reader->GetRecordLength(0), data.size());
  CMemStream* stream = reader->GetDataStream();
  EXPECT_EQ(stream->Tell(), static_cast<int32_t>(data.size()));  // at the end of the data
  stream->Rewind();
  EXPECT_EQ(stream->ReadU32(), 0x11223345u);
  stream->Skip(3);
  EXPECT_EQ(stream->ReadU8(), 0);
  EXPECT_FALSE(folder.Exists("data.sav.bad"));
}

TEST(SaveData, LargestPayloadIsAccepted) {
  TestDataFolder folder;
  Bytes data(kSaveImageSize - 6);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31);
  folder.Write("data.sav", tools::BuildSaveFile(tools::BuildSavePayload(data)));
  SavePtr save = NewSave();
  ASSERT_EQ(save->ReadFile(), 0);
  EXPECT_EQ(save->GetRecordLength(0), data.size());
  // Writing it back gives the same file.
  Bytes before = folder.ReadAll("data.sav");
  ASSERT_EQ(save->WriteFile(), 0);
  EXPECT_EQ(folder.ReadAll("data.sav"), before);
}

TEST(SaveData, DamagedFilesAreRefusedAndKept) {
  Bytes good = tools::BuildSavePayload({1, 2, 3, 4, 5});
  auto withTotal = [](int total) {
    Bytes payload(static_cast<size_t>(std::max(total, 4)), 0);
    payload[0] = 43;
    payload[2] = static_cast<uint8_t>(total);
    payload[3] = static_cast<uint8_t>(total >> 8);
    return tools::BuildSaveFile(payload);
  };
  Bytes firstByte = good;
  firstByte[0] = 42;
  Bytes crcBit = tools::BuildSaveFile(good);
  crcBit[4] ^= 0x10;
  Bytes magic = tools::BuildSaveFile(good);
  magic[2] = 'X';
  Bytes lengthBeyond = good;
  lengthBeyond[4] = 200;  // data length past the payload
  Bytes truncated = tools::BuildSaveFile(good);
  truncated.pop_back();
  Bytes wrongCrcTail = tools::BuildSaveFile(good);
  wrongCrcTail.back() ^= 1;

  struct Case {
    const char* what;
    Bytes file;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"magic", magic},
      {"first byte 42", tools::BuildSaveFile(firstByte)},
      {"crc bit", crcBit},
      {"payload bit", wrongCrcTail},
      {"size 25601", withTotal(25601)},
      {"size 3", withTotal(3)},
      {"size negative", withTotal(-6)},
      {"truncated", truncated},
      {"length beyond payload", tools::BuildSaveFile(lengthBeyond)},
      {"header only", Bytes(truncated.begin(), truncated.begin() + 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDataFolder folder;
    folder.Write("data.sav.bad", {7, 7});  // an older copy is replaced
    folder.Write("data.sav", c.file);
    SavePtr save = NewSave();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(save->ReadFile(), -102);
    // The console names the save and where it was kept.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the save file \"" + folder.Path("data.sav") +
                        "\" failed its checks; it is kept as \"" + folder.Path("data.sav.bad") + "\""),
              std::string::npos)
        << said;
    EXPECT_EQ(folder.ReadAll("data.sav.bad"), c.file);
    // The boot then clears the data and writes a fresh save.
    save->Clear();
    EXPECT_EQ(save->GetRecordLength(0), 0);
    EXPECT_EQ(save->WriteFile(), 0);
    EXPECT_EQ(folder.ReadAll("data.sav.bad"), c.file);
  }
}

// The names the save is written and kept under, and only those.
TEST(SaveData, TheSavesOwnNames) {
  for (const char* name : {"data.sav", "data.sav.tmp", "data.sav.bad", "data.sav.bad1", "data.sav.bad9"}) {
    EXPECT_TRUE(IsSaveFileName(name)) << name;
  }
  for (const char* name :
       {"data.sa", "data.save", "data.sav.bad0", "data.sav.bad10", "data.sav.tmp.bad", "x"}) {
    EXPECT_FALSE(IsSaveFileName(name)) << name;
  }
}

// A damaged save that cannot be kept as "data.sav.bad" (a folder, a pipe, a
// link or a second name of an outside file stands there: none is written
// into or through; or an older copy that cannot be removed, in a folder that
// may not be changed, which is never written into either) is kept under the
// first free spare name, others' files left alone; when none is free it
// stays where it is, unreplaced, and the console says the game will not
// save.
TEST(SaveData, ADamagedSaveThatCannotBeSetAsideIsNeverLost) {
  host::headless::Reset();  // no write failures left by another test
  const Bytes damaged = {'N', '=', 'Z', ' ', 1, 2, 3};
  enum class Standing { Folder, Pipe, Link, SecondName, Unremovable };
  struct Case {
    Standing standing;  // what stands at "data.sav.bad"
    int taken;          // spare names already holding a file
    int result;
    const char* keptAs;  // null: left in place
  } cases[] = {
      {Standing::Folder, 0, -102, "data.sav.bad1"},     {Standing::Folder, 2, -102, "data.sav.bad3"},
      {Standing::Folder, 8, -102, "data.sav.bad9"},     {Standing::Folder, 9, -104, nullptr},
      {Standing::Pipe, 0, -102, "data.sav.bad1"},       {Standing::Link, 0, -102, "data.sav.bad1"},
      {Standing::SecondName, 0, -102, "data.sav.bad1"}, {Standing::Unremovable, 0, -102, "data.sav.bad1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.standing)) + " " + std::to_string(c.taken));
    // Another folder, made first: the game's data folder is the last made.
    TestDataFolder elsewhere;
    elsewhere.Write("theirs", {5});
    TestDataFolder folder;
    if (c.standing == Standing::Folder) std::filesystem::create_directory(folder.Path("data.sav.bad"));
    if (c.standing == Standing::Pipe) ASSERT_EQ(::mkfifo(folder.Path("data.sav.bad").c_str(), 0600), 0);
    if (c.standing == Standing::Link)
      std::filesystem::create_symlink(elsewhere.Path("theirs"), folder.Path("data.sav.bad"));
    if (c.standing == Standing::SecondName)
      std::filesystem::create_hard_link(elsewhere.Path("theirs"), folder.Path("data.sav.bad"));
    host::headless::Reset();
    if (c.standing == Standing::Unremovable) {
      folder.Write("data.sav.bad", {8});
      host::headless::FailFileRemovals("data.sav.bad");
    }
    for (int spare = 1; spare <= c.taken; ++spare) folder.Write("data.sav.bad" + std::to_string(spare), {9});
    folder.Write("data.sav", damaged);
    SavePtr save = NewSave();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(save->ReadFile(), c.result);
    const std::string said = ::testing::internal::GetCapturedStderr();
    for (int spare = 1; spare <= c.taken; ++spare)
      EXPECT_EQ(folder.ReadAll("data.sav.bad" + std::to_string(spare)), Bytes{9}) << spare;
    EXPECT_EQ(folder.ReadAll("data.sav"), damaged);
    EXPECT_EQ(elsewhere.ReadAll("theirs"), Bytes{5}) << "written through the link";
    if (c.standing == Standing::Unremovable) EXPECT_EQ(folder.ReadAll("data.sav.bad"), Bytes{8});
    if (c.keptAs != nullptr) {
      EXPECT_EQ(folder.ReadAll(c.keptAs), damaged);
      EXPECT_NE(said.find("it is kept as \"" + folder.Path(c.keptAs) + "\""), std::string::npos) << said;
    } else {
      EXPECT_NE(said.find("could not be kept as \"" + folder.Path("data.sav.bad") +
                          "\"; it is left as it is and the game starts afresh without saving"),
                std::string::npos)
          << said;
    }
  }
  host::headless::Reset();
}

// A damaged save is kept with its own permissions: a private one (also one
// that "data.sav" links to, elsewhere) is no more readable as "data.sav.bad"
// than it was, whether the copy is made new or replaces an older one that
// was open to all.
TEST(SaveData, ADamagedSaveIsKeptWithItsOwnPermissions) {
  host::headless::Reset();
  const Bytes damaged = {'N', '=', 'Z', ' ', 4, 5, 6};
  namespace fs = std::filesystem;
  struct Case {
    int mode;
    bool linked;  // "data.sav" a link to the file kept elsewhere
    bool older;   // an older "data.sav.bad" of mode 0777 stands there
  } cases[] = {{0600, false, true}, {0600, true, false}, {0640, true, true}, {0404, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.linked ? " linked" : "") + (c.older ? " older" : ""));
    TestDataFolder elsewhere;
    elsewhere.Write("private.sav", damaged);
    TestDataFolder folder;
    if (c.older) {
      folder.Write("data.sav.bad", {7});
      fs::permissions(folder.Path("data.sav.bad"), fs::perms::all);
    }
    const std::string save = c.linked ? elsewhere.Path("private.sav") : folder.Path("data.sav");
    if (c.linked) {
      fs::create_symlink(save, folder.Path("data.sav"));
    } else {
      folder.Write("data.sav", damaged);
    }
    fs::permissions(save, static_cast<fs::perms>(c.mode));
    SavePtr data = NewSave();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(data->ReadFile(), -102);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder.ReadAll("data.sav.bad"), damaged);
    EXPECT_EQ(static_cast<int>(fs::status(folder.Path("data.sav.bad")).permissions()), c.mode);
  }
}

// Every save keeps the save's permissions: a private "data.sav" (also the
// file elsewhere that it links to) stays private when a save takes its
// place; a first save is made as any new file is.
TEST(SaveData, ASaveKeepsTheSavesPermissions) {
  host::headless::Reset();
  namespace fs = std::filesystem;
  const mode_t mask = ::umask(022);
  ::umask(mask);
  struct Case {
    int mode;     // of the save before (0: none)
    bool linked;  // "data.sav" a link to the file kept elsewhere
    int after;
  } cases[] = {{0600, false, 0600},
               {0640, true, 0640},
               {0604, false, 0604},
               {0, false, static_cast<int>(0644 & ~mask)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.linked ? " linked" : ""));
    TestDataFolder elsewhere;
    TestDataFolder folder;
    if (c.mode != 0) {
      const std::string save = c.linked ? elsewhere.Path("private.sav") : folder.Path("data.sav");
      (c.linked ? elsewhere : folder).Write(c.linked ? "private.sav" : "data.sav", {1, 2, 3});
      if (c.linked) fs::create_symlink(save, folder.Path("data.sav"));
      fs::permissions(save, static_cast<fs::perms>(c.mode));
    }
    const uint8_t image[4] = {0, 0, 4, 0};
    ASSERT_EQ(WriteSaveFile("data.sav", image, 4), kSaveOk);
    EXPECT_EQ(static_cast<int>(fs::status(folder.Path("data.sav")).permissions()), c.after);
  }
}

TEST(SaveData, MissingFileAndBadArguments) {
  TestDataFolder folder;
  SavePtr save = NewSave();
  EXPECT_EQ(save->ReadFile(), -102);
  EXPECT_FALSE(folder.Exists("data.sav.bad"));
  uint8_t image[kSaveImageSize] = {};
  EXPECT_EQ(ReadSaveFile(nullptr, image, 43), -100);
  EXPECT_EQ(ReadSaveFile("data.sav", nullptr, 43), -100);
  EXPECT_EQ(WriteSaveFile(nullptr, image, 6), -103);
  EXPECT_EQ(WriteSaveFile("data.sav", nullptr, 6), -103);
  EXPECT_EQ(WriteSaveFile("data.sav", image, 0), -103);
  EXPECT_FALSE(folder.Exists("data.sav"));
}

TEST(SaveData, FailedWriteLeavesTheOldFile) {
  TestDataFolder folder;
  SavePtr save = NewSave();
  ASSERT_EQ(SaveWith(save.get(), {1, 2, 3}), 0);
  Bytes before = folder.ReadAll("data.sav");
  // The temporary file cannot be created: a folder stands in its place.
  std::filesystem::create_directory(folder.Path("data.sav.tmp"));
  EXPECT_EQ(SaveWith(save.get(), {4, 5, 6, 7}), -103);
  EXPECT_EQ(folder.ReadAll("data.sav"), before);
  std::filesystem::remove(folder.Path("data.sav.tmp"));

  // The phone refuses the write.
  host::headless::Reset();
  host::headless::FailFileWrites("data.sav.tmp");
  EXPECT_EQ(SaveWith(save.get(), {8, 9}), -103);
  EXPECT_EQ(folder.ReadAll("data.sav"), before);
  host::headless::Reset();
  EXPECT_EQ(SaveWith(save.get(), {8, 9}), 0);
  EXPECT_EQ(folder.ReadAll("data.sav"), tools::BuildSaveFile(tools::BuildSavePayload({8, 9})));
}

// The temporary file is put on the disk before it replaces the save: when the
// phone cannot do that, the old save stays and the write reports -103, with
// no temporary file left. The folder's own sync comes after the rename, so
// the new save stands even when that one fails.
TEST(SaveData, FailedSyncKeepsTheOldSave) {
  TestDataFolder folder;
  SavePtr save = NewSave();
  ASSERT_EQ(SaveWith(save.get(), {1, 2, 3}), 0);
  Bytes before = folder.ReadAll("data.sav");
  host::headless::Reset();
  host::headless::FailFileSyncs("data.sav.tmp");
  EXPECT_EQ(SaveWith(save.get(), {4, 5, 6, 7}), -103);
  EXPECT_EQ(folder.ReadAll("data.sav"), before);
  EXPECT_FALSE(folder.Exists("data.sav.tmp"));

  host::headless::Reset();
  const std::string name = std::filesystem::path(folder.Path("data.sav")).parent_path().filename().string();
  host::headless::FailFileSyncs(name);
  EXPECT_EQ(SaveWith(save.get(), {8, 9}), 0);
  EXPECT_EQ(folder.ReadAll("data.sav"), tools::BuildSaveFile(tools::BuildSavePayload({8, 9})));
  EXPECT_FALSE(folder.Exists("data.sav.tmp"));
  host::headless::Reset();
}

// Whatever stands at the temporary name when a save begins (put there during
// play, or left by the start in a folder that may not be changed) is never
// opened or followed: a pipe is never waited on or written into, a link or a
// second name of an outside file never carries the save out of the folder.
// The save takes the name where it can be freed; where it cannot (a folder,
// or a folder that refuses every change) the save fails at once and nothing
// moves.
TEST(SaveData, TheTemporaryFileIsAlwaysMadeNew) {
  namespace fs = std::filesystem;
  const Bytes theirs = {'t', 'h', 'e', 'i', 'r', 's'};
  enum class Standing { Pipe, Link, DanglingLink, SecondName, Folder };
  struct Case {
    Standing standing;
    bool readOnly;  // the folder refuses removals and renames
    int result;
  } cases[] = {{Standing::Pipe, false, 0},         {Standing::Link, false, 0},
               {Standing::DanglingLink, false, 0}, {Standing::SecondName, false, 0},
               {Standing::Folder, false, -103},    {Standing::Pipe, true, -103},
               {Standing::Link, true, -103},       {Standing::DanglingLink, true, -103},
               {Standing::SecondName, true, -103}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.standing)) + (c.readOnly ? " read-only" : ""));
    host::headless::Reset();
    TestDataFolder elsewhere;
    elsewhere.Write("theirs", theirs);
    TestDataFolder folder;
    SavePtr save = NewSave();
    ASSERT_EQ(SaveWith(save.get(), {1, 2, 3}), 0);
    const Bytes before = folder.ReadAll("data.sav");
    const std::string temp = folder.Path("data.sav.tmp");
    int reader = -1;
    switch (c.standing) {
      case Standing::Pipe:
        ASSERT_EQ(::mkfifo(temp.c_str(), 0600), 0);
        // A reader, so that a save that wrongly opens the pipe writes into it
        // and the test sees that, where it would otherwise wait for ever.
        reader = ::open(temp.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        break;
      case Standing::Link:
        fs::create_symlink(elsewhere.Path("theirs"), temp);
        break;
      case Standing::DanglingLink:
        fs::create_symlink(elsewhere.Path("none"), temp);
        break;
      case Standing::SecondName:
        fs::create_hard_link(elsewhere.Path("theirs"), temp);
        break;
      case Standing::Folder:
        fs::create_directory(temp);
        break;
    }
    if (c.readOnly) {
      host::headless::FailFileRemovals("data.sav.tmp");
      host::headless::FailFileWrites("data.sav");
    }
    EXPECT_EQ(SaveWith(save.get(), {4, 5, 6, 7}), c.result);
    // The save is a plain file of its own, holding the new save or the old.
    const bool plain = fs::is_regular_file(fs::symlink_status(folder.Path("data.sav")));
    EXPECT_TRUE(plain);
    if (plain) {
      EXPECT_EQ(fs::hard_link_count(folder.Path("data.sav")), 1u);
      EXPECT_EQ(folder.ReadAll("data.sav"),
                c.result == 0 ? tools::BuildSaveFile(tools::BuildSavePayload({4, 5, 6, 7})) : before);
    }
    // What stood there went only where the save took its name.
    EXPECT_EQ(fs::exists(fs::symlink_status(temp)), c.result != 0);
    EXPECT_EQ(elsewhere.ReadAll("theirs"), theirs);
    EXPECT_FALSE(elsewhere.Exists("none"));
    if (reader >= 0) {
      char got[8];
      EXPECT_LE(::read(reader, got, sizeof got), 0) << "written into the pipe";
      ::close(reader);
    }
  }
  host::headless::Reset();
}

// A save cut off by a power cut or a kill leaves "data.sav.tmp" beside the
// save (whole or not); the read at the next start removes it and reads the
// save as it was, or finds none.
TEST(SaveData, StaleTemporaryIsRemovedAtStart) {
  host::headless::Reset();  // no write failures left by another test
  const Bytes data = {0x45, 0x33, 0x22, 0x11, 1, 2, 0, 0};
  struct Case {
    const char* name;
    bool saved;
    Bytes temporary;
  };
  const Case cases[] = {
      {"beside a save, cut short", true, {0x4E, 0x3D, 0x5A}},
      {"beside a save, whole", true, tools::BuildSaveFile(tools::BuildSavePayload({7, 7}))},
      {"with no save yet", false, {0x4E, 0x3D, 0x5A, 0x20, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDataFolder folder;
    if (c.saved) {
      SavePtr writer = NewSave();
      ASSERT_EQ(SaveWith(writer.get(), data), 0);
    }
    folder.Write("data.sav.tmp", c.temporary);
    SavePtr save = NewSave();
    EXPECT_EQ(save->ReadFile(), c.saved ? 0 : -102);
    EXPECT_FALSE(folder.Exists("data.sav.tmp"));
    if (c.saved) {
      EXPECT_EQ(save->GetRecordLength(0), data.size());
      EXPECT_EQ(folder.ReadAll("data.sav"), tools::BuildSaveFile(tools::BuildSavePayload(data)));
    } else {
      EXPECT_FALSE(folder.Exists("data.sav"));
    }
  }
}

// What the start cannot or may not remove at the temporary name is left as it
// is, and the console says so: a folder (even an empty one) is not the
// game's; a file in a folder that refuses changes cannot be removed. The
// saves fail while it stands there, and the save read is the one there was.
TEST(SaveData, WhatTheStartCannotRemoveIsLeftAndNamed) {
  const Bytes data = {1, 2, 3};
  struct Case {
    bool folderThere;  // else a file that cannot be removed
    const char* said;
  } cases[] = {{true,
                "\" is a folder, not the game's; it is left as it is, and the game cannot save while "
                "it stands there"},
               {false, "\" could not be removed; the game cannot save while it stands there"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folderThere);
    host::headless::Reset();
    TestDataFolder folder;
    SavePtr save = NewSave();
    ASSERT_EQ(SaveWith(save.get(), data), 0);
    if (c.folderThere) {
      std::filesystem::create_directory(folder.Path("data.sav.tmp"));
    } else {
      folder.Write("data.sav.tmp", {0x4E, 0x3D});
      host::headless::FailFileRemovals("data.sav.tmp");
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(save->ReadFile(), 0);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"" + folder.Path("data.sav.tmp") + c.said), std::string::npos) << said;
    EXPECT_EQ(std::filesystem::is_directory(folder.Path("data.sav.tmp")), c.folderThere);
    EXPECT_TRUE(folder.Exists("data.sav.tmp"));
    EXPECT_EQ(save->GetRecordLength(0), data.size());
    EXPECT_EQ(SaveWith(save.get(), {4}), -103);
    EXPECT_EQ(folder.ReadAll("data.sav"), tools::BuildSaveFile(tools::BuildSavePayload(data)));
  }
  host::headless::Reset();
}

TEST(SaveData, OverlongDataIsNotWritten) {
  TestDataFolder folder;
  SavePtr save = NewSave();
  ASSERT_EQ(SaveWith(save.get(), {1}), 0);
  Bytes before = folder.ReadAll("data.sav");
  save->Clear();
  CMemStream* stream = save->GetDataStream();
  Bytes big(kSaveImageSize, 0xAB);  // more than the data stream holds
  stream->Write(big.data(), static_cast<int32_t>(big.size()));
  EXPECT_EQ(stream->Tell(), kSaveImageSize);
  save->EndWrite();
  EXPECT_EQ(save->WriteFile(), -103);
  EXPECT_EQ(folder.ReadAll("data.sav"), before);
}

// A payload of 4 or 5 bytes is accepted and holds no data.
TEST(SaveData, ShortestPayloadsAreAccepted) {
  for (int total : {4, 5}) {
    SCOPED_TRACE(total);
    TestDataFolder folder;
    SavePtr save = NewSave();
    ASSERT_EQ(SaveWith(save.get(), {1, 2, 3}), 0);  // stale bytes in the image
    Bytes payload = {43, 0, static_cast<uint8_t>(total), 0, 0};
    payload.resize(static_cast<size_t>(total));
    folder.Write("data.sav", tools::BuildSaveFile(payload));
    EXPECT_EQ(save->ReadFile(), 0);
    EXPECT_EQ(save->GetRecordLength(0), 0);
    EXPECT_FALSE(folder.Exists("data.sav.bad"));
  }
}

TEST(SaveData, EndWriteLeavesBothStreamsAfterTheData) {
  SavePtr save = NewSave();
  save->Clear();
  CMemStream* stream = save->GetDataStream();
  const uint8_t data[5] = {1, 2, 3, 4, 5};
  stream->Write(data, 5);
  save->EndWrite();
  EXPECT_EQ(save->dataStream->Tell(), 5);
  EXPECT_EQ(save->lengthStream->Tell(), 2 + 5);  // the length field, then the data
  EXPECT_EQ(save->GetRecordLength(0), 5);
}

TEST(SaveData, InitWithoutMemory) {
  const int codes[] = {-1, -10, -11};  // the image, the length stream, the data stream
  for (int fail = 0; fail < 3; ++fail) {
    CSaveData* save = GameNew<CSaveData>();
    GameAllocFailAfter(fail);
    EXPECT_EQ(save->Init(), codes[fail]);
    GameAllocFailAfter(-1);
    GameDelete(save);
  }
}

TEST(SaveData, SnapshotAndRestore) {
  TestDataFolder folder;
  SavePtr save = NewSave();
  ASSERT_EQ(SaveWith(save.get(), {1, 2, 3}), 0);
  std::vector<uint8_t> before(save->image, save->image + kSaveImageSize);
  save->Snapshot();
  ASSERT_EQ(SaveWith(save.get(), Bytes(500, 9)), 0);  // a checkpoint written meanwhile
  save->Restore();
  EXPECT_EQ(std::vector<uint8_t>(save->image, save->image + kSaveImageSize), before);
  EXPECT_EQ(save->backup, nullptr);
  EXPECT_EQ(save->GetRecordLength(0), 3);
  save->Restore();  // without a snapshot: nothing happens
  EXPECT_EQ(std::vector<uint8_t>(save->image, save->image + kSaveImageSize), before);
}

TEST(MemStream, StaysInsideItsCapacity) {
  uint8_t block[16] = {};
  CMemStream stream(block + 4, 8);
  uint8_t data[12];
  for (int i = 0; i < 12; ++i) data[i] = static_cast<uint8_t>(i + 1);
  stream.Skip(4);
  stream.Write(data, 12);  // only 4 bytes fit
  EXPECT_EQ(stream.Tell(), 16);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], 0) << i;
  EXPECT_EQ(block[8], 1);
  EXPECT_EQ(block[11], 4);
  EXPECT_EQ(block[12], 0);
  stream.Rewind();
  stream.Skip(-2);
  uint8_t back[6];
  stream.Read(back, 6);  // 2 bytes before the base read as 0
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(back[1], 0);
  EXPECT_EQ(stream.Tell(), 4);
  stream.Skip(2);
  EXPECT_EQ(stream.ReadU32(), 0x00000403u);  // 3, 4, then past the end
}

}  // namespace
