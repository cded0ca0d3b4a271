# The form tables and page resources that the generators of tools/formgen
# write are made here, into the build folder, each time the build is
# configured; a change of a generator reconfigures the build, and only the
# files whose bytes changed are written again, so only what depends on them
# is rebuilt. QUIL_GENERATED_DIR mirrors the source tree: its resources/
# folders join the deliverables' resources and its modules/ folders the
# modules' sources.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QUIL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(GLOB quil_formgen_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/formgen/*.py)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${quil_formgen_scripts})
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/formgen/generate_all.py ${QUIL_GENERATED_DIR}
  RESULT_VARIABLE quil_formgen_result)
if(NOT quil_formgen_result EQUAL 0)
  message(FATAL_ERROR "The form generators of tools/formgen failed (${quil_formgen_result})")
endif()
