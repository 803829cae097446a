# The project's own code is built with these warnings; link it with vantrel_warnings.
# They are errors only with VANTREL_WERROR, as the project's own builds (setup.sh test,
# CI) set it: a packager's build with a newer compiler must not fail on a warning that
# compiler has learned since.
option(VANTREL_WERROR "Make the project's own warnings errors (-Werror)" OFF)
add_library(vantrel_warnings INTERFACE)
target_compile_options(vantrel_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(VANTREL_WERROR)
    target_compile_options(vantrel_warnings INTERFACE -Werror)
endif()
