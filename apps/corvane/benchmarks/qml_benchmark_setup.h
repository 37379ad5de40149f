#pragma once

// What the QML benchmarks share: a home of their own (no user settings are read
// or written), the offscreen platform, and the types of the UI library, the core
// and the application registered as the client registers them.

#include "libkelo.h"
#include "qml_modules.h"
#include "shell_types/shell_types.h"
#include "zentra.h"

#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace qmlbench {

// Before the application object is made.
inline void useOwnHomeOffscreen(const QTemporaryDir& home)
{
    for (const char* variable : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
        qputenv(variable, home.filePath(QString::fromLatin1(variable)).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// After the application object is made.
inline void registerTypes()
{
    zentra::initialize();
    libkelo::registerAllTypes();
    registerShellTypes();
    corvane::linkQmlModules();
}

} // namespace qmlbench
