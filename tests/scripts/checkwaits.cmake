# The tests wait through tests/common/progresswait.h, whose spans count the
# program's pace: a wait on the wall clock alone gives up on a loaded machine
# or under a sanitizer while the program still moves. Fails on each test
# source that waits another way, and on each that uses the QTRY_ macros
# without that header (theirs would count the wall).
#   cmake -DTESTS=<tests folder> -P checkwaits.cmake
if(NOT TESTS)
  message(FATAL_ERROR "checkwaits: TESTS is needed")
endif()
file(GLOB_RECURSE sources ${TESTS}/*.h ${TESTS}/*.cpp)
set(failures 0)
foreach(source IN LISTS sources)
  if(source MATCHES "/common/progresswait\\.h$")
    continue()
  endif()
  file(READ ${source} text)
  foreach(pattern "QTest::qWaitFor\\(" "QTest::qWait\\(" "QDeadlineTimer" "QSignalSpy::wait\\(" "\\.wait\\([0-9]")
    if(text MATCHES "${pattern}")
      message(SEND_ERROR "${source}: waits on the wall clock (${pattern}); wait through progress:: instead")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
  if(text MATCHES "QTRY_" AND NOT text MATCHES "#include \"(tests/)?common/progresswait\\.h\"")
    message(SEND_ERROR "${source}: QTRY_ without common/progresswait.h, whose span counts the program's pace")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "checkwaits: ${failures} wall-clock wait(s)")
endif()
