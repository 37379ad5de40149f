// The core library's entry for QML: every QML-visible core type under the
// import "ruzazu" 1.0, and the value types that travel through queued
// connections and QML. Each folder registers its own types; this calls them all.
#pragma once

#include "core/qml_registration.h"
#include "core_resources.h"

namespace libkelo {

// Registers every core type; call it before any QML document is loaded. Only
// the first call registers: later ones do nothing.
void registerAllTypes();

} // namespace libkelo
