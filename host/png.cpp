// PNG pictures of the screen (RGB565 widened to 8 bits a channel).
#include <png.h>

#include <cstdio>
#include <memory>

#include "host/headless.h"
#include "host/model.h"

namespace host::headless {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool WritePng(const std::string& path, const uint16_t* pixels, int width, int height) {
  if (pixels == nullptr || width <= 0 || height <= 0) return false;
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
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
    for (int x = 0; x < width; ++x) {
      uint16_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
      int r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
      row[size_t(x) * 3 + 0] = png_byte((r << 3) | (r >> 2));
      row[size_t(x) * 3 + 1] = png_byte((g << 2) | (g >> 4));
      row[size_t(x) * 3 + 2] = png_byte((b << 3) | (b >> 2));
    }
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

bool SaveScreen(const std::string& path) {
  std::vector<uint16_t> screen;
  int width, height;
  {
    std::lock_guard lock(model::Lock());
    screen = model::Get().screen;
    width = model::Get().ScreenWidth();
    height = model::Get().ScreenHeight();
  }
  return WritePng(path, screen.data(), width, height);
}

}  // namespace host::headless
