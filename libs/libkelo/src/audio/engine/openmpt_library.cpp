// The music module decoder library's entry point (module_decoder.h): the
// engine reaches libopenmpt through it alone.
#include "audio/engine/module_decoder.h"

#include <libopenmpt/libopenmpt.h>

namespace {

openmpt_module* load(const void* bytes, std::size_t size)
{
    int error = 0;
    return openmpt_module_create_from_memory2(
        bytes, size, openmpt_log_func_silent, nullptr, nullptr, nullptr, &error, nullptr, nullptr);
}

constexpr ModuleDecoderFunctions libraryFunctions { &load, &openmpt_module_destroy, &openmpt_module_set_repeat_count,
    &openmpt_module_read_interleaved_float_stereo };

} // namespace

extern "C" __attribute__((visibility("default"))) const ModuleDecoderFunctions* corvane_module_decoder_library()
{
    return &libraryFunctions;
}
