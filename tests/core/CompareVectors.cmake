# Runs the core's vector printer (under the target's emulator, in a cross build) and holds
# its output against the build machine's, line by line.
#   cmake -DEMULATOR=<command;args> -DPROGRAM=<core_vectors> -DEXPECTED=<file> -DACTUAL=<file>
#         -P CompareVectors.cmake
execute_process(COMMAND ${EMULATOR} ${PROGRAM} OUTPUT_FILE ${ACTUAL} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL}
    RESULT_VARIABLE different)
if(different)
    execute_process(COMMAND diff ${EXPECTED} ${ACTUAL} OUTPUT_VARIABLE differences)
    string(SUBSTRING "${differences}" 0 2000 differences)
    message(FATAL_ERROR "the vectors differ from ${EXPECTED}:\n${differences}")
endif()
file(STRINGS ${ACTUAL} lines)
list(LENGTH lines count)
message(STATUS "the same bits as the build machine on all ${count} vectors")
