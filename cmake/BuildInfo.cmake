# Build information compiled into the base library. Values come from the
# repository when it is a git checkout, else from the defaults below; every
# value can be overridden as a cache variable of the build.

set(CORVANE_ORGANIZATION_NAME "Corvane Project" CACHE STRING "Organisation name handed to Qt")
set(CORVANE_ORGANIZATION_DOMAIN "corvane.example" CACHE STRING "Organisation domain handed to Qt")
set(CORVANE_ENVIRONMENT "production" CACHE STRING "Deployment environment of this build")
set(CORVANE_URL_SCHEMES "corvane;tessaro" CACHE STRING "URL schemes the client answers, ';'-separated")
set(CORVANE_SPECIAL_DEPLOY_CHANNEL "" CACHE STRING "Special deploy channel (empty: none)")
set(CORVANE_DEFAULT_PLATFORM_ENVIRONMENT "" CACHE STRING "Default platform environment (empty: none)")

set(_git_describe "tags/v${PROJECT_VERSION}-0-g0a1b2c3d4")
set(_branch "v${PROJECT_VERSION}")
set(_build_number 1000)

find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
    execute_process(COMMAND ${GIT_EXECUTABLE} describe --all --long --always
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE _out RESULT_VARIABLE _rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_rc EQUAL 0 AND _out)
        set(_git_describe "${_out}")
    endif()
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --abbrev-ref HEAD
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE _out RESULT_VARIABLE _rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_rc EQUAL 0 AND _out AND NOT _out STREQUAL "HEAD")
        set(_branch "${_out}")
    endif()
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE _out RESULT_VARIABLE _rc OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_rc EQUAL 0 AND _out MATCHES "^[0-9]+$")
        set(_build_number "${_out}")
    endif()
    # Reconfigure when the checked-out commit changes.
    foreach(_f HEAD logs/HEAD)
        if(EXISTS "${PROJECT_SOURCE_DIR}/.git/${_f}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/.git/${_f}")
        endif()
    endforeach()
endif()

if(DEFINED CORVANE_BUILD_NUMBER AND NOT CORVANE_BUILD_NUMBER STREQUAL "")
    set(_build_number "${CORVANE_BUILD_NUMBER}")
endif()
if(DEFINED CORVANE_GIT_DESCRIBE AND NOT CORVANE_GIT_DESCRIBE STREQUAL "")
    set(_git_describe "${CORVANE_GIT_DESCRIBE}")
endif()
if(DEFINED CORVANE_BRANCH_NAME AND NOT CORVANE_BRANCH_NAME STREQUAL "")
    set(_branch "${CORVANE_BRANCH_NAME}")
endif()

set(CORVANE_BUILDINFO_VERSION "${PROJECT_VERSION}")
set(CORVANE_BUILDINFO_GIT_DESCRIBE "${_git_describe}")
set(CORVANE_BUILDINFO_BRANCH "${_branch}")
set(CORVANE_BUILDINFO_BUILD_NUMBER "${_build_number}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/buildinfo_values.h.in
    ${PROJECT_BINARY_DIR}/generated/buildinfo_values.h @ONLY)
