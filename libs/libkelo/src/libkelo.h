// The core library's entry for QML: every QML-visible core type under the
// import "ruzazu" 1.0, and the value types that travel through queued
// connections and QML. Each folder registers its own types; this calls them all.
#pragma once

#include "audio/audio_resources.h"
#include "core/qml_registration.h"
#include "video/filter/ml_resources.h"

namespace libkelo {

// Registers every core type; call it before any QML document is loaded. Only
// the first call registers: later ones do nothing.
void registerAllTypes();

} // namespace libkelo

// Registers the core library's compiled-in resource trees (the background
// filter's ":/ml_models" among them) and returns 1. The program's entry point
// calls it first, before anything else touches the resources. Inline, apart
// from the type registration, so that a program calling it links only the
// resources.
inline int initCoreLibraryResources()
{
    registerMLResources();
    registerAudioResources();
    return 1;
}
