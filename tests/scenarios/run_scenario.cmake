# Runs one simulator script twice and checks that both runs print the same text and that
# the text (with the exit code as a last line) equals NAME.expected. NAME.args, when present,
# holds extra arguments (e.g. "--assets tests/fixtures/sim"), relative to the source folder.
# NAME.prefs, when present, is the preferences file a run starts from (each run gets a fresh
# copy, so the file in the tree never changes).
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(args --assets ${SOURCE_DIR}/assets)
if(EXISTS ${dir}/${name}.args)
  file(READ ${dir}/${name}.args extra)
  string(STRIP "${extra}" extra)
  separate_arguments(args UNIX_COMMAND "${extra}")
endif()
foreach(run 1 2)
  set(prefs)
  if(EXISTS ${dir}/${name}.prefs)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name}.run${run}.prefs.json)
    configure_file(${dir}/${name}.prefs ${copy} COPYONLY)
    set(prefs --prefs ${copy})
  endif()
  execute_process(COMMAND ${SIM} ${args} ${prefs} ${SCRIPT}
                  WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE out${run} ERROR_VARIABLE err RESULT_VARIABLE rc)
  string(APPEND out${run} "exit ${rc}\n")
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "scenario ${name}: two runs printed different output\n--- run 1:\n${out1}\n--- run 2:\n${out2}")
endif()
set(expected_file ${dir}/${name}.expected)
if(NOT EXISTS ${expected_file})
  message(FATAL_ERROR "scenario ${name}: no ${name}.expected; the output was:\n${out1}${err}")
endif()
file(READ ${expected_file} expected)
if(NOT out1 STREQUAL expected)
  message(FATAL_ERROR "scenario ${name}: output differs from ${name}.expected\n"
                      "--- got:\n${out1}\n--- stderr:\n${err}")
endif()
