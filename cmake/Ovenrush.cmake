# Helpers shared by every folder's CMakeLists.txt.

# The standard headers most of our sources include, parsed once per library
# or test program instead of once per file, where it has enough files to pay
# for making the header. Clang only: gcc maps its whole header file into every
# compile, which saved nothing per file here, and CI builds gcc in batches of
# files, where making the header is pure cost. Not under a compiler
# cache, which cannot keep objects made with a precompiled header and would
# miss on every file.
set(OVENRUSH_PRECOMPILED <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <map> <memory> <sstream>
  <string> <vector>)
function(ovenrush_precompile target)
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND count GREATER_EQUAL 4)
    target_precompile_headers(${target} PRIVATE ${OVENRUSH_PRECOMPILED} ${ARGN})
  endif()
endfunction()

# The .cpp files of the calling folder, or of the listed subfolders of it.
function(ovenrush_glob_sources out)
  set(dirs ${ARGN})
  if(NOT dirs)
    set(dirs .)
  endif()
  set(found)
  foreach(dir IN LISTS dirs)
    file(GLOB part CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND found ${part})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A static library made of every .cpp file in the calling folder, or in the
# listed subfolders of it.
# Usage: ovenrush_library(engine DIRS base files LIBS platform_fs EXPAT::EXPAT)
function(ovenrush_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  ovenrush_glob_sources(sources ${ARG_DIRS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  ovenrush_precompile(${name})
endfunction()

# Under the sanitizers every program of ours carries their default options
# (the test programs and the game, which the program tests start).
function(ovenrush_sanitizer_options target)
  if(OVENRUSH_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizerOptions.cpp)
  endif()
endfunction()

# The tests of the sources by kind, as gtest filters: `golden` compares a
# screen with its golden picture (calls matchesGolden); `scenario` is any
# other test of a file that plays the game, its levels or one of its whole
# screens on the sample data (includes gameScenario.h, levelScenario.h,
# playFixture.h, dayFixture.h, or the menu, panel and minigame screen
# fixtures) or starts the game's program (OVENRUSH_PROGRAM); every other
# test is `unit`: one class or widget at a time. Each test is read from its
# TEST macro to the next, so a new test is sorted where it is written.
function(ovenrush_test_kinds golden_out scenario_out suites_out)
  set(golden)
  set(scenario)
  set(suites)
  foreach(source IN LISTS ARGN)
    # Read again whenever the file changes, so a test moved or added keeps its label.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    set(wholeGame FALSE)
    if(text MATCHES "#include \"([a-z/]*/)?(gameScenario|levelScenario|playFixture|dayFixture|menuFixture|panelsFixture|mgSceneFixture|mgPanelsFixture)\\.h\""
       OR text MATCHES "OVENRUSH_PROGRAM")
      set(wholeGame TRUE)
    endif()
    # One list item per test; brackets and semicolons would split the text elsewhere.
    string(REPLACE ";" "" text "${text}")
    string(REPLACE "[" "" text "${text}")
    string(REPLACE "]" "" text "${text}")
    string(REGEX REPLACE "\n(TEST(_F|_P)?\\()" "\n;\\1" text "${text}")
    foreach(chunk IN LISTS text)
      if(chunk MATCHES "^TEST(_F|_P)?\\([ \t\n]*([A-Za-z0-9_]+)[ \t\n]*,[ \t\n]*([A-Za-z0-9_]+)")
        # Plain, and as parameterised tests name it: Prefix/Suite.Test/param.
        set(suite "${CMAKE_MATCH_2}")
        set(test "${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
        set(patterns "${test}" "${test}/*" "*/${test}" "*/${test}/*")
        if(chunk MATCHES "matchesGolden\\(")
          list(APPEND golden ${patterns})
        elseif(wholeGame)
          list(APPEND scenario ${patterns})
        else()
          list(APPEND suites ${suite})
        endif()
      endif()
    endforeach()
  endforeach()
  list(JOIN golden ":" golden)
  list(JOIN scenario ":" scenario)
  list(REMOVE_DUPLICATES suites)
  set(${golden_out} "${golden}" PARENT_SCOPE)
  set(${scenario_out} "${scenario}" PARENT_SCOPE)
  set(${suites_out} "${suites}" PARENT_SCOPE)
endfunction()

# One test program per tests/ folder, made of every .cpp file in it (or in
# the listed subfolders of it). DATA: the tests read the sample data folder
# the build makes; GOLDEN: they also compare screens with PNG pictures.
# Usage: ovenrush_tests(engine_tests LIBS engine DIRS base log)
#        ovenrush_tests(ui_tests LIBS ui GOLDEN)
function(ovenrush_tests name)
  cmake_parse_arguments(ARG "DATA;GOLDEN" "" "LIBS;DIRS" ${ARGN})
  ovenrush_glob_sources(sources ${ARG_DIRS})
  add_executable(${name} ${sources})
  # Test files each keep their helpers in their own unnamed namespace, under the same names.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock ovenrush_test_main)
  target_compile_definitions(${name} PRIVATE
    OVENRUSH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    OVENRUSH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_DATA OR ARG_GOLDEN)
    add_dependencies(${name} sampledata)
  endif()
  if(ARG_GOLDEN)
    target_link_libraries(${name} PRIVATE PNG::PNG)
  endif()
  # In a sanitized tree the code under test keeps its flags; the test sources
  # themselves are never fuzzed and need no optimiser, which together make
  # them compile three times faster, still checked by both sanitizers.
  if(OVENRUSH_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  if(OVENRUSH_FUZZ)
    target_compile_options(${name} PRIVATE -fno-sanitize-coverage=inline-8bit-counters,indirect-calls,trace-cmp,pc-table)
  endif()
  # GoogleTest's headers weigh more than most test files.
  ovenrush_precompile(${name} <gtest/gtest.h> <gmock/gmock.h> <filesystem>)
  ovenrush_sanitizer_options(${name})
  # Each test carries the label of its kind (ovenrush_test_kinds): `ctest -L unit` is the fast tier.
  # The programs set their own headless environment (tests/headlessMain.cpp).
  ovenrush_test_kinds(golden scenario suites ${sources})
  set(slow "${golden}")
  if(golden AND scenario)
    string(APPEND slow ":")
  endif()
  string(APPEND slow "${scenario}")
  if(golden)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "${golden}" PROPERTIES LABELS golden)
  endif()
  if(scenario AND golden)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "${scenario}-${golden}"
      PROPERTIES LABELS scenario)
  elseif(scenario)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "${scenario}" PROPERTIES LABELS scenario)
  endif()
  # A unit suite runs as one CTest test, in one process: most of a small
  # test's time is the start of its program (the GL and sound libraries),
  # which a suite then pays once. Its failures still name each test.
  set(suitePatterns)
  foreach(suite IN LISTS suites)
    set(patterns "${suite}.*" "*/${suite}.*")
    list(JOIN patterns ":" filter)
    if(slow)
      string(APPEND filter "-${slow}")
    endif()
    # CTest names are global: two programs may not share a suite's name.
    get_property(owner GLOBAL PROPERTY "ovenrush_suite_${suite}")
    if(owner)
      message(FATAL_ERROR "The test suite ${suite} is in both ${owner} and ${name}: rename one.")
    endif()
    set_property(GLOBAL PROPERTY "ovenrush_suite_${suite}" ${name})
    add_test(NAME "${suite}.*" COMMAND ${name} "--gtest_filter=${filter}"
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # Every test of the suite skipped (no GL here, say) is a skipped suite:
    # the summary ends with the skipped list. A suite whose every test failed
    # also passes none, and must still fail.
    set_tests_properties("${suite}.*" PROPERTIES LABELS unit SKIP_REGULAR_EXPRESSION
      "\\[  PASSED  \\] 0 tests\\.\n\\[  SKIPPED \\] [0-9]+ tests?, listed below:\n(\\[  SKIPPED \\] [^\n]*\n)*$")
    list(APPEND suitePatterns ${patterns})
  endforeach()
  # Whatever no TEST macro above names (a typed test, say) still runs, one by one.
  list(JOIN suitePatterns ":" known)
  set(others "*")
  if(slow OR known)
    set(others "*-${slow}")
    if(slow AND known)
      string(APPEND others ":")
    endif()
    string(APPEND others "${known}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_FILTER "${others}" PROPERTIES LABELS unit)
endfunction()

# A libFuzzer target. Usage: ovenrush_fuzzer(pack_fuzz pack_fuzz.cpp LIBS engine)
# Its seeds in fuzz/corpus/<name> are also a test (label fuzz-seed): each one
# read once, as the fuzzer starts from them.
function(ovenrush_fuzzer name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_property(GLOBAL APPEND PROPERTY OVENRUSH_FUZZERS ${name})
  file(GLOB seeds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}/*)
  if(seeds)
    add_test(NAME ${name}.seeds COMMAND ${name} ${seeds})
    set_tests_properties(${name}.seeds PROPERTIES LABELS fuzz-seed)
  endif()
endfunction()

# The game's icon (data/icon/ovenrush.paint), painted at every size and carried
# by target in the named section; an ID above 0 also registers it as the
# program's icon resource of that number. The icon file itself lands beside.
# Usage: ovenrush_icon(ovenrush __ICON_101 101)
function(ovenrush_icon target section id)
  set(script ${PROJECT_SOURCE_DIR}/data/icon/ovenrush.paint)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/icon)
  set(images)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND images ${folder}/ovenrush-${size}.png)
  endforeach()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}Icon.cpp)
  add_custom_command(OUTPUT ${source} ${CMAKE_CURRENT_BINARY_DIR}/ovenrush.ico
    COMMAND paintpng ${script} ${folder}
    COMMAND iconres ${CMAKE_CURRENT_BINARY_DIR}/ovenrush.ico ${source} ${section} ${id} ${images}
    DEPENDS paintpng iconres ${script}
    VERBATIM)
  target_sources(${target} PRIVATE ${source})
endfunction()
