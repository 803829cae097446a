# Warnings are errors in the project's own code; link it with vantrel_warnings.
add_library(vantrel_warnings INTERFACE)
target_compile_options(vantrel_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)
