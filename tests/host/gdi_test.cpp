// DIB sections, BitBlt and the presented picture.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "host/headless.h"
#include "host/host.h"
#include "tests/support/temp_path.h"

namespace {

using namespace host;

LRESULT Quiet(HWND, UINT, WPARAM, LPARAM) {
  return 0;
}

BITMAPINFO Info16(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 16;
  info.bmiHeader.biCompression = BI_BITFIELDS;
  info.bmiColors[0] = 0xF800;
  info.bmiColors[1] = 0x07E0;
  info.bmiColors[2] = 0x001F;
  return info;
}

class HostGdi : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    headless::SetScreenSize(810, 480);
    WNDCLASSW c = {0, Quiet, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"Game"};
    RegisterClassW(&c);
    window = CreateWindowExW(0, L"Game", L"", WS_VISIBLE, 0, 0, 480, 810, nullptr, nullptr, nullptr, nullptr);
    windowDC = GetDC(window);
  }
  void TearDown() override { ReleaseDC(window, windowDC); }
  HWND window = nullptr;
  HDC windowDC = nullptr;
};

TEST_F(HostGdi, PresentedSectionComesBackByteExactAndAsPng) {
  BITMAPINFO info = Info16(810, -480);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  ASSERT_NE(bits, nullptr);
  auto* pixels = static_cast<uint16_t*>(bits);
  for (int i = 0; i < 810 * 480; ++i) pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  HDC memory = CreateCompatibleDC(windowDC);
  HGDIOBJ old = SelectObject(memory, section);
  ASSERT_TRUE(BitBlt(windowDC, 0, 0, 810, 480, memory, 0, 0, SRCCOPY));

  std::vector<uint16_t> expected(pixels, pixels + 810 * 480);
  auto shown = headless::PresentedImages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].window, window);
  EXPECT_EQ(shown[0].width, 810);
  EXPECT_EQ(shown[0].height, 480);
  EXPECT_EQ(shown[0].pixels, expected);
  EXPECT_EQ(headless::Screen(), expected);

  auto dir = PrivateTempPath("karvessa_gdi_test");
  std::filesystem::create_directories(dir);
  std::string png = (dir / "screen.png").string();
  ASSERT_TRUE(headless::SaveScreen(png));
  std::vector<uint16_t> back;
  int width = 0, height = 0;
  ASSERT_TRUE(headless::ReadPng(png, &back, &width, &height));
  EXPECT_EQ(width, 810);
  EXPECT_EQ(height, 480);
  EXPECT_EQ(back, expected);  // 5-6-5 widened to 8 bits and back is exact
  std::filesystem::remove_all(dir);

  EXPECT_FALSE(DeleteObject(section));  // still selected: kept, as on the phone
  SelectObject(memory, old);
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteObject(section));
}

// A shot is written and renamed within its folder as it was first held: the
// folder on its path swapped for a link to another (here, as its names are
// judged) changes nothing of where it goes, and what the link leads to
// stays as it was.
TEST_F(HostGdi, AFolderSwappedUnderAShotHarmsNothing) {
  namespace fs = std::filesystem;
  const fs::path dir = PrivateTempPath("karvessa_shot_swap_test");
  fs::remove_all(dir);
  const fs::path game = dir / "game", shots = dir / "shots";
  fs::create_directories(game);
  fs::create_directories(shots);
  std::ofstream(game / "look.ppm") << "the game's own";
  int judged = 0;
  const auto swap = [&](const host::FileId&, const std::string&, const std::optional<host::FileId>&) {
    if (++judged == 1) {
      fs::rename(shots, dir / "shots.old");
      fs::create_directory_symlink(game, shots);
    }
    return std::string();
  };
  ASSERT_TRUE(headless::SaveScreen((shots / "look.ppm").string(), swap));
  EXPECT_GT(judged, 1);
  std::ifstream kept(game / "look.ppm");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the game's own");
  EXPECT_GT(fs::file_size(dir / "shots.old" / "look.ppm"), 100u);
  EXPECT_FALSE(fs::exists(dir / "shots.old" / "look.ppm.part"));
  fs::remove_all(dir);
}

