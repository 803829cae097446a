# Registers every test function of a window test program with CTest, on the platforms
# it runs on: the program lists its functions (`-functions`) and the platforms of those
# that do not run on offscreen and xcb (`-platforms`). Run after each build of the
# program:
#   cmake -D PROGRAM=<file> -D NAME=<name> -D OUTPUT=<tests file> -D WITH_XVFB=<script>
#         -D TWO_MONITORS=<config file> -D SCREENSHOTS=<folder> -P DiscoverWindowTests.cmake

cmake_minimum_required(VERSION 3.25)

function(ask program what result)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${program} ${what}
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${program} ${what} failed (${status}):\n${output}${errors}")
    endif()
    string(REGEX REPLACE "\n$" "" output "${output}")
    string(REPLACE "\n" ";" lines "${output}")
    set(${result} "${lines}" PARENT_SCOPE)
endfunction()

ask(${PROGRAM} -functions listed)
set(functions "")
foreach(line IN LISTS listed)
    string(REGEX REPLACE "\\(\\)$" "" function "${line}")
    list(APPEND functions ${function})
endforeach()
if(NOT functions)
    message(FATAL_ERROR "${PROGRAM} lists no test function")
endif()

ask(${PROGRAM} -platforms rules)
foreach(rule IN LISTS rules)
    string(REPLACE " " ";" words "${rule}")
    list(POP_FRONT words function)
    if(NOT function IN_LIST functions)
        message(FATAL_ERROR "${PROGRAM} names platforms for ${function}, which is no test function")
    endif()
    set(platforms_of_${function} ${words})
endforeach()

set(script "")
# One test that runs the functions named on a platform, in that order, in one process.
function(register test platform)
    set(environment "VANTREL_SCREENSHOTS=${SCREENSHOTS}" "VANTREL_TEST_PLATFORM=${platform}")
    list(JOIN ARGN "\" \"" names)
    if(platform STREQUAL "xcb")
        set(command "\"${WITH_XVFB}\" \"${PROGRAM}\" \"${names}\"")
    elseif(platform STREQUAL "two-monitors")
        set(command "\"${PROGRAM}\" \"${names}\"")
        list(APPEND environment "QT_QPA_PLATFORM=offscreen:configfile=${TWO_MONITORS}")
    elseif(platform STREQUAL "offscreen")
        set(command "\"${PROGRAM}\" \"${names}\"")
        list(APPEND environment "QT_QPA_PLATFORM=offscreen")
    else()
        message(FATAL_ERROR "${ARGN}: no such test platform: ${platform}")
    endif()
    string(APPEND script "add_test([=[${test}]=] ${command})\n"
        "set_tests_properties([=[${test}]=] PROPERTIES "
        "ENVIRONMENT [=[${environment}]=] TIMEOUT 60)\n")
    set(script "${script}" PARENT_SCOPE)
endfunction()

# Each function alone in a process of its own (on xcb, with an X server of its own), as the
# program starts: what only the first window of a process does is tested under every
# function, and no function leans on what an earlier one did.
foreach(function IN LISTS functions)
    set(platforms offscreen xcb)
    if(DEFINED platforms_of_${function})
        set(platforms ${platforms_of_${function}})
    endif()
    foreach(platform IN LISTS platforms)
        register("ui.${platform}.${NAME}.${function}" ${platform} ${function})
        list(APPEND on_${platform} ${function})
    endforeach()
endforeach()
# And all the functions of a platform in one process, in their declared order, as they run
# by hand: none may be upset by what an earlier one left behind, in the program's state for
# the whole process or in the X server.
foreach(platform IN ITEMS offscreen xcb)
    list(LENGTH on_${platform} count)
    if(count GREATER 1)
        register("ui.${platform}.${NAME}.in_one_process" ${platform} ${on_${platform}})
    endif()
endforeach()
file(WRITE ${OUTPUT} "${script}")
