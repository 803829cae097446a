# The project's own code is built with these warnings; link it with vantrel_warnings.
# They are errors only with VANTREL_WERROR, as the project's own builds (setup.sh test,
# CI) set it: a packager's build with a newer compiler must not fail on a warning that
# compiler has learned since.
option(VANTREL_WERROR "Make the project's own warnings errors (-Werror)" OFF)
add_library(vantrel_warnings INTERFACE)
# Conversions that may change a value and names that hide others are said explicitly in
# exact code: each narrowing or change of sign is a cast to the type meant.
target_compile_options(vantrel_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion
    -Wsign-conversion -Wshadow)
if(VANTREL_WERROR)
    target_compile_options(vantrel_warnings INTERFACE -Werror)
endif()
