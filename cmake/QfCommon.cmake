# Shared compile settings and small helpers for the project's targets.

add_library(qf_options INTERFACE)
target_compile_options(qf_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Wunused -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  $<$<BOOL:${QF_WERROR}>:-Werror>
  # GCC 12 at -O3 warns of overlapping copies inside std::string's own
  # concatenation where there are none; the check says nothing about our code.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
target_compile_definitions(qf_options INTERFACE
  QF_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  QF_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  QF_VERSION_PATCH=${PROJECT_VERSION_PATCH})

# QF_LINE_TABLES: the game's libraries and programs get line tables only
# (-g1), as the test programs have, instead of full debug information. CI
# sets it (.ci/run): its failures are read from files and lines, and the
# plain build compiles a quarter faster. A build to debug keeps it off.
if(QF_LINE_TABLES)
  target_compile_options(qf_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

# GCC's "undefined" leaves out the checks of float conversions and float
# division, clang's the one of float division: a number from outside that
# is too large for its integer is undefined behaviour that only
# float-cast-overflow catches. The scripts build this with clang.
# Its reports need files and lines, not variables: line tables (-g1) are
# enough, and much cheaper to build than full debug information.
if(QF_SANITIZE)
  set(QF_SAN_FLAGS -fsanitize=address,undefined,float-cast-overflow,float-divide-by-zero
      -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_compile_options(qf_options INTERFACE ${QF_SAN_FLAGS} -g1)
  target_link_options(qf_options INTERFACE ${QF_SAN_FLAGS})
endif()

# Fuzzing needs coverage feedback from the code under test, not only from
# the fuzz target's own file: every library is instrumented (the libFuzzer
# runtime itself is linked into the fuzz programs only).
if(QF_FUZZ)
  set(QF_FUZZ_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_compile_options(qf_options INTERFACE -fsanitize=fuzzer-no-link ${QF_FUZZ_FLAGS})
  target_link_options(qf_options INTERFACE ${QF_FUZZ_FLAGS})
endif()

# qf_add_library(<name> DIR <folder> [EXCLUDE <regex>...] [DEPS <targets>...])
# Builds every .cpp below <folder> into one static library, leaving out the
# sources whose path matches an EXCLUDE pattern (a subfolder that is a
# library of its own). A folder
# without sources yet gives a static library of one empty file, so that the
# engine's link group (engine/CMakeLists.txt) holds every game library.
function(qf_add_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT srcs)
    set(srcs "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${srcs}" "// ${name} has no sources yet.\n")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC qf_options ${ARG_DEPS})
  if(QF_UNITY_LIBRARIES)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
  qf_compile_window_system_users_alone(${srcs})
endfunction()

# qf_compile_window_system_users_alone(<sources>...)
# A source that includes a window system's own headers (X11/..., SDL_syswm.h)
# is compiled on its own, never in a unity batch: those headers define
# macros such as CursorShape, None and Status, which would break the sources
# after it in a batch, and a batch that happens to include our headers
# before it would hide that its own include order does not compile. So
# every build, unity or not, compiles such a source exactly as it stands.
function(qf_compile_window_system_users_alone)
  foreach(src ${ARGN})
    file(STRINGS "${src}" window_includes
         REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](X11/|SDL_syswm\\.h)")
    if(window_includes)
      set_source_files_properties("${src}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# qf_add_test_suite(<name> DIR <folder> DEPS <targets>...)
# One GoogleTest program from every .cpp in <folder>; each test case becomes
# a CTest test. Tests run headless: SDL gets its dummy video and audio drivers.
# The tests that play the real program in real time on an X server lie in
# files of their own, xvfb_*.cpp, and their suites are named Xvfb...; they
# are left out without QF_REALTIME_TESTS. Each test gets the timeout, cost
# and labels that tests/schedule.cmake gives it.
set(QF_TEST_ENVIRONMENT
  "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;QF_SOURCE_DIR=${PROJECT_SOURCE_DIR};QF_BINARY_DIR=${PROJECT_BINARY_DIR}")
function(qf_add_test_suite name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT QF_REALTIME_TESTS)
    list(FILTER srcs EXCLUDE REGEX "/xvfb_[^/]*\\.cpp$")
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE qf_test_process qf_test_support ${ARG_DEPS} GTest::gtest GTest::gmock
                        GTest::gtest_main)
  # A failing test is read from its file and line: in the usual build, line
  # tables (-g1) serve it and compile a third faster than the full debug
  # information that GoogleTest's templates make large. The game's own
  # libraries keep full debug information (but with QF_LINE_TABLES), and a
  # Debug build keeps it all.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  # Most of a test file's compile time goes into the headers it shares with
  # the others (GoogleTest, the standard library, the game's headers):
  # compiled together in batches, the suites build several times faster.
  # Names at file scope must therefore differ between the files of a suite.
  if(QF_UNITY_TESTS)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
  qf_compile_window_system_users_alone(${srcs})
  # The environment goes in through the test launcher
  # (tests/launch_test.sh): gtest_discover_tests splits a list-valued
  # ENVIRONMENT property, so only its first variable would arrive. The
  # launcher also gives the result of a case that a shared run of its table
  # ran already (tests/run_table.sh). (A shell, not "cmake -E env": cmake
  # takes about 70 ms of CPU to start, a shell 2 ms, and CI starts a thousand
  # tests twice.)
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "/bin/sh;${PROJECT_SOURCE_DIR}/tests/launch_test.sh;${QF_TEST_ENVIRONMENT}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${name}_TESTS)
  set_property(GLOBAL APPEND PROPERTY QF_TEST_SUITES ${name})
endfunction()

# qf_schedule_tests()
# Called once after every qf_add_test_suite of a folder: CTest reads
# tests/schedule.cmake after the suites' lists of tests, with the suites'
# names (`qf_suites`), each suite's program (`qf_program_<suite>`) and what
# starts a shared run of a table's cases (`qf_run_table`, then the program
# and the cases).
function(qf_schedule_tests)
  get_property(suites GLOBAL PROPERTY QF_TEST_SUITES)
  set(lists)
  set(programs)
  foreach(suite ${suites})
    string(APPEND lists " \${${suite}_TESTS}")
    string(APPEND programs "set(qf_program_${suite} \"$<TARGET_FILE:${suite}>\")\n")
  endforeach()
  file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/schedule_include.cmake" CONTENT
    "set(qf_tests${lists})\nset(qf_suites ${suites})\n${programs}\
set(qf_run_table /bin/sh \"${PROJECT_SOURCE_DIR}/tests/run_table.sh\" ${QF_TEST_ENVIRONMENT})\n\
set(qf_test_folder \"${CMAKE_CURRENT_BINARY_DIR}\")\n\
include(\"${PROJECT_SOURCE_DIR}/tests/schedule.cmake\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_BINARY_DIR}/schedule_include.cmake")
endfunction()
