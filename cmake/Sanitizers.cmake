# A checking build: every target of the tree under AddressSanitizer and
# UndefinedBehaviorSanitizer, any finding fatal.
set(VANTREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${VANTREL_SANITIZER_FLAGS} -g)
add_link_options(${VANTREL_SANITIZER_FLAGS})
