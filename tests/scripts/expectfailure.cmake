# Runs a command that must fail and say so: passes only when it ends with a
# failure and its output matches EXPECT.
#   cmake -DEXPECT=<expression> "-DCOMMAND=<program>|<argument>|..." -P expectfailure.cmake
cmake_minimum_required(VERSION 3.16)
if(NOT EXPECT OR NOT COMMAND)
  message(FATAL_ERROR "expectfailure: EXPECT and COMMAND are needed")
endif()
string(REPLACE "|" ";" command "${COMMAND}")
execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(result STREQUAL "0")
  message(FATAL_ERROR "expectfailure: the command succeeded; it must fail")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "expectfailure: it failed (${result}) without saying: ${EXPECT}")
endif()
message("expectfailure: it failed (${result}), saying what it must")
