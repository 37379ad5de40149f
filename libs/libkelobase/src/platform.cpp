#include "platform.h"

#include <QDebug>
#include <QGuiApplication>

struct PlatformInstance { };

void platformInstanceInit(PlatformInstance*& slot)
{
    // Linux needs no state of its own; the slot stays as it is.
    (void)slot;
}

void platformInstanceCleanup(PlatformInstance*& slot)
{
    delete slot;
    slot = nullptr;
}

void platformStartupHook() { }

void registerApplicationIdentity(const QString& applicationName)
{
    // The desktop entry "corvane.desktop" names the application; on Wayland
    // this is the app id through which desktops find the entry and its icon.
    (void)applicationName;
    QGuiApplication::setDesktopFileName(QStringLiteral("corvane"));
}

void enableConsole(bool requested)
{
    // A Linux process keeps the terminal it was started from.
    (void)requested;
}

void platformFatalMessageHook()
{
    // Nothing to add on Linux: the record already reached every output.
}

void printCriticalError(const QString& title, const QString& text) { qCritical() << title << " - " << text; }
