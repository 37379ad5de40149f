// What the fuzz targets share: the Qt application object that sockets, timers
// and the standard locations need, quiet logs, a private folder for whatever
// a reader writes, and a reader of typed values from the front of the input.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Fails the run with |what|: libFuzzer keeps the input that led here.
[[noreturn]] inline void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, qPrintable(detail));
    std::abort();
}

inline void check(bool condition, const char* what, const QString& detail = QString())
{
    if (!condition)
        fail(what, detail);
}

// The private folder that stands in for the user's home: HOME and the XDG
// folders point below it, so nothing a target does reaches the real ones.
inline const QString& privateHome()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/corvane-fuzz-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

// Once, from LLVMFuzzerInitialize: private folders, no message output, and a
// QCoreApplication on the fuzzer's own arguments.
inline void initQt(int* argc, char*** argv)
{
    const QString home = privateHome();
    const struct {
        const char* name;
        const char* folder;
    } folders[] = {
        { "HOME", "" },
        { "XDG_CONFIG_HOME", "/config" },
        { "XDG_DATA_HOME", "/data" },
        { "XDG_CACHE_HOME", "/cache" },
        { "XDG_RUNTIME_DIR", "/runtime" },
    };
    for (const auto& folder : folders) {
        const QString path = home + QLatin1String(folder.folder);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(folder.name, QFile::encodeName(path));
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QCoreApplication* application = new QCoreApplication(*argc, *argv);
    (void)application;
}

// The fuzzer's set-up of a target that needs nothing but initQt().
#define FUZZ_INITIALIZE_QT()                                                                                           \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                                       \
    {                                                                                                                  \
        fuzz::initQt(argc, argv);                                                                                      \
        return 0;                                                                                                      \
    }

// Typed values taken from the front of the input; past its end every value
// is zero and every text empty.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    std::size_t remaining() const { return m_size - m_at; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    bool flag() { return byte() & 1; }
    std::uint16_t u16() { return std::uint16_t(byte() | byte() << 8); }
    std::uint32_t u32() { return std::uint32_t(u16()) | std::uint32_t(u16()) << 16; }
    // Bytes up to the next NUL (which is consumed) or the end.
    QByteArray bytes()
    {
        const std::size_t start = m_at;
        while (m_at < m_size && m_data[m_at] != 0)
            ++m_at;
        const QByteArray out(reinterpret_cast<const char*>(m_data + start), qsizetype(m_at - start));
        if (m_at < m_size)
            ++m_at;
        return out;
    }
    QString text() { return QString::fromUtf8(bytes()); }
    // Every text up to the end.
    QStringList texts()
    {
        QStringList out;
        while (remaining() > 0)
            out << text();
        return out;
    }
    QByteArray rest()
    {
        const QByteArray out(reinterpret_cast<const char*>(m_data + m_at), qsizetype(remaining()));
        m_at = m_size;
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace fuzz
