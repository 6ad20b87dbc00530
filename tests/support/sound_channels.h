// A sound manager for tests without a sound device: `count` idle channels,
// sound on at volume 200, so that play and stop requests show in each
// channel's requested state. The manager frees the channels.
#pragma once

#include <gtest/gtest.h>

#include "core/alloc.h"
#include "sound/sound_manager.h"

inline void GiveSoundChannels(CSoundManager& sound, int32_t count) {
  sound.channels = static_cast<CSoundChannel**>(GameAlloc(count * sizeof(CSoundChannel*)));
  ASSERT_NE(sound.channels, nullptr);
  for (int32_t i = 0; i < count; ++i) sound.channels[i] = new CSoundChannel();
  sound.channelCount = count;
  sound.soundOn = 1;
  sound.volume = 200;
}
