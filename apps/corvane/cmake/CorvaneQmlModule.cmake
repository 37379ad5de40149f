# corvane_add_qml_module(URI <uri> [SOURCES <files...>] [QML_FILES <files...>]
#                        [SINGLETONS <files...>] [RESOURCES <files...>] [LIBS <targets...>])
#
# One QML module of the application, in the folder of its URI below
# modules/ (Corvane.Style.Tokens in modules/Corvane/Style/Tokens), made as the
# UI library makes its own (zentra_add_qml_module, qt_add_qml_module below it):
#   corvane_qml[_<rest of the URI in lower case, dots as underscores>]
#                     the backing library (${CORVANE_LIBRARY_TYPE}), linking LIBS
#                     publicly (Corvane.Style.Tokens: corvane_qml_style_tokens);
#   <Uri>Plugin       its generated plugin, dots as underscores;
#   <backing>_module  what a program links to use the module alone.
# Version 254.0 (what an import without a version sees), resources below
# /qt/qml, the generated qmldir (with its "prefer :/qt/qml/<path>/" line) and
# type description in ${QT_QML_OUTPUT_DIRECTORY}/<uri path>, where qmllint
# and the tests find them. SINGLETONS are QML_FILES that are singletons. Every
# document is compiled ahead of time by qmlcachegen, to byte code only (see
# zentra_add_qml_module).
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
    string(REPLACE "." "/" path "${M_URI}")
    if(NOT CMAKE_CURRENT_SOURCE_DIR MATCHES "/modules/${path}$")
        message(FATAL_ERROR "corvane_add_qml_module(${M_URI}): the module belongs in modules/${path}")
    endif()
    string(TOLOWER "${M_URI}" target)
    string(REGEX REPLACE "^corvane" "corvane_qml" target "${target}")
    string(REPLACE "." "_" target "${target}")

    set_source_files_properties(${M_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    set(documents ${M_SINGLETONS} ${M_QML_FILES})
    # The library's module function does the rest, for the same kind of module.
    zentra_add_qml_module(${target} URI ${M_URI} SOURCES ${M_SOURCES} QML_FILES ${documents}
        RESOURCES ${M_RESOURCES} LIBS Qt6::Qml ${M_LIBS})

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
