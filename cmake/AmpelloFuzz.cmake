# ampello_add_fuzzer(name SOURCES ... LIBS ... CORPUS dir)
# With AMPELLO_FUZZ (clang) it builds a libFuzzer binary; otherwise a replay executable that runs
# every file of the seed corpus through the same entry point, registered with CTest, so the
# normal and sanitizer suites check the corpus on every run.
function(ampello_add_fuzzer name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(AMPELLO_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS} ampello_warnings)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY AMPELLO_FUZZERS "${name}=${F_CORPUS}")
  else()
    add_executable(${name}_replay ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/ReplayMain.cpp)
    target_link_libraries(${name}_replay PRIVATE ${F_LIBS} ampello_warnings)
    add_test(NAME ${name}_replay COMMAND ${name}_replay ${F_CORPUS})
    set_tests_properties(${name}_replay PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
      TIMEOUT 60)
  endif()
endfunction()
