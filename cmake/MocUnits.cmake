# corvane_moc_units(<target> <include-dir>)
#
# Compiles the moc code of each header of <target> (below <include-dir>) in an
# object of its own instead of AUTOMOC's one unit for the whole library. A
# class's virtual table lives in its moc code: with one unit, a program that
# makes a single object of a static library links every class of it, and
# through them every library they use. With a unit per header the linker takes
# only the classes a program reaches.
function(corvane_moc_units target include_dir)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(units_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_moc_units)
    set(units "")
    foreach(source ${sources})
        if(NOT source MATCHES "\\.h$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE header)
        # The macros AUTOMOC looks for, at the start of a line as the code writes them.
        file(STRINGS ${header} macros REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
        if(NOT macros)
            continue()
        endif()
        cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${include_dir} OUTPUT_VARIABLE relative)
        cmake_path(GET relative PARENT_PATH folder)
        cmake_path(GET relative STEM stem)
        if(folder STREQUAL "")
            set(moc_include "moc_${stem}.cpp")
        else()
            set(moc_include "${folder}/moc_${stem}.cpp")
        endif()
        # The moc code needs the complete types of the class's properties and
        # arguments: the headers the class's own source file includes.
        set(includes "#include \"${relative}\"\n")
        string(REGEX REPLACE "\\.h$" ".cpp" implementation "${header}")
        if(EXISTS ${implementation})
            file(STRINGS ${implementation} source_includes REGEX "^#include [<\"]")
            foreach(line ${source_includes})
                if(NOT line MATCHES "\\.moc\"$")
                    string(APPEND includes "${line}\n")
                endif()
            endforeach()
        endif()
        string(REPLACE "/" "_" unit_name "${relative}")
        set(unit ${units_dir}/${unit_name}.moc.cpp)
        file(CONFIGURE OUTPUT ${unit} CONTENT "${includes}#include \"${moc_include}\"\n" @ONLY)
        list(APPEND units ${unit})
    endforeach()
    target_sources(${target} PRIVATE ${units})
endfunction()
