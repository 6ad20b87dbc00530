// Frame presentation: the game's 15-bit frame becomes the screen's 5-6-5
// picture, enlarged by one half each way (and turned a quarter for a portrait
// screen), and is copied to the window through a back buffer. The pixel
// routines it calls are in present_fast.h, the pixels and sizes in
// present_pixels.h.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/host.h"

// ---------------------------------------------------------------------------
// State

// One back buffer: a 16-bit section selected into its own memory DC.
struct BackBuffer {
  host::HDC dc;
  host::HBITMAP bitmap;
  uint16_t* pixels;  // null when the section could not be made
};

// Portrait: ShowHeight() wide, ShowWidth() tall. Landscape: g_backWidth x
// g_backHeight.
extern BackBuffer g_portraitBack;
extern BackBuffer g_landscapeBack;

// 1 while a presentation or a rebuild of the back buffers runs. A waiter
// re-reads it every time it tests it.
extern std::atomic<int32_t> g_presentBusy;

// ---------------------------------------------------------------------------
// Operations

// Presents the game's frame: skipped without a frame, while busy, when the
// back buffer has no pixels, or when the frame does not fit the presentation.
void Present(host::HDC windowDC);

// One 16-bit section of 5-6-5 pixels, top row first, width x height, selected
// into a new memory DC compatible with `compatible`; its pixels are null when
// the section could not be made.
BackBuffer MakeBackBuffer(host::HDC compatible, host::HDC sectionDC, int width, int height);
// Deletes its DC and its section, clearing each handle.
void DeleteBackBuffer(BackBuffer& back);
// Creates both back buffers for the window; always 1.
int CreateBackBuffers(host::HWND window);
// Sets the presentation size and creates the back buffers.
void ResizeBackBuffers();
// Deletes and recreates both back buffers, under the busy flag.
void RebuildBackBuffers(int scale);
// The same with a build's own resize step (which sets the presentation size
// and creates the buffers).
void RebuildBackBuffersWith(int scale, void (*resize)());

// Deletes the portrait DC and section, then the landscape ones, clearing each
// handle (the caller holds the busy flag).
void DeleteBackBuffers();
// Waits until no presentation runs, then takes the busy flag.
void AcquirePresentBusy();
void ReleasePresentBusy();
