#!/usr/bin/env python3
"""Prints the tables of src/core/ExpLogTables.cpp.

Each entry is a signed fixed-point number v * 2^126, rounded to the nearest integer:
  twoToTheJOver64[j + 32] = 2^(j/64), j = -32 .. 32: from an exact integer 64th root;
  reciprocalSteps[i - 181] = round(2^18 / i), i = 181 .. 362, read as N / 2^10;
  minusLnOfReciprocal[i - 181] = -ln(N / 2^10), from a 100-digit natural logarithm;
and two constants of the same form: ln 2, and ln 2 as the x87 holds it (its 64-bit
significand 0xB17217F7D1CF79AC * 2^-64) divided by the exact ln 2.
The C++ test ExpLogTablesTest checks the committed entries again with MPFR.

Usage: python3 tools/gen_exp_log_tables.py
"""

from decimal import Decimal, getcontext

getcontext().prec = 100
SCALE = 126


def integer_root(value: int, n: int) -> int:
    """floor(value ** (1/n)) for a positive integer, by Newton's method on integers."""
    guess = 1 << ((value.bit_length() + n - 1) // n)
    while True:
        better = ((n - 1) * guess + value // guess ** (n - 1)) // n
        if better >= guess:
            return guess
        guess = better


def two_to_the_j_over_64(j: int) -> int:
    # floor(2 * 2^(j/64) * 2^126), then halved with rounding: never a tie, since
    # 2^(j/64) is irrational for j not a multiple of 64.
    doubled = integer_root(1 << (64 * (SCALE + 1) + j), 64)
    return (doubled + 1) >> 1


def reciprocal_step(i: int) -> int:
    return ((1 << 19) // i + 1) >> 1  # round(2^18 / i)


def minus_ln(numerator: int) -> int:
    value = -(Decimal(numerator) / Decimal(1024)).ln() * (Decimal(2) ** SCALE)
    return int(value.to_integral_value())


def literal(value: int) -> str:
    magnitude = abs(value)
    text = f"Fixed(0x{magnitude >> 64:016X}, 0x{magnitude & (2**64 - 1):016X})"
    return "-" + text if value < 0 else text


def table(name: str, values) -> str:
    body = "\n".join(f"    {literal(v)}," for v in values)
    return f"{name} = {{\n{body}\n}};"


X87_LN2 = Decimal(0xB17217F7D1CF79AC) / Decimal(2) ** 64

if __name__ == "__main__":
    ln2 = Decimal(2).ln()
    print(f"Ln2 = {literal(int((ln2 * Decimal(2) ** SCALE).to_integral_value()))};")
    ratio = X87_LN2 / ln2 * Decimal(2) ** SCALE
    print(f"X87Ln2OverLn2 = {literal(int(ratio.to_integral_value()))};")
    print(table("twoToTheJOver64", [two_to_the_j_over_64(j) for j in range(-32, 33)]))
    steps = [reciprocal_step(i) for i in range(181, 363)]
    print("reciprocalSteps = {" + ", ".join(str(n) for n in steps) + "};")
    print(table("minusLnOfReciprocal", [minus_ln(n) for n in steps]))
