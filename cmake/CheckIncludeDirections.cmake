# cmake -DSOURCE_DIR=<tree> [-DQT_INCLUDE_ROOT=<qt6 include folder>] -P CheckIncludeDirections.cmake
#
# Dependencies run one way, downwards:
#   app -> windows -> agent -> character -> charfile -> base
#   voice -> character                 (the speech module, loaded at run time)
#   app -> reach -> dictionary -> base (tools -> dictionary -> base)
# A file may include from its own folder and from the folders below it,
# never from a folder above it or beside it, whether it writes "room/x.h" or
# <room/x.h>; and no class makes a class of another file its friend. A
# folder's CMakeLists.txt may link only the libraries of its own folder and
# of the folders below it.
#
# The Core-only folders (base, dictionary, reach, charfile, agent, tools) build
# without the windowing toolkit: they include no header of Qt's GUI modules
# (<QPainter> as much as <QtGui/QPainter>), of xcb or of espeak-ng, and link
# nothing that does. Qt's headers are looked up in QT_INCLUDE_ROOT when it
# is given, so that a bare <QWidget> is known for what it is.
#
# Fails listing every offending line.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "Pass -DSOURCE_DIR=<source tree>")
endif()

set(rooms base dictionary reach charfile character voice agent windows app tools)
set(below_base base)
set(below_dictionary dictionary base)
set(below_reach reach dictionary base)
set(below_charfile charfile base)
set(below_character character charfile base)
set(below_voice voice character charfile base)
set(below_agent agent character charfile base)
set(below_windows windows agent character charfile base)
set(below_app app windows agent character charfile reach dictionary base)
set(below_tools tools dictionary base)
set(core_only base dictionary reach charfile agent tools)

# What a Core-only folder may not reach: Qt's GUI modules and the libraries
# of the screen and of speech.
set(gui_modules Gui Widgets Svg SvgWidgets Multimedia MultimediaWidgets OpenGL OpenGLWidgets PrintSupport)
set(gui_prefixes xcb espeak-ng X11)
foreach(module IN LISTS gui_modules)
  list(APPEND gui_prefixes Qt${module})
endforeach()
set(gui_headers "")
if(QT_INCLUDE_ROOT)
  foreach(module IN LISTS gui_modules)
    file(GLOB names RELATIVE "${QT_INCLUDE_ROOT}/Qt${module}" "${QT_INCLUDE_ROOT}/Qt${module}/Q*")
    list(APPEND gui_headers ${names})
  endforeach()
endif()
list(JOIN gui_modules "|" gui_module_pattern)
set(gui_link_pattern "^(Qt6?::(${gui_module_pattern})|PkgConfig::(XCB|ESPEAK))$")

set(faults "")
set(checked 0)
foreach(room IN LISTS rooms)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "[\"<]([^\">]+)[\">]" _ "${line}")
      set(header "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^([^/]+)/" _ "${header}")
      set(target "${CMAKE_MATCH_1}")
      if(target AND target IN_LIST rooms AND NOT target IN_LIST below_${room})
        string(APPEND faults "  ${shown}: ${line}  (${room}/ may not use ${target}/)\n")
      elseif(room IN_LIST core_only AND ((target AND target IN_LIST gui_prefixes) OR header IN_LIST gui_headers))
        string(APPEND faults "  ${shown}: ${line}  (${room}/ is Core only)\n")
      endif()
    endforeach()
    file(STRINGS "${file}" friends REGEX "(^|[^A-Za-z0-9_])friend[ \t]+(class|struct)[ \t]")
    foreach(line IN LISTS friends)
      string(STRIP "${line}" line)
      string(APPEND faults "  ${shown}: ${line}  (no friend across files)\n")
    endforeach()
  endforeach()
endforeach()

# Link lines: which folder each library comes from, which libraries reach
# the windowing toolkit (directly or through another), then every
# target_link_libraries of every folder.
set(link_calls "")
foreach(room IN LISTS rooms)
  if(NOT EXISTS "${SOURCE_DIR}/${room}/CMakeLists.txt")
    continue()
  endif()
  file(READ "${SOURCE_DIR}/${room}/CMakeLists.txt" text)
  string(REGEX REPLACE "#[^\n]*" "" text "${text}")
  string(REGEX MATCHALL "add_library\\([ \t\n]*[A-Za-z0-9_.-]+" libraries "${text}")
  foreach(library IN LISTS libraries)
    string(REGEX REPLACE "add_library\\([ \t\n]*" "" library "${library}")
    set(room_of_${library} ${room})
  endforeach()
  string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" calls "${text}")
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "^target_link_libraries\\(|\\)$" "" call "${call}")
    string(REGEX REPLACE "[ \t\n]+" ";" words "${call}")
    list(FILTER words EXCLUDE REGEX "^(PUBLIC|PRIVATE|INTERFACE)?$")
    list(POP_FRONT words linker)
    list(APPEND links_of_${linker} ${words})
    list(APPEND link_calls "${room}|${linker}")
  endforeach()
endforeach()

set(gui_targets "")
set(grew TRUE)
while(grew)
  set(grew FALSE)
  foreach(call IN LISTS link_calls)
    string(REPLACE "|" ";" call "${call}")
    list(GET call 1 linker)
    if(linker IN_LIST gui_targets)
      continue()
    endif()
    foreach(linked IN LISTS links_of_${linker})
      if(linked MATCHES "${gui_link_pattern}" OR linked IN_LIST gui_targets)
        list(APPEND gui_targets ${linker})
        set(grew TRUE)
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

foreach(call IN LISTS link_calls)
  string(REPLACE "|" ";" call "${call}")
  list(GET call 0 room)
  list(GET call 1 linker)
  foreach(linked IN LISTS links_of_${linker})
    set(from "${room_of_${linked}}")
    if(from AND NOT from IN_LIST below_${room})
      string(APPEND faults "  ${room}/CMakeLists.txt: ${linker} links ${linked}  (${room}/ may not use ${from}/)\n")
    elseif(room IN_LIST core_only AND (linked MATCHES "${gui_link_pattern}" OR linked IN_LIST gui_targets))
      string(APPEND faults "  ${room}/CMakeLists.txt: ${linker} links ${linked}  (${room}/ is Core only)\n")
    endif()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "No sources found under ${SOURCE_DIR}")
endif()
if(faults)
  message(FATAL_ERROR "Dependencies must run downwards:\n${faults}")
endif()
message(STATUS "${checked} files include and link only their own folder and the folders below it")
