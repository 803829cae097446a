#!/usr/bin/env python3
"""Prints src/core/arithmetic/ExpLogTables.cpp, the tables of the exponential's and the logarithm's
fast paths.

Every entry is a fixed-point number: the integer nearest to v * 2^k for the table's own
scale k (named in ExpLogTables.h), from 120-digit decimal arithmetic (far more than the
at most 135 bits kept). The tests ExpLogTables.* (tests/arithmetic/ExpLogReferenceTest.cpp)
check the committed entries again with MPFR.

  2^f - 1:  f = j/64 + k/16384 + r
    twoToTheJOver64[j + 32]            2^(j/64), j = -32 .. 32               k = 126
    twoToTheKOver16384MinusOne[k+128]  2^(k/16384) - 1, k = -128 .. 128      k = 133
    expSeriesHigh[i]                   (ln 2)^n / n!, n = 1 .. 3             k = 128
    expSeriesLow[i]                    (ln 2)^n / n!, n = 4 .. 7             k = 70
  ln 2 * log2 x:  m * (N1 / 2^12) * (N2 / 2^20) = 1 + u
    firstReciprocals[i - 91]           N1 = round(2^19 / i), i = 91 .. 181   (an integer)
    minusLnOfFirst[i - 91]             -ln(N1 / 2^12)                        k = 127
    secondReciprocals[i + 47]          N2 = round(2^33 / (2^13 + i)),
                                       i = -47 .. 47                         (an integer)
    minusLnOfSecond[i + 47]            -ln(N2 / 2^20)                        k = 127
    x87Ln2OverLn2MinusOne              L / ln 2 - 1, L the x87's ln 2        k = 128
    lnTwoScale256                      ln 2 (four words, least significant   k = 256
                                       first)
    expMinusOneOverArgumentSeries[n]   1 / (n + 1)!, n = 0 .. 20             k = 254
    x87Ln2OverLn2MinusOneScale320      L / ln 2 - 1                          k = 320

Usage: python3 tools/gen_exp_log_tables.py > src/core/arithmetic/ExpLogTables.cpp
"""

from decimal import Decimal, getcontext

getcontext().prec = 120

LN2 = Decimal(2).ln()
# ln 2 as the x87 holds it: its 64-bit significand times 2^-64.
X87_LN2 = Decimal(0xB17217F7D1CF79AC) / Decimal(2) ** 64


def scaled(value: Decimal, scale: int) -> int:
    """The integer nearest to value * 2^scale (never a tie: the values are irrational)."""
    return int((value * Decimal(2) ** scale).to_integral_value())


def two_to_the(exponent: Decimal) -> Decimal:
    return (exponent * LN2).exp()


def factorial(n: int) -> int:
    return 1 if n <= 1 else n * factorial(n - 1)


def literal128(value: int, signed: bool = False) -> str:
    magnitude = abs(value)
    name = "SignedFixed" if signed else "Fixed"
    text = f"{name}(0x{magnitude >> 64:016X}, 0x{magnitude & (2**64 - 1):016X})"
    return "-" + text if value < 0 else text


def wide_literal(value: int) -> str:
    assert 0 <= value < 2**256
    words = ", ".join(f"0x{(value >> (64 * w)) & (2**64 - 1):016X}" for w in range(4))
    return f"Wide{{{{{words}}}}}"


def wide(declaration: str, value: int) -> str:
    return f"{declaration} = {wide_literal(value)};"


def table(declaration: str, literals) -> str:
    body = "\n".join(f"    {item}," for item in literals)
    return f"{declaration} = {{\n{body}\n}};"


def integers(declaration: str, values) -> str:
    rows = []
    for start in range(0, len(values), 10):
        rows.append("    " + ", ".join(str(v) for v in values[start : start + 10]) + ",")
    return f"{declaration} = {{\n" + "\n".join(rows) + "\n};"


def first_reciprocal(i: int) -> int:
    return ((1 << 20) // i + 1) >> 1  # round(2^19 / i)


def second_reciprocal(i: int) -> int:
    return ((1 << 34) // ((1 << 13) + i) + 1) >> 1  # round(2^33 / (2^13 + i))


def main() -> None:
    first = [first_reciprocal(i) for i in range(91, 182)]
    second = [second_reciprocal(i) for i in range(-47, 48)]
    parts = [
        '#include "ExpLogTables.h"',
        "",
        "// Printed by tools/gen_exp_log_tables.py from 120-digit arithmetic; each entry is the",
        "// integer nearest to its value times the table's scale (ExpLogTables.h).",
        "",
        "namespace vantrel::exp_log_tables {",
        "",
        "// clang-format off",
        table(
            "const Uint128 twoToTheJOver64[FirstExpSteps + 1]",
            [literal128(scaled(two_to_the(Decimal(j) / 64), 126)) for j in range(-32, 33)],
        ),
        table(
            "const Int128 twoToTheKOver16384MinusOne[SecondExpSteps + 1]",
            [
                literal128(scaled(two_to_the(Decimal(k) / 16384) - 1, 133), True)
                for k in range(-128, 129)
            ],
        ),
        table(
            "const Uint128 expSeriesHigh[3]",
            [literal128(scaled(LN2**n / factorial(n), 128)) for n in range(1, 4)],
        ),
        table(
            "const std::uint64_t expSeriesLow[4]",
            [f"0x{scaled(LN2**n / factorial(n), 70):016X}" for n in range(4, 8)],
        ),
        integers("const std::uint16_t firstReciprocals[FirstLogCount]", first),
        table(
            "const Int128 minusLnOfFirst[FirstLogCount]",
            [literal128(scaled(-(Decimal(n) / 2**12).ln(), 127), True) for n in first],
        ),
        integers("const std::uint32_t secondReciprocals[SecondLogCount]", second),
        table(
            "const Int128 minusLnOfSecond[SecondLogCount]",
            [literal128(scaled(-(Decimal(n) / 2**20).ln(), 127), True) for n in second],
        ),
        f"const std::uint64_t x87Ln2OverLn2MinusOne = "
        f"0x{scaled(X87_LN2 / LN2 - 1, 128):016X};",
        wide("const Wide lnTwoScale256", scaled(LN2, 256)),
        table(
            "const Wide expMinusOneOverArgumentSeries[WideSeriesTerms]",
            [wide_literal(scaled(Decimal(1) / factorial(n + 1), 254)) for n in range(21)],
        ),
        wide("const Wide x87Ln2OverLn2MinusOneScale320", scaled(X87_LN2 / LN2 - 1, 320)),
        "// clang-format on",
        "",
        "} // namespace vantrel::exp_log_tables",
    ]
    print("\n".join(parts))


if __name__ == "__main__":
    main()
