/*
 * Turns the game's shots into pictures a pilot can read: it takes a run's folder, log and build
 * from the environment, lists the folder's NAME-MS.ppm shots with their moments, reads a binary
 * PPM into a Picture, and wraps one in an upright View.
 */
#include "tests/pilot/screen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace pilot {

namespace {

struct FileCloser {
  // The unique_ptr's deleter, so each return path of ReadPpm closes the file.
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool RunShotsGiven(const std::string& kind, RunShots* run) {
  // The names are built from the kind: "WALK" asks for KARVESSA_WALK_SHOTS, KARVESSA_WALK_LOG and
  // KARVESSA_WALK_BUILD.
  const char* folder = std::getenv(("KARVESSA_" + kind + "_SHOTS").c_str());
  const char* log = std::getenv(("KARVESSA_" + kind + "_LOG").c_str());
  const char* build = std::getenv(("KARVESSA_" + kind + "_BUILD").c_str());
  if (folder == nullptr || log == nullptr || build == nullptr) return false;
  *run = {folder, log, build, BuildNamed(build)};
  return true;
}

std::vector<NamedShot> ShotsNamed(const std::string& folder, const std::string& name) {
  std::vector<NamedShot> shots;
  const std::string prefix = name + "-";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind(prefix, 0) != 0 || entry.path().extension() != ".ppm") continue;
    // Drops the prefix and the four characters of ".ppm": name "look" and file "look-1250.ppm"
    // leave "1250".
    const std::string digits = file.substr(prefix.size(), file.size() - prefix.size() - 4);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    shots.push_back({std::strtoll(digits.c_str(), nullptr, 10), entry.path().string()});
  }
  return shots;
}

bool ReadPpm(const std::string& path, Picture* picture) {
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  int w = 0, h = 0, top = 0;
  // The single fgetc takes the one whitespace byte after 255, so the pixel bytes start where fread
  // begins.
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
  // A turned frame swaps width and height: a 120 x 80 shot gives an 80 x 120 view.
  width = turned_ ? screen.height : screen.width;
  height = turned_ ? screen.width : screen.height;
}

}  // namespace pilot
