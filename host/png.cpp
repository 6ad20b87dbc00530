// Pictures of the screen (RGB565 widened to 8 bits a channel): PNG, and
// PPM for a program that looks at every frame.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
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

bool WritePng(const std::string& path, const uint16_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  std::unique_ptr<FILE, FileCloser> file = OpenPicture(path);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> row(size_t(width) * 3);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) Widen(pixels[size_t(y) * size_t(width) + size_t(x)], &row[size_t(x) * 3]);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file.get()) == 0;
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
  if (!file) return false;
  std::fprintf(file.get(), "P6\n%d %d\n255\n", width, height);
  std::vector<unsigned char> bytes(size_t(width) * size_t(height) * 3);
  for (size_t i = 0; i < size_t(width) * size_t(height); ++i) Widen(pixels[i], &bytes[i * 3]);
  return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
         std::fflush(file.get()) == 0;
}

bool SaveScreen(const std::string& path) {
  std::vector<uint16_t> screen;
  int width, height;
  {
    std::lock_guard lock(model::Lock());
    screen = model::Get().screen;
    width = model::Get().ScreenWidth();
    height = model::Get().ScreenHeight();
  }
  const std::string part = path + kPictureDraft;
  if (!PlainOrNothing(path) || !PlainOrNothing(part)) return false;
  const bool written = EndsWith(path, ".ppm") ? WritePpm(part, screen.data(), width, height)
                                              : WritePng(part, screen.data(), width, height);
  std::error_code failed;
  if (written) std::filesystem::rename(part, path, failed);
  if (written && !failed) return true;
  // What was written of it goes; anything else put there stays.
  if (PlainOrNothing(part)) ::unlink(part.c_str());
  return false;
}

}  // namespace host::headless
