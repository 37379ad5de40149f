# ThreadSanitizer's options for every test of a thread-sanitizer build: the
# suppressions cover hand-offs synchronised inside uninstrumented system libraries.
# The tests that start worker threads carry the ctest label "threads"; the list is
# in ThreadTests.cmake. Labels are set once a directory has registered all its tests.
include(${CMAKE_CURRENT_LIST_DIR}/ThreadTests.cmake)

# The costs of the longest tests (test_costs.txt), set as each directory's tests
# are labelled.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/test_costs.txt _cost_lines REGEX "^[A-Za-z0-9_]+ [0-9]+$")
set(CORVANE_COSTED_TESTS "")
foreach(_line IN LISTS _cost_lines)
    string(REPLACE " " ";" _pair "${_line}")
    list(GET _pair 0 _test)
    list(GET _pair 1 _seconds)
    set_property(GLOBAL PROPERTY CORVANE_TEST_COST_${_test} ${_seconds})
    list(APPEND CORVANE_COSTED_TESTS ${_test})
endforeach()

function(corvane_label_thread_tests)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_property(cost GLOBAL PROPERTY CORVANE_TEST_COST_${test})
        if(cost)
            set_tests_properties(${test} PROPERTIES COST ${cost})
            set_property(GLOBAL APPEND PROPERTY CORVANE_FOUND_COSTED_TESTS ${test})
        endif()
        get_test_property(${test} LABELS labels)
        if(test IN_LIST CORVANE_THREAD_TESTS)
            if(NOT "threads" IN_LIST labels)
                set_property(TEST ${test} APPEND PROPERTY LABELS threads)
            endif()
            set_property(GLOBAL APPEND PROPERTY CORVANE_LABELLED_THREAD_TESTS ${test})
            corvane_thread_test_environment(${test})
        elseif("threads" IN_LIST labels)
            # Labelled by its own directory (the audio engine's threaded tests).
            corvane_thread_test_environment(${test})
        endif()
    endforeach()
endfunction()

# A thread test's ThreadSanitizer options, whatever environment the test set for
# itself: the suppressions (none for the list without them) and, in a
# thread-sanitizer build, the instrumented Qt libraries and Qt's own event dispatcher
# (CORVANE_TSAN_ENVIRONMENT, Dependencies.cmake).
function(corvane_thread_test_environment test)
    get_test_property(${test} ENVIRONMENT environment)
    if(NOT environment)
        set(environment "")
    endif()
    list(FILTER environment EXCLUDE REGEX "^(TSAN_OPTIONS|LD_LIBRARY_PATH|QT_PLUGIN_PATH|QT_NO_GLIB)=")
    if(test IN_LIST CORVANE_THREAD_TESTS_WITHOUT_SUPPRESSIONS)
        list(APPEND environment "TSAN_OPTIONS=${CORVANE_TSAN_OPTIONS_UNSUPPRESSED}")
    else()
        list(APPEND environment "${CORVANE_TSAN_OPTIONS}")
    endif()
    if(CORVANE_SANITIZE_THREAD)
        set(tsan_environment ${CORVANE_TSAN_ENVIRONMENT})
        if(test IN_LIST CORVANE_THREAD_TESTS_WITH_GLIB_DISPATCHER)
            list(FILTER tsan_environment EXCLUDE REGEX "^QT_NO_GLIB=")
        endif()
        list(APPEND environment ${tsan_environment})
    endif()
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

function(corvane_defer_thread_labels)
    get_property(deferred DIRECTORY PROPERTY CORVANE_THREAD_LABELS_DEFERRED)
    if(NOT deferred)
        set_property(DIRECTORY PROPERTY CORVANE_THREAD_LABELS_DEFERRED ON)
        cmake_language(DEFER CALL corvane_label_thread_tests)
    endif()
endfunction()

# A name in the list that no test has (renamed, removed) would drop a test from
# the thread-sanitizer run unnoticed.
function(corvane_check_thread_labels)
    get_property(labelled GLOBAL PROPERTY CORVANE_LABELLED_THREAD_TESTS)
    foreach(test IN LISTS CORVANE_THREAD_TESTS)
        if(NOT test IN_LIST labelled)
            message(FATAL_ERROR "ThreadTests.cmake names ${test}, which is no test")
        endif()
    endforeach()
    get_property(costed GLOBAL PROPERTY CORVANE_FOUND_COSTED_TESTS)
    foreach(test IN LISTS CORVANE_COSTED_TESTS)
        if(NOT test IN_LIST costed)
            message(FATAL_ERROR "test_costs.txt names ${test}, which is no test")
        endif()
    endforeach()
