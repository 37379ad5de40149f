// The singleton OpenedUrls of the test-only module CorvaneTest: records what
// the interface asks the desktop to open (Qt.openUrlExternally), so nothing
// is opened. install() makes the recorder the handler of the schemes given.
#pragma once

#include "url_recorder.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class OpenedUrls : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    ~OpenedUrls() override;

    Q_INVOKABLE void install(const QStringList& schemes);
    // Addresses of |schemes| fail to open from now on, as on a desktop
    // without a browser (the handler has no method to take them).
    Q_INVOKABLE void refuse(const QStringList& schemes);
    // What was opened since the last clear(), oldest first, as text.
    Q_INVOKABLE QStringList urls() const;
    Q_INVOKABLE void clear() { m_recorder.urls.clear(); }

private:
    testsupport::UrlRecorder m_recorder;
    QStringList m_schemes;
};
