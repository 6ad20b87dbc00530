// Pictures of the screen (RGB565 widened to 8 bits a channel): PNG, and
// PPM for a program that looks at every frame.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "host/headless.h"
#include "host/model.h"
#include "host/plain_file.h"

namespace host::headless {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

// One RGB565 pixel widened to three bytes, the low bits repeating the high.
void Widen(uint16_t p, unsigned char* out) {
  const int r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
  out[0] = static_cast<unsigned char>((r << 3) | (r >> 2));
  out[1] = static_cast<unsigned char>((g << 2) | (g >> 4));
  out[2] = static_cast<unsigned char>((b << 3) | (b >> 2));
}

// Whether a picture may be written at `path`: nothing stands there, or a
// plain file that it replaces. A link, a pipe (which would hold the run until
// something read it), a device or a folder never takes one.
bool PlainOrNothing(const std::string& path) {
  struct stat at {};
  return ::lstat(path.c_str(), &at) == 0 ? S_ISREG(at.st_mode) : errno == ENOENT;
}

// Opens a new file at `path` for a picture, where nothing or a plain file
// stands (it is removed first); never waits. Null when refused.
std::unique_ptr<FILE, FileCloser> OpenPicture(const std::string& path) {
  if (!PlainOrNothing(path)) return nullptr;
  ::unlink(path.c_str());
  // Made new: whatever was put at the name since the look above is refused.
  return std::unique_ptr<FILE, FileCloser>(OpenPlainStream(path.c_str(), "wbx"));
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

namespace {

bool WritePngTo(FILE* file, const uint16_t* pixels, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(size_t(width) * 3);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Widen(pixels[size_t(y) * size_t(width) + size_t(x)], &row[size_t(x) * 3]);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file) == 0;
}

bool WritePpmTo(FILE* file, const uint16_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  std::vector<unsigned char> bytes(size_t(width) * size_t(height) * 3);
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) Widen(pixels[i], &bytes[i * 3]);
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

}  // namespace

bool WritePng(const std::string& path, const uint16_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  std::unique_ptr<FILE, FileCloser> file = OpenPicture(path);
  return file && WritePngTo(file.get(), pixels, width, height);
}

bool ReadPng(const std::string& path, std::vector<uint16_t>* pixels, int* width, int* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  *width = int(image.width);
  *height = int(image.height);
  pixels->resize(size_t(image.width) * image.height);
  for (size_t i = 0; i < pixels->size(); ++i) {
    (*pixels)[i] = uint16_t(((rgb[i * 3] >> 3) << 11) | ((rgb[i * 3 + 1] >> 2) << 5) | (rgb[i * 3 + 2] >> 3));
  }
  return true;
}

bool WritePpm(const std::string& path, const uint16_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  std::unique_ptr<FILE, FileCloser> file = OpenPicture(path);
  return file && WritePpmTo(file.get(), pixels, width, height);
}

namespace {

// What stands at `name` in the folder held open at `folder`: nothing, a
// plain file (its identity in `file`), or something a picture may not be
// written over (false).
bool PlainOrNothingIn(int folder, const std::string& name, std::optional<FileId>* file) {
  file->reset();
  struct stat at {};
  if (::fstatat(folder, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISREG(at.st_mode)) return false;
  *file = FileId{static_cast<uint64_t>(at.st_dev), static_cast<uint64_t>(at.st_ino)};
  return true;
}

}  // namespace

bool SaveScreen(const std::string& path, const ShotJudge& judge, std::string* taken) {
  std::vector<uint16_t> screen;
  int width, height;
  {
    std::lock_guard lock(model::Lock());
    screen = model::Get().screen;
    width = model::Get().ScreenWidth();
    height = model::Get().ScreenHeight();
  }
  // The picture is written and renamed within its folder, held open from
  // the first look to the rename: a folder on the path swapped for another
  // (or for a link) on the way changes nothing of where it goes.
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string part = name + kPictureDraft;
  if (name.empty() || name == "." || name == "..") return false;
  const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  struct stat folderAt {};
  const bool held = ::fstat(folder, &folderAt) == 0;
  const FileId folderId{static_cast<uint64_t>(folderAt.st_dev), static_cast<uint64_t>(folderAt.st_ino)};
  // Nothing or a plain file at the name, and none of the run's own.
  const auto freeAt = [&](const std::string& at) {
    std::optional<FileId> file;
    if (!PlainOrNothingIn(folder, at, &file)) {
      // Never written over; where it leads to one of the run's own (a
      // link), said so, as the plainer fault.
      struct stat led {};
      if (judge && taken != nullptr && ::fstatat(folder, at.c_str(), &led, 0) == 0)
        *taken =
            judge(folderId, at, FileId{static_cast<uint64_t>(led.st_dev), static_cast<uint64_t>(led.st_ino)});
      return false;
    }
    const std::string own = judge ? judge(folderId, at, file) : "";
    if (own.empty()) return true;
    if (taken != nullptr) *taken = own;
    return false;
  };
  bool written = false;
  if (held && freeAt(name) && freeAt(part)) {
    ::unlinkat(folder, part.c_str(), 0);  // a picture a cut-off run left half written
    // Made new: whatever was put at the name since the look above is refused.
    const int fd =
        ::openat(folder, part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd >= 0) {
      std::unique_ptr<FILE, FileCloser> file(::fdopen(fd, "wb"));
      if (!file) ::close(fd);
      written = file && (EndsWith(path, ".ppm") ? WritePpmTo(file.get(), screen.data(), width, height)
                                                : WritePngTo(file.get(), screen.data(), width, height));
      written = file && std::fclose(file.release()) == 0 && written;
    }
    // Looked at once more just before the picture takes the name.
    written = written && freeAt(name) && ::renameat(folder, part.c_str(), folder, name.c_str()) == 0;
    // What was written of it goes; anything else put there stays.
    std::optional<FileId> left;
    if (!written && fd >= 0 && PlainOrNothingIn(folder, part, &left) && left)
      ::unlinkat(folder, part.c_str(), 0);
  }
  ::close(folder);
  return written;
}

}  // namespace host::headless
