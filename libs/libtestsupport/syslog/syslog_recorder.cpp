// A stand-in system log for a program under test: preloaded into it
// (LD_PRELOAD), it takes the C library's syslog(3) calls and appends each
// message as one line to the file named by CORVANE_TEST_SYSLOG.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex lock;

void append(const char* format, va_list args)
{
    const char* path = std::getenv("CORVANE_TEST_SYSLOG");
    if (!path || !*path)
        return;
    std::lock_guard guard(lock);
    if (std::FILE* file = std::fopen(path, "a")) {
        std::vfprintf(file, format, args);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

} // namespace

extern "C" {

void openlog(const char*, int, int) { }
void closelog() { }

void vsyslog(int, const char* format, va_list args) { append(format, args); }

void syslog(int, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    append(format, args);
    va_end(args);
}

void __vsyslog_chk(int, int, const char* format, va_list args) { append(format, args); }

void __syslog_chk(int, int, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    append(format, args);
    va_end(args);
}
}
