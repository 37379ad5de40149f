# corvane_add_qml_module(URI <uri> [SOURCES <files...>] [QML_FILES <files...>]
#                        [SINGLETONS <files...>] [RESOURCES <files...>] [LIBS <targets...>])
#
# One QML module of the application, in the folder of its URI below
# modules/ (Corvane.Style.Tokens in modules/Corvane/Style/Tokens), made by
# qt_add_qml_module as the UI library makes its own:
#   corvane_qml[_<rest of the URI in lower case, dots as underscores>]
#                     the backing library (${CORVANE_LIBRARY_TYPE}), linking LIBS
#                     publicly (Corvane.Style.Tokens: corvane_qml_style_tokens);
#   <Uri>Plugin       its generated plugin, dots as underscores;
#   <backing>_module  what a program links to use the module alone.
# Version 254.0 (what an import without a version sees), resources below
# /qt/qml, the generated qmldir (with its "prefer :/qt/qml/<path>/" line) and
# type description in ${QT_QML_OUTPUT_DIRECTORY}/<uri path>, where qmllint
# and the tests find them. SINGLETONS are QML_FILES that are singletons. Every
# document is compiled ahead of time by qmlcachegen (Qt's default).
#
# Registration: the backing library holds the module's generated type
# registration, which announces itself to Qt's module registry from a static
# initialiser when the library is loaded; the engine runs it on the first
# import of the URI and then needs no plugin (the qmldir names it "optional").
# A shared backing library is loaded by the program that links it (never
# dropped: corvane_qml_modules refers to every module's registration); a
# static one is linked together with its static plugin, whose init object
# brings the registration in.
#
# The function records the module in the global properties
# CORVANE_QML_MODULES (backing targets) and CORVANE_QML_DOCUMENTS (the
# documents, for the lint check).
function(corvane_add_qml_module)
    cmake_parse_arguments(M "" "URI" "SOURCES;QML_FILES;SINGLETONS;RESOURCES;LIBS" ${ARGN})
    if(NOT M_URI MATCHES "^Corvane(\\.[A-Za-z][A-Za-z0-9]*)*$")
        message(FATAL_ERROR "corvane_add_qml_module: URI '${M_URI}' is no URI below Corvane")
    endif()
    if(NOT QT_QML_OUTPUT_DIRECTORY)
        message(FATAL_ERROR "corvane_add_qml_module(${M_URI}): QT_QML_OUTPUT_DIRECTORY is not set")
    endif()
    string(REPLACE "." "/" path "${M_URI}")
    if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "/modules/${path}$")
        message(FATAL_ERROR "corvane_add_qml_module(${M_URI}): the module belongs in modules/${path}")
    endif()
    string(TOLOWER "${M_URI}" target)
    string(REGEX REPLACE "^corvane" "corvane_qml" target "${target}")
    string(REPLACE "." "_" target "${target}")
    string(REPLACE "." "_" plugin "${M_URI}Plugin")

    set_source_files_properties(${M_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    set(documents ${M_SINGLETONS} ${M_QML_FILES})
    add_library(${target} ${CORVANE_LIBRARY_TYPE})
    set(extra_arguments "")
    if(documents)
        list(APPEND extra_arguments QML_FILES ${documents})
    endif()
    if(M_RESOURCES)
        list(APPEND extra_arguments RESOURCES ${M_RESOURCES})
    endif()
    if(M_SOURCES)
        list(APPEND extra_arguments SOURCES ${M_SOURCES})
    endif()
    qt_add_qml_module(${target}
        URI ${M_URI}
        VERSION 254.0
        RESOURCE_PREFIX /qt/qml
        OUTPUT_DIRECTORY ${QT_QML_OUTPUT_DIRECTORY}/${path}
        PLUGIN_TARGET ${plugin}
        ${extra_arguments})
    target_link_libraries(${target} PUBLIC Qt6::Qml ${M_LIBS})

    add_library(${target}_module INTERFACE)
    target_link_libraries(${target}_module INTERFACE ${target})
    if(CORVANE_SHARED_LIBS)
        add_dependencies(${target}_module ${plugin})
    else()
        target_link_libraries(${target}_module INTERFACE ${plugin})
    endif()

    set_property(GLOBAL APPEND PROPERTY CORVANE_QML_MODULES ${target})
    set_property(GLOBAL APPEND PROPERTY CORVANE_QML_MODULE_URIS ${M_URI})
    # Documents generated into the build tree come with their absolute path.
    set(document_paths "")
    foreach(document IN LISTS documents)
        get_filename_component(document "${document}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
        list(APPEND document_paths "${document}")
    endforeach()
    set_property(GLOBAL APPEND PROPERTY CORVANE_QML_DOCUMENTS ${document_paths})
endfunction()
