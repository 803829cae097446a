#include "X87Implementation.h"

// Every entry is the extended value nearest to the exact power of ten (ties to even);
// 10^0 to 10^27 are exact. The entries are printed by tools/gen_powers_of_ten.py and
// checked against exact big-number powers by the core tests. Entry 0 of the two step
// tables is 1 and never used: a zero step is skipped, not multiplied.

namespace vantrel::x87reference {

namespace powers_of_ten {

// clang-format off
const long double units[UnitCount] = {
    0x8000000000000000p-63L, // 1e0
    0xA000000000000000p-60L, // 1e1
    0xC800000000000000p-57L, // 1e2
    0xFA00000000000000p-54L, // 1e3
    0x9C40000000000000p-50L, // 1e4
    0xC350000000000000p-47L, // 1e5
    0xF424000000000000p-44L, // 1e6
    0x9896800000000000p-40L, // 1e7
    0xBEBC200000000000p-37L, // 1e8
    0xEE6B280000000000p-34L, // 1e9
    0x9502F90000000000p-30L, // 1e10
    0xBA43B74000000000p-27L, // 1e11
    0xE8D4A51000000000p-24L, // 1e12
    0x9184E72A00000000p-20L, // 1e13
    0xB5E620F480000000p-17L, // 1e14
    0xE35FA931A0000000p-14L, // 1e15
    0x8E1BC9BF04000000p-10L, // 1e16
    0xB1A2BC2EC5000000p-7L, // 1e17
    0xDE0B6B3A76400000p-4L, // 1e18
    0x8AC7230489E80000p+0L, // 1e19
    0xAD78EBC5AC620000p+3L, // 1e20
    0xD8D726B7177A8000p+6L, // 1e21
    0x878678326EAC9000p+10L, // 1e22
    0xA968163F0A57B400p+13L, // 1e23
    0xD3C21BCECCEDA100p+16L, // 1e24
    0x84595161401484A0p+20L, // 1e25
    0xA56FA5B99019A5C8p+23L, // 1e26
    0xCECB8F27F4200F3Ap+26L, // 1e27
    0x813F3978F8940984p+30L, // 1e28
    0xA18F07D736B90BE5p+33L, // 1e29
    0xC9F2C9CD04674EDFp+36L, // 1e30
    0xFC6F7C4045812296p+39L, // 1e31
};
const long double thirtyTwoSteps[ThirtyTwoStepCount] = {
    0x8000000000000000p-63L, // 1e0
    0x9DC5ADA82B70B59Ep+43L, // 1e32
    0xC2781F49FFCFA6D5p+149L, // 1e64
    0xEFB3AB16C59B14A3p+255L, // 1e96
    0x93BA47C980E98CE0p+362L, // 1e128
    0xB616A12B7FE617AAp+468L, // 1e160
    0xE070F78D3927556Bp+574L, // 1e192
    0x8A5296FFE33CC930p+681L, // 1e224
    0xAA7EEBFB9DF9DE8Ep+787L, // 1e256
    0xD226FC195C6A2F8Cp+893L, // 1e288
    0x81842F29F2CCE376p+1000L, // 1e320
    0x9FA42700DB900AD2p+1106L, // 1e352
    0xC4C5E310AEF8AA17p+1212L, // 1e384
    0xF28A9C07E9B09C59p+1318L, // 1e416
    0x957A4AE1EBF7F3D4p+1425L, // 1e448
    0xB83ED8DC0795A262p+1531L, // 1e480
};
const long double fiveHundredTwelveSteps[FiveHundredTwelveStepCount] = {
    0x8000000000000000p-63L, // 1e0
    0xE319A0AEA60E91C7p+1637L, // 1e512
    0xC976758681750C17p+3338L, // 1e1024
    0xB2B8353B3993A7E4p+5039L, // 1e1536
    0x9E8B3B5DC53D5DE5p+6740L, // 1e2048
    0x8CA554C020A1F0A6p+8441L, // 1e2560
    0xF9895D25D88B5A8Bp+10141L, // 1e3072
    0xDD5DC8A2BF27F3F8p+11842L, // 1e3584
    0xC46052028A20979Bp+13543L, // 1e4096
    0xAE3511626ED559F0p+15244L, // 1e4608
};
// clang-format on

} // namespace powers_of_ten

namespace {

long double Apply(long double x, long double power, bool divide) {
    return divide ? x / power : x * power;
}

} // namespace

long double ScaleByPowerOfTen(long double x, std::int32_t n) {
    using namespace powers_of_ten;
    if (n == 0)
        return x;
    if (n <= -5120)
        return 0.0L;
    // Outside what the tables cover; no caller asks for it, and the largest step peeled
    // off first keeps the answer x * 10^n all the same.
    while (n >= 5120) {
        x *= fiveHundredTwelveSteps[FiveHundredTwelveStepCount - 1];
        n -= 512 * (FiveHundredTwelveStepCount - 1);
    }
    const bool divide = n < 0;
    const std::int32_t m = divide ? -n : n;
    x = Apply(x, units[m % 32], divide);
    if ((m / 32) % 16 != 0)
        x = Apply(x, thirtyTwoSteps[(m / 32) % 16], divide);
    if (m / 512 != 0)
        x = Apply(x, fiveHundredTwelveSteps[m / 512], divide);
    return x;
}

} // namespace vantrel::x87reference
