# cmake -DCHECK=check.cmake -DPROJECT=project -DWORK=folder -P liststest.cmake
# Configures the small build in PROJECT (in WORK, removed after) and runs the
# layout check on the lists it writes: fails when the check misses a fault of
# the tool that the build adds outside the programs' list, or reports the
# folder beside the programs.
cmake_minimum_required(VERSION 3.16)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE ${WORK})
  message(FATAL_ERROR "The small build does not configure:\n${out}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT} -DLINKS=${WORK}/links.txt -DINCLUDES=${WORK}/includes.txt
          -DSOURCES=${WORK}/sources.txt -DFOLDERS=toolbox -DBESIDE=tests -DSHELL=zentrabix -P ${CHECK}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(APPEND out "${err}")
file(REMOVE_RECURSE ${WORK})
foreach(fault "newtool_core links the toolkit (zx_wx)" "newtool_core links toolbox_core of toolbox"
              "newtool_core looks for headers in toolbox")
  string(FIND "${out}" "${fault}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check missed \"${fault}\":\n${out}")
  endif()
endforeach()
string(FIND "${out}" "newtool_tests" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "The check took the folder beside the programs for a fault:\n${out}")
endif()
message(STATUS "The lists hold the tool that the programs' list lacks.")
