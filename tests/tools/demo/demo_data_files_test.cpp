// The demo data step and the user's files: it replaces only what it wrote
// itself and is unchanged since, names what it leaves alone, and keeps an
// existing "data.sav" unless forced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/shared_demo_data.h"
#include "tests/support/temp_path.h"
#include "tools/demo/demo_data.h"

namespace {

namespace fs = std::filesystem;
using tools::Bytes;

class DemoDataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = PrivateTempPath("karvessa_demo_files_" +
                           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Put(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
  std::string Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(DemoDataFiles, AUsersFileIsLeftAloneAndNamed) {
  Put("sprites.bar", "the user's own sprites");
  tools::DemoDataReport report;
  ASSERT_TRUE(tools::WriteDemoData(dir_.string(), SharedDemoData(), false, &report));
  EXPECT_EQ(Get("sprites.bar"), "the user's own sprites");
  ASSERT_EQ(report.leftAlone.size(), 1u);
  EXPECT_EQ(report.leftAlone[0], "sprites.bar");
  // Every other file of the set was written.
  EXPECT_EQ(report.written.size(), SharedDemoData().size() - 1);
  EXPECT_TRUE(fs::exists(Path("UK.bar")));

  // A second run still leaves it alone.
  tools::DemoDataReport again;
  ASSERT_TRUE(tools::WriteDemoData(dir_.string(), SharedDemoData(), false, &again));
  EXPECT_EQ(Get("sprites.bar"), "the user's own sprites");
  EXPECT_EQ(again.leftAlone, std::vector<std::string>{"sprites.bar"});
}

TEST_F(DemoDataFiles, ItsOwnFilesAreReplacedWhileUnchanged) {
  tools::DemoDataReport first;
  ASSERT_TRUE(tools::WriteDemoData(dir_.string(), SharedDemoData(), false, &first));
  EXPECT_TRUE(first.leftAlone.empty());
  // An older demo file, as the manifest recorded it: still ours.
  const Bytes old = {1, 2, 3, 4};
  {
    std::ofstream(Path("bbms.bar"), std::ios::binary).write("\x01\x02\x03\x04", 4);
    std::ofstream manifest(Path(tools::kDemoManifestName), std::ios::app);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(tools::DemoHash(old)));
    manifest << "bbms.bar 4 " << hash << '\n';
  }
  tools::DemoDataReport second;
  ASSERT_TRUE(tools::WriteDemoData(dir_.string(), SharedDemoData(), false, &second));
  EXPECT_EQ(second.written, std::vector<std::string>{"bbms.bar"});
  EXPECT_TRUE(second.leftAlone.empty());
  EXPECT_GT(Get("bbms.bar").size(), 4u);

  // Changed by the user after it was written: theirs now.
  Put("UK.bar", "edited");
  tools::DemoDataReport third;
  ASSERT_TRUE(tools::WriteDemoData(dir_.string(), SharedDemoData(), false, &third));
  EXPECT_EQ(Get("UK.bar"), "edited");
  EXPECT_EQ(third.leftAlone, std::vector<std::string>{"UK.bar"});

  // --force replaces it.
  tools::DemoDataReport forced;
  ASSERT_TRUE(tools::WriteDemoData(dir_.string(), SharedDemoData(), true, &forced));
  EXPECT_NE(Get("UK.bar"), "edited");
  EXPECT_TRUE(forced.leftAlone.empty());
}

TEST_F(DemoDataFiles, AFolderInAFilesPlaceIsLeftAlone) {
  fs::create_directories(Path("sounds.bar"));
  tools::DemoDataReport report;
  // The step as make_demo_data runs it, building the set itself.
  ASSERT_TRUE(tools::WriteDemoData(dir_.string(), false, &report));
  EXPECT_TRUE(fs::is_directory(Path("sounds.bar")));
  EXPECT_EQ(report.leftAlone, std::vector<std::string>{"sounds.bar"});
}

TEST_F(DemoDataFiles, AnExistingSaveIsKeptUnlessForced) {
  bool kept = true;
  ASSERT_TRUE(tools::WriteDemoSave(dir_.string(), 2, false, &kept));
  EXPECT_FALSE(kept);
  const std::string fresh = Get("data.sav");
  EXPECT_FALSE(fresh.empty());

  Put("data.sav", "a player's progress");
  ASSERT_TRUE(tools::WriteDemoSave(dir_.string(), 0, false, &kept));
  EXPECT_TRUE(kept);
  EXPECT_EQ(Get("data.sav"), "a player's progress");

  ASSERT_TRUE(tools::WriteDemoSave(dir_.string(), 2, true, &kept));
  EXPECT_FALSE(kept);
  EXPECT_EQ(Get("data.sav"), fresh);
}

TEST(DemoHash, IsTheFnv1aOfTheBytes) {
  // FNV-1a, 64 bits: the empty input is the offset basis; "a" worked by hand
  // as (basis ^ 0x61) * prime mod 2^64.
  EXPECT_EQ(tools::DemoHash({}), 0xCBF29CE484222325ull);
  EXPECT_EQ(tools::DemoHash({'a'}), 0xAF63DC4C8601EC8Cull);
}

}  // namespace
