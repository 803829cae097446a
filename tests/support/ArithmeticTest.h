#pragma once

// What the tests of the extended arithmetic, and the core's tests above it, share: exact
// bit comparison of doubles, every status flag raised at once, and a fixture that starts
// and ends each test with no flag set.

#include "core/arithmetic/DoubleBits.h"
#include "core/arithmetic/StatusFlags.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace vantrel::testing {

inline std::uint64_t Bits(double value) {
    return DoubleBits::Of(value).Bits();
}

// Sets every status flag of the arithmetic: invalid, denormal, division by zero, overflow,
// underflow, inexact.
inline void RaiseAllFlags() {
    SetStatusFlags(flags::All);
}

class ArithmeticTest : public ::testing::Test {
protected:
    void SetUp() override { ClearStatusFlags(); }
    void TearDown() override { ClearStatusFlags(); }
};

} // namespace vantrel::testing
