/*
 * Sets the window's frame size from the current build's settings at program start.
 */
#include "ui/frame_size.h"

#include "core/build_settings.h"

int32_t g_frameWidth = build::Current().frameWidth;
int32_t g_frameHeight = build::Current().frameHeight;
