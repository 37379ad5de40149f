// The screen-cast library's entry point (screen_capture_sckit_commons.h),
// through which the core library connects to a portal's PipeWire remote and
// makes the streams that receive its pictures.
#include "capture/screen_cast_stream.h"

namespace {

screencast::Connection* connect(int fd) { return new screencast::PipeWireConnection(fd); }

screencast::Stream* createStream(ScreenCaptureSCKitBase* owner) { return new CaptureStreamDelegate(owner); }

constexpr screencast::LibraryFunctions libraryFunctions { &connect, &createStream };

} // namespace

extern "C" __attribute__((visibility("default"))) const screencast::LibraryFunctions* corvane_screen_cast_library()
{
    return &libraryFunctions;
}
