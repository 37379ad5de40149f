#pragma once
// The leak check of an address-sanitizer build, made when a test program's
// tests are done instead of at exit. At exit, libraries end threads of their
// own (the OpenCL driver's workers, pocl's exit handlers) while LeakSanitizer
// stops every thread and scans its stack and thread storage; a thread that is
// ending frees that storage under the scan, which then reads memory that is gone
// (its tracer died of SIGSEGV in the scan now and then, after every test had
// passed). Made here, such threads still wait for work; later calls and the
// check at exit do nothing. Nothing outside such a build.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testsupport {

inline int checkLeaksNow(int status)
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    return status;
}

} // namespace testsupport
