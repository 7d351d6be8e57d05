find_package(GTest REQUIRED)
include(GoogleTest)

# xkt_add_test(<name> SOURCES <files...> [GUI])
# Builds one GoogleTest executable, registers its cases with CTest and runs it on Qt's
# offscreen platform. GUI tests link the window library and share one QApplication
# (tests/support/gui_main.cpp); core tests use GoogleTest's own main.
function(xkt_add_test name)
    cmake_parse_arguments(T "GUI" "" "SOURCES" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    if(T_GUI)
        target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/gui_main.cpp)
        target_link_libraries(${name} PRIVATE xkt_gui Qt6::Test GTest::gtest)
    else()
        target_link_libraries(${name} PRIVATE xkt_core GTest::gtest GTest::gtest_main)
    endif()
    target_compile_definitions(${name} PRIVATE XKT_BIN_DIR="${XKT_OUT_DIR}"
                                               XKT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST)
endfunction()
