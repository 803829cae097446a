#pragma once

namespace vantrel {

// The one decimal separator that both number conversions use, read at each conversion.
// Written only by ReadRegionalDecimalMark; "." until that first runs.
extern char DecimalMark;

// The decimal separator of the user's numeric locale, resolved afresh from the environment
// (LC_ALL, then LC_NUMERIC, then LANG, as the C library orders them). A separator that is
// not exactly one byte, or a locale that cannot be loaded, gives ".".
char RegionalDecimalMark();

// Sets DecimalMark to RegionalDecimalMark().
void ReadRegionalDecimalMark();

} // namespace vantrel
