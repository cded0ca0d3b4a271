# quil_resources(<target> <folder under resources/, or absolute> <C++ symbol>)
# Turns the readable resource sources of a deliverable into the binary
# resources the program reads (message tables, text pages, raw data) and
# compiles them into the target as one resource directory.
function(quil_resources target folder symbol)
  # A deliverable's folder under resources/ is joined by the generated
  # resources of the same name (cmake/QuilGenerated.cmake).
  if(IS_ABSOLUTE ${folder})
    set(src_dirs ${folder})
  else()
    set(src_dirs ${PROJECT_SOURCE_DIR}/resources/${folder})
    if(IS_DIRECTORY ${QUIL_GENERATED_DIR}/resources/${folder})
      list(APPEND src_dirs ${QUIL_GENERATED_DIR}/resources/${folder})
    endif()
  endif()
  set(inputs)
  foreach(dir ${src_dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*)
    list(APPEND inputs ${found})
  endforeach()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND rcgen ${src_dirs} ${symbol} ${out}
    DEPENDS rcgen ${inputs}
    COMMENT "Resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
