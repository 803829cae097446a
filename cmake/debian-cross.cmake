# Cross-compiling with Debian's cross compilers (g++-<triplet>) for the processor named by
# VANTREL_ARCH, Debian's name for it: arm64, armhf, i386, ppc64el, riscv64 or s390x.
# Needs dpkg-architecture (dpkg-dev).
#   cmake -S . -B build-armhf -DVANTREL_CORE_ONLY=ON -DVANTREL_ARCH=armhf \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/debian-cross.cmake
#
# The target's libraries come from one place, for building and for running alike:
#  - with the target's own C library installed through Debian multiarch
#    (dpkg --add-architecture, then <package>:<arch>), from the system's multiarch
#    folders (/usr/lib/<triplet>): there the target's Qt and the other libraries of the
#    whole program are found, Qt's build tools are the build machine's (QT_HOST_PATH),
#    and qemu-user runs programs with the system root as theirs;
#  - otherwise from the cross compiler's own folder (/usr/<triplet>), which has the C and
#    C++ libraries alone: enough for the core-only build (VANTREL_CORE_ONLY).
# Mixing the two loads C libraries of two builds into one process, and a test with threads
# then hangs. qemu-user gives the emulated loader this machine's file for whatever its
# root lacks, the library cache /etc/ld.so.cache among them, and that cache names this
# machine's libraries of the target's kind: the multiarch ones, and on x86-64 the 32-bit
# ones of libc6-i386 (/lib32) too. So with the cross compiler's folder as the root, the
# loader is told to look in its lib/ first (LD_LIBRARY_PATH comes before the cache).
set(VANTREL_ARCH "" CACHE STRING "Debian's name of the target processor")
# qemu-user's name of each processor.
set(_vantrel_qemu_arm64 aarch64)
set(_vantrel_qemu_armhf arm)
set(_vantrel_qemu_i386 i386)
set(_vantrel_qemu_ppc64el ppc64le)
set(_vantrel_qemu_riscv64 riscv64)
set(_vantrel_qemu_s390x s390x)
if(NOT DEFINED _vantrel_qemu_${VANTREL_ARCH})
    message(FATAL_ERROR "VANTREL_ARCH must be arm64, armhf, i386, ppc64el, riscv64 or s390x, "
        "not \"${VANTREL_ARCH}\"")
endif()
# The GNU triplet, as dpkg names it: the cross compiler's prefix and the libraries' folder.
execute_process(COMMAND dpkg-architecture -a ${VANTREL_ARCH} -qDEB_HOST_GNU_TYPE
    OUTPUT_VARIABLE VANTREL_TRIPLET OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND dpkg-architecture -a ${VANTREL_ARCH} -qDEB_HOST_GNU_CPU
    OUTPUT_VARIABLE _vantrel_processor OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND dpkg-architecture -a ${VANTREL_ARCH} -qDEB_HOST_MULTIARCH
    OUTPUT_VARIABLE _vantrel_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${_vantrel_processor})
set(CMAKE_C_COMPILER ${VANTREL_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VANTREL_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${_vantrel_multiarch})

if(EXISTS /usr/lib/${_vantrel_multiarch}/libc.so.6 OR EXISTS /lib/${_vantrel_multiarch}/libc.so.6)
    set(VANTREL_TARGET_ROOT /)
    # Libraries and packages are found in the target's multiarch folders, which CMake
    # searches first (CMAKE_LIBRARY_ARCHITECTURE); Qt's moc, rcc and uic are the build
    # machine's.
    set(QT_HOST_PATH /usr CACHE PATH "Where the build machine's Qt tools are")
else()
    set(VANTREL_TARGET_ROOT /usr/${VANTREL_TRIPLET})
    set(_vantrel_emulated_environment -E LD_LIBRARY_PATH=/lib)
    set(CMAKE_FIND_ROOT_PATH ${VANTREL_TARGET_ROOT})
    set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
    set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
    set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endif()
# The target's C library reads locales of its own byte order, from the build's locales/
# folder (setup.sh makes them there): the host's are in the host's byte order.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${_vantrel_qemu_${VANTREL_ARCH}} -L ${VANTREL_TARGET_ROOT}
    -E LOCPATH=${CMAKE_BINARY_DIR}/locales ${_vantrel_emulated_environment})
# The toolchain file is read again by try_compile; it needs the processor there too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTREL_ARCH)
