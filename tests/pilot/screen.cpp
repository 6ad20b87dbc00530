#include "tests/pilot/screen.h"

#include <cstdio>
#include <memory>

namespace pilot {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool ReadPpm(const std::string& path, Picture* picture) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  int w = 0, h = 0, top = 0;
  if (std::fscanf(file.get(), "P6 %d %d %d", &w, &h, &top) != 3 || w <= 0 || h <= 0 || w > 8192 || h > 8192 ||
      top != 255 || std::fgetc(file.get()) == EOF)
    return false;
  picture->width = w;
  picture->height = h;
  picture->rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  return std::fread(picture->rgb.data(), 1, picture->rgb.size(), file.get()) == picture->rgb.size();
}

View::View(const Picture& screen, const Build& build)
    : rgb_(screen.rgb.data()), screenWidth_(static_cast<size_t>(screen.width)), turned_(build.frameTurned) {
  width = turned_ ? screen.height : screen.width;
  height = turned_ ? screen.width : screen.height;
}

}  // namespace pilot
