#pragma once

// Points HOME and XDG_CONFIG_HOME at folders of a temporary directory while it
// lives, so what a test saves into the user's folders (downloads among them)
// stays out of the real home and apart from other test programs.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testsupport {

class ScopedHome {
public:
    ScopedHome()
        : m_savedHome(qgetenv("HOME"))
        , m_savedConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        QDir().mkpath(m_root.filePath(QStringLiteral("home")));
        QDir().mkpath(m_root.filePath(QStringLiteral("config")));
        qputenv("HOME", QFile::encodeName(m_root.filePath(QStringLiteral("home"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.filePath(QStringLiteral("config"))));
    }

    ~ScopedHome()
    {
        restore("HOME", m_savedHome);
        restore("XDG_CONFIG_HOME", m_savedConfig);
    }

    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    bool isValid() const { return m_root.isValid(); }
    // The folder under which the temporary home and config folders lie.
    QString path() const { return m_root.path(); }

private:
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir m_root;
    const QByteArray m_savedHome;
    const QByteArray m_savedConfig;
};

} // namespace testsupport
