# zx_embed_png(TARGET NAME FILE...): compiles each PNG into TARGET as a byte
# array.  For pic/foo_bar.png the array is `foo_bar_png` with its length in
# `foo_bar_png_size`; a header "embedded/<NAME>.h" (below the build root)
# declares them all.
set(ZX_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake)
function(zx_embed_png target name)
  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  file(MAKE_DIRECTORY ${outdir})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/embedded)
  set(header ${CMAKE_BINARY_DIR}/embedded/${name}.h)
  set(decls "// Generated from the PNG files; do not edit.\n#pragma once\n#include <cstddef>\n")
  set(sources)
  foreach(png ${ARGN})
    get_filename_component(abs ${png} ABSOLUTE)
    get_filename_component(base ${png} NAME_WE)
    string(MAKE_C_IDENTIFIER "${base}_png" sym)
    set(out ${outdir}/${sym}.cpp)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${out} -DSYM=${sym} -P ${ZX_EMBED_SCRIPT}
      DEPENDS ${abs} ${ZX_EMBED_SCRIPT} VERBATIM)
    list(APPEND sources ${out})
    string(APPEND decls "extern const unsigned char ${sym}[];\nextern const std::size_t ${sym}_size;\n")
  endforeach()
  file(GENERATE OUTPUT ${header} CONTENT "${decls}")
  target_sources(${target} PRIVATE ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR})
endfunction()
