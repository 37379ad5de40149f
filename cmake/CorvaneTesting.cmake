# corvane_add_gtest(<name> SOURCES <files...> LIBS <targets...> [GUI] [XVFB] [DBUS])
#
# Builds one GoogleTest program and registers it with ctest. Every test runs
# headless (offscreen platform) with its own temporary HOME and XDG folders.
# GUI links the QGuiApplication main instead of the QCoreApplication one;
# XVFB runs the program under xvfb-run (real OpenGL through Mesa);
# DBUS runs it inside a private session bus.
function(corvane_add_gtest name)
    cmake_parse_arguments(T "GUI;XVFB;DBUS;NOMAIN" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Qt6::Test)
    if(NOT T_NOMAIN)
        if(T_GUI OR T_XVFB)
            target_link_libraries(${name} PRIVATE testsupport_gui_main)
        else()
            target_link_libraries(${name} PRIVATE testsupport_core_main)
        endif()
    endif()
    set(wrapper ${PROJECT_SOURCE_DIR}/cmake/run-test.sh)
    set(mode plain)
    if(T_XVFB)
        set(mode xvfb)
    endif()
    if(T_DBUS)
        set(mode "${mode}+dbus")
    endif()
    add_test(NAME ${name} COMMAND ${wrapper} ${mode} $<TARGET_FILE:${name}>)
    set(asan_options "detect_leaks=1:abort_on_error=0")
    if(T_XVFB)
        # Mesa's GL libraries have no frame pointers: unwind fully so that the
        # leak suppressions can see which library a leak comes from.
        string(APPEND asan_options ":fast_unwind_on_malloc=0")
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=${asan_options};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()

# corvane_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# A Google Benchmark program; built, never run by ctest.
function(corvane_add_benchmark name)
    if(NOT CORVANE_BUILD_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
endfunction()

# corvane_add_qmltest(<name> SOURCES <files...> LIBS <targets...> QML_DIR <dir> [XVFB])
#
# A Qt Quick Test program (QUICK_TEST_MAIN or QUICK_TEST_MAIN_WITH_SETUP in
# SOURCES) that runs every tst_*.qml document of QML_DIR, headless like the
# GoogleTest programs, with its own temporary HOME and XDG folders.
function(corvane_add_qmltest name)
    cmake_parse_arguments(T "XVFB" "QML_DIR" "SOURCES;LIBS" ${ARGN})
    find_package(Qt6 REQUIRED COMPONENTS QuickTest)
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::QuickTest)
    target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${T_QML_DIR}")
    set(mode plain)
    if(T_XVFB)
        set(mode xvfb)
    endif()
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-test.sh ${mode} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
