# cmake -DCHECK=check.cmake -DFIXTURE=fixture -DWORK=folder [-DCOMPILER=c++] [-DLAUNCHER=ccache]
#       -P selftest.cmake
# Configures and builds the small tree in FIXTURE (in WORK, removed after)
# as a first build does, and runs the layout check on it; fails when the
# check passes, misses a fault or reports a look-alike, or when it passes a
# build that it cannot see.
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK})
# The build's folder has blanks, an apostrophe and a "$" in its name,
# which the compiler, make and the shell each write their own way: every
# run, wherever the checkout lies, shows that the check reads them.
set(built "${WORK}/Ann's $x build")
set(options -G "Unix Makefiles")
if(COMPILER)
  list(APPEND options -DCMAKE_CXX_COMPILER=${COMPILER})
endif()
if(LAUNCHER)
  list(APPEND options -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${built} ${options} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(status EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${built} -j 2 RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The small tree does not build:\n${out}")
endif()

# CMake wraps a message's lines at a fixed width, so where a line breaks
# depends on how long the paths before it are: the check's words are found
# with every run of white space taken as one blank, in both texts.
function(zx_said text words out)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" " " words "${words}")
  string(FIND "${text}" "${words}" at)
  if(at EQUAL -1)
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

function(zx_check build out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${FIXTURE} -DBUILD=${build} -DGRAPH=${built}/graph.txt -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(status EQUAL 0)
    message(FATAL_ERROR "The check passed a broken tree:\n${text}${err}")
  endif()
  set(${out} "${text}${err}" PARENT_SCOPE)
endfunction()

# The comparison itself, on a message of the check's wording behind paths
# of every length up to a line's: wherever CMake breaks the line, the words
# are found.  Some length must break it inside them, or nothing was tried.
set(broken FALSE)
foreach(n RANGE 1 80)
  string(REPEAT x ${n} pad)
  file(WRITE ${WORK}/wrap.cmake "message(FATAL_ERROR \"The layout cannot be checked: /${pad}/reply holds no "
                                "codemodel.  Configure the build once more.\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/wrap.cmake OUTPUT_VARIABLE text ERROR_VARIABLE text)
  zx_said("${text}" "holds no codemodel" said)
  if(NOT said)
    message(FATAL_ERROR "A line break hid the check's words:\n${text}")
  endif()
  string(FIND "${text}" "holds no codemodel" at)
  if(at EQUAL -1)
    set(broken TRUE)
  endif()
endforeach()
if(NOT broken)
  message(FATAL_ERROR "No path length broke the line inside the check's words")
endif()

# A build whose configure gave no codemodel.
file(MAKE_DIRECTORY ${WORK}/unconfigured)
zx_check(${WORK}/unconfigured out)
zx_said("${out}" "holds no codemodel" said)
if(NOT said)
  message(FATAL_ERROR "The check did not say that it cannot see the build:\n${out}")
endif()
# A build by a generator that keeps no depfiles.
file(WRITE ${WORK}/ninja/CMakeCache.txt "CMAKE_GENERATOR:INTERNAL=Ninja\n")
zx_check(${WORK}/ninja out)
zx_said("${out}" "made by Ninja" said)
if(NOT said)
  message(FATAL_ERROR "The check did not say that it cannot see a build made by Ninja:\n${out}")
endif()

# A sanitizer build's compiler names its ignore list before the source.
set(depfile ${built}/sim/CMakeFiles/sim.dir/clock.cpp.o.d)
file(READ ${depfile} text)
string(REGEX REPLACE "^([^:]*: )" "\\1/usr/lib/clang/share/asan_ignorelist.txt \\\\\n  " text "${text}")
string(FIND "${text}" "asan_ignorelist.txt" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The ignore list did not go into ${depfile}")
endif()
file(WRITE ${depfile} "${text}")

zx_check(${built} out)
set(expected
    # The shell's headers, from a tool's window and core; a tool's library
    # linking the shell's, looking for headers there.
    "toolbox/page.cpp includes zentrabix/mainframe.h, a header of zentrabix"
    "toolbox/core/net.cpp includes zentrabix/tasktree.h, a header of zentrabix"
    "toolbox_page links zx_shellcore of zentrabix"
    "toolbox_helper looks for headers in zentrabix/editor"
    "toolbox_core looks for headers in zentrabix"
    # The toolkit in a core: linked (the wrapper, a library by its path, by
    # a library that builds nothing, handed on by one that takes none),
    # included (by a source, by a header that only a window includes).
    "toolbox_core links the toolkit (zx_wx)"
    "toolbox_model links the toolkit (/usr/lib/x86_64-linux-gnu/libwx_baseu-3.2.so)"
    "newtool_api_core links the toolkit (zx_wx)"
    "sim_trace links the toolkit (zx_wx)"
    "sim_replay_core links the toolkit (zx_wx)"
    "toolbox/core/net.cpp is headless but includes wx/string.h"
    "toolbox/core/shape.h is headless but includes wx/gdicmn.h"
    "iosim/bus.h is headless but includes wx/event.h"
    "iosim/bus.cpp is headless but includes wx/event.h"
    # Found by the tree: a core folder (named by the toolkit's header it
    # includes, not by those that header includes), and a layer below the
    # tools.
    "newtool/core/engine.cpp is headless but includes wx/frame.h"
    "newtool_core links the toolkit (zx_wx)"
    "sim/clock.h is headless but includes wx/timer.h"
    # A tool reaching into another, a library that builds nothing too.
    "newtool/view.cpp includes toolbox/core/model.h, a header of toolbox"
    "newtool/view.cpp includes toolbox/page.h, a header of toolbox"
    "newtool_view looks for headers in toolbox/core"
    "newtool_view links toolbox_core of toolbox"
    "newtool_api_core looks for headers in toolbox"
    "newtool_api_core links toolbox_core of toolbox"
    # Headless by its name alone: no source of it lies in a core/ folder.
    "newtool_rules_core links the toolkit (zx_wx)"
    # A core reaching up into its own tool's windows, from the top and
    # relative; the shell's core into the shell's windows (by a bare name
    # through an include folder, through a header of its own) or a tool.
    "computer/core/monitorpage.cpp is headless but includes computer/tavroprocessor.h"
    "exercises/core/gatepages.cpp is headless but includes exercises/transistor.h"
    "exercises/core/gatepages.cpp is headless but includes gtk/gtk.h"
    "zentrabix/core/filegroups.cpp is headless but includes zentrabix/commandids.h"
    "zentrabix/core/pagelist.h is headless but includes zentrabix/editor/editids.h"
    "zentrabix/core/pagelist.cpp is headless but includes zentrabix/editor/editids.h"
    "zentrabix/core/runner.cpp is headless but includes zentrabix/mainframe.h"
    "zentrabix/core/runner.cpp includes toolbox/core/model.h, a header of toolbox"
    "zx_shellrules links toolbox_core of toolbox"
    "zx_shellrules looks for headers in toolbox/core"
    # A layer below the tools reaching a tool (linked through a generator
    # expression), a tool's core too.
    "sim/machine.cpp includes toolbox/core/model.h, a header of toolbox"
    "toolhost/hostwindow.h includes newtool/core/engine.h, a header of newtool"
    "sim_probe links toolbox_core of toolbox"
    "sim_runner links toolbox_names of toolbox"
    "sim_probe looks for headers in toolbox"
    # What the build did not see: a folder of sources that is no layer, a
    # source no target lists, a header no source includes, a listed source
    # the build left out.
    "newlayer/ holds sources but is no tool"
    "sim/orphan.cpp is compiled by no target"
    "iosim/unused.h is included by no source that the build compiles"
    "sim/extra.cpp has no depfile")
foreach(fault ${expected})
  zx_said("${out}" "${fault}" said)
  if(NOT said)
    message(FATAL_ERROR "The check missed \"${fault}\":\n${out}")
  endif()
endforeach()
foreach(innocent decoy toolbox_view zentrabix/shell.cpp "links the toolkit (-pthread)" "(hwqlib)" wxlike.h
                 "includes wx/window.h" "toolbox/page.cpp is headless" "iosim/gui/panel" newtool/allowed.cpp
                 scorecard coreview appface/ iosim_gui " of sim" " of iosim" " of hwqlib" "headers in toolboxes"
                 "headers in newtool" monitorpage.h panellayout.h marks.h treeids.h "hwqlib.h" toolboxes/list.h
                 "transistor.h is headless" "toolhost.h" "tests/ holds" tests/shell_test.cpp shell_tests "build/ holds" build/embedded "art/ holds"
                 "zx_shell links" "clock.cpp has no depfile"
                 "zx_shellcore links" newtool_corepanel)
  zx_said("${out}" "${innocent}" said)
  if(said)
    message(FATAL_ERROR "The check took \"${innocent}\" for a fault:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
message(STATUS "The check found each fault and nothing else.")
