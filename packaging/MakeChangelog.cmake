# Turns the release notes (doc/NEWS) into the package's changelog, in Debian's format,
# compressed as Debian installs it (gzip -9, without a file name or time stamp, so the
# same notes always give the same bytes).
#
#   cmake -DNEWS=doc/NEWS -DSETTINGS=<file that sets VERSION and MAINTAINER>
#         -DOUTPUT=changelog.gz -P MakeChangelog.cmake
#
# The notes hold one entry a release, newest first: a heading line
# "Vantrel <version> (<yyyy-mm-dd>)", then lines indented by two spaces, entries apart
# by blank lines. The newest entry must be the version being built.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

# The day of the week and the month as a changelog writes them (RFC 5322), from the
# number of days since 1970-01-01 (Howard Hinnant's days_from_civil).
function(rfc5322_date year month day out)
    if(month GREATER 2) # the year counted from March, so that February comes last
        set(y ${year})
        math(EXPR mp "${month} - 3")
    else()
        math(EXPR y "${year} - 1")
        math(EXPR mp "${month} + 9")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR yoe "${y} - ${era} * 400")
    math(EXPR doy "(153 * ${mp} + 2) / 5 + ${day} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR days "${era} * 146097 + ${doe} - 719468")
    math(EXPR weekday "(${days} + 4) % 7") # 1970-01-01 was a Thursday
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    if(day LESS 10)
        set(day 0${day})
    endif()
    set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

function(finish_entry)
    if(entry_version STREQUAL "")
        return()
    endif()
    string(REGEX REPLACE "\n+$" "" body "${entry_body}")
    if(body STREQUAL "")
        message(FATAL_ERROR "${NEWS}: the entry of ${entry_version} has no notes")
    endif()
    string(APPEND changelog
        "vantrel (${entry_version}) unstable; urgency=medium\n\n${body}\n\n"
        " -- ${MAINTAINER}  ${entry_date}\n\n")
    set(changelog "${changelog}" PARENT_SCOPE)
endfunction()

# The notes are read line by line with string(FIND), not as a CMake list, so that the
# semicolons and brackets of the text stay as they are.
file(READ ${NEWS} text)
if(NOT text MATCHES "\n$")
    string(APPEND text "\n")
endif()
set(changelog "")
set(entry_version "")
set(newest "")
set(line_number 0)
while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    string(SUBSTRING "${text}" 0 ${end} line)
    math(EXPR next "${end} + 1")
    string(SUBSTRING "${text}" ${next} -1 text)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^Vantrel ([0-9][0-9A-Za-z.+~]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
        set(version ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_2})
        math(EXPR month "${CMAKE_MATCH_3}") # without the leading zero
        math(EXPR day "${CMAKE_MATCH_4}")
        finish_entry()
        set(entry_version ${version})
        rfc5322_date(${year} ${month} ${day} entry_date)
        set(entry_body "")
        if(newest STREQUAL "")
            set(newest ${version})
        endif()
    elseif(line STREQUAL "")
        if(NOT entry_version STREQUAL "" AND NOT entry_body STREQUAL "")
            string(APPEND entry_body "\n")
        endif()
    elseif(NOT entry_version STREQUAL "" AND line MATCHES "^  +[^ ]")
        string(APPEND entry_body "${line}\n")
    else()
        message(FATAL_ERROR "${NEWS}:${line_number}: expected a heading "
            "\"Vantrel <version> (<yyyy-mm-dd>)\" or a line indented by two spaces")
    endif()
endwhile()
finish_entry()

if(NOT newest STREQUAL VERSION)
    message(FATAL_ERROR "${NEWS}: the newest entry is for version \"${newest}\", but the "
        "version being built is ${VERSION}: add the release's notes at the top")
endif()

string(REGEX REPLACE "\n+$" "\n" changelog "${changelog}")
get_filename_component(plain ${OUTPUT} NAME_WLE)
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(WRITE ${folder}/${plain} "${changelog}")
execute_process(COMMAND gzip -9 -n -c ${folder}/${plain}
    OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
