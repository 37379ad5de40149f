# The client's feature libraries: shared libraries made of core-library
# sources with heavy dependencies of their own (the background filter's, with
# OpenCV; the stage capture's encoder, with FFmpeg), which the core library
# opens the first time their feature is used (core/feature_library.h), so that
# a start of the client loads neither them nor what they need.

# corvane_feature_library(<library> <libraries>...): <library> lies where the
# core library looks for it. Where the project's libraries are shared, beside
# the core library, which it links. Otherwise the core library is linked into
# the program that opens this one: its code comes from there
# (corvane_host_feature_libraries), only its headers and flags from here, and
# <libraries> (the Qt libraries its code uses) as usual; it lies beside the
# client.
function(corvane_feature_library library)
    if(CORVANE_SHARED_LIBS)
        target_link_libraries(${library} PUBLIC kelo)
        set_target_properties(${library} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/libs/libkelo)
        return()
    endif()
    set_target_properties(${library} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/apps/corvane)
    target_include_directories(${library} PRIVATE $<TARGET_PROPERTY:kelo,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${library} PRIVATE $<TARGET_PROPERTY:kelo,INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${library} PRIVATE $<TARGET_PROPERTY:kelo,INTERFACE_COMPILE_OPTIONS>)
    target_link_libraries(${library} PRIVATE ${ARGN})
    add_dependencies(${library} kelo)
    # The symbols of the static libraries that the library needs from its host
    # program: the program exports them and keeps their code.
    set(host_symbols ${CMAKE_CURRENT_BINARY_DIR}/${library}_host_symbols)
    add_custom_command(OUTPUT ${host_symbols}.list ${host_symbols}.rsp
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/host-symbols.sh $<TARGET_FILE:${library}> ${host_symbols}
            $<TARGET_FILE:kelo> $<TARGET_FILE:kelobase>
        DEPENDS ${library} kelo kelobase ${PROJECT_SOURCE_DIR}/cmake/host-symbols.sh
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
