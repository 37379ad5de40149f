// Fixed places where a platform may add to what the client does during
// start-up, shutdown and fatal errors. On Linux they have nothing to add.
#pragma once

#include <QString>

// State a platform keeps for the lifetime of the application core.
struct PlatformInstance;

// Sets up the platform state in |slot| (left empty on Linux).
void platformInstanceInit(PlatformInstance*& slot);
// Releases what platformInstanceInit set up and empties |slot|.
void platformInstanceCleanup(PlatformInstance*& slot);
// Called once the system information logging has started.
void platformStartupHook();
void registerApplicationIdentity(const QString& applicationName);
// Called with whether the command line asks for a console.
void enableConsole(bool requested);
// Called after a fatal Qt message has been logged, before the process aborts.
void platformFatalMessageHook();

// Reports an error that ends the start as one critical Qt message in the
// category "default": the title, " - " and the text.
void printCriticalError(const QString& title, const QString& text);
