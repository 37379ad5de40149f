#include "shell/wasm_settings.h"

#include <QCoreApplication>
#include <QPointer>

WasmSettings::WasmSettings(QObject* parent)
    : QObject(parent)
{
}

WasmSettings* WasmSettings::instance()
{
    // The application object deletes it; a later call after that makes a new one.
    static QPointer<WasmSettings> settings;
    if (!settings)
        settings = new WasmSettings(QCoreApplication::instance());
    return settings;
}
