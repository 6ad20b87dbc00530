// What every pilot reads: a shot of the phone's screen, as the game's `shot
// FILE.ppm` writes it, seen as the player holds the phone to play.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pilot {

// A picture, 8 bits a channel, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3
};

// A binary PPM (P6, 255) as the game's `shot FILE.ppm` writes it; false when
// the file is not one.
bool ReadPpm(const std::string& path, Picture* picture);

// The shots in `folder` named NAME-MS.ppm (MS the run's clock), in no order.
struct NamedShot {
  long long ms;
  std::string path;
};
std::vector<NamedShot> ShotsNamed(const std::string& folder, const std::string& name);

// How a build shows its play: whether its frame lies turned a quarter on the
// screen held upright (the plain and landscape builds), and how much of the
// upright frame the 3D view fills from the top (the portrait build's panel
// takes the rest).
struct Build {
  bool frameTurned = true;
  double viewHeight = 1.0;
};
// The build a run names (plain, wide or portrait), or 0 for none (the plain
// build's view).
inline Build BuildNamed(const char* name) {
  Build build;
  if (name != nullptr && std::string(name) == "portrait") {
    build.frameTurned = false;
    build.viewHeight = 0.75;
  }
  return build;
}
// What a run hands a pilot's test through the environment
// (expect_shots_read, tests/support/headless_run.cmake): KARVESSA_KIND_SHOTS
// the shots' folder, KARVESSA_KIND_LOG the run's log and KARVESSA_KIND_BUILD
// its build's name (plain, wide or portrait). False where one is missing:
// the test was not run by a run.
struct RunShots {
  std::string folder, log, buildName;
  Build build;
};
bool RunShotsGiven(const std::string& kind, RunShots* run);

// The screen as the player holds it to play: the frame upright (a view of
// the shot, which it does not copy).
class View {
 public:
  View(const Picture& screen, const Build& build);
  int width = 0, height = 0;
  // Whether the frame lies turned on the screen (the view's rows are then
  // the screen's columns).
  bool Turned() const { return turned_; }
  void At(int x, int y, int* r, int* g, int* b) const {
    // The frame's top lies along the screen's right edge when it is turned:
    // the view's (x, y) is the screen's (width - 1 - y, x).
    const size_t i = turned_ ? (static_cast<size_t>(x) * screenWidth_ + (screenWidth_ - 1 - y)) * 3
                             : (static_cast<size_t>(y) * screenWidth_ + x) * 3;
    *r = rgb_[i];
    *g = rgb_[i + 1];
    *b = rgb_[i + 2];
  }

 private:
  const uint8_t* rgb_;
  size_t screenWidth_;
  bool turned_;
};

// A part of the view: from (x0, y0) to (x1, y1), the second exclusive.
struct Region {
  int x0, y0, x1, y1;
};

// A patch of touching pixels of one kind: its extent (inclusive) and size.
struct Blob {
  int left, top, right, bottom;
  int count = 0;
  bool touchesEdge = false;  // it reaches the region's edge
  // Its pixels' sum of x (for the centre of its mass).
  long long sumX = 0;
};

// The 4-connected blobs of the pixels of the region that `mask` (r, g, b)
// takes. Give a function object (a lambda) rather than a function's
// address, so that the test is compiled into the loop: it is asked of every
// pixel of every look.
template <typename Mask>
std::vector<Blob> Blobs(const View& view, const Region& region, Mask mask) {
  const int w = region.x1 - region.x0, h = region.y1 - region.y0;
  std::vector<Blob> blobs;
  if (w <= 0 || h <= 0) return blobs;
  std::vector<uint8_t> in(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  const auto take = [&](int x, int y) {
    int r, g, b;
    view.At(region.x0 + x, region.y0 + y, &r, &g, &b);
    in[static_cast<size_t>(y) * w + x] = mask(r, g, b) ? 1 : 0;
  };
  // The pixels are read in the order the shot holds them: a turned view's
  // column at a time, which is a row of the screen.
  if (view.Turned()) {
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) take(x, y);
  } else {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) take(x, y);
  }
  std::vector<int> stack;
  for (int start = 0; start < w * h; ++start) {
    if (in[static_cast<size_t>(start)] != 1) continue;
    Blob blob{w, h, -1, -1};
    in[static_cast<size_t>(start)] = 2;
    stack.push_back(start);
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % w, y = at / w;
      ++blob.count;
      blob.sumX += x;
      blob.left = x < blob.left ? x : blob.left;
      blob.right = x > blob.right ? x : blob.right;
      blob.top = y < blob.top ? y : blob.top;
      blob.bottom = y > blob.bottom ? y : blob.bottom;
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) blob.touchesEdge = true;
      const int next[4] = {x > 0 ? at - 1 : -1, x < w - 1 ? at + 1 : -1, y > 0 ? at - w : -1,
                           y < h - 1 ? at + w : -1};
      for (int n : next) {
        if (n >= 0 && in[static_cast<size_t>(n)] == 1) {
          in[static_cast<size_t>(n)] = 2;
          stack.push_back(n);
        }
      }
    }
    blob.left += region.x0;
    blob.right += region.x0;
    blob.top += region.y0;
    blob.bottom += region.y0;
    blob.sumX += static_cast<long long>(region.x0) * blob.count;
    blobs.push_back(blob);
  }
  return blobs;
}

}  // namespace pilot
