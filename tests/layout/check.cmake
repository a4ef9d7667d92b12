# cmake -DSOURCE=... -DLINKS=... -DINCLUDES=... -DSOURCES=... -DFOLDERS="a b" -DBESIDE="c d"
#       -DSHELL=zentrabix -P check.cmake
#
# Fails, naming every fault, when
#  - a source of a folder other than the shell's includes a header of the
#    shell's folder; a source of a tool's folder one of another tool's; a
#    source of any other folder of the programs (the layers below the tools,
#    mornasm's) or of the shell's headless folders one of any tool's (by its
#    path from the top or relative to the file);
#  - a library or program of such a folder looks for headers in a folder
#    that its sources may not include from, or links a library of it;
#  - a headless library links the toolkit, or a source in a headless folder
#    includes a toolkit header or a header of the programs that lies outside
#    every headless folder (its own tool's or the shell's windows, the
#    windows' shared folders, the host interface);
#  - a top folder holds sources but is none of the shell, a tool, a folder
#    of the programs or a folder beside them: it would be checked as nothing.
# Nothing of this is listed by hand; the tree tells it.  FOLDERS are the
# program folders, BESIDE the folders that build on the programs without
# being part of them (tests, benchmarks, fuzz targets), which may include
# anything.  A tool is a top-level folder, other than the shell's, with a
# core/ folder, whether FOLDERS names it yet or not.  Headless are every
# folder named core/ (the tools' and the shell's headless libraries) or
# models/ (the devices' models), with everything below it; every library
# with a source there or named *_core; everything those link (the layers
# below the tools); and the folders that hold those libraries' sources, each
# for its own files (iosim/ holds the registry, not the windows below it).
# A folder with a CMakeCache.txt is a build tree, and hidden folders are no
# sources of ours.  LINKS has one line per library or program:
#   name folder : everything it links, directly or through others
# INCLUDES one line per library or program:
#   name folder : its include folders, each ending in "|" (relative ones
#                 from SOURCE)
# and SOURCES one line per library or program:
#   name : the folders of its sources, each ending in "|" (from SOURCE)
cmake_minimum_required(VERSION 3.16)
separate_arguments(FOLDERS)
separate_arguments(BESIDE)
set(faults "")

