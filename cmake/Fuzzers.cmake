# The fuzzers are libFuzzer targets: clang only. Everything they link is compiled with
# libFuzzer's coverage, whose callbacks the fuzzer runtime (or, in the other programs of the
# tree, the sanitizer runtime) serves; so the fuzzers come with the sanitizers.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzzers need clang: configure with CXX=clang++")
endif()
if(NOT VANTREL_SANITIZE)
    message(FATAL_ERROR "The fuzzers run under the sanitizers: configure with -DVANTREL_SANITIZE=ON")
endif()
add_compile_options(-fsanitize=fuzzer-no-link)
