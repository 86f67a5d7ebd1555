# The order, the time limits and the labels of the tests. CTest reads this
# after the test programs' lists; `qf_tests` holds every test's name.
#
# CTest starts the tests of highest COST first, so that a run on two cores
# does not end on a long test started last. The cost is about the seconds a
# test takes in the plain build on a quiet machine.
#
# Every test may take 300 s, a hundred times what almost all of them take.
# The long tests below get at least three times the longest they took, in
# either build, while two whole CI runs shared two cores or six
# (docs/architecture.md has those runs).
#
# The tests that play the real program in real time on an X server (the
# suites named Xvfb..., in files xvfb_*.cpp) are labelled "realtime": they
# show the program as a player sees it, and run in the plain build only
# (`ctest -LE realtime` leaves them out; the sanitizer build does not build
# them). They spend most of their time waiting for the program, so
# scripts/test.sh runs a few more tests than there are cores.
#
#   name (regular expression)                         cost  timeout
set(qf_long_tests
  "^XvfbRoundTest\\."                                  270   1800
  "^XvfbScreensTest\\."                                62    600
  "^XvfbNewGameTest\\."                                50    450
  "^XvfbPlayTest\\."                                   44    450
  "^XvfbChoiceBoxTest\\."                              36    450
  "^XvfbSavingTest\\."                                 31    450
  "^XvfbDebugWindowsTest\\."                           21    450
  "^Ways/XvfbDesktopQuitTest\\."                        12    450
  "^XvfbSetupSmokeTest\\."                             16    300
  "^VideoModuleRunTest\\."                             15    300
  "^Drivers/XvfbPresentTest\\."                        14    300
  "^LoaderTest\\.TwentyLoads"                          14    600
  "^SampleGame\\.SecondBuildGivesTheSameBytes$"        13    600
  "^Saved/SavedFieldValueTest\\..*/Object_RaiseAction_3[ ]" 18  600
  "^Deel1SavedAtEveryStepTest\\."                      10    1200
  "^Deel1/Deel1SpliceSampleTest\\."                    8     900
  "^XvfbTitleSmokeTest\\."                             9     300
  "^Points/Deel1RoundTripTest\\."                      8     300
  "^XScreenScriptTest\\."                              8     300
  "^XvfbSmokeTest\\."                                  4.5   300
  "^Deel1WalkthroughTest\\."                           4     300
)

foreach(test IN LISTS qf_tests)
  set(cost 0)
  set(timeout 300)
  set(rest ${qf_long_tests})
  while(rest)
    list(POP_FRONT rest pattern pattern_cost pattern_timeout)
    if(test MATCHES "${pattern}")
      set(cost ${pattern_cost})
      set(timeout ${pattern_timeout})
      break()
    endif()
  endwhile()
  set_tests_properties("${test}" PROPERTIES COST ${cost} TIMEOUT ${timeout})
  if(test MATCHES "^([^/]+/)?Xvfb")
    set_tests_properties("${test}" PROPERTIES LABELS realtime)
  endif()
endforeach()

# Shared runs. The cases of the tables below share much of their set-up
# (the test program's own start, the part's files, the sample game), so
# each shard of a table's cases runs in one process, as a test of its own
# (tests/run_table.sh, "<table> (shared run i of n)"); the table's cases
# depend on it and give their results from it (tests/launch_test.sh), each
# still a test of its own with its own output and result. A case that the
# shared run did not finish, or that CTest runs without it (`ctest -R` with
# the case's name), runs alone as every other test does. A shard takes
# every n-th case, so that the long cases of a table spread over its shards.
#
#   table              cases (regular expression)            shards cost timeout
set(qf_shared_runs
  "SavedFieldValueTest"   "^Saved/SavedFieldValueTest\\."       3     60   900
  "SavedFieldOfAnyValueTest" "^Saved/SavedFieldOfAnyValueTest\\." 2   40   900
  "BrokenLevelTest"       "^Files/BrokenLevelTest\\."           2     30   900
  "Deel1BrokenNumberTest" "^Deel1Sample/Deel1BrokenNumberTest\\." 2   30   900
  "Deel1SpliceSampleTest" "^Deel1/Deel1SpliceSampleTest\\."     1     30   900
)

