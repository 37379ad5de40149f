# corvane_link_first(<target> <imported library target>...)
#
# Names the C++ runtime, the C library and the given libraries (Qt's, in the
# order given) first among the shared objects a program needs. The loader
# looks every symbol up in the program's libraries in that order, and the
# libraries of a Debian system resolve all their symbols at start: with the
# libraries most symbols come from at the head of the list, each lookup ends
# after a few tables instead of after the forty that a link line of static
# archives would otherwise put ahead of them. Which objects are loaded does
# not change; the given libraries must be ones the program needs anyway.
function(corvane_link_first target)
    if(CORVANE_SANITIZE_ANY OR CORVANE_FUZZ)
        return()
    endif()
    set(files "")
    foreach(library IN LISTS ARGN)
        list(APPEND files "$<TARGET_LINKER_FILE:${library}>")
    endforeach()
    # Link options come before the program's objects and libraries on the
    # command line, so these are recorded first.
    target_link_options(${target} BEFORE PRIVATE "LINKER:--push-state,--no-as-needed" -lstdc++ -l:libc.so.6 ${files} -l:libm.so.6
        "LINKER:--pop-state")
endfunction()
