# Refreshes one folder's catalogue from its sources and forms:
#   cmake -DLUPDATE=<lupdate> -DROOT=<source root> -DFOLDER=<folder> -DTS=<file.ts>
#         -DWORK=<scratch file> -P lupdate.cmake
# The catalogue is refreshed in a scratch copy and written back only when it
# changed, so an unchanged folder leaves the file (and its time stamp) alone.
# Obsolete texts are dropped and no line numbers are kept: the file changes
# only when a text does. A folder without texts gets no catalogue.
if(EXISTS ${TS})
  configure_file(${TS} ${WORK} COPYONLY)
else()
  file(REMOVE ${WORK})
endif()
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -no-obsolete -no-ui-lines -extensions cpp,h,ui
          -target-language zh_CN -I ${ROOT} ${ROOT}/${FOLDER} -ts ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lupdate failed for ${FOLDER}")
endif()
file(STRINGS ${WORK} messages REGEX "<message")
if(EXISTS ${TS} OR messages)
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WORK} ${TS})
endif()