endfunction()

set(CORVANE_TSAN_OPTIONS_UNSUPPRESSED "second_deadlock_stack=1:die_after_fork=0:history_size=7")
set(CORVANE_TSAN_OPTIONS "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/tsan.supp:${CORVANE_TSAN_OPTIONS_UNSUPPRESSED}:print_suppressions=0")

# AddressSanitizer's options for every test. The leak check of GCC 12's runtime
# takes the bounds of a dynamic TLS block it learns of through __tls_get_addr
# from the 16 bytes in front of the block whenever the block starts 16 bytes
# past a page boundary, a layout of an old C library. Under its own allocator
# those bytes are a chunk header, so now and then (when a block of a thread
# still alive at exit lands there) the check scans from a small bogus address
# and its tracer dies with SIGSEGV after every case has passed. Without the
# interception the blocks of dynamically loaded libraries are not scanned as
# roots; none of our code lives in one.
set(CORVANE_ASAN_OPTIONS "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0")

# corvane_add_gtest(<name> SOURCES <files...> LIBS <targets...> [GUI] [WIDGETS] [XVFB] [DBUS])
#
# Builds one GoogleTest program and registers it with ctest. Every test runs
# headless (offscreen platform) with its own temporary HOME and XDG folders.
# GUI links the QGuiApplication main instead of the QCoreApplication one;
# WIDGETS the QApplication main (widget windows);
# XVFB runs the program on an Xvfb display of its own (real OpenGL through Mesa);
# DBUS runs it inside a private session bus.
function(corvane_add_gtest name)
    cmake_parse_arguments(T "GUI;WIDGETS;XVFB;DBUS;NOMAIN" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock Qt6::Test)
    corvane_precompile_test_headers(${name})
    if(NOT T_NOMAIN)
        if(T_WIDGETS)
            target_link_libraries(${name} PRIVATE testsupport_widgets_main)
        elseif(T_GUI OR T_XVFB)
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
    corvane_defer_thread_labels()
    set(asan_options "${CORVANE_ASAN_OPTIONS}")
    if(T_XVFB)
        # Mesa's GL libraries have no frame pointers: unwind fully so that the
        # leak suppressions can see which library a leak comes from.
        string(APPEND asan_options ":fast_unwind_on_malloc=0")
    endif()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=${asan_options};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;${CORVANE_TSAN_OPTIONS}")
endfunction()

# The leak suppressions without libpulse's, for the tests that drive the audio
# engine and the shared sound against a PulseAudio server of their own: they load
# no GStreamer (whose sound-server provider is what leaks inside libpulse), and
# libpulse has no frame pointers, so that line would hide a leak of their own
# PulseAudio objects too.
file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/lsan.supp _lsan_lines)
list(FILTER _lsan_lines EXCLUDE REGEX "^leak:libpulse")
list(JOIN _lsan_lines "\n" _lsan_text)
set(CORVANE_LSAN_SUPPRESSIONS_WITHOUT_LIBPULSE ${PROJECT_BINARY_DIR}/lsan_without_libpulse.supp)
file(CONFIGURE OUTPUT ${CORVANE_LSAN_SUPPRESSIONS_WITHOUT_LIBPULSE} CONTENT "${_lsan_text}\n" @ONLY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/lsan.supp)

# corvane_check_libpulse_leaks(<test>...): those tests check with that file.
function(corvane_check_libpulse_leaks)
    if(NOT CORVANE_BUILD_TESTS)
        return()
    endif()
    foreach(test IN LISTS ARGN)
        get_test_property(${test} ENVIRONMENT environment)
        list(TRANSFORM environment REPLACE "^LSAN_OPTIONS=suppressions=[^:]*"
            "LSAN_OPTIONS=suppressions=${CORVANE_LSAN_SUPPRESSIONS_WITHOUT_LIBPULSE}")
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
    endforeach()
endfunction()

