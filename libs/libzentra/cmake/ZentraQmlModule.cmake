# zentra_add_qml_module(<target> URI <uri> [SOURCES <files...>] [QML_FILES <files...>]
#                       [RESOURCES <files...>] [DEPENDENCIES <uris...>] [LIBS <targets...>])
#
# One QML module of the UI library, made by qt_add_qml_module:
#   <target>          the backing library (${CORVANE_LIBRARY_TYPE}), linking LIBS publicly;
#   <Uri>Plugin       its generated plugin, the URI's dots turned into underscores
#                     ("Zentra.Analytics" gives Zentra_AnalyticsPlugin);
#   <target>_module   what a program links to use the module.
# The module carries version 254.0, the toolkit's mark for an unversioned
# module, so a plain "import <uri>" sees every type; its files lie below the
# resource prefix /qt/qml, and its generated qmldir and type description in
# ${QT_QML_OUTPUT_DIRECTORY}/<uri path>.
#
# With a static backing library the plugin is static too, and linking it
# brings its init object, which imports it at start: nothing is loaded from
# disk. With a shared backing library the plugin is the module
# lib<Uri>Plugin.so beside the qmldir, which an engine finds through an
# import path that holds ${QT_QML_OUTPUT_DIRECTORY}. A program that links the
# shared backing library without calling into it loses it to --as-needed, so
# it needs that import path as well.
function(zentra_add_qml_module target)
    cmake_parse_arguments(M "" "URI" "SOURCES;QML_FILES;RESOURCES;DEPENDENCIES;LIBS" ${ARGN})
    if(NOT M_URI)
        message(FATAL_ERROR "zentra_add_qml_module(${target}): URI is missing")
    endif()
    if(NOT QT_QML_OUTPUT_DIRECTORY)
        message(FATAL_ERROR "zentra_add_qml_module(${target}): QT_QML_OUTPUT_DIRECTORY is not set")
    endif()
    string(REPLACE "." "_" plugin "${M_URI}Plugin")

    add_library(${target} ${CORVANE_LIBRARY_TYPE})
    set(extra_arguments "")
    if(M_QML_FILES)
        list(APPEND extra_arguments QML_FILES ${M_QML_FILES})
    endif()
    if(M_RESOURCES)
        list(APPEND extra_arguments RESOURCES ${M_RESOURCES})
    endif()
    if(M_DEPENDENCIES)
        list(APPEND extra_arguments DEPENDENCIES ${M_DEPENDENCIES})
    endif()
    qt_add_qml_module(${target}
        URI ${M_URI}
        VERSION 254.0
        RESOURCE_PREFIX /qt/qml
        PLUGIN_TARGET ${plugin}
        SOURCES ${M_SOURCES}
        ${extra_arguments})
    target_link_libraries(${target} PUBLIC ${M_LIBS})
    # The documents are compiled to byte code only. The client and the test
    # runner start with QML_DISABLE_DISK_CACHE set, and on Qt 6.4 that leaves
    # every compiled-in unit unused, so C++ generated from the documents would
    # only be compiled, never run; qmlcachegen still fails the build on a
    # document that does not compile.
    set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
    zentra_group_compiled_documents(${target})

    add_library(${target}_module INTERFACE)
    target_link_libraries(${target}_module INTERFACE ${target})
    if(CORVANE_SHARED_LIBS)
        add_dependencies(${target}_module ${plugin})
    else()
        target_link_libraries(${target}_module INTERFACE ${plugin})
    endif()
endfunction()

# zentra_group_compiled_documents(<target>)
#
# qmlcachegen writes each document of a module as a source of its own: one
# array of byte code in a namespace named after the document, below an
# include of Qt's private QML header. Nearly all of such a unit's compile time
# is that header (about 1.4 s under the sanitizers, against under 0.1 s for
# the array), so a tree of a thousand documents spent half an hour of compile
# jobs on it. The documents of a module are compiled in groups instead (CMake's
# unity build in its group mode, which leaves every other source of the target
# a unit of its own), so the header is read once a group. The units' own
# names keep them apart; the generated loader stays a unit of its own, as
# Qt's static initialisers need it.
function(zentra_group_compiled_documents target)
    set(group_size 40)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "/\\.rcc/qmlcache/[^/]+\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "_qmlcache_loader\\.cpp$")
    if(NOT sources)
        return()
    endif()
    set(index 0)
    foreach(source IN LISTS sources)
        math(EXPR group "${index} / ${group_size}")
        set_source_files_properties(${source} PROPERTIES UNITY_GROUP "documents_${group}")
        math(EXPR index "${index} + 1")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
