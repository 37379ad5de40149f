// The engine's decoder of music modules, with libopenmpt: a library of its
// own, libkelo_openmpt.so beside the engine's code (openmpt_library.cpp),
// opened the first time a module is loaded. A run that never plays a module
// never loads libopenmpt or the decoders it needs.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

struct openmpt_module;

// What the decoder library offers, through its one entry point.
struct ModuleDecoderFunctions {
    // The module held in |size| bytes at |bytes| (which need not outlive the
    // call), or null when they hold none the decoder reads. Silent: the
    // decoder's own messages are dropped.
    openmpt_module* (*load)(const void* bytes, std::size_t size);
    void (*destroy)(openmpt_module* module);
    // How many times the song repeats once played through; -1 forever.
    int (*setRepeatCount)(openmpt_module* module, std::int32_t count);
    // Up to |frames| frames of interleaved stereo at |rate|; 0 at the song's end.
    std::size_t (*readStereo)(openmpt_module* module, std::int32_t rate, std::size_t frames, float* interleaved);
};

// The decoder library's entry point, an extern "C" function looked up by name.
using ModuleDecoderEntryFunction = const ModuleDecoderFunctions* (*)();
inline constexpr char kModuleDecoderEntrySymbol[] = "corvane_module_decoder_library";

namespace audio_engine {

// The decoder's functions, opening its library on the first call; null when
// it cannot be opened (the reason is logged once and kept in
// moduleDecoderError()).
const ModuleDecoderFunctions* moduleDecoder();

// Why the library could not be opened; empty when it is open or was not
// needed yet.
QString moduleDecoderError();

// The file the decoder library is opened from; empty when the folder of the
// engine's code is unknown.
QString moduleDecoderPath();

// For tests, before the library's first use: opens |path| instead.
void setModuleDecoderPathForTesting(const QString& path);

} // namespace audio_engine
