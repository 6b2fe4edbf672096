# Helpers that register tests with CTest under a subsystem label.
#
#   qx7_add_gtest(NAME name LABEL link SOURCES a.cpp b.cpp LIBS qx7link)
#   qx7_add_qtest(NAME name LABEL mainwindow SOURCES a.cpp LIBS qx7mainwindow)
#
# Widget tests run with the offscreen platform so they need no display.

include(GoogleTest)

set(QX7_LSAN_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/tests/support/lsan.supp)

function(_qx7_test_environment out)
    set(env "QT_QPA_PLATFORM=offscreen"
            "QX7_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
            "QX7_BINARY_DIR=${CMAKE_BINARY_DIR}"
            "LSAN_OPTIONS=suppressions=${QX7_LSAN_SUPPRESSIONS}:print_suppressions=0"
            "ASAN_OPTIONS=detect_odr_violation=0"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    set(${out} "${env}" PARENT_SCOPE)
endfunction()

function(qx7_add_gtest)
    cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    _qx7_test_environment(env)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL}" ENVIRONMENT "${env}"
                                              TIMEOUT ${T_TIMEOUT})
endfunction()

function(qx7_add_qtest)
    cmake_parse_arguments(T "" "NAME;LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
    target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    _qx7_test_environment(env)
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL}" ENVIRONMENT "${env}"
                                              TIMEOUT ${T_TIMEOUT})
endfunction()