# The C and C++ sources of `dir`, relative to SOURCE and sorted; with those
# of its subfolders when `recurse` is true.
function(zx_sources_of dir recurse out)
  set(patterns "")
  foreach(ext h hh hpp c cc cpp cxx inc ipp)
    list(APPEND patterns ${SOURCE}/${dir}/*.${ext})
  endforeach()
  if(recurse)
    file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${patterns})
  else()
    file(GLOB sources RELATIVE ${SOURCE} ${patterns})
  endif()
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# The first of `folders` that `path` (absolute) lies in, or "".
function(zx_folder_of path folders out)
  set(${out} "" PARENT_SCOPE)
  foreach(folder ${folders})
    string(LENGTH "${SOURCE}/${folder}/" length)
    string(SUBSTRING "${path}/" 0 ${length} start)
    if(start STREQUAL "${SOURCE}/${folder}/")
      set(${out} ${folder} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The tools, and every core/ and models/ folder.  A tool is found in the
# tree even before the build takes its folder up into FOLDERS.
file(GLOB tops LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/*)
set(tools "")
foreach(folder ${tops})
  if(NOT folder STREQUAL SHELL AND IS_DIRECTORY ${SOURCE}/${folder}/core)
    list(APPEND tools ${folder})
  endif()
endforeach()
set(folders ${FOLDERS} ${tools})
list(REMOVE_DUPLICATES folders)
set(outside ${folders})
list(REMOVE_ITEM outside ${SHELL})

# Every other top folder that holds sources would be checked as nothing at
# all: a tool without its core/, or a folder that the programs' list lacks.
foreach(folder ${tops})
  if(NOT IS_DIRECTORY ${SOURCE}/${folder} OR folder MATCHES "^[.]" OR EXISTS ${SOURCE}/${folder}/CMakeCache.txt
     OR folder STREQUAL SHELL OR folder IN_LIST folders OR folder IN_LIST BESIDE)
    continue()
  endif()
  zx_sources_of(${folder} TRUE sources)
  if(sources)
    list(APPEND faults "${folder}/ holds sources but is no tool (it has no core/) and no folder of the programs")
  endif()
endforeach()

set(headless_trees "")
foreach(folder ${folders})
  file(GLOB_RECURSE below LIST_DIRECTORIES true RELATIVE ${SOURCE} ${SOURCE}/${folder}/*)
  foreach(d ${folder} ${below})
    get_filename_component(name ${d} NAME)
    if(IS_DIRECTORY ${SOURCE}/${d} AND name MATCHES "^(core|models)$")
      list(APPEND headless_trees ${d})
    endif()
  endforeach()
endforeach()

# The headless libraries: by their sources or their name, then what they
# link.
file(STRINGS ${SOURCES} entries)
set(headless "")
foreach(e ${entries})
  if(NOT e MATCHES "^([^ ]+) : (.*)$")
    continue()
  endif()
  set(lib ${CMAKE_MATCH_1})
  string(REPLACE "|" ";" dirs "${CMAKE_MATCH_2}")
  set(source_dirs_${lib} ${dirs})
  foreach(d ${dirs})
    zx_folder_of(${SOURCE}/${d} "${headless_trees}" tree)
    if(tree)
      list(APPEND headless ${lib})
      break()
    endif()
  endforeach()
endforeach()
file(STRINGS ${LINKS} links)
set(libraries "")
foreach(e ${links})
  if(NOT e MATCHES "^([^ ]+) ([^ ]+) :(.*)$")
    continue()
  endif()
  # Named first: the name's own match below clears CMAKE_MATCH_1.
  set(lib ${CMAKE_MATCH_1})
  list(APPEND libraries ${lib})
  set(folder_${lib} ${CMAKE_MATCH_2})
  separate_arguments(reached_${lib} UNIX_COMMAND "${CMAKE_MATCH_3}")
  if(lib MATCHES "_core$")
    list(APPEND headless ${lib})
  endif()
endforeach()
set(below "")
foreach(lib ${headless})
  foreach(r ${reached_${lib}})
    if(r IN_LIST libraries)
      list(APPEND below ${r})
    endif()
  endforeach()
endforeach()
list(APPEND headless ${below})
list(REMOVE_DUPLICATES headless)
set(headless_dirs "")
foreach(lib ${headless})
  foreach(d ${source_dirs_${lib}})
    zx_folder_of(${SOURCE}/${d} "${headless_trees}" tree)
    if(NOT tree)
      list(APPEND headless_dirs ${d})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES headless_dirs)

# The folders whose headers the sources of `folder`, and its libraries, may
# not reach: another tool's for a tool, the shell's for all but the shell,
# and every tool's for the rest (the layers below the tools, mornasm's) and
# for the shell's headless part (`headless` true), although the shell opens
# the tools.
function(zx_forbidden_for folder headless out)
  set(forbidden "")
  if(NOT folder STREQUAL SHELL)
    list(APPEND forbidden ${SHELL})
  endif()
  if(folder IN_LIST tools)
    set(others ${tools})
    list(REMOVE_ITEM others ${folder})
    list(APPEND forbidden ${others})
  elseif(NOT folder STREQUAL SHELL OR headless)
    list(APPEND forbidden ${tools})
  endif()
  set(${out} ${forbidden} PARENT_SCOPE)
endfunction()

# Appends to `faults` each include of `files` that names a header of one of
# the `forbidden` folders, found next to the file or from the top of the
# tree.
function(zx_check_includes files forbidden)
  set(found ${faults})
  foreach(f ${files})
    get_filename_component(here ${SOURCE}/${f} DIRECTORY)
    file(STRINGS ${SOURCE}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
    foreach(l ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${l}")
      foreach(base ${here} ${SOURCE})
        get_filename_component(path "${header}" ABSOLUTE BASE_DIR ${base})
        zx_folder_of(${path} "${forbidden}" owner)
        if(owner STREQUAL SHELL)
          list(APPEND found "${f} includes ${header}")
          break()
        elseif(owner)
          list(APPEND found "${f} includes ${header}, a header of ${owner}")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(faults ${found} PARENT_SCOPE)
endfunction()

# Includes, as the sources stand now.
foreach(folder ${outside})
  zx_forbidden_for(${folder} FALSE forbidden)
  zx_sources_of(${folder} TRUE sources)
  zx_check_includes("${sources}" "${forbidden}")
endforeach()
foreach(d ${headless_trees})
  zx_folder_of(${SOURCE}/${d} "${SHELL}" in_shell)
  if(in_shell)
    zx_forbidden_for(${SHELL} TRUE forbidden)
    zx_sources_of(${d} TRUE sources)
    zx_check_includes("${sources}" "${forbidden}")
  endif()
endforeach()

# Headless folders: not one toolkit header, whatever links them, and none
# of the programs' headers outside the headless folders (a window's, the
# windows' shared folders', the host interface's); one of the shell's or of
# a tool's that is refused above is not told twice.
set(scans "")
foreach(d ${headless_trees})
  zx_sources_of(${d} TRUE sources)
  list(APPEND scans ${sources})
endforeach()
foreach(d ${headless_dirs})
  zx_sources_of(${d} FALSE sources)
  list(APPEND scans ${sources})
endforeach()
list(REMOVE_DUPLICATES scans)
list(SORT scans)
foreach(f ${scans})
  get_filename_component(here ${SOURCE}/${f} DIRECTORY)
  zx_folder_of(${SOURCE}/${f} "${folders}" own)
  file(STRINGS ${SOURCE}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(l ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" header "${l}")
    if(header MATCHES "^(wx|gtk|gdk|glib)/")
      list(APPEND faults "${f} is headless but includes ${header}")
      continue()
    endif()
    # Where the compiler takes it from: next to the file, else the top.
    get_filename_component(path "${header}" ABSOLUTE BASE_DIR ${here})
    if(NOT EXISTS ${path})
      get_filename_component(path "${header}" ABSOLUTE BASE_DIR ${SOURCE})
    endif()
    zx_folder_of(${path} "${folders}" top)
    if(NOT top OR (NOT top STREQUAL own AND (top STREQUAL SHELL OR top IN_LIST tools)))
      continue()
    endif()
    zx_folder_of(${path} "${headless_trees}" tree)
    get_filename_component(dir ${path} DIRECTORY)
    file(RELATIVE_PATH dir ${SOURCE} ${dir})
    if(NOT tree AND NOT dir IN_LIST headless_dirs)
      list(APPEND faults "${f} is headless but includes ${header}")
    endif()
  endforeach()
endforeach()

# Include folders: a header of a folder that the library's sources may not
# include from, found by its bare name.
file(STRINGS ${INCLUDES} entries)
foreach(e ${entries})
  if(NOT e MATCHES "^([^ ]+) ([^ ]+) : (.*)$")
    continue()
  endif()
  set(lib ${CMAKE_MATCH_1})
  set(folder ${CMAKE_MATCH_2})
  set(dirs "${CMAKE_MATCH_3}")
  if(NOT folder IN_LIST outside AND NOT (folder STREQUAL SHELL AND lib IN_LIST headless))
    continue()
  endif()
  zx_forbidden_for(${folder} TRUE forbidden)
  string(REPLACE "|" ";" dirs "${dirs}")
  foreach(d ${dirs})
    # A folder given for the build only is still looked in.
    string(REGEX REPLACE "^\\$<BUILD_INTERFACE:(.*)>$" "\\1" d "${d}")
    get_filename_component(path "${d}" ABSOLUTE BASE_DIR ${SOURCE})
    zx_folder_of(${path} "${forbidden}" owner)
    if(owner)
      file(RELATIVE_PATH shown ${SOURCE} ${path})
      list(APPEND faults "${lib} looks for headers in ${shown}")
    endif()
  endforeach()
endforeach()

# Links.
foreach(lib ${libraries})
  set(folder ${folder_${lib}})
  if(folder IN_LIST outside OR (folder STREQUAL SHELL AND lib IN_LIST headless))
    zx_forbidden_for(${folder} TRUE forbidden)
    foreach(r ${reached_${lib}})
      if(NOT r IN_LIST libraries OR NOT folder_${r} IN_LIST forbidden)
        continue()
      endif()
      if(folder_${r} STREQUAL SHELL)
        list(APPEND faults "${lib} links the shell's ${r}")
      else()
        list(APPEND faults "${lib} links ${r} of ${folder_${r}}")
      endif()
    endforeach()
  endif()
  if(lib IN_LIST headless)
    foreach(r ${reached_${lib}})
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
message(STATUS "Layout holds: the tools reach the shell only through the host interface and keep apart; the cores "
               "are headless.")
