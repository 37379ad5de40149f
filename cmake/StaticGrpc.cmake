# gRPC and the Abseil libraries under it as static archives.
#
# Debian's gRPC package describes its libraries and Abseil's as shared objects:
# linked that way the client loads some seventy of them at start and the loader
# binds their symbols one by one. Debian ships the same libraries as archives
# beside them (position independent, so fit for a position-independent
# executable); where the project's own libraries are static, their imported
# targets are pointed at the archives, so only the parts the program calls are
# linked in and none is loaded at start. The other libraries gRPC uses (the
# system's TLS, zlib, c-ares, RE2, protobuf) stay shared: other libraries of the
# process load them as well.
#
# corvane_link_grpc_statically(<target>...): walks the imported targets the
# given ones need and repoints every gRPC:: and absl:: library found.
function(corvane_link_grpc_statically)
    set(pending ${ARGN})
    set(seen "")
    while(pending)
        list(POP_FRONT pending target)
        if(NOT TARGET ${target} OR target IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${target})
        get_target_property(imported ${target} IMPORTED)
        if(NOT imported)
            continue()
        endif()
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "SHARED_LIBRARY" AND target MATCHES "^(gRPC|absl)::")
            _corvane_repoint_to_archive(${target})
        endif()
        get_target_property(needs ${target} INTERFACE_LINK_LIBRARIES)
        if(needs)
            foreach(need IN LISTS needs)
                # Generator expressions ($<LINK_ONLY:...>) wrap plain target names here.
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" need "${need}")
                if(TARGET ${need})
                    list(APPEND pending ${need})
                endif()
            endforeach()
        endif()
    endwhile()
endfunction()

function(_corvane_repoint_to_archive target)
    get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
    if(NOT configurations)
        set(configurations NOCONFIG)
    endif()
    foreach(configuration IN LISTS configurations)
        string(TOUPPER "${configuration}" configuration)
        get_target_property(location ${target} IMPORTED_LOCATION_${configuration})
        if(NOT location)
            continue()
        endif()
        # libname.so.1.2.3 -> libname.a
        string(REGEX REPLACE "\\.so(\\.[0-9]+)*$" ".a" archive "${location}")
        if(archive STREQUAL location OR NOT EXISTS "${archive}")
            message(FATAL_ERROR "No static archive beside ${location} for ${target}")
        endif()
        set_target_properties(${target} PROPERTIES
            IMPORTED_LOCATION_${configuration} "${archive}"
            IMPORTED_SONAME_${configuration} ""
            IMPORTED_NO_SONAME_${configuration} TRUE)
    endforeach()
    # Archives may need each other in a circle (Abseil's do): the link line names them twice.
    set_target_properties(${target} PROPERTIES IMPORTED_LINK_INTERFACE_MULTIPLICITY 3)
endfunction()
