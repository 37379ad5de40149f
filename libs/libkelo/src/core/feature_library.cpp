#include "core/feature_library.h"

#include "flog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace featurelibrary {

QString codeDirectory()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&codeDirectory), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

QString pathBesideCode(const QString& fileName)
{
    const QString directory = codeDirectory();
    return directory.isEmpty() ? QString() : QDir(directory).filePath(fileName);
}

void* openEntryPoint(const QString& path, const char* symbol, QString& error)
{
    if (path.isEmpty()) {
        error = QStringLiteral("the folder of the client's code is unknown");
        return nullptr;
    }
    if (!QFileInfo(path).isAbsolute()) {
        error = QStringLiteral("not an absolute path");
        return nullptr;
    }
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = ::dlerror();
        error = QString::fromLocal8Bit(message ? message : "dlopen failed");
        return nullptr;
    }
    ::dlerror();
    void* entry = ::dlsym(handle, symbol);
    if (!entry) {
        const char* message = ::dlerror();
        error = QString::fromLocal8Bit(message ? message : "entry point not found");
    }
    return entry;
}

OpenedOnce::OpenedOnce(const char* fileName, const char* symbol, const char* refusal, const char* opening)
    : m_fileName(fileName)
    , m_symbol(symbol)
    , m_refusal(refusal)
    , m_opening(opening)
{
}

const void* OpenedOnce::table(const void* (*call)(void* entry), const std::function<void(const void*)>& opened)
{
    std::lock_guard lock(m_mutex);
    if (m_openTried)
        return m_table;
    m_openTried = true;
    const QString file = m_pathForTesting.isEmpty() ? path() : m_pathForTesting;
    void* entry = openEntryPoint(file, m_symbol, m_error);
    if (entry) {
        m_table = call(entry);
        if (!m_table)
            m_error = QStringLiteral("the entry point offers no functions");
    }
    if (!m_table) {
        FLOG_ERROR << m_refusal << flog::makeField("path", file) << flog::makeField("error", m_error);
        return nullptr;
    }
    FLOG_INFO << m_opening << flog::makeField("path", file);
    opened(m_table);
    return m_table;
}

QString OpenedOnce::error()
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

QString OpenedOnce::path() const { return pathBesideCode(QString::fromLatin1(m_fileName)); }

void OpenedOnce::setPathForTesting(const QString& path)
{
    std::lock_guard lock(m_mutex);
    m_pathForTesting = path;
}

} // namespace featurelibrary