# corvane_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
# A Google Benchmark program; built, never run by ctest (`scripts/dev bench` runs
# them, from the list benchmarks.txt at the top of the build tree). Benchmarks
# measure against the loopback peers and helpers of the tests: the test support
# is built with them even where the tests are not.
function(corvane_add_benchmark name)
    if(NOT CORVANE_BUILD_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
    set_property(GLOBAL APPEND PROPERTY CORVANE_BENCHMARK_TARGETS ${name})
endfunction()

# corvane_add_benchmark_script(<name> PROGRAM <path> DEPENDS <targets...>)
# A benchmark that is a script (PROGRAM, made by the caller): the target <name>
# builds what it runs, and benchmarks.txt lists it as the programs.
function(corvane_add_benchmark_script name)
    if(NOT CORVANE_BUILD_BENCHMARKS)
        return()
    endif()
    cmake_parse_arguments(B "" "PROGRAM" "DEPENDS" ${ARGN})
    add_custom_target(${name} DEPENDS ${B_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY CORVANE_BENCHMARK_SCRIPTS "${name} ${B_PROGRAM}")
    set_property(GLOBAL APPEND PROPERTY CORVANE_BENCHMARK_SCRIPT_TARGETS ${name})
endfunction()

# benchmarks.txt: one line per benchmark program, its target name and its path.
function(corvane_write_benchmark_list)
    get_property(targets GLOBAL PROPERTY CORVANE_BENCHMARK_TARGETS)
    get_property(scripts GLOBAL PROPERTY CORVANE_BENCHMARK_SCRIPTS)
    get_property(script_targets GLOBAL PROPERTY CORVANE_BENCHMARK_SCRIPT_TARGETS)
    set(content "")
    foreach(target IN LISTS targets)
        string(APPEND content "${target} $<TARGET_FILE:${target}>\n")
    endforeach()
    foreach(script IN LISTS scripts)
        string(APPEND content "${script}\n")
    endforeach()
    list(APPEND targets ${script_targets})
    file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/benchmarks.txt CONTENT "${content}")
    add_custom_target(corvane_benchmarks)
    if(targets)
        add_dependencies(corvane_benchmarks ${targets})
    endif()
endfunction()

# corvane_add_fuzz_target(<name> SOURCES <files...> LIBS <targets...> [CORPUS <dir>])
# A fuzz target (LLVMFuzzerTestOneInput in SOURCES, libFuzzer's entry point).
# ctest runs it through an engine-less driver on a fixed series of
# pseudo-random inputs; files named on its command line are run instead, and
# with CORPUS ctest replays every file of that folder.
function(corvane_add_fuzz_target name)
    if(NOT CORVANE_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS} testsupport_fuzz_main)
    add_test(NAME ${name} COMMAND ${name} ${F_CORPUS})
    corvane_defer_thread_labels()
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "ASAN_OPTIONS=${CORVANE_ASAN_OPTIONS};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;${CORVANE_TSAN_OPTIONS}")
endfunction()

