# cmake -DSOURCE=... -DLINKS=... -DINCLUDES=... -DTOOLS="a b" -DSHELL=zentrabix -DHEADLESS="x y"
#       -DHEADLESS_DIRS="a/core b" -P check.cmake
#
# Fails, naming every fault, when a source of a tool folder includes a header
# of the shell's folder (by its path from the top or relative to the file), a
# library or program of a tool folder looks for headers in the shell's folder
# or links a library of it, a headless library (those named in HEADLESS
# and every *_core) links the toolkit, or a source in a headless folder
# includes a toolkit header.  HEADLESS_DIRS names the headless folders, each
# with everything below it.  LINKS has one line per library or program:
#   name folder : everything it links, directly or through others
# and INCLUDES one line per library or program:
#   name folder : its include folders, each ending in "|" (relative ones
#                 from SOURCE)
cmake_minimum_required(VERSION 3.16)
separate_arguments(TOOLS)
separate_arguments(HEADLESS)
separate_arguments(HEADLESS_DIRS)
set(faults "")

# The C and C++ sources of `dir` and its subfolders, relative to SOURCE and
# sorted.
function(zx_sources_of dir out)
  set(patterns "")
  foreach(ext h hh hpp c cc cpp cxx inc ipp)
    list(APPEND patterns ${SOURCE}/${dir}/*.${ext})
  endforeach()
  file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${patterns})
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Includes, as the sources stand now.
set(shell_root "${SOURCE}/${SHELL}/")
string(LENGTH "${shell_root}" shell_root_length)
foreach(dir ${TOOLS})
  zx_sources_of(${dir} sources)
  foreach(f ${sources})
    get_filename_component(here ${SOURCE}/${f} DIRECTORY)
    file(STRINGS ${SOURCE}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(l ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${l}")
      # Found next to the file or from the top of the tree.
      foreach(base ${here} ${SOURCE})
        get_filename_component(path "${header}" ABSOLUTE BASE_DIR ${base})
        string(SUBSTRING "${path}/" 0 ${shell_root_length} start)
        if(start STREQUAL shell_root)
          list(APPEND faults "${f} includes ${header}")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

# Headless folders: not one toolkit header, whatever links them.
foreach(dir ${HEADLESS_DIRS})
  if(NOT IS_DIRECTORY ${SOURCE}/${dir})
    list(APPEND faults "no folder ${dir}, which should be headless (moved?)")
    continue()
  endif()
  zx_sources_of(${dir} sources)
  foreach(f ${sources})
    file(STRINGS ${SOURCE}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](wx|gtk|gdk|glib)/")
    foreach(l ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${l}")
      list(APPEND faults "${f} is headless but includes ${header}")
    endforeach()
  endforeach()
endforeach()

# Include folders: a header of the shell's found by its bare name.
file(STRINGS ${INCLUDES} entries)
foreach(e ${entries})
  if(NOT e MATCHES "^([^ ]+) ([^ ]+) : (.*)$")
    continue()
  endif()
  set(lib ${CMAKE_MATCH_1})
  if(NOT CMAKE_MATCH_2 IN_LIST TOOLS)
    continue()
  endif()
  string(REPLACE "|" ";" dirs "${CMAKE_MATCH_3}")
  foreach(d ${dirs})
    # A folder given for the build only is still looked in.
    string(REGEX REPLACE "^\\$<BUILD_INTERFACE:(.*)>$" "\\1" d "${d}")
    get_filename_component(path "${d}" ABSOLUTE BASE_DIR ${SOURCE})
    string(SUBSTRING "${path}/" 0 ${shell_root_length} start)
    if(start STREQUAL shell_root)
      file(RELATIVE_PATH shown ${SOURCE} ${path})
      list(APPEND faults "${lib} looks for headers in ${shown}")
    endif()
  endforeach()
endforeach()

# Links.
file(STRINGS ${LINKS} entries)
set(libraries "")
set(shell_libraries "")
foreach(e ${entries})
  if(e MATCHES "^([^ ]+) ([^ ]+) :")
    list(APPEND libraries ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_2 STREQUAL SHELL)
      list(APPEND shell_libraries ${CMAKE_MATCH_1})
    endif()
  endif()
endforeach()
foreach(h ${HEADLESS})
  if(NOT h IN_LIST libraries)
    list(APPEND faults "no library ${h}, which should be headless (renamed?)")
  endif()
endforeach()
foreach(e ${entries})
  if(NOT e MATCHES "^([^ ]+) ([^ ]+) :(.*)$")
    continue()
  endif()
  set(lib ${CMAKE_MATCH_1})
  set(folder ${CMAKE_MATCH_2})
  separate_arguments(reached UNIX_COMMAND "${CMAKE_MATCH_3}")
  if(folder IN_LIST TOOLS)
    foreach(r ${reached})
      if(r IN_LIST shell_libraries)
        list(APPEND faults "${lib} links the shell's ${r}")
      endif()
    endforeach()
  endif()
  if(lib IN_LIST HEADLESS OR lib MATCHES "_core$")
    foreach(r ${reached})
      # Our wrapper target, a toolkit target, or one of its libraries by name.
      if(r STREQUAL "zx_wx" OR r MATCHES "^wx" OR r MATCHES "(^-l|/lib)wx_")
        list(APPEND faults "${lib} links the toolkit (${r})")
        break()
      endif()
    endforeach()
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The layout is broken:\n  ${text}")
endif()
message(STATUS "Layout holds: the tools reach the shell only through the host interface; the cores are headless.")
