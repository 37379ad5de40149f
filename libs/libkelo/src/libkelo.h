// The core library's entry for QML: every QML-visible core type under the
// import "ruzazu" 1.0, and the value types that travel through queued
// connections and QML. Each folder registers its own types; this calls them all.
#pragma once

#include "core/qml_registration.h"

namespace libkelo {

// Registers every core type; call it before any QML document is loaded. Only
// the first call registers: later ones do nothing.
void registerAllTypes();

} // namespace libkelo

// Registers the core library's compiled-in resource trees (the background
// filter's ":/ml_models" among them) and returns 1. The program's entry point
// calls it first, before anything else touches the resources.
int initCoreLibraryResources();
