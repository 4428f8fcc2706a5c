# Helpers shared by every folder of the tree.
#
# orv_library(<folder> [QT] [DEPS <targets>...])
#   Builds src/<folder> as the static library orv_<folder> from every .cpp
#   below it.  DEPS names exactly the lower layers and outside libraries the
#   folder may use; nothing else is visible to it.  A folder without sources
#   yet becomes an INTERFACE library so that its dependants link unchanged.
#   QT turns on Qt's meta-object compiler (folders with QObject classes).
#
# orv_test(<folder> [DEPS <targets>...] [QT])
#   Builds tests/<folder> as orv_<folder>_tests and registers every test with
#   CTest.  QT links the shared main that creates the offscreen QApplication.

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

if(ORV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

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
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  add_library(orv::${folder} ALIAS ${target})
endfunction()

function(orv_test folder)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  set(target orv_${folder}_tests)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/data/")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock)
  if(ARG_QT)
    target_link_libraries(${target} PRIVATE orv_qt_test_main Qt6::Test)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  # Test helpers of the folder are included by name from any subfolder.
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE
    ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORV_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  orv_warnings(${target})
  if(ARG_QT)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
