#pragma once

#include "core/arithmetic/Extended.h"

#include <array>
#include <cstdint>

namespace vantrel {

// x * 10^n in the extended format, through the power-of-ten tables: at most three
// multiplications (or divisions, for negative n), each rounded to extended in the order
// units, 32-steps, 512-steps. n <= -5120 gives zero. The text scan asks for at most 4999
// and the two-decimal writer for -290 to 341.
inline Extended ScaleByPowerOfTen(Extended x, std::int32_t n);

// The tables themselves, for the check of their entries.
namespace powers_of_ten {
inline constexpr int UnitCount = 32;                  // 10^0 .. 10^31
inline constexpr int ThirtyTwoStepCount = 16;         // 10^(32k), k = 0 .. 15
inline constexpr int FiveHundredTwelveStepCount = 10; // 10^(512k), k = 0 .. 9
extern const Extended units[UnitCount];
extern const Extended thirtyTwoSteps[ThirtyTwoStepCount];
extern const Extended fiveHundredTwelveSteps[FiveHundredTwelveStepCount];

// The same entries as divisors, each with its reciprocal.
template <std::size_t Count> using DivisorTable = std::array<Divisor, Count>;
extern const DivisorTable<UnitCount> unitDivisors;
extern const DivisorTable<ThirtyTwoStepCount> thirtyTwoStepDivisors;
extern const DivisorTable<FiveHundredTwelveStepCount> fiveHundredTwelveStepDivisors;

// Any n, through up to three steps (PowersOfTen.cpp).
Extended ScaleInSteps(Extended x, std::int32_t n);
} // namespace powers_of_ten

// The common case inline: for |n| < 32 both step tables are skipped, and the scaling is
// the one multiplication or division by the units-table entry (none for n = 0).
inline Extended ScaleByPowerOfTen(Extended x, std::int32_t n) {
    if (n == 0)
        return x;
    if (n > 0 && n < powers_of_ten::UnitCount)
        return x * powers_of_ten::units[n];
    if (n < 0 && n > -powers_of_ten::UnitCount)
        return x / powers_of_ten::unitDivisors[static_cast<std::size_t>(-n)];
    return powers_of_ten::ScaleInSteps(x, n);
}

} // namespace vantrel
