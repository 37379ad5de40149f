/*
 * Opens the music module decoder's library on first need and hands out its function table; the
 * table, the error text and the test path all go through one object for the process.
 */
#include "audio/engine/module_decoder.h"

#include "feature_loader.h"

namespace audio_engine {
namespace {

    featurelibrary::OnceOpenedLibrary& library()
    {
        // Built by the first call and never deleted, so no static destructor takes it away at
        // exit.
        static auto* library = new featurelibrary::OnceOpenedLibrary(&moduleDecoderPath, kModuleDecoderEntrySymbol,
            "the music module decoder's library cannot be opened: no music module can be played",
            "opened the music module decoder's library");
        return *library;
    }

} // namespace

const ModuleDecoderFunctions* moduleDecoder()
{
    return static_cast<const ModuleDecoderFunctions*>(library().functions());
}

QString moduleDecoderError() { return library().error(); }

QString moduleDecoderPath()
{
    return featurelibrary::pathBesideCodeOf(
        reinterpret_cast<const void*>(&moduleDecoderPath), QStringLiteral("libkelo_openmpt.so"));
}

void setModuleDecoderPathForTesting(const QString& path) { library().setPathForTesting(path); }

} // namespace audio_engine
