# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the manual page from the program's own --help, so the two cannot drift apart:
#   cmake -DPROGRAM=<vowcraft> -DVERSION=<x.y.z> -DTEMPLATE=<vowcraft.1.in> -DOUTPUT=<vowcraft.1>
#         -P manpage.cmake
# The help's first line is the synopsis, its second the summary, the lines under "Options:"
# the options (flags, two spaces or more, what they do), and the paragraph after them tells
# where the data is kept.
cmake_policy(VERSION 3.25)

foreach(variable PROGRAM VERSION TEMPLATE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "manpage.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
endif()

# Text as roff shows it: backslashes and hyphens escaped, no line starting with a dot.
function(roff_text out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Option flags in bold, their argument (upper-case words) in italics.
function(roff_flags out flags)
  roff_text(flags "${flags}")
  string(REGEX REPLACE "([A-Z][A-Z]+)" "\\\\fI\\1\\\\fB" flags "${flags}")
  set(${out} "\\fB${flags}\\fR" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(summary "")
set(options "")
set(folder "")
set(part head)
foreach(line IN LISTS lines)
  if(part STREQUAL "head")
    if(line MATCHES "^Usage: ([^ ]+) *(.*)$")
      roff_flags(arguments "${CMAKE_MATCH_2}")
      set(synopsis ".B ${CMAKE_MATCH_1}\n${arguments}")
    elseif(line STREQUAL "Options:")
      set(part options)
    elseif(NOT line STREQUAL "" AND summary STREQUAL "")
      # "Vowcraft, the wedding planner." becomes "the wedding planner".
      string(REGEX REPLACE "^[^,]*, *" "" line "${line}")
      string(REGEX REPLACE "\\.$" "" line "${line}")
      roff_text(summary "${line}")
    endif()
  elseif(part STREQUAL "options")
    if(line MATCHES "^  +(-[^ ].*[^ ])  +([^ ].*)$")
      roff_flags(flags "${CMAKE_MATCH_1}")
      roff_text(text "${CMAKE_MATCH_2}")
      string(APPEND options ".TP\n${flags}\n${text}.\n")
    elseif(line STREQUAL "")
      set(part folder)
    else()
      message(FATAL_ERROR "manpage.cmake cannot read the option line \"${line}\"")
    endif()
  elseif(NOT line STREQUAL "")
    roff_text(text "${line}")
    string(APPEND folder "${text}\n")
  endif()
endforeach()
if(synopsis STREQUAL "" OR summary STREQUAL "" OR options STREQUAL "" OR folder STREQUAL "")
  message(FATAL_ERROR "manpage.cmake: the help text lacks a part:\n${help}")
endif()
string(REGEX REPLACE "\n$" "" options "${options}")
string(REGEX REPLACE "\n$" "" folder "${folder}")

set(SYNOPSIS "${synopsis}")
set(SUMMARY "${summary}")
set(OPTIONS "${options}")
set(DATA_FOLDER "${folder}")
configure_file("${TEMPLATE}" "${OUTPUT}" @ONLY)
