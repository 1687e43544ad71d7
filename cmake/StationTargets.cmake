# Shared settings and helpers for every target of the project.

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(STATION_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
      -Woverloaded-virtual -Wimplicit-fallthrough)
endif()

# Links go through lld where the compiler can use it: the test programs are large, and the default
# linker takes several times as long over them.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld STATION_LINKS_WITH_LLD)
if(STATION_LINKS_WITH_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# CI runs each fuzzer briefly, over its corpus and a little beyond; scripts/fuzz.sh runs them for long.
set(STATION_FUZZ_SECONDS 10 CACHE STRING "Seconds each fuzzer runs under ctest")

# Fuzzers get coverage feedback from every library they reach, not only from their own file: the
# libraries other than the window's operations are instrumented for it (the window's libraries and
# the test programs, which no fuzzer links, run faster without). The tree is optimised at -O1, as the
# sanitizers and libFuzzer advise: unoptimised, bit-level code such as the cipher or the framers runs
# a few dozen inputs a second and the fuzzers explore little.
set(STATION_FUZZ_COVERAGE)
if(STATION_FUZZERS)
  add_compile_options(-O1)
  set(STATION_FUZZ_COVERAGE -fsanitize=fuzzer-no-link)
endif()

if(STATION_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Tests that do much work do less of it under the sanitizers.
  add_compile_definitions(STATION_SANITIZED)
endif()

if(STATION_THREAD_SANITIZE)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  add_compile_definitions(STATION_SANITIZED)
endif()

# station_library(<name> [STATIC|SHARED] [WINDOW] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A folder's library; its folder's parent is on the include path, so headers are included as
# "qrpayload/cipher.h" or "platform/gui/controls.h". The files of a WINDOW library are operations of
# the main window, which no fuzzer reaches.
function(station_library name)
  cmake_parse_arguments(A "SHARED;MODULE;WINDOW" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
  elseif(A_MODULE)
    add_library(${name} MODULE ${A_SOURCES})
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${STATION_WARNINGS})
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  # A library's files compile sixteen at a time as one unit, as the test programs' do: the headers
  # they share (the window's declaration, Qt, the table engine) are read once a unit.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  if(NOT A_WINDOW)
    target_compile_options(${name} PRIVATE ${STATION_FUZZ_COVERAGE})
  endif()
endfunction()

# station_test(<name> SOURCES ... LIBS ... [LABELS ...] [SHARDS n] [COST seconds])
# One GoogleTest executable registered with ctest; every test runs in its own temporary
# working directory (TEST_TMPDIR is set to it) and headless. A long program runs as SHARDS entries
# (<name>/0 ... <name>/n-1, GoogleTest's sharding), which ctest runs side by side and times apart.
# COST is the seconds one entry takes on a core: ctest starts the costliest entries first, so a fresh
# build folder, which has no timings of its own yet, does not end its run on one long entry alone.
function(station_test name)
  cmake_parse_arguments(A "" "SHARDS;COST" "SOURCES;LIBS;LABELS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${STATION_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE STATION_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The test files of a program compile sixteen at a time as one unit: most of a test file's compile
  # goes to the headers and helpers it shares with its neighbours, which a unit compiles once.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  # Inside a unit the files are included ones, where GCC also warns of the fixtures GoogleTest derives
  # from a class of an unnamed namespace and of the else its assertion macros close.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage -Wno-dangling-else)
  endif()
  set(labels ${A_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  station_test_entries(${name} ${name} SHARDS "${A_SHARDS}" COST "${A_COST}" LABELS ${labels})
endfunction()

# station_test_entries(<entry name> <test program> [SHARDS n] [COST seconds] [LABELS ...]
#                      [ENVIRONMENT ...] [ARGS ...])
# Registers a run of a test program as one ctest entry, or as n shards of it. The program's entries
# are kept in its property STATION_TEST_ENTRIES, for station_test_environment.
function(station_test_entries entry program)
  cmake_parse_arguments(A "" "SHARDS;COST" "LABELS;ENVIRONMENT;ARGS" ${ARGN})
  set(shards ${A_SHARDS})
  if(NOT shards)
    set(shards 1)
  endif()
  # A variable given in ENVIRONMENT takes the place of the default of the same name.
  set(environment QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8)
  foreach(setting IN LISTS A_ENVIRONMENT)
    string(REGEX REPLACE "=.*" "" variable "${setting}")
    list(FILTER environment EXCLUDE REGEX "^${variable}=")
  endforeach()
  list(APPEND environment ${A_ENVIRONMENT})
  math(EXPR last "${shards} - 1")
  foreach(shard RANGE ${last})
    if(shards EQUAL 1)
      set(test ${entry})
      set(shard_environment ${environment})
    else()
      set(test ${entry}/${shard})
      set(shard_environment ${environment} GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard})
    endif()
    add_test(NAME ${test} COMMAND ${program} --gtest_brief=1 ${A_ARGS})
    set_tests_properties(${test} PROPERTIES LABELS "${A_LABELS}" TIMEOUT 900 ENVIRONMENT "${shard_environment}")
    if(A_COST)
      set_tests_properties(${test} PROPERTIES COST ${A_COST})
    endif()
    set_property(TARGET ${program} APPEND PROPERTY STATION_TEST_ENTRIES ${test})
  endforeach()
endfunction()

# station_test_environment(<test program> <VAR=value> ...): adds to the environment of every entry
# that runs the program.
function(station_test_environment program)
  get_target_property(entries ${program} STATION_TEST_ENTRIES)
  foreach(test IN LISTS entries)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${ARGN})
  endforeach()
endfunction()

# station_test_support(<name> SOURCES ... LIBS ...): helpers that several test programs share,
# compiled once into a library of their own.
function(station_test_support name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_library(${name} STATIC ${A_SOURCES})
  target_compile_options(${name} PRIVATE ${STATION_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PUBLIC ${A_LIBS} GTest::gtest)
endfunction()

# station_bench(<name> SOURCES ... LIBS ...): a Google Benchmark executable.
function(station_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# station_fuzzer(<name> SOURCES ... LIBS ...): a libFuzzer target, registered with ctest as a
# short run (label "fuzz") over its starting corpus folder fuzz/corpus/<name> when it exists.
function(station_fuzzer name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  # New inputs go to a folder of the build tree; the starting corpus in the source tree stays as it is.
  set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${work})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  set(args -max_total_time=${STATION_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048 ${work})
  if(EXISTS ${corpus})
    list(APPEND args ${corpus})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${args})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()

# Adds every immediate subfolder of the current folder that has a CMakeLists.txt and whose
# path (relative to the project) is in STATION_DIRS.
function(station_add_mirrored_subdirs)
  foreach(dir IN LISTS STATION_DIRS)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
