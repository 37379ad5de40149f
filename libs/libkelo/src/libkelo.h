// The core library's entry for QML: every QML-visible core type under the
// import "ruzazu" 1.0, and the value types that travel through queued
// connections and QML.
#pragma once

#include <QString>

namespace libkelo {

// The QML import of the core types.
inline constexpr const char* qmlUri = "ruzazu";
inline constexpr int qmlVersionMajor = 1;
inline constexpr int qmlVersionMinor = 0;

// The creation error of every type that QML may use but not create.
const QString& uncreatableReason();

// Registers every core type; call once per process before any QML document is
// loaded.
void registerAllTypes();

} // namespace libkelo
