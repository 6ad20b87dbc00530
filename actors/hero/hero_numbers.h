// Numbers more than one of the hero's files use: the beams he balances on
// and hangs from, the cue of a rope anchor ahead, and the flag of an actor
// his blows and targets pass over.
#pragma once

#include <cstdint>

// A level box of this kind is a beam; one narrower than 0.18 m (16.16) on a
// side is hung from and balanced on as a narrow one.
constexpr int32_t kBeamKind = 4;
constexpr int32_t kNarrowBeam = 11796;
// The cue shown while a rope anchor is ahead of him.
constexpr int32_t kCueRopeAnchor = 19;
// Bit 28 of an actor's flags: he neither targets nor strikes it.
constexpr uint32_t kFlagHidden = 0x10000000;
