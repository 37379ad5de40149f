/*
 * Changes settings that the whole process shares, its environment, signal handling, working
 * directory and Qt defaults, so each call has to come before the code that reads its setting.
 */
#include "entry/process_environment.h"

#include <QColorSpace>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QtGlobal>

#include <climits>
#include <csignal>
#include <string>
#include <unistd.h>

void prepareProcessEnvironment()
{
    // Temporary files go to the system's folder, whatever the session says.
    qunsetenv("TMPDIR");
    qputenv("QV4_JS_MAX_STACK_SIZE", QByteArray::number(16 * 1024 * 1024));
    qputenv("QSG_USE_SIMPLE_ANIMATION_DRIVER", "1");
    if (qEnvironmentVariableIsEmpty("GRPC_DNS_RESOLVER"))
        qputenv("GRPC_DNS_RESOLVER", "native");
    qputenv("QT_QUICK_FLICKABLE_WHEEL_DECELERATION", "5000");
}

void disableQmlDiskCache() { qputenv("QML_DISABLE_DISK_CACHE", "1"); }

void ignoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

void enterExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    // readlink() adds no terminating zero, so the string below is built from the length; a failure
    // leaves the working directory unchanged.
    if (length <= 0)
        return;
    // A replaced executable reads "/folder/name (deleted)": the folder is still the one before the last slash.
    const std::string executable(path, static_cast<size_t>(length));
    const size_t slash = executable.rfind('/');
    if (slash == std::string::npos)
        return;
    // An executable at "/name" has its slash at 0, where substr() would give an empty path that
    // chdir() rejects.
    const std::string folder = slash == 0 ? std::string("/") : executable.substr(0, slash);
    [[maybe_unused]] const int ignored = ::chdir(folder.c_str());
}

void setDefaultSurfaceFormat()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setColorSpace(QColorSpace::SRgb);
    QSurfaceFormat::setDefaultFormat(format);
    QQuickWindow::setDefaultAlphaBuffer(true);
}
