// Records what the desktop was asked to open: install it as the handler of
// a scheme with QDesktopServices::setUrlHandler(scheme, &recorder, "open").
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace testsupport {

class UrlRecorder : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

} // namespace testsupport
