# Runs one simulator script and compares its output with the .expected file beside it.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
execute_process(COMMAND ${SIM} --assets ${SOURCE_DIR}/assets ${SCRIPT}
                WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(expected_file ${dir}/${name}.expected)
if(NOT EXISTS ${expected_file})
  message(FATAL_ERROR "no ${name}.expected; the output was:\n${out}${err}")
endif()
file(READ ${expected_file} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${out}")
  message(FATAL_ERROR "scenario ${name}: output differs from ${name}.expected (rc=${rc})\n"
                      "--- got:\n${out}\n--- stderr:\n${err}")
endif()
