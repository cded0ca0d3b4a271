# quil_resources(<target> <folder under resources/, or absolute> <C++ symbol>)
# Turns the readable resource sources of a deliverable into the binary
# resources the program reads (message tables, text pages, raw data) and
# compiles them into the target as one resource directory.
function(quil_resources target folder symbol)
  if(IS_ABSOLUTE ${folder})
    set(src_dir ${folder})
  else()
    set(src_dir ${PROJECT_SOURCE_DIR}/resources/${folder})
  endif()
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${src_dir}/*)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND rcgen ${src_dir} ${symbol} ${out}
    DEPENDS rcgen ${inputs}
    COMMENT "Resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
