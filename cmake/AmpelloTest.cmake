# One Qt Test executable per class or small family, run by CTest without a display, starting in
# the C locale (tests/TestLocale.cpp) so that it passes under any user locale.
function(ampello_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/TestLocale.cpp)
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS} ampello_warnings)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 60)
endfunction()
