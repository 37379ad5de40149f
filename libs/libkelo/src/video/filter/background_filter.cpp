#include "video/filter/background_filter.h"

#include "flog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace {

struct FilterLibrary {
    CreateBackgroundFilterFunction create = nullptr;
    QString error;
};

// The directory of the object that holds this code: the program when the core
// library is linked into it, the core library's own file when it is shared.
QString codeDirectory()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&BackgroundFilter::create), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

FilterLibrary open()
{
    FilterLibrary library;
    const QString path = BackgroundFilter::libraryPath();
    if (path.isEmpty()) {
        // Never a bare name, which the loader would look for along its search path.
        library.error = QStringLiteral("the folder of the client's code is unknown");
        FLOG_ERROR << "the background filter library cannot be opened: pictures pass unfiltered"
                   << flog::makeField("error", library.error);
        return library;
    }
    // Kept open for the life of the process; every symbol bound now, so that a
    // library that does not fit its program fails here and not in a frame.
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = ::dlerror();
        library.error = QString::fromLocal8Bit(message ? message : "dlopen failed");
    } else {
        ::dlerror();
        library.create = reinterpret_cast<CreateBackgroundFilterFunction>(::dlsym(handle, kCreateBackgroundFilterSymbol));
        if (!library.create) {
            const char* message = ::dlerror();
            library.error = QString::fromLocal8Bit(message ? message : "entry point not found");
        }
    }
    if (library.create) {
        FLOG_INFO << "opened the background filter library" << flog::makeField("path", path);
    } else {
        FLOG_ERROR << "the background filter library cannot be opened: pictures pass unfiltered"
                   << flog::makeField("path", path) << flog::makeField("error", library.error);
    }
    return library;
}

const FilterLibrary& library()
{
    static const FilterLibrary opened = open();
    return opened;
}

} // namespace

BackgroundFilter::BackgroundFilter(QObject* parent)
    : QObject(parent)
{
}

BackgroundFilter::~BackgroundFilter() = default;

BackgroundFilter* BackgroundFilter::create(QObject* parent)
{
    const FilterLibrary& opened = library();
    return opened.create ? opened.create(parent) : nullptr;
}

QString BackgroundFilter::loadError()
{
    return library().error;
}

QString BackgroundFilter::libraryPath()
{
    const QString directory = codeDirectory();
    return directory.isEmpty() ? QString() : QDir(directory).filePath(QStringLiteral("libkelo_mlfilter.so"));
}
