#include "core/DecimalMark.h"

#include <clocale>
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

char RegionalDecimalMark() {
    // An empty name makes the C library resolve the category from the environment now,
    // without touching the process's own locale (which Qt and others rely on).
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return '.';
    const char mark = SeparatorOf(user);
    freelocale(user);
    return mark;
}

void ReadRegionalDecimalMark() {
    DecimalMark = RegionalDecimalMark();
}

} // namespace vantrel
