# Registry packages pinned in scripts/deps.lock and fetched by scripts/dev into
# the dependency cache (CORVANE_DEPS_DIR). Configure only reads and verifies
# what is there: it never fetches, and it stops when something is missing.

if(DEFINED ENV{CORVANE_DEPS_DIR})
    set(_deps_default "$ENV{CORVANE_DEPS_DIR}")
else()
    set(_deps_default "$ENV{HOME}/.cache/corvane-deps")
endif()
set(CORVANE_DEPS_DIR "${_deps_default}" CACHE PATH "Cache of the pinned registry packages (filled by scripts/dev)")

file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/deps.lock _lock REGEX "^[A-Z0-9_]+=")
foreach(_line ${_lock})
    if(_line MATCHES "^([A-Z0-9_]+)=(.*)$")
        set(DEPS_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    endif()
endforeach()

# corvane_pinned_file(<variable> <path> [<sha256>]): the file must exist (and
# match its pin); otherwise configure stops and names the set-up command.
function(corvane_pinned_file variable path)
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "${path} is missing: run scripts/dev (it fetches the pinned packages into "
            "CORVANE_DEPS_DIR=${CORVANE_DEPS_DIR})")
    endif()
    if(ARGC GREATER 2)
        file(SHA256 "${path}" _sum)
        if(NOT _sum STREQUAL "${ARGV2}")
            message(FATAL_ERROR "${path} does not match its pinned SHA-256: run scripts/dev to fetch it again")
        endif()
    endif()
    set(${variable} "${path}" PARENT_SCOPE)
endfunction()

# ONNX Runtime: headers to compile against; the library is opened at run time.
set(CORVANE_ORT_DIR ${CORVANE_DEPS_DIR}/onnxruntime-${DEPS_ORT_VERSION})
corvane_pinned_file(CORVANE_ORT_LIBRARY ${CORVANE_ORT_DIR}/lib/libonnxruntime.so.1 ${DEPS_ORT_LIBRARY_SHA256})
corvane_pinned_file(CORVANE_ORT_PROVIDERS_LIBRARY ${CORVANE_ORT_DIR}/lib/libonnxruntime_providers_shared.so)
corvane_pinned_file(_ort_header ${CORVANE_ORT_DIR}/include/onnxruntime_cxx_api.h)
corvane_pinned_file(CORVANE_ORT_LICENSE ${CORVANE_ORT_DIR}/LICENSE)
corvane_pinned_file(CORVANE_ORT_NOTICES ${CORVANE_ORT_DIR}/ThirdPartyNotices.txt)
add_library(corvane_onnxruntime_headers INTERFACE)
target_include_directories(corvane_onnxruntime_headers SYSTEM INTERFACE ${CORVANE_ORT_DIR}/include)
target_compile_definitions(corvane_onnxruntime_headers INTERFACE ORT_API_MANUAL_INIT)

# The person-segmentation models, converted at set-up.
set(CORVANE_SELFIE_DIR ${CORVANE_DEPS_DIR}/selfie_segmentation-${DEPS_SELFIE_VERSION})
corvane_pinned_file(CORVANE_MEDIAPIPE_MODEL ${CORVANE_SELFIE_DIR}/mediapipe.onnx ${DEPS_MEDIAPIPE_ONNX_SHA256})
corvane_pinned_file(CORVANE_SELFIE_MODEL ${CORVANE_SELFIE_DIR}/selfie_segmentation.onnx ${DEPS_SELFIE_ONNX_SHA256})
corvane_pinned_file(CORVANE_SELFIE_LICENSE ${CORVANE_SELFIE_DIR}/LICENSE)

