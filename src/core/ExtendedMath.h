#pragma once

namespace vantrel {

// e^x in extended precision the way the x87 unit computes it: t = x * log2(e), split
// into its nearest integer n and a fraction f in [-0.5, 0.5], then (2^f - 1 + 1) * 2^n.
long double ExpExtended(long double x);

// ln(x) in extended precision as ln(2) * log2(x), one fyl2x.
long double LnExtended(long double x);

} // namespace vantrel
