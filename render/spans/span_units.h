// Which vector units the lit spans look their texels up with: the word
// permute of the widest units (512 bits with word shuffles across the whole
// vector), where the machine has them, picks the eight colours of a group of
// a small texture in one instruction; elsewhere they are read one by one.
// Both forms draw the same pixels.
#pragma once

namespace spans {

#if defined(__x86_64__) || defined(__i386__)
#define KARVESSA_WIDEST_UNITS [[gnu::target("avx2,avx512f,avx512bw")]]
inline constexpr bool kWidestUnitsBuilt = true;
#else
#define KARVESSA_WIDEST_UNITS
inline constexpr bool kWidestUnitsBuilt = false;
#endif

// Whether the machine has the widest units (looked up once).
bool MachineHasWidestUnits();

// Whether the spans take the widest units; they do from the start wherever
// the machine has them.
bool WidestUnitsInUse();

// Takes the widest units when `wanted` and the machine has them, else the
// narrow form (the tests and benchmarks draw with both); returns
// WidestUnitsInUse().
bool UseWidestUnits(bool wanted);

}  // namespace spans
