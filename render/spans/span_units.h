// Which vector units the lit spans look their texels up with: the word
// permute of the widest units (512 bits with word shuffles across the whole
// vector), where the machine has them, picks the eight colours of a group of
// a small texture in one instruction; elsewhere they are read one by one.
// Both forms draw the same pixels.
#pragma once

namespace spans {

#if defined(__x86_64__) || defined(__i386__)
#define KARVESSA_WIDEST_UNITS [[gnu::target("avx2,avx512f,avx512bw")]]
#else
#define KARVESSA_WIDEST_UNITS
#endif

// Whether the machine has the widest units (avx2, avx512f and avx512bw;
// the presentation's forms ask it too).
bool MachineHasWidestUnits();

// Whether the spans take the widest units; they do from the start wherever
// the machine has them.
bool WidestUnitsInUse();

// Takes the widest units when `wanted` and the machine has them, else the
// narrow form (the tests and benchmarks draw with both); returns
// WidestUnitsInUse().
bool UseWidestUnits(bool wanted);

}  // namespace spans
