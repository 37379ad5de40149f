// The client's run from a started process to its exit code: the process
// environment, the logger's outputs and the launch records, the Qt
// application object and the application object, the event loop, every
// failure of the run turned into a record, a message and a negative exit
// code, and a relaunch when a settings reset asked for one.
#pragma once

#include "entry/run_options.h"

// The exit code: what the event loop returned; -2 after an error::Error;
// -1 after a flog::exception or another exception. Call it once per process.
int runClient(int argc, char* argv[], RunOptions options = {});
