#pragma once

#include <string>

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

// The user's numeric locale as RegionalDecimalMark finds it: its decimal mark, the locale
// that the environment names and the variable that names it (the first of LC_ALL,
// LC_NUMERIC and LANG that is set and not empty; none names one for the C locale), and
// whether it could be loaded.
struct RegionalLocale {
    char mark;
    std::string name;     // empty when no variable names one
    const char* variable; // "LC_ALL", "LC_NUMERIC", "LANG", or nullptr
    bool loaded;
};
RegionalLocale FindRegionalLocale();

} // namespace vantrel
