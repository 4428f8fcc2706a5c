# Helpers shared by every folder of the tree.
#
# orv_library(<folder> [QT] [DEPS <targets>...])
#   Builds src/<folder> as the static library orv_<folder> from every .cpp
#   below it.  DEPS names exactly the lower layers and outside libraries the
#   folder may use; nothing else is visible to it.  A folder without sources
#   yet becomes an INTERFACE library so that its dependants link unchanged.
#   QT turns on Qt's meta-object compiler (folders with QObject classes) and,
#   with ORV_PCH, the precompiled Qt headers (orv_qt_precompiled_headers).
#
# orv_test(<folder> [DEPS <targets>...] [QT])
#   Builds tests/<folder> as orv_<folder>_tests and registers every test with
#   CTest.  QT links the shared main that creates the offscreen QApplication.
#   Every test file sees the folders of tests/common/test_paths.h.
#
# orv_qt_precompiled_headers(<target>)
#   Compiles the target's files with the shared precompiled header of the
#   common Qt Widgets and standard headers when ORV_PCH is on (off by
#   default: with GCC 12 every file spent longer loading the large .gch than
#   it saved in parsing).  Built once, by the target orv_qt_pch, and reused
#   by every Qt target, which all compile with the same flags.  Test
#   executables go without: their time goes into generating the code of the
#   test bodies, not into reading headers.

# Only stable outside headers that most Qt files include anyway, never one
# of ours (a change to it would rebuild every Qt target).
set(ORV_PCH_HEADERS
    <QApplication> <QDialog> <QEvent> <QImage> <QLabel> <QLineEdit> <QMainWindow> <QPainter> <QPointer>
    <QPushButton> <QString> <QStyle> <QTimer> <QWidget>
    <functional> <memory> <string> <string_view> <vector>)

function(orv_qt_precompiled_headers target)
  if(NOT ORV_PCH)
    return()
  endif()
  if(NOT TARGET orv_qt_pch)
    set(source ${PROJECT_BINARY_DIR}/orv_qt_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The owner of the shared precompiled Qt header.\n")
    add_library(orv_qt_pch STATIC ${source})
    target_link_libraries(orv_qt_pch PRIVATE Qt6::Widgets)
    orv_warnings(orv_qt_pch)
    target_precompile_headers(orv_qt_pch PRIVATE ${ORV_PCH_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM orv_qt_pch)
endfunction()

function(orv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(ORV_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The fuzzing build instruments every library for libFuzzer and the
# sanitizers; only the harnesses link libFuzzer itself (fuzz/CMakeLists.txt).
if(ORV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORV_FUZZ needs clang (tools/fuzz.sh uses clang-16)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The environment of every test CTest runs.  The sanitizer build reads the
# LeakSanitizer suppressions of tools/lsan.supp: leaks inside system
# libraries that are made once per process and never freed.
# Tests run in the program's locale, pl_PL.UTF-8 (made by tools/setup.sh);
# every add_test of its own gets this environment too.
set(ORV_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=pl_PL.UTF-8;LC_ALL=pl_PL.UTF-8")
# The program's update check asks a closed port of this machine, never the
# maker's site (a test that checks it runs its own server).
string(APPEND ORV_TEST_ENVIRONMENT ";ORVANTA_UPDATE_URL=http://127.0.0.1:9/wersja.xml")
if(ORV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  string(APPEND ORV_TEST_ENVIRONMENT ";LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/lsan.supp")
  # Qt WebEngine's own libraries free with a mismatched delete inside Chromium.
  string(APPEND ORV_TEST_ENVIRONMENT ";ASAN_OPTIONS=new_delete_type_mismatch=0")
  # Undefined behaviour is reported with the stack that reached it.
  string(APPEND ORV_TEST_ENVIRONMENT ";UBSAN_OPTIONS=print_stacktrace=1")
endif()

# Turns on Qt's meta-object compiler for a target whose sources come from a
# glob.  In an existing build folder the moc step does not notice a header
# that a new glob added (it reruns only for the headers it saw last time), so
# when the list of sources changes, its stamp is removed and it runs again.
function(orv_automoc target)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  get_target_property(sources ${target} SOURCES)
  string(JOIN "\n" listing ${sources})
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL "${listing}\n")
    file(WRITE ${list_file} "${listing}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

function(orv_library folder)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  set(target orv_${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${target} STATIC)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    target_sources(${target} PRIVATE ${all})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    orv_warnings(${target})
    if(ARG_QT)
      orv_automoc(${target})
      orv_qt_precompiled_headers(${target})
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_library(orv::${folder} ALIAS ${target})
endfunction()

# Escapes a path for a C++ string literal.
function(orv_cpp_string out path)
  string(REPLACE "\\" "\\\\" path "${path}")
  string(REPLACE "\"" "\\\"" path "${path}")
  set(${out} "\"${path}\"" PARENT_SCOPE)
endfunction()

function(orv_test folder)
  cmake_parse_arguments(ARG "QT" "TIMEOUT" "DEPS;ENVIRONMENT" ${ARGN})
  set(target orv_${folder}_tests)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/data/")
  if(NOT sources)
    return()
  endif()
  # The folders of test_paths.h live in one generated file per executable:
  # a compile command that named the checkout's folder would miss the
  # compiler cache in every other clone.
  orv_cpp_string(source_dir "${PROJECT_SOURCE_DIR}")
  orv_cpp_string(data_dir "${CMAKE_CURRENT_SOURCE_DIR}/data")
  orv_cpp_string(header "${PROJECT_SOURCE_DIR}/tests/common/test_paths.h")
  set(paths_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
  file(CONFIGURE OUTPUT ${paths_file} CONTENT
"// Generated by orv_test (cmake/OrvTargets.cmake).
#include ${header}

namespace orv::test {
const char kSourceDir[] = ${source_dir};
const char kTestDataDir[] = ${data_dir};
}  // namespace orv::test
")
  add_executable(${target} ${sources} ${paths_file})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock)
  if(ARG_QT)
    target_link_libraries(${target} PRIVATE orv_qt_test_main)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  # Test helpers of the folder are included by name from any subfolder.
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/common/test_paths.h)
  orv_warnings(${target})
  if(ARG_QT)
    orv_automoc(${target})
  endif()
  # The test environment goes through env(1) as the program's launcher: the
  # properties gtest_discover_tests passes on cannot hold a list, so an
  # ENVIRONMENT of several variables would keep only the first.
  set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR env ${ORV_TEST_ENVIRONMENT} ${ARG_ENVIRONMENT})
  # NO_PRETTY_VALUES: a CTest name is the case's own name (or its index), never
  # the printed parameter, which for a struct is a dump of its bytes.
  # TIMEOUT: the seconds a test of the executable may take when more than
  # the run's default (the pictures of the whole gallery under the
  # sanitizer).
  set(timeout_property)
  if(ARG_TIMEOUT)
    set(timeout_property PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${target}
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    ${timeout_property})
endfunction()
