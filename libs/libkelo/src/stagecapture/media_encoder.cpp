#include "stagecapture/media_encoder.h"

#include "core/feature_library.h"
#include "flog.h"

#include <optional>

namespace {

featurelibrary::OnceOpenedLibrary& library()
{
    static auto* library = new featurelibrary::OnceOpenedLibrary(
        [] { return featurelibrary::pathBesideCode(QStringLiteral("libkelo_ffmpeg.so")); }, kEncoderLibraryEntrySymbol,
        "the stage capture's encoder library cannot be opened: nothing can be recorded or streamed",
        "opened the stage capture's encoder library");
    return *library;
}

// The logger level FFmpeg's messages are routed at, once asked for; under the library's lock.
std::optional<int> logLevel;

// The library's functions, opening it on the first call; null when it cannot
// be opened. Kept open for the life of the process.
const EncoderLibraryFunctions* functions()
{
    return library().functions<EncoderLibraryFunctions>([](const EncoderLibraryFunctions* opened) {
        if (logLevel)
            opened->routeLogging(*logLevel);
    });
}

} // namespace

namespace stagecapture {

std::unique_ptr<MediaEncoder> createMediaEncoder()
{
    const EncoderLibraryFunctions* offered = functions();
    return offered ? std::unique_ptr<MediaEncoder>(offered->createEncoder()) : nullptr;
}

bool logAvailableCodecs()
{
    const EncoderLibraryFunctions* offered = functions();
    if (offered)
        offered->logAvailableCodecs();
    return offered != nullptr;
}

void routeEncoderLogging(int level)
{
    library().withFunctions<EncoderLibraryFunctions>([level](const EncoderLibraryFunctions* opened) {
        logLevel = level;
        if (opened)
            opened->routeLogging(level);
    });
}

QString encoderLibraryError() { return library().error(); }

QString encoderLibraryPath() { return library().path(); }

void setEncoderLibraryPathForTesting(const QString& path) { library().setPathForTesting(path); }

} // namespace stagecapture
