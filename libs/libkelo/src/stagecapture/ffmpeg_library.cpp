// The encoder library's entry point (media_encoder.h), through which the core
// library makes encoders and reaches FFmpeg's inventory and log.
#include "stagecapture/ffmpeg_encoder.h"
#include "stagecapture/ffmpeg_log.h"

namespace {

MediaEncoder* createEncoder() { return new FFmpegEncoder; }

void routeLogging(int level)
{
    setupFFmpegLogging();
    setFFmpegLogLevel(level);
}

constexpr EncoderLibraryFunctions libraryFunctions { &createEncoder, &FFmpegEncoder::logAvailableCodecs,
    &routeLogging };

} // namespace

extern "C" __attribute__((visibility("default"))) const EncoderLibraryFunctions* corvane_encoder_library()
{
    return &libraryFunctions;
}
