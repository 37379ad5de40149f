#include "platform.h"

#include <QDebug>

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
    // The desktop entry names the application; nothing to register at run time.
    (void)applicationName;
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
