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
    # Reads and writes keep copies in the radio history; tests keep theirs in the build tree.
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/tests/data-home"
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST)
endfunction()

# xkt_add_fuzzer(<name> <fuzz source> SEEDS <folder>)
# A libFuzzer target (clang only). The core sources it reaches are compiled into it so they
# carry the fuzzer's coverage instrumentation; nothing else gets -fsanitize=fuzzer. CTest runs
# it for a bounded time under the label "fuzz"; new inputs go to the build tree.
set(XKT_FUZZ_CORE_SOURCES
    ${CMAKE_SOURCE_DIR}/src/codec/ChannelCodec.cpp
    ${CMAKE_SOURCE_DIR}/src/codec/SettingsCodec.cpp
    ${CMAKE_SOURCE_DIR}/src/lang/ItemLists.cpp
    ${CMAKE_SOURCE_DIR}/src/datafile/DataFileText.cpp
    ${CMAKE_SOURCE_DIR}/src/datafile/ChannelCsv.cpp
    ${CMAKE_SOURCE_DIR}/src/datafile/SaveFile.cpp
    ${CMAKE_SOURCE_DIR}/src/edit/InputRules.cpp
    ${CMAKE_SOURCE_DIR}/src/lang/IniFile.cpp)

function(xkt_add_fuzzer name source)
    cmake_parse_arguments(F "" "SEEDS" "" ${ARGN})
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "XKT_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    add_executable(${name} ${source} ${XKT_FUZZ_CORE_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE Qt6::Core)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer
                                           -fno-sanitize-recover=undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME ${name}
             COMMAND ${name} -max_total_time=20 -timeout=10 -max_len=8192 ${corpus} ${F_SEEDS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS fuzz)
endfunction()
