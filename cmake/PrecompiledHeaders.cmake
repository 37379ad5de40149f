# Precompiled headers.
#
# Most of a unit's compile time goes into reading Qt's and GoogleTest's headers
# (a test of one small file spends over half of its 2–5 s there under the
# sanitizers), and every tree reads the same ones for each of the core
# library's six hundred sources and, with the tests, for each of a thousand
# test units. With this option the larger libraries' sources read them once,
# from a header precompiled for the library, and the test programs from one
# precompiled for all of them.
#
# The compiler takes a precompiled header only when the macros defined for it
# are defined alike in the unit (and the unit defines none the header tests).
# The tests' header is therefore made with the macros every test program
# shares, and holds no header that tests a macro the programs define apart
# (Qt's test headers ask for the program's own folders and which Qt modules
# it links): a program whose macros differ still compiles, reading the headers
# itself (the compiler says so with -Winvalid-pch).
#
# The fuzz tree (clang) reads every header itself, so that a source of the
# core library that lacks an include of its own still fails to build there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT CORVANE_FUZZ)
    set(_pch_default ON)
else()
    set(_pch_default OFF)
endif()
option(CORVANE_PRECOMPILED_HEADERS "Read the common headers from precompiled ones" ${_pch_default})

# The compiler cache takes a unit that reads a precompiled header only with these
# sloppinesses. The precompiled header is hashed as an input like any other; they
# let the cache accept what it cannot check itself: the macros the header was made
# with, and the header's time stamp, which is newer than the sources it serves.
# No source uses __DATE__ or __TIME__.
if(CORVANE_PRECOMPILED_HEADERS AND CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE_PROGRAM})
endif()

# What most of the core library's and the tests' sources include.
set(CORVANE_COMMON_HEADERS
    <algorithm> <atomic> <chrono> <cmath> <cstdint> <cstring> <functional> <limits> <map>
    <memory> <mutex> <optional> <string> <utility> <vector>
    <QByteArray> <QCoreApplication> <QDateTime> <QDebug> <QDir> <QElapsedTimer> <QFile>
    <QFileInfo> <QHash> <QList> <QMap> <QMetaEnum> <QMetaType> <QObject> <QPointer>
    <QRegularExpression> <QSet> <QString> <QStringList> <QThread> <QTimer> <QUrl> <QVariant>)

# corvane_precompile_headers(<target> [NO_COMMON] <header>...): the target's C++
# sources read the common headers (not with NO_COMMON, for a target without Qt)
# and these from a header precompiled for the target.
function(corvane_precompile_headers target)
    cmake_parse_arguments(P "NO_COMMON" "" "" ${ARGN})
    if(NOT CORVANE_PRECOMPILED_HEADERS)
        return()
    endif()
    set(common ${CORVANE_COMMON_HEADERS})
    if(P_NO_COMMON)
        set(common "")
    endif()
    set(headers "")
    foreach(header IN LISTS common P_UNPARSED_ARGUMENTS)
        list(APPEND headers "$<$<COMPILE_LANGUAGE:CXX>:${header}>")
    endforeach()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The test programs' shared header, made by a target of its own with the macros
# every test program defines alike.
if(CORVANE_PRECOMPILED_HEADERS AND CORVANE_BUILD_TESTS)
    add_library(corvane_test_headers OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/test_headers.cpp)
    set_target_properties(corvane_test_headers PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_include_directories(corvane_test_headers PRIVATE
        $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>
        $<TARGET_PROPERTY:GTest::gtest,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(corvane_test_headers PRIVATE QT_CORE_LIB QT_TESTLIB_LIB GTEST_HAS_PTHREAD=1)
    # Qt's position-independent code, as the programs are compiled.
    target_compile_options(corvane_test_headers PRIVATE $<TARGET_PROPERTY:Qt6::Core,INTERFACE_COMPILE_OPTIONS> -pthread)
    corvane_precompile_headers(corvane_test_headers <gtest/gtest.h> <gmock/gmock.h> <QTemporaryDir>)
endif()

# corvane_precompile_test_headers(<test program>): the program's sources read the
# tests' shared header.
function(corvane_precompile_test_headers target)
    if(NOT TARGET corvane_test_headers)
        return()
    endif()
    target_precompile_headers(${target} REUSE_FROM corvane_test_headers)
endfunction()
