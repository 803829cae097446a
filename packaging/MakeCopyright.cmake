# Writes the package's copyright file in Debian's machine-readable format from the
# project's licence (LICENSE, the MIT licence), so that the two cannot drift apart.
#
#   cmake -DLICENSE=LICENSE -DOUTPUT=copyright -P MakeCopyright.cmake
cmake_minimum_required(VERSION 3.25)

file(READ ${LICENSE} licence)
if(NOT licence MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(Permission is hereby granted.*)$")
    message(FATAL_ERROR "${LICENSE} is not the MIT licence as this script knows it: "
        "\"MIT License\", a blank line, \"Copyright (c) <year> <holder>\", a blank line, "
        "\"Permission is hereby granted...\"")
endif()
set(holder "${CMAKE_MATCH_1}")
set(text "${CMAKE_MATCH_2}")

# A licence text in the copyright file is a continuation field: each line indented by
# one space, an empty line written as a full stop.
string(REGEX REPLACE "\n+$" "" text "${text}")
string(REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " text "${text}")

file(WRITE ${OUTPUT} "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Vantrel

Files: *
Copyright: ${holder}
License: Expat

License: Expat
 ${text}
")