# corvane_add_qmltest(<name> SOURCES <files...> LIBS <targets...> QML_DIR <dir> [XVFB]
#                     [OPENBOX] [ENVIRONMENT <VAR=value...>] [INPUTS <documents...>])
#
# A Qt Quick Test program (QUICK_TEST_MAIN or QUICK_TEST_MAIN_WITH_SETUP in
# SOURCES) that runs every tst_*.qml document of QML_DIR, headless like the
# GoogleTest programs, with its own temporary HOME and XDG folders. ENVIRONMENT
# adds to or replaces variables of its environment, such as a screen
# configuration of the offscreen platform (QT_QPA_PLATFORM=offscreen:configfile=<file>).
# With INPUTS each of those documents is a test of its own, <name>_<document
# name without "tst_">, the program started with -input <document> (Qt Quick
# Test reads every document below QML_DIR, nested folders included). OPENBOX
# (with XVFB) runs the openbox window manager on the display, for stacking,
# minimising and the urgency hint.
function(corvane_add_qmltest name)
    cmake_parse_arguments(T "XVFB;OPENBOX" "QML_DIR" "SOURCES;LIBS;ENVIRONMENT;INPUTS" ${ARGN})
    find_package(Qt6 REQUIRED COMPONENTS QuickTest)
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::QuickTest)
    target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${T_QML_DIR}")
    set(mode plain)
    set(environment "QT_QPA_PLATFORM=offscreen" "ASAN_OPTIONS=${CORVANE_ASAN_OPTIONS}"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1" "${CORVANE_TSAN_OPTIONS}")
    if(T_XVFB)
        set(mode xvfb)
        # Scenes under Xvfb draw on the main thread. Qt Quick Test's
        # waitForRendering() spies on the window's frameSwapped with a direct
        # connection and no lock; with the threaded render loop that signal comes
        # from the render thread, which can append to the spy while the test
        # thread reads and destroys it (a double free in the spy's list, about
        # one run in six of a scene that animates). On the main thread it cannot.
        # A grab also hands its pixels over through a wait the thread sanitizer
        # cannot see. The render thread's hand-offs to our own items are checked
        # by GoogleTest programs under Xvfb.
        list(APPEND environment "QSG_RENDER_LOOP=basic")
        if(T_OPENBOX)
            set(mode xvfb+openbox)
        endif()
    endif()
    set(tests "")
    if(T_INPUTS)
        foreach(document IN LISTS T_INPUTS)
            get_filename_component(stem ${document} NAME_WE)
            string(REGEX REPLACE "^tst_" "" stem "${stem}")
            add_test(NAME ${name}_${stem} COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-test.sh ${mode} $<TARGET_FILE:${name}>
                -input ${document})
            list(APPEND tests ${name}_${stem})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-test.sh ${mode} $<TARGET_FILE:${name}>)
        set(tests ${name})
    endif()
    corvane_defer_thread_labels()
    foreach(assignment IN LISTS T_ENVIRONMENT)
        string(REGEX REPLACE "=.*" "" variable "${assignment}")
        list(FILTER environment EXCLUDE REGEX "^${variable}=")
        list(APPEND environment "${assignment}")
    endforeach()
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# corvane_add_test_folder(<prefix> <dir> LIBS <targets...>)
#
# Registers every <name>_test.cpp directly in <dir> as the test program
# <prefix>_<name>_test. How a program runs follows from its name, the same in
# every library:
#   <name>_gui_test   a QGuiApplication on the offscreen platform (windows, QML items)
#   <name>_xvfb_test  under Xvfb, for real OpenGL and X11
#   <name>_dbus_test  a QGuiApplication inside a private D-Bus session bus
#   <name>_qml_test   a Qt Quick Test main that runs the tst_*.qml documents of <dir>
#   any other         a QCoreApplication
# A stem with "_widgets_" before that suffix (<name>_widgets_gui_test,
# <name>_widgets_xvfb_test) gets a QApplication instead, for widget windows.
function(corvane_add_test_folder prefix dir)
    cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
    if(NOT CORVANE_BUILD_TESTS)
        return()
    endif()
    if(NOT IS_ABSOLUTE "${dir}")
        set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
    endif()
    file(GLOB sources CONFIGURE_DEPENDS "${dir}/*_test.cpp")
    foreach(source ${sources})
        get_filename_component(stem ${source} NAME_WE)
        set(name ${prefix}_${stem})
        set(widgets "")
        if(stem MATCHES "_widgets_[a-z]+_test$")
            set(widgets WIDGETS)
        endif()
        if(stem MATCHES "_qml_test$")
            corvane_add_qmltest(${name} SOURCES ${source} LIBS ${F_LIBS} QML_DIR ${dir})
        elseif(stem MATCHES "_xvfb_test$")
            corvane_add_gtest(${name} SOURCES ${source} LIBS ${F_LIBS} XVFB ${widgets})
        elseif(stem MATCHES "_dbus_test$")
            corvane_add_gtest(${name} SOURCES ${source} LIBS ${F_LIBS} GUI DBUS ${widgets})
        elseif(stem MATCHES "_gui_test$")
            corvane_add_gtest(${name} SOURCES ${source} LIBS ${F_LIBS} GUI ${widgets})
        else()
            corvane_add_gtest(${name} SOURCES ${source} LIBS ${F_LIBS})
        endif()
    endforeach()
endfunction()

