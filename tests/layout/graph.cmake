# include(graph.cmake) once every library is defined: asks CMake for what
# check.cmake reads of the build.
#
# The codemodel (file API): each built target's sources, include folders
# and dependencies.  CMake reads the queries before it configures, so the
# run that writes the query writes no reply; a file left in the reply
# folder, which CMake clears of what it did not write, makes the build
# configure once more before it compiles.
set(zx_query ${CMAKE_BINARY_DIR}/.cmake/api/v1/query/codemodel-v2)
if(NOT EXISTS ${zx_query})
  file(WRITE ${zx_query} "")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/configure-again "")
  configure_file(${CMAKE_CURRENT_BINARY_DIR}/configure-again ${CMAKE_BINARY_DIR}/.cmake/api/v1/reply/zx-configure-again
                 COPYONLY)
endif()

# graph.txt: the folders of the programs (zx_folders) and those beside
# them (zx_beside_folders),
#   folders : a b c
#   beside : d e
# and, since the codemodel shows an interface only where it lands and no
# library that builds nothing, what a target that links each library gets,
# as CMake resolves it at generate time:
#   library name folder
#   includes name : one of its include folders, transitively
#   links name : one thing it links
# (an item a line, for a path may hold blanks, colons or "|"; folder "."
# for one made at the top).
function(zx_targets_in dir out)
  get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subs})
    zx_targets_in(${s} more)
    list(APPEND here ${more})
  endforeach()
  set(${out} ${here} PARENT_SCOPE)
endfunction()

zx_targets_in(${CMAKE_SOURCE_DIR} zx_all_targets)
string(REPLACE ";" " " zx_graph "folders : ${zx_folders}\nbeside : ${zx_beside_folders}\n")
foreach(t ${zx_all_targets})
  get_target_property(type ${t} TYPE)
  if(NOT type MATCHES "LIBRARY$")
    continue()
  endif()
  get_target_property(dir ${t} SOURCE_DIR)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/.*" "" top "${rel}")
  if(top STREQUAL "")
    set(top .)
  endif()
  string(APPEND zx_graph "library ${t} ${top}\n"
                "includes ${t} : $<JOIN:$<TARGET_PROPERTY:${t},INTERFACE_INCLUDE_DIRECTORIES>,\nincludes ${t} : >\n"
                "links ${t} : $<JOIN:$<TARGET_GENEX_EVAL:${t},$<TARGET_PROPERTY:${t},INTERFACE_LINK_LIBRARIES>>,\n"
                "links ${t} : >\n")
endforeach()
set(zx_graph_file ${CMAKE_CURRENT_BINARY_DIR}/graph.txt)
file(GENERATE OUTPUT ${zx_graph_file} CONTENT "${zx_graph}")