# corvane_ship_onnxruntime(<target>): puts the runtime, its licence and notices
# (and the models' licence and notice) beside the target's program. The files of
# one folder come from one target that the folder's programs wait for: programs
# linked side by side must not copy onto the same files at once.
function(corvane_ship_onnxruntime target)
    get_target_property(_dir ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT _dir)
        get_target_property(_dir ${target} BINARY_DIR)
    endif()
    string(MD5 _key "${_dir}")
    string(SUBSTRING ${_key} 0 12 _key)
    set(_files_target corvane_onnxruntime_files_${_key})
    if(NOT TARGET ${_files_target})
        set(_notice ${PROJECT_SOURCE_DIR}/libs/libkelo/src/video/filter/resources/NOTICE.selfie_segmentation)
        set(_outputs ${_dir}/libonnxruntime.so.1 ${_dir}/libonnxruntime_providers_shared.so
            ${_dir}/LICENSE.onnxruntime ${_dir}/ThirdPartyNotices.onnxruntime.txt
            ${_dir}/LICENSE.selfie_segmentation ${_dir}/NOTICE.selfie_segmentation)
        add_custom_command(OUTPUT ${_outputs}
            COMMAND ${CMAKE_COMMAND} -E copy ${CORVANE_ORT_LIBRARY} ${CORVANE_ORT_PROVIDERS_LIBRARY} ${_dir}
            COMMAND ${CMAKE_COMMAND} -E copy ${CORVANE_ORT_LICENSE} ${_dir}/LICENSE.onnxruntime
            COMMAND ${CMAKE_COMMAND} -E copy ${CORVANE_ORT_NOTICES} ${_dir}/ThirdPartyNotices.onnxruntime.txt
            COMMAND ${CMAKE_COMMAND} -E copy ${CORVANE_SELFIE_LICENSE} ${_dir}/LICENSE.selfie_segmentation
            COMMAND ${CMAKE_COMMAND} -E copy ${_notice} ${_dir}
            DEPENDS ${CORVANE_ORT_LIBRARY} ${CORVANE_ORT_PROVIDERS_LIBRARY} ${CORVANE_ORT_LICENSE}
                ${CORVANE_ORT_NOTICES} ${CORVANE_SELFIE_LICENSE} ${_notice}
            VERBATIM)
        add_custom_target(${_files_target} DEPENDS ${_outputs})
    endif()
    add_dependencies(${target} ${_files_target})
endfunction()

# The thread-sanitizer build's tests load Qt Core, Network, D-Bus, GUI (with OpenGL, the
# XCB platform plugin with its library and GL integrations, and the offscreen platform
# plugin), Qt QML, QML Models, Quick, the controls' templates and Multimedia (with the plugins
# of theirs they load: Network's OpenSSL back end, Multimedia's GStreamer one) built with
# ThreadSanitizer (scripts/dev tsan builds them into the cache), so that the locks and
# atomics with which Qt hands data between threads are seen. Debian's QML plugins and the
# rest of Debian's Qt load beside them. They run with Qt's own event dispatcher: under
# GLib's, every slot runs inside GLib's uninstrumented dispatch.
if(CORVANE_SANITIZE_THREAD)
    set(_tsan_base ${CORVANE_DEPS_DIR}/qt6-base-gui-tsan-${DEPS_QT6_BASE_VERSION})
    set(_tsan_declarative ${CORVANE_DEPS_DIR}/qt6-declarative-tsan-${DEPS_QT6_DECLARATIVE_VERSION})
    set(_tsan_multimedia ${CORVANE_DEPS_DIR}/qt6-multimedia-tsan-${DEPS_QT6_MULTIMEDIA_VERSION})
    foreach(_library IN ITEMS ${_tsan_base}/lib/libQt6Core.so.6 ${_tsan_base}/lib/libQt6Network.so.6
            ${_tsan_base}/lib/libQt6DBus.so.6 ${_tsan_base}/lib/libQt6Gui.so.6 ${_tsan_base}/lib/libQt6XcbQpa.so.6
            ${_tsan_declarative}/lib/libQt6Qml.so.6 ${_tsan_declarative}/lib/libQt6Quick.so.6
            ${_tsan_multimedia}/lib/libQt6Multimedia.so.6)
        if(NOT EXISTS ${_library})
            message(FATAL_ERROR "${_library} is missing: run scripts/dev tsan once (it builds Qt with "
                "ThreadSanitizer into CORVANE_DEPS_DIR=${CORVANE_DEPS_DIR})")
        endif()
    endforeach()
    # Qt looks for a plugin in QT_PLUGIN_PATH before its own folder and takes the first of
    # a name it finds.
    set(CORVANE_TSAN_ENVIRONMENT "LD_LIBRARY_PATH=${_tsan_base}/lib:${_tsan_declarative}/lib:${_tsan_multimedia}/lib"
        "QT_PLUGIN_PATH=${_tsan_base}/plugins:${_tsan_multimedia}/plugins" "QT_NO_GLIB=1")
endif()