// A shot is written only where nothing or a plain file stands, at its name
// and at the name it is written under first (".part"): a pipe there would
// hold the run for good, a link would lead the picture elsewhere. Refused,
// what stands there is left as it was; a plain file (one a killed run left
// half written too) is replaced.
TEST_F(HostGdi, AShotGoesOnlyWhereNothingOrAPlainFileStands) {
  namespace fs = std::filesystem;
  const fs::path dir = PrivateTempPath("karvessa_shot_test");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path outside = dir / "outside.txt";
  const auto read = [](const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  };
  struct Case {
    const char* name;
    const char* at;  // the name something stands at
    enum What { kNothing, kPlain, kPipe, kFolder, kLink } what;
    bool written;
  };
  const Case cases[] = {
      {"new.png", "new.png", Case::kNothing, true},
      {"old.png", "old.png", Case::kPlain, true},
      {"cut.ppm", "cut.ppm.part", Case::kPlain, true},
      {"pipe.png", "pipe.png", Case::kPipe, false},
      {"folder.png", "folder.png", Case::kFolder, false},
      {"link.png", "link.png", Case::kLink, false},
      {"linkpart.ppm", "linkpart.ppm.part", Case::kLink, false},
      {"pipepart.png", "pipepart.png.part", Case::kPipe, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(outside) << "not the game's";
    const fs::path at = dir / c.at;
    if (c.what == Case::kPlain) std::ofstream(at) << "old";
    if (c.what == Case::kPipe) ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
    if (c.what == Case::kFolder) fs::create_directory(at);
    if (c.what == Case::kLink) fs::create_symlink(outside, at);
    const fs::path shot = dir / c.name;
    const fs::path part = shot.string() + ".part";
    EXPECT_EQ(headless::SaveScreen(shot.string()), c.written);
    EXPECT_EQ(read(outside), "not the game's");
    if (at != part) EXPECT_FALSE(fs::exists(fs::symlink_status(part)));
    if (c.written) {
      std::vector<uint16_t> back;
      int width = 0, height = 0;
      EXPECT_TRUE(fs::path(c.name).extension() == ".ppm" ||
                  headless::ReadPng(shot.string(), &back, &width, &height));
      EXPECT_GT(fs::file_size(shot), 100u);
      EXPECT_FALSE(fs::exists(part));
    } else {
      const fs::file_status left = fs::symlink_status(at);
      EXPECT_EQ(left.type(), c.what == Case::kPipe     ? fs::file_type::fifo
                             : c.what == Case::kFolder ? fs::file_type::directory
                                                       : fs::file_type::symlink);
    }
  }
  fs::remove_all(dir);
}

TEST_F(HostGdi, BottomUpSectionsAndClipping) {
  // A bottom-up 3 x 2 section: memory row 0 is the picture's bottom row, rows
  // padded to four bytes.
  BITMAPINFO info = Info16(3, 2);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  auto* p = static_cast<uint16_t*>(bits);
  const uint16_t memory[8] = {4, 5, 6, 0, 1, 2, 3, 0};
  std::copy(memory, memory + 8, p);
  HDC dc = CreateCompatibleDC(windowDC);
  SelectObject(dc, section);
  // Placed at the screen's bottom-right corner: only the top-left pixel fits.
  ASSERT_TRUE(BitBlt(windowDC, 809, 479, 3, 2, dc, 0, 0, SRCCOPY));
  auto shown = headless::PresentedImages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].x, 809);
  EXPECT_EQ(shown[0].width, 1);
  EXPECT_EQ(shown[0].height, 1);
  EXPECT_EQ(shown[0].pixels[0], 1);
  ASSERT_TRUE(BitBlt(windowDC, 0, 0, 3, 2, dc, 0, 0, SRCCOPY));
  auto screen = headless::Screen();
  EXPECT_EQ(screen[0], 1);
  EXPECT_EQ(screen[2], 3);
  EXPECT_EQ(screen[810], 4);
  EXPECT_EQ(screen[812], 6);
  EXPECT_EQ(headless::PresentedCount(), 2u);
  DeleteDC(dc);
  DeleteObject(section);
}

// A frame presented to a window costs the frame step on the virtual clock;
// copies between memory DCs cost nothing, and Reset makes presenting free.
TEST_F(HostGdi, PresentingAFrameCostsTheFrameStep) {
  BITMAPINFO info = Info16(4, 4);
  HBITMAP section = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_NE(section, nullptr);
  HBITMAP other = CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
  ASSERT_NE(other, nullptr);
  HDC dc = CreateCompatibleDC(windowDC);
  HDC otherDC = CreateCompatibleDC(windowDC);
  SelectObject(dc, section);
  SelectObject(otherDC, other);
  ASSERT_TRUE(BitBlt(windowDC, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(headless::Now(), 0u);
  headless::SetFrameMs(16);
  ASSERT_TRUE(BitBlt(windowDC, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
  ASSERT_TRUE(BitBlt(windowDC, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(headless::Now(), 32u);
  ASSERT_TRUE(BitBlt(otherDC, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(headless::Now(), 32u);
  TearDown();
  SetUp();  // Reset, and a new window
  ASSERT_TRUE(BitBlt(windowDC, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(headless::Now(), 0u);
  DeleteDC(dc);
  DeleteDC(otherDC);
  DeleteObject(section);
  DeleteObject(other);
}

TEST_F(HostGdi, UnsupportedOrFailedSections) {
  void* bits = reinterpret_cast<void*>(1);
  BITMAPINFO eight = Info16(4, 4);
  eight.bmiHeader.biBitCount = 8;
  EXPECT_EQ(CreateDIBSection(windowDC, &eight, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  BITMAPINFO empty = Info16(0, 4);
  EXPECT_EQ(CreateDIBSection(windowDC, &empty, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  headless::FailDibSections(true);
  BITMAPINFO fine = Info16(4, 4);
  EXPECT_EQ(CreateDIBSection(windowDC, &fine, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  // A copy from a DC without a section shows nothing.
  HDC dc = CreateCompatibleDC(windowDC);
  EXPECT_FALSE(BitBlt(windowDC, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(headless::PresentedCount(), 0u);
  DeleteDC(dc);
}

TEST_F(HostGdi, TurningTheScreenSwapsMetricsAndTellsTheWindows) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 810);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
  DEVMODEW mode = {192, DM_DISPLAYORIENTATION, DMDO_90};
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_RESET, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 480);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 810);
  EXPECT_EQ(headless::Screen().size(), 480u * 810u);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_SETTINGCHANGE);
  EXPECT_EQ(msg.hwnd, window);
  // Half a turn keeps the size and sends nothing.
  mode.dmDisplayOrientation = DMDO_270;
  ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
