# The client's feature libraries: shared libraries made of core-library
# sources with heavy dependencies of their own (the background filter's, with
# OpenCV; the stage capture's encoder, with FFmpeg; the video codec's, with
# libvpx; the music modules' decoder, with libopenmpt, which the audio engine
# opens; the QUIC layer, with ngtcp2 and GnuTLS, which takes nothing from the
# core library), opened the first time their feature is used
# (core/feature_library.h), so that a start of the client loads neither them
# nor what they need.

# corvane_feature_library(<library> <libraries>...): <library> lies where the
# core library looks for it. Where the project's libraries are shared, beside
# the core library, which it links. Otherwise the core library is linked into
# the program that opens this one: its code comes from there
# (corvane_host_feature_libraries), only its headers and flags from here, and
# <libraries> (the Qt libraries its code uses) as usual; it lies beside the
# client. With HOST <target>, the library of ours that opens it is <target>
# (the audio engine, say) instead of the core library.
#
# corvane_feature_library(<library> SELF_CONTAINED): a library that takes
# nothing from the core library (the QUIC layer): it lies where the core
# library looks for it, and its programs need export nothing for it.
function(corvane_feature_library library)
    cmake_parse_arguments(PARSE_ARGV 1 arg "SELF_CONTAINED" "HOST" "")
    set(host kelo)
    if(arg_HOST)
        set(host ${arg_HOST})
    endif()
    if(arg_SELF_CONTAINED)
        if(CORVANE_SHARED_LIBS)
            get_target_property(host_directory ${host} BINARY_DIR)
            set_target_properties(${library} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${host_directory})
        else()
            set_target_properties(${library} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/apps/corvane)
        endif()
        return()
    endif()
    if(CORVANE_SHARED_LIBS)
        get_target_property(host_directory ${host} BINARY_DIR)
        target_link_libraries(${library} PUBLIC ${host})
        set_target_properties(${library} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${host_directory})
        return()
    endif()
    set_target_properties(${library} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/apps/corvane)
    target_include_directories(${library} PRIVATE $<TARGET_PROPERTY:${host},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${library} PRIVATE $<TARGET_PROPERTY:${host},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${library} PRIVATE $<TARGET_PROPERTY:${host},INTERFACE_COMPILE_OPTIONS>)
    target_link_libraries(${library} PRIVATE ${arg_UNPARSED_ARGUMENTS})
    add_dependencies(${library} ${host})
    # The symbols of the static libraries that the library needs from its host
    # program: the program exports them and keeps their code.
    set(host_symbols ${CMAKE_CURRENT_BINARY_DIR}/${library}_host_symbols)
    add_custom_command(OUTPUT ${host_symbols}.list ${host_symbols}.rsp
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/host-symbols.sh $<TARGET_FILE:${library}> ${host_symbols}
            $<TARGET_FILE:${host}> $<TARGET_FILE:kelobase>
        DEPENDS ${library} ${host} kelobase ${PROJECT_SOURCE_DIR}/cmake/host-symbols.sh
        COMMENT "Listing the symbols ${library} takes from its program"
        VERBATIM)
    add_custom_target(${library}_host_symbols DEPENDS ${host_symbols}.list ${host_symbols}.rsp)
    set_property(TARGET ${library} PROPERTY CORVANE_HOST_SYMBOLS ${host_symbols})
endfunction()

# corvane_host_feature_libraries(<program> <library>...): <program> opens or
# links each feature library. With the static libraries linked into it, it
# exports and keeps what each library takes from them, and its build fails when
# a library would still miss a symbol, or when the two would each hold their
# own copy of an object of vague linkage (check-shared-statics.sh).
function(corvane_host_feature_libraries target)
    foreach(library ${ARGN})
        add_dependencies(${target} ${library})
        if(CORVANE_SHARED_LIBS)
            continue()
        endif()
        get_target_property(symbols ${library} CORVANE_HOST_SYMBOLS)
        if(NOT symbols)
            continue()
        endif()
        add_dependencies(${target} ${library}_host_symbols)
        target_link_options(${target} PRIVATE "@${symbols}.rsp")
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${symbols}.rsp ${symbols}.list)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${PROJECT_SOURCE_DIR}/cmake/check-host-symbols.sh $<TARGET_FILE:${target}>
                $<TARGET_FILE:${library}>
            COMMAND ${PROJECT_SOURCE_DIR}/cmake/check-shared-statics.sh $<TARGET_FILE:${target}>
                $<TARGET_FILE:${library}>
            VERBATIM)
    endforeach()
endfunction()

# corvane_feature_libraries_beside(<program> <library>...): as
# corvane_host_feature_libraries, for a program (a benchmark, say) that lies
# in a folder of its own: with the static libraries linked into it, each
# library is copied beside it, where it looks for them.
function(corvane_feature_libraries_beside target)
    corvane_host_feature_libraries(${target} ${ARGN})
    if(CORVANE_SHARED_LIBS)
        return()
    endif()
    foreach(library ${ARGN})
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${library}> $<TARGET_FILE_DIR:${target}>
            VERBATIM)
    endforeach()
endfunction()

# corvane_headers_only(<package> <target>...): each <target> that exists takes
# the headers of the imported <package> and never its code: the core library
# for a package its feature library links, the tests that must reach the
# feature library through the loader alone, as the client does.
function(corvane_headers_only package)
    foreach(target ${ARGN})
        if(TARGET ${target})
            target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${package},INTERFACE_INCLUDE_DIRECTORIES>)
        endif()
    endforeach()
endfunction()