# corvane_add_e2e_test(NAME <name> SCRIPT <file.py> SCENARIO <file.json> [DOCUMENT <file.qml>]
#                      [WINDOW_MANAGER openbox] [TIMEOUT <seconds>])
#
# An end-to-end test: a Python script on the harness of apps/corvane/tests/e2e
# (corvane_e2e.py) that runs the client that trusts the local test platform,
# corvane-testtrust, against corvane-testplatform playing SCENARIO, and drives
# it as a user would. It runs through run-test.sh in its xvfb+dbus mode (a
# display and a session bus of its own, temporary HOME and XDG folders). The
# client loads DOCUMENT as its main document (the product's own without it);
# WINDOW_MANAGER openbox runs that window manager on the display. Pictures,
# logs and the platform's report go to the folder <build>/.../e2e/<name>/,
# which stays after the run. Label "e2e"; the time limit (TIMEOUT, 300 s by
# default) is set for the address-sanitizer build of the client. The harness
# exits 77 where no PulseAudio daemon may run, which ctest counts as skipped.
#
# RELEASE puts the test in the release set (label "release" as well): the tests
# that cross every boundary between the client's libraries and its optional
# components once. The optimised tree without the tests (`scripts/dev e2e`,
# build/bench) registers only those, against its client built as the released
# one is (optimised, the project's libraries linked statically). OPTIMISED (with
# RELEASE) registers the test in that tree only: its bounds are the released client's,
# which the sanitizer builds do not keep.
function(corvane_add_e2e_test)
    cmake_parse_arguments(E "RELEASE;OPTIMISED" "NAME;SCRIPT;SCENARIO;DOCUMENT;WINDOW_MANAGER;TIMEOUT;DISPLAY_SERVER"
        "" ${ARGN})
    if(NOT CORVANE_BUILD_TEST_TRUST)
        return()
    endif()
    if(NOT CORVANE_BUILD_TESTS AND NOT E_RELEASE)
        return()
    endif()
    if(E_OPTIMISED AND (CORVANE_SANITIZE_ANY OR NOT E_RELEASE))
        return()
    endif()
    foreach(required NAME SCRIPT SCENARIO)
        if(NOT E_${required})
            message(FATAL_ERROR "corvane_add_e2e_test: ${required} is missing")
        endif()
    endforeach()
    if(E_WINDOW_MANAGER AND NOT E_WINDOW_MANAGER STREQUAL "openbox")
        message(FATAL_ERROR "corvane_add_e2e_test: the only window manager is openbox")
    endif()
    if(NOT E_TIMEOUT)
        set(E_TIMEOUT 300)
    endif()
    set(harness ${PROJECT_SOURCE_DIR}/apps/corvane/tests/e2e)
    foreach(file SCRIPT SCENARIO DOCUMENT)
        if(E_${file} AND NOT IS_ABSOLUTE "${E_${file}}")
            set(E_${file} "${CMAKE_CURRENT_SOURCE_DIR}/${E_${file}}")
        endif()
    endforeach()
    # Debian's own interpreter: python3-pyatspi is installed for it, not for others on the path.
    find_program(CORVANE_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
    # DISPLAY_SERVER wayland: the harness makes its own Wayland desktop in place of Xvfb.
    set(mode xvfb+dbus)
    if(E_DISPLAY_SERVER STREQUAL "wayland")
        set(mode plain+dbus)
    elseif(E_DISPLAY_SERVER)
        message(FATAL_ERROR "corvane_add_e2e_test: the display servers are Xvfb (the default) and wayland")
    endif()
    add_test(NAME ${E_NAME} COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-test.sh ${mode} ${CORVANE_SYSTEM_PYTHON3}
        ${E_SCRIPT})
    set(environment
        "PYTHONPATH=${harness}"
        "PYTHONDONTWRITEBYTECODE=1"
        "CORVANE_E2E_NAME=${E_NAME}"
        "CORVANE_E2E_ARTEFACTS=${CMAKE_CURRENT_BINARY_DIR}/${E_NAME}"
        "CORVANE_E2E_SCENARIO=${E_SCENARIO}"
        "CORVANE_E2E_DOCUMENT=${E_DOCUMENT}"
        "CORVANE_E2E_WINDOW_MANAGER=${E_WINDOW_MANAGER}"
        "CORVANE_E2E_TIME_LIMIT=${E_TIMEOUT}"
        "CORVANE_E2E_CLIENT=$<TARGET_FILE:corvane-testtrust>"
        "CORVANE_E2E_PLATFORM=$<TARGET_FILE:corvane-testplatform>"
        "CORVANE_E2E_PULSE=$<TARGET_FILE:corvane-e2e-pulse>"
        "CORVANE_E2E_GRAB=$<TARGET_FILE:corvane-e2e-grab>"
        "CORVANE_E2E_DRAG=$<TARGET_FILE:corvane-e2e-drag>"
        "CORVANE_E2E_PROXY=$<TARGET_FILE:corvane-e2e-proxy>"
        # Not the full unwinding of the Xvfb GoogleTest programs: on the scene
        # graph's render thread, llvmpipe registers the frames of the code it
        # compiles while the unwinder holds its lock, and a full unwind of that
        # allocation waits for the same lock for ever.
        "ASAN_OPTIONS=${CORVANE_ASAN_OPTIONS}"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
    if(E_DISPLAY_SERVER STREQUAL "wayland")
        list(APPEND environment "CORVANE_E2E_DISPLAY_SERVER=wayland"
            "CORVANE_E2E_SCREENCOPY_PRELOAD=$<TARGET_FILE:corvane_screencopy_preload>"
            "CORVANE_E2E_POINTER=$<TARGET_FILE:corvane-e2e-pointer>")
    endif()
    set(labels e2e)
    if(E_RELEASE)
        list(APPEND labels release)
    endif()
    # The longest runs start first (ctest starts tests of a higher cost earlier), so that a
    # parallel run does not end waiting for one that began last.
    set_tests_properties(${E_NAME} PROPERTIES LABELS "${labels}" TIMEOUT ${E_TIMEOUT} SKIP_RETURN_CODE 77
        COST ${E_TIMEOUT} ENVIRONMENT "${environment}")
endfunction()
