# Compiles every catalogue in TS_DIR into the one file the program loads:
#   cmake -DLRELEASE=<lrelease> -DTS_DIR=<dir> -DQM=<file.qm> -P lrelease.cmake
# Only finished translations go in. A text kept in two catalogues goes in
# once (tst_translations makes sure both read the same), so lrelease's note
# about dropped duplicates is shown only when it fails.
file(GLOB catalogues ${TS_DIR}/*.ts)
get_filename_component(dir ${QM} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${LRELEASE} -silent -nounfinished ${catalogues} -qm ${QM}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lrelease failed:\n${out}")
endif()
