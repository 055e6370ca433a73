# The tests wait through tests/common/progresswait.h, whose spans count the
# program's pace: a wait on the wall clock alone gives up on a loaded machine
# or under a sanitizer while the program still moves. Fails on each place in
# a test source that waits another way (every form below, each shown by a
# fixture in waitfixtures/ that must fail this check), and on each source
# that uses the QTRY_ macros without that header (theirs would count the wall).
#   cmake -DTESTS=<tests folder> -P checkwaits.cmake     every source below it
#   cmake -DTESTS=<tests folder> -DFILES=<file>... -P checkwaits.cmake
cmake_minimum_required(VERSION 3.16)
if(NOT TESTS)
  message(FATAL_ERROR "checkwaits: TESTS is needed")
endif()

# Word edges (CMake's expressions have no \b).
set(_ "(^|[^A-Za-z0-9_])")
set(_end "([^A-Za-z0-9_]|$)")
set(ws "[ \t\n]*")

set(rules)
# rule(<name> <expression> <what it is> [UNLESS <expression the file must not hold>])
function(rule name expression says)
  cmake_parse_arguments(R "" "UNLESS" "" ${ARGN})
  set(rules ${rules} ${name} PARENT_SCOPE)
  set(rule_${name}_match "${expression}" PARENT_SCOPE)
  set(rule_${name}_says "${says}" PARENT_SCOPE)
  set(rule_${name}_unless "${R_UNLESS}" PARENT_SCOPE)
endfunction()

rule(qWait "${_}qWait${_end}"
  "QTest::qWait (also through using namespace QTest) waits a span of the wall; progress::pass or progress::waitFor")
rule(qWaitFor "${_}qWaitFor${_end}" "QTest::qWaitFor gives up on the wall; progress::waitFor")
rule(qWaitForWindow "${_}qWaitForWindow(Exposed|Active|Shown)${_end}"
  "QTest::qWaitForWindow... gives up on the wall; progress::waitFor on the window's state")
rule(qSleep "${_}qSleep${_end}" "QTest::qSleep holds the test for a span of the wall")
rule(threadSleep "${_}(sleep|msleep|usleep|nanosleep|clock_nanosleep|sleep_for|sleep_until)${ws}\\("
  "a sleep (QThread::sleep/msleep/usleep, std::this_thread::sleep_for/sleep_until) waits a span of the wall")
rule(elapsedTimer "${_}QElapsedTimer${_end}"
  "a QElapsedTimer reads the wall clock: a loop on it waits on the wall")
rule(deadlineTimer "${_}QDeadlineTimer${_end}" "a QDeadlineTimer gives up on the wall")
rule(wallClock
  "${_}(steady_clock|system_clock|high_resolution_clock|currentMSecsSinceEpoch|currentSecsSinceEpoch|currentDateTime|currentDateTimeUtc|clock_gettime|gettimeofday)${_end}|QTime::currentTime"
  "reads the wall clock: a loop on it waits on the wall (the program's clock is the platform's test double)")
set(limit "([0-9]|[A-Za-z_:.]*(Ms|ms|MS|Timeout|timeout|Limit|limit)${ws}\\)|std::chrono|QDeadlineTimer)")
rule(timedWait
  "${_}(wait_for|wait_until|try_lock_for|try_lock_until|try_acquire_for|try_acquire_until)${ws}\\(|(\\.|->)wait${ws}\\((${ws}|[^;()]*,${ws})${limit}|${_}(tryAcquire|tryLock)${ws}\\([^);]*,"
  "a wait with a limit of the wall (a future's, a condition's, a thread's); progress::ready, progress::finished")
# @SPIES@: the names the file gives its QSignalSpy objects.
rule(signalSpyWait
  "${_}(@SPIES@)${ws}(\\.|->)${ws}wait${ws}\\(|QSignalSpy::wait|QSignalSpy${ws}\\([^;]*\\)${ws}\\.${ws}wait${ws}\\("
  "QSignalSpy::wait gives up on the wall, with or without a limit; progress::waitFor on the spy's count")
rule(ioWait
  "${_}waitFor(Started|Finished|ReadyRead|BytesWritten|Connected|Disconnected|NewConnection|Encrypted)${_end}"
  "a QProcess or socket wait gives up on the wall and turns no loop; common/processwait.h")
rule(timerDelay "${_}singleShot${ws}\\(${ws}([^0 \t\n]|0[^, \t\n])"
  "a single-shot timer with a delay acts after a span of the wall (one that ends a loop is a wall wait)")
rule(singleShotTimer "${_}setSingleShot${ws}\\(" "a single-shot timer acts after a span of the wall")
rule(eventLoop "${_}QEventLoop${ws}[A-Za-z_*&({]|${_}QTestEventLoop${_end}"
  "a loop of the test's own runs until a timer or a signal ends it; wait through progress::")
rule(timerEndsLoop "QTimer::timeout[^;]*::(quit|exit|reject|accept|close|done)${ws}\\)"
  "a timer's timeout ends a loop or a dialog after a span of the wall")
rule(spanAfterRelease
  "releaseNextReport${ws}\\(${ws}\\)[^;]*;([^;]*;)?${ws}(progress::)?pass${ws}\\("
  "a span right after a report is released may end before it is in; wait until it has been delivered")
rule(qtryWithoutHeader "${_}QTRY_"
  "QTRY_ without common/progresswait.h, whose span counts the program's pace"
  UNLESS "#include \"(tests/)?common/progresswait\\.h\"")

