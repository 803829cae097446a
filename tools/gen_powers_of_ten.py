#!/usr/bin/env python3
"""Prints the power-of-ten tables of src/core/PowersOfTen.cpp.

Each entry is the x87 extended value nearest to the exact power of ten: a 64-bit
significand with its integer bit, rounded to nearest with ties to even. Exact integer
arithmetic throughout; the core test PowersOfTenTables.EveryEntryIsTheNearestExtendedValue
(tests/core/PowersOfTenTest.cpp) checks the committed entries again with its own
big-number code.

Usage: python3 tools/gen_powers_of_ten.py
"""


def nearest_extended(value: int) -> tuple[int, int]:
    """Returns (significand, exponent) with value ~= significand * 2**exponent."""
    shift = value.bit_length() - 64
    if shift <= 0:
        return value << -shift, shift
    significand, remainder = divmod(value, 1 << shift)
    half = 1 << (shift - 1)
    if remainder > half or (remainder == half and significand & 1):
        significand += 1
    if significand == 1 << 64:
        significand >>= 1
        shift += 1
    return significand, shift


def literal(power: int) -> str:
    significand, exponent = nearest_extended(10**power)
    return f"Power(0x{significand:016X}, {exponent})"


def table(name: str, powers: list[int]) -> str:
    rows = "\n".join(f"    {literal(p)}, // 1e{p}" for p in powers)
    return f"{name} = {{\n{rows}\n}};"


if __name__ == "__main__":
    print(table("units", list(range(32))))
    print(table("thirtyTwoSteps", [32 * k for k in range(16)]))
    print(table("fiveHundredTwelveSteps", [512 * k for k in range(10)]))
