#include "CoreTestSupport.h"

#include <langinfo.h>
#include <locale.h>
#include <utility>

namespace vantrel::testing {
namespace {

struct LocaleCase {
    std::optional<std::string> lcAll, lcNumeric, lang;
    char expected;
    // A locale the row needs installed, and the separator it must have there: without
    // it the row's "." could come from a locale that failed to load.
    std::optional<std::pair<std::string, std::string>> needs = std::nullopt;
};

// The decimal separator a locale defines, as bytes; empty when it cannot be loaded.
std::string SeparatorOfLocale(const std::string& name) {
    locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return {};
    std::string separator = nl_langinfo_l(RADIXCHAR, locale);
    freelocale(locale);
    return separator;
}

// The environment is consulted afresh at each call, in the C library's order: LC_ALL,
// then LC_NUMERIC, then LANG.
TEST(ReadRegionalDecimalMark, FollowsTheUsersNumericLocale) {
    const std::vector<LocaleCase> cases = {
        {"de_DE.UTF-8", std::nullopt, std::nullopt, ','},
        {"C", "de_DE.UTF-8", "de_DE.UTF-8", '.'},
        {std::nullopt, "de_DE.UTF-8", "C", ','},
        {std::nullopt, "C.UTF-8", "de_DE.UTF-8", '.'},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", ','},
        {std::nullopt, std::nullopt, std::nullopt, '.'},
        {"", "", "de_DE.UTF-8", ','}, // empty variables count as unset
        // A separator of more than one byte (U+066B in UTF-8) cannot be the mark.
        {"ps_AF.UTF-8", std::nullopt, std::nullopt, '.', {{"ps_AF.UTF-8", "\xD9\xAB"}}},
        // A locale that is not installed.
        {"xx_YY.UTF-8", std::nullopt, std::nullopt, '.'},
    };
    DecimalMarkScope keep('?');
    for (const auto& c : cases) {
        if (c.needs) {
            ASSERT_EQ(SeparatorOfLocale(c.needs->first), c.needs->second)
                << "the " << c.needs->first << " locale is missing: run ./setup.sh test";
        }
        EnvironmentScope environment;
        environment.Set("LC_ALL", c.lcAll);
        environment.Set("LC_NUMERIC", c.lcNumeric);
        environment.Set("LANG", c.lang);
        const std::string environmentText = "LC_ALL=" + c.lcAll.value_or("(unset)") +
                                            " LC_NUMERIC=" + c.lcNumeric.value_or("(unset)") +
                                            " LANG=" + c.lang.value_or("(unset)");
        DecimalMark = '?';
        EXPECT_EQ(RegionalDecimalMark(), c.expected) << environmentText;
        EXPECT_EQ(DecimalMark, '?') << "RegionalDecimalMark sets nothing: " << environmentText;
        ReadRegionalDecimalMark();
        EXPECT_EQ(DecimalMark, c.expected) << environmentText;
    }
}

TEST(ReadRegionalDecimalMark, SeesAChangeOfLocaleAtTheNextCall) {
    DecimalMarkScope keep('.');
    EnvironmentScope environment;
    environment.Set("LC_ALL", "de_DE.UTF-8");
    ReadRegionalDecimalMark();
    ASSERT_EQ(DecimalMark, ',') << "the de_DE.UTF-8 locale is missing: run ./setup.sh test";
    setenv("LC_ALL", "C.UTF-8", 1);
    ReadRegionalDecimalMark();
    EXPECT_EQ(DecimalMark, '.');
}

// Which locale the environment names, by which variable, and whether it loads: what a
// caller needs to say that a named locale is missing.
TEST(FindRegionalLocale, NamesTheLocaleItsVariableAndWhetherItLoaded) {
    struct Case {
        std::optional<std::string> lcAll, lcNumeric, lang;
        std::string name;
        const char* variable;
        bool loaded;
        char mark;
    };
    const std::vector<Case> cases = {
        {"de_DE.UTF-8", "C", "C", "de_DE.UTF-8", "LC_ALL", true, ','},
        {"xx_YY.UTF-8", "de_DE.UTF-8", std::nullopt, "xx_YY.UTF-8", "LC_ALL", false, '.'},
        {"", "xx_YY.UTF-8", "de_DE.UTF-8", "xx_YY.UTF-8", "LC_NUMERIC", false, '.'},
        {std::nullopt, std::nullopt, "xx_YY", "xx_YY", "LANG", false, '.'},
        {std::nullopt, "C", "xx_YY", "C", "LC_NUMERIC", true, '.'},
        {"POSIX", std::nullopt, std::nullopt, "POSIX", "LC_ALL", true, '.'},
        {std::nullopt, std::nullopt, std::nullopt, "", nullptr, true, '.'},
    };
    for (const auto& c : cases) {
        EnvironmentScope environment;
        environment.Set("LC_ALL", c.lcAll);
        environment.Set("LC_NUMERIC", c.lcNumeric);
        environment.Set("LANG", c.lang);
        const RegionalLocale found = FindRegionalLocale();
        const std::string what = "expected " + c.name;
        EXPECT_EQ(found.name, c.name) << what;
        EXPECT_STREQ(found.variable, c.variable) << what;
        EXPECT_EQ(found.loaded, c.loaded) << what;
        EXPECT_EQ(found.mark, c.mark) << what;
    }
}

// The mark is read from a locale object of its own: the process locale, which Qt and
// the C library's own printf use, stays as it was.
TEST(ReadRegionalDecimalMark, LeavesTheProcessLocaleAlone) {
    DecimalMarkScope keep('.');
    EnvironmentScope environment;
    environment.Set("LC_ALL", "de_DE.UTF-8");
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ReadRegionalDecimalMark();
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

} // namespace
} // namespace vantrel::testing