# Where a form is no wall wait or is the one place it may be: path below the
# tests folder (a folder ends in /), the rule, and why.
set(exemptions
  # The waits themselves: their turns, their clock, their alarm.
  "common/progresswait.h|qWait,qSleep,threadSleep,elapsedTimer,wallClock,timedWait,qtryWithoutHeader"
  # Another program runs apart from the GUI loop: its waits count the wall,
  # for the stall span.
  "common/processwait.h|ioWait"
  # The simulated tracker's worker hands reports to the recorder with no GUI
  # loop between: its wait counts the wall, for the stall span.
  "zem/zemtesthelpers.h|timedWait"
  # Plays a program that holds its GUI thread for a while at each turn.
  "core/tst_progresswait.cpp|qSleep"
  "core/progressstall.cpp|qSleep"
  # The fixtures of this check: each must fail it.
  "scripts/waitfixtures/|*")

# Sets place and forms (a list) from one of the exemptions.
macro(read_exemption exemption)
  string(REPLACE "|" ";" parts "${exemption}")
  list(GET parts 0 place)
  list(GET parts 1 forms)
  string(REPLACE "," ";" forms "${forms}")
endmacro()

# The code without its comments and the contents of its literals.
function(code_of text out)
  string(REGEX REPLACE "'([^'\\\\\n]|\\\\.)*'" "''" text "${text}")
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The lines on which expression matches in code, as "12, 40".
function(lines_of code expression out)
  set(found)
  set(line 1)
  while(code MATCHES "${expression}")
    string(FIND "${code}" "${CMAKE_MATCH_0}" at)
    string(LENGTH "${CMAKE_MATCH_0}" length)
    math(EXPR after "${at} + ${length}")
    # The match may begin with the character before the word.
    string(SUBSTRING "${code}" 0 ${at} before)
    string(SUBSTRING "${CMAKE_MATCH_0}" 0 1 first)
    if(first STREQUAL "\n")
      set(before "${before}\n")
    endif()
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks n)
    math(EXPR at_line "${line} + ${n}")
    list(APPEND found ${at_line})
    string(SUBSTRING "${code}" 0 ${after} passed)
    string(REGEX MATCHALL "\n" breaks "${passed}")
    list(LENGTH breaks n)
    math(EXPR line "${line} + ${n}")
    string(SUBSTRING "${code}" ${after} -1 code)
  endwhile()
  list(REMOVE_DUPLICATES found)
  string(REPLACE ";" ", " found "${found}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(FILES)
  set(sources ${FILES})
else()
  file(GLOB_RECURSE sources ${TESTS}/*.h ${TESTS}/*.hh ${TESTS}/*.hpp ${TESTS}/*.c ${TESTS}/*.cc
       ${TESTS}/*.cpp ${TESTS}/*.cxx ${TESTS}/*.inl)
endif()

set(failures 0)
set(used_exemptions)
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative ${TESTS} ${source})
  file(READ ${source} text)
  code_of("${text}" code)
  # Declared as QSignalSpy (also behind a pointer) or made with one.
  set(spies "@none@")
  string(REGEX MATCHALL "QSignalSpy[ \t\n*&>]+[A-Za-z_][A-Za-z0-9_]*[ \t\n]*[({=;]" declared "${code}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t\n]*=[^;]*QSignalSpy" made "${code}")
  foreach(found IN LISTS declared made)
    string(REGEX REPLACE "^QSignalSpy[ \t\n*&>]+" "" found "${found}")
    string(REGEX MATCH "^[A-Za-z_][A-Za-z0-9_]*" found "${found}")
    if(found)
      string(APPEND spies "|${found}")
    endif()
  endforeach()
  foreach(name IN LISTS rules)
    string(REPLACE "@SPIES@" "${spies}" match "${rule_${name}_match}")
    if(NOT code MATCHES "${match}")
      continue()
    endif()
    if(rule_${name}_unless AND text MATCHES "${rule_${name}_unless}")
      continue()
    endif()
    set(exempt FALSE)
    foreach(exemption IN LISTS exemptions)
      read_exemption("${exemption}")
      if((relative STREQUAL place OR (place MATCHES "/$" AND relative MATCHES "^${place}"))
         AND (forms STREQUAL "*" OR name IN_LIST forms))
        set(exempt TRUE)
        list(APPEND used_exemptions "${place}|${name}")
      endif()
    endforeach()
    if(exempt AND NOT FILES)
      continue()
    endif()
    lines_of("${code}" "${match}" where)
    message("${source}:${where}: ${name}: ${rule_${name}_says}")
    math(EXPR failures "${failures} + 1")
  endforeach()
endforeach()

# An exemption nothing needs any more goes, so none grows wider than its use.
if(NOT FILES)
  foreach(exemption IN LISTS exemptions)
    read_exemption("${exemption}")
    foreach(form IN LISTS forms)
      if(form STREQUAL "*")
        set(needed FALSE)
        foreach(used IN LISTS used_exemptions)
          if(used MATCHES "^${place}\\|")
            set(needed TRUE)
          endif()
        endforeach()
      elseif("${place}|${form}" IN_LIST used_exemptions)
        set(needed TRUE)
      else()
        set(needed FALSE)
      endif()
      if(NOT needed)
        message("checkwaits: the exemption of ${place} from ${form} is no longer needed")
        math(EXPR failures "${failures} + 1")
      endif()
    endforeach()
  endforeach()
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "checkwaits: ${failures} wait(s) not at the program's pace")
endif()
