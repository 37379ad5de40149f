// Hooks where the platform may add to what the client does.
#pragma once

// Called after a fatal Qt message has been logged, before the process aborts.
void platformFatalMessageHook();
