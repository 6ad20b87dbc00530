// The window's texture of the phone's screen. Where the renderer takes 5-6-5
// textures, the presented picture goes into the texture as it is; elsewhere
// (the OpenGL renderers) it is widened once to the renderer's own 32-bit
// pixels, straight into the texture's memory, instead of through SDL's
// general conversion. This header includes nothing of SDL.
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Renderer;
struct SDL_Texture;

namespace host::sdl {

// 5-6-5 pixels to 32-bit ones with an opaque alpha: each channel's bits on top
// of its byte and repeated below them, so that black and white stay black and
// white. Red goes to bits 16-23 and blue to bits 0-7, or the other way round
// with `redLow`; green to bits 8-15.
void WidenRgb565(const uint16_t* from, uint32_t* to, size_t count, bool redLow);

class ScreenTexture {
 public:
  // How a picture reaches the texture.
  enum class Upload {
    kNone,     // no texture
    kAsItIs,   // a 5-6-5 texture: the pixels as they are
    kWidened,  // a 32-bit texture: widened on the way in
    kBySdl,    // a 5-6-5 texture the renderer stores otherwise: SDL converts
  };

  ScreenTexture() = default;
  ~ScreenTexture() { Destroy(); }
  ScreenTexture(const ScreenTexture&) = delete;
  ScreenTexture& operator=(const ScreenTexture&) = delete;

  // A streaming texture of width x height for the renderer, replacing the
  // one before. With `asItIs` false the pixels are widened even where the
  // renderer takes 5-6-5 ones (so that tests reach that path). False when no
  // texture could be made.
  bool Make(SDL_Renderer* renderer, int width, int height, bool asItIs = true);
  void Destroy();

  // Puts width x height 5-6-5 pixels (rows `pitch` pixels apart) at (x, y);
  // a rectangle outside the texture, or with a pitch narrower than it, puts
  // nothing and gives false.
  bool Put(int x, int y, int width, int height, const uint16_t* pixels, int pitch);

  SDL_Texture* Texture() const { return texture_; }
  Upload How() const { return upload_; }

 private:
  SDL_Texture* texture_ = nullptr;
  Upload upload_ = Upload::kNone;
  bool redLow_ = false;  // a widened texture stores red in its low byte
  int width_ = 0, height_ = 0;
};

}  // namespace host::sdl
