# cmake -DCHECK=check.cmake -DFIXTURE=fixture -P selftest.cmake
# Runs the layout check on a small tree with one fault of each kind and a few
# look-alikes; fails when the check passes, misses a fault or reports a
# look-alike.
cmake_minimum_required(VERSION 3.16)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${FIXTURE} -DLINKS=${FIXTURE}/links.txt -DINCLUDES=${FIXTURE}/includes.txt
          -DSOURCES=${FIXTURE}/sources.txt "-DFOLDERS=toolhost toolbox iosim sim appface zentrabix" -DBESIDE=tests
          -DSHELL=zentrabix -P ${CHECK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(APPEND out "${err}")
if(status EQUAL 0)
  message(FATAL_ERROR "The check passed a broken tree:\n${out}")
endif()
set(expected
    "toolbox/page.cpp includes zentrabix/mainframe.h"
    "toolbox/core/net.cpp includes ../../zentrabix/tasktree.h"
    "toolbox_page links the shell's zx_shellcore"
    "toolbox_helper looks for headers in zentrabix/editor"
    "toolbox_core looks for headers in zentrabix"
    "toolbox_core links the toolkit (zx_wx)"
    "toolbox_model links the toolkit (/usr/lib/x86_64-linux-gnu/libwx_baseu-3.2.so)"
    "toolbox/core/net.cpp is headless but includes wx/string.h"
    "toolbox/core/model.h is headless but includes wx/gdicmn.h"
    "iosim/bus.h is headless but includes wx/event.h"
    # Found by the tree: a core folder, and a layer below the tools.
    "newtool/core/engine.cpp is headless but includes wx/frame.h"
    "sim/clock.h is headless but includes wx/timer.h"
    # A tool reaching into another.
    "newtool/view.cpp includes toolbox/core/model.h, a header of toolbox"
    "newtool/view.cpp includes ../toolbox/page.h, a header of toolbox"
    "newtool_view looks for headers in toolbox/core"
    "newtool_view links toolbox_core of toolbox"
    # Headless by its name alone: no source of it lies in a core/ folder.
    "newtool_rules_core links the toolkit (zx_wx)"
    # A core reaching up into its own tool's windows, from the top and
    # relative; the shell's core into the shell's windows or a tool.
    "computer/core/monitorpage.cpp is headless but includes computer/tavroprocessor.h"
    "exercises/core/gatepages.cpp is headless but includes ../transistor.h"
    "zentrabix/core/filegroups.h is headless but includes zentrabix/commandids.h"
    "zentrabix/core/runner.cpp is headless but includes zentrabix/mainframe.h"
    "zentrabix/core/runner.cpp includes toolbox/core/model.h, a header of toolbox"
    "zx_shellrules links toolbox_core of toolbox"
    "zx_shellrules looks for headers in toolbox/core"
    # A layer below the tools reaching a tool, a tool's core too.
    "sim/machine.cpp includes toolbox/core/model.h, a header of toolbox"
    "toolhost/hostwindow.h includes ../newtool/core/engine.h, a header of newtool"
    "sim_probe links toolbox_core of toolbox"
    "sim_probe looks for headers in toolbox"
    # A folder of sources that is neither a tool nor one of the programs'.
    "newlayer/ holds sources but is no tool")
foreach(fault ${expected})
  string(FIND "${out}" "${fault}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check missed \"${fault}\":\n${out}")
  endif()
endforeach()
foreach(innocent decoy toolbox_view zentrabix/shell.cpp "links the toolkit (-pthread)" "(hwqlib)" wxlike.h
                 "toolbox/page.cpp is headless" "iosim/gui/panel.h" newtool/allowed.cpp scorecard coreview appface/
                 iosim_gui newtool_core "headers in toolboxes" "headers in newtool" monitorpage.h panellayout.h
                 marks.h treeids.h "hwqlib.h" toolboxes/list.h "transistor.h is headless" "toolhost.h"
                 "tests/ holds" tests/shell_test.cpp "build/ holds" build/embedded "art/ holds" "zx_shell links"
                 "zx_shellcore links" newtool_corepanel)
  string(FIND "${out}" "${innocent}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "The check took \"${innocent}\" for a fault:\n${out}")
  endif()
endforeach()
message(STATUS "The check found each fault and nothing else.")
