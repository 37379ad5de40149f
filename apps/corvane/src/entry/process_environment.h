// The process environment that Qt Quick, the QML engine and the gRPC library
// read when they start, the working directory and the default surface
// format. Each step runs before the Qt application object exists; none of
// them reports a failure.
#pragma once

// Removes TMPDIR, then sets the JavaScript stack size, the simple animation
// driver and the flick deceleration of the mouse wheel (all overwriting what
// the user set), and the native DNS resolver of gRPC unless the user named
// one.
void prepareProcessEnvironment();

// The QML engine compiles every document afresh instead of reading its cache.
void disableQmlDiskCache();

// A write to a pipe or socket whose reader is gone fails with EPIPE instead
// of ending the process: the terminal output of a client whose starter
// stopped reading (the new instance after a settings reset inherits the
// first one's) is lost, the log file keeps every record. Programs the client
// starts through QProcess get the default action back.
void ignoreBrokenPipes();

// Makes the folder of the executable the working directory, from the path
// the kernel reports for this process.
void enterExecutableFolder();

// sRGB surfaces with an alpha buffer for every Qt Quick window.
void setDefaultSurfaceFormat();
