# Refuses an include that runs against the module levels. Run as a script:
#   cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P check_module_levels.cmake
# Every level may include its own headers and those of the levels below it:
#   file (and command_line beside it) -> gdi -> core -> convert -> win -> shell -> viewer -> editor -> kuvix
# kuvplay and kuvsaver stand on the shell (the saver also on the player), setup on the
# window layer alone, kuvtool on core and convert. core, convert, gdi and file include no Qt.
# Tests, benchmarks and fuzzers may include anything. The first offence in every file is
# reported, with its line, and the script fails when there is one.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_module_levels: SOURCE_DIR is not set")
endif()

# folder | the folders its files may include besides their own (comma-separated) | Qt allowed
set(below_gdi "platform/file,platform/command_line")
set(below_core "${below_gdi},platform/gdi")
set(below_convert "${below_core},core")
set(below_win "${below_convert},convert")
set(below_shell "${below_win},platform/win")
set(below_viewer "${below_shell},shell")
set(below_editor "${below_viewer},viewer")
set(below_kuvix "${below_editor},editor")
set(below_player "${below_shell},shell")
set(below_saver "${below_player},player")
set(levels
  "platform/file|-|no"
  "platform/command_line|-|no"
  "platform/gdi|${below_gdi}|no"
  "core|${below_core}|no"
  "convert|${below_convert}|no"
  "platform/win|${below_win}|yes"
  "shell|${below_shell}|yes"
  "viewer|${below_viewer}|yes"
  "editor|${below_editor}|yes"
  "kuvix|${below_kuvix}|yes"
  "player|${below_player}|yes"
  "saver|${below_saver}|yes"
  "setup|platform/file,platform/command_line,platform/gdi,platform/win|yes"
  "tools/kuvtool|platform/file,platform/command_line,platform/gdi,core,convert|no")

set(offences "")
foreach(level IN LISTS levels)
  string(REPLACE "|" ";" fields "${level}")
  list(GET fields 0 folder)
  list(GET fields 1 allowed)
  list(GET fields 2 qt)
  string(REPLACE "," ";" allowed "${allowed}")
  # Sources of a folder below this one (platform/win/demo) belong to it.
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    foreach(line IN LISTS lines)
      set(refused "")
      set(qtRefused FALSE)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(included "${CMAKE_MATCH_1}")
        if(included MATCHES "/")
          set(permitted FALSE)
          foreach(prefix IN LISTS allowed ITEMS "${folder}")
            if(included MATCHES "^${prefix}/")
              set(permitted TRUE)
            endif()
          endforeach()
          if(NOT permitted)
            set(refused "${included}")
          endif()
        endif()
      elseif(qt STREQUAL "no" AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]+[^>]*)>")
        set(refused "<${CMAKE_MATCH_1}>")
        set(qtRefused TRUE)
      endif()
      if(refused)
        if(qtRefused)
          list(APPEND offences "${shown} includes ${refused}: ${folder} knows no Qt")
        else()
          list(APPEND offences "${shown} includes ${refused}, which stands above or beside ${folder}")
        endif()
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences)
  list(JOIN offences "\n  " report)
  message(FATAL_ERROR "Includes against the module levels:\n  ${report}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
