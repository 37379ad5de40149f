#include "stagecapture/media_encoder.h"

#include "core/feature_library.h"
#include "flog.h"

#include <mutex>
#include <optional>

namespace {

struct EncoderLibrary {
    std::mutex mutex;
    bool openTried = false;
    const EncoderLibraryFunctions* functions = nullptr;
    QString error;
    QString pathForTesting;
    // The logger level FFmpeg's messages are routed at, once asked for.
    std::optional<int> logLevel;
};

EncoderLibrary& library()
{
    static EncoderLibrary* library = new EncoderLibrary;
    return *library;
}

// The library's functions, opening it on the first call; null when it cannot
// be opened. Kept open for the life of the process.
const EncoderLibraryFunctions* functions()
{
    EncoderLibrary& opened = library();
    std::lock_guard lock(opened.mutex);
    if (opened.openTried)
        return opened.functions;
    opened.openTried = true;
    const QString path = opened.pathForTesting.isEmpty() ? stagecapture::encoderLibraryPath() : opened.pathForTesting;
    const auto entry = reinterpret_cast<EncoderLibraryEntryFunction>(
        featurelibrary::openEntryPoint(path, kEncoderLibraryEntrySymbol, opened.error));
    if (entry) {
        opened.functions = entry();
        if (!opened.functions)
            opened.error = QStringLiteral("the entry point offers no functions");
    }
    if (!opened.functions) {
        FLOG_ERROR << "the stage capture's encoder library cannot be opened: nothing can be recorded or streamed"
                   << flog::makeField("path", path) << flog::makeField("error", opened.error);
        return nullptr;
    }
    FLOG_INFO << "opened the stage capture's encoder library" << flog::makeField("path", path);
    if (opened.logLevel)
        opened.functions->routeLogging(*opened.logLevel);
    return opened.functions;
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
    EncoderLibrary& opened = library();
    std::lock_guard lock(opened.mutex);
    opened.logLevel = level;
    if (opened.functions)
        opened.functions->routeLogging(level);
}

QString encoderLibraryError()
{
    EncoderLibrary& opened = library();
    std::lock_guard lock(opened.mutex);
    return opened.error;
}

QString encoderLibraryPath() { return featurelibrary::pathBesideCode(QStringLiteral("libkelo_ffmpeg.so")); }

void setEncoderLibraryPathForTesting(const QString& path)
{
    EncoderLibrary& opened = library();
    std::lock_guard lock(opened.mutex);
    opened.pathForTesting = path;
}

} // namespace stagecapture