# qf_add_shared_runs(<label> <suite> <shards> <cost> <timeout> <cases>...)
# Splits the cases of one test program into <shards> shared runs, each
# taking every n-th case, so that the long cases spread over them; each
# case depends on its run, and is marked as shared (qf_shared_<case>).
function(qf_add_shared_runs label suite shards cost timeout)
  foreach(shard RANGE 1 ${shards})
    set(run "${label} (shared run ${shard} of ${shards})")
    set(names)
    set(index 0)
    foreach(test IN LISTS ARGN)
      math(EXPR of "${index} % ${shards} + 1")
      math(EXPR index "${index} + 1")
      if(of EQUAL shard)
        # The case's name for GoogleTest: without the parameter that
        # CTest's name shows after it.
        string(REGEX REPLACE " +#.*$" "" name "${test}")
        list(APPEND names "${name}")
        set_tests_properties("${test}" PROPERTIES DEPENDS "${run}")
        set("qf_shared_${test}" TRUE PARENT_SCOPE)
      endif()
    endforeach()
    if(names)
      add_test("${run}" ${qf_run_table} "${qf_program_${suite}}" ${names})
      set_tests_properties("${run}" PROPERTIES COST ${cost} TIMEOUT ${timeout} WORKING_DIRECTORY "${qf_test_folder}")
    endif()
  endforeach()
endfunction()

set(rest ${qf_shared_runs})
while(rest)
  list(POP_FRONT rest table pattern shards cost timeout)
  foreach(suite IN LISTS qf_suites)
    set(cases)
    foreach(test IN LISTS ${suite}_TESTS)
      if(test MATCHES "${pattern}")
        list(APPEND cases "${test}")
      endif()
    endforeach()
    qf_add_shared_runs("${table}" ${suite} ${shards} ${cost} ${timeout} ${cases})
  endforeach()
endwhile()

# Every other test of a program runs in a shared run as well, in shards of
# up to `qf_shard_size` tests ("<program> (shared run i of n)"); a shard
# takes every n-th test, so that the long tests of a fixture spread over
# the shards. A test program's own start and end cost more than most of
# its tests: in the sanitizer build about half a second of CPU (its shared
# libraries, its globals, the leak check at its end) for each of a thousand
# tests. Left out, each in a process of its own: the tests that play in
# real time, the long tests above (each has its own cost and time limit)
# and the tests below.
set(qf_shard_size 20)
set(qf_alone_tests
  # It reads that nothing in the process has set up the display yet.
  "^EngineDesktopQuitTest\\.AQuitBeforeTheBackdropShowsLeavesNothing$"
  # A test that another starts in a process of its own (disabled).
  "^Deel1RoundTripChild\\."
)
set(rest ${qf_long_tests})
while(rest)
  list(POP_FRONT rest pattern pattern_cost pattern_timeout)
  list(APPEND qf_alone_tests "${pattern}")
endwhile()

foreach(suite IN LISTS qf_suites)
  get_filename_component(program "${qf_program_${suite}}" NAME)
  set(cases)
  foreach(test IN LISTS ${suite}_TESTS)
    if(DEFINED "qf_shared_${test}" OR test MATCHES "^([^/]+/)?Xvfb")
      continue()
    endif()
    set(alone FALSE)
    foreach(pattern IN LISTS qf_alone_tests)
      if(test MATCHES "${pattern}")
        set(alone TRUE)
        break()
      endif()
    endforeach()
    if(NOT alone)
      list(APPEND cases "${test}")
    endif()
  endforeach()
  list(LENGTH cases count)
  if(count EQUAL 0)
    continue()
  endif()
  math(EXPR shards "(${count} + ${qf_shard_size} - 1) / ${qf_shard_size}")
  qf_add_shared_runs("${program}" ${suite} ${shards} 20 900 ${cases})
endforeach()
