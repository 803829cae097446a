#include "core/DecimalMark.h"

#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace vantrel {

char DecimalMark = '.';

namespace {

char SeparatorOf(locale_t locale) {
    const char* separator = nl_langinfo_l(RADIXCHAR, locale);
    if (separator == nullptr || separator[0] == '\0' || separator[1] != '\0')
        return '.';
    return separator[0];
}

} // namespace

RegionalLocale FindRegionalLocale() {
    RegionalLocale found{'.', {}, nullptr, false};
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            found.name = value;
            found.variable = variable;
            break;
        }
    }
    // An empty name makes the C library resolve the category from the environment now,
    // in the same order, without touching the process's own locale (which Qt and others
    // rely on).
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return found;
    found.loaded = true;
    found.mark = SeparatorOf(user);
    freelocale(user);
    return found;
}

char RegionalDecimalMark() {
    return FindRegionalLocale().mark;
}

void ReadRegionalDecimalMark() {
    DecimalMark = RegionalDecimalMark();
}

} // namespace vantrel
