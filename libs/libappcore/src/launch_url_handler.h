// Launch URLs: the one given on the command line, kept for the application
// core, and every URL of the client's schemes that the operating system opens
// while the client runs, turned into urlChanged().
//
// On Linux the desktop opens such a URL by starting the client again; that
// start hands the URL over to the running client (LaunchUrlServer), which
// opens it here as the operating system would.
#pragma once

#include <QObject>
#include <QUrl>

class CommandLineOptions;
class LaunchUrlServer;

class LaunchUrlHandler : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url CONSTANT)

public:
    LaunchUrlHandler(const CommandLineOptions& options, QObject* parent);
    ~LaunchUrlHandler() override;

    // The valid launch URL of the command line, else empty.
    QUrl url() const { return m_url; }

signals:
    // A URL of one of the client's schemes, opened while the client runs.
    void urlChanged(QUrl url);

private:
    QUrl m_url;
    LaunchUrlServer* m_server;
};
