// A live-stream server for tests: Debian's nginx with its RTMP module, run by
// the test in the foreground on a loopback port with a configuration of its
// own (no system service, nothing outside its temporary folder). It records
// every published stream as FLV into that folder. An optional TLS front
// (stunnel) turns it into an RTMPS server.
#pragma once

#include "rtmp_test_listener.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <sys/prctl.h>
#include <stdexcept>
#include <thread>

namespace capturetest {

inline constexpr const char* nginxRtmpModule = "/usr/lib/nginx/modules/ngx_rtmp_module.so";

// Starts |program| until it listens on a port that freeLoopbackPort handed
// out; |prepare| writes its configuration for that port. Retries with
// another port when the program exits first (the port was taken meanwhile).
template <class Prepare> int startListening(QProcess& process, const QString& program, Prepare prepare)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int port = freeLoopbackPort();
        const QStringList arguments = prepare(port);
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The server ends with the test program, however that ends.
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process.start(program, arguments);
        if (!process.waitForStarted(10000))
            throw std::runtime_error(("cannot start " + program).toStdString());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (process.state() == QProcess::Running && !isListening(port)
            && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (process.state() == QProcess::Running && isListening(port))
            return port;
        process.kill();
        process.waitForFinished(5000);
    }
    throw std::runtime_error(("no free port for " + program).toStdString());
}

class NginxRtmpPeer {
public:
    NginxRtmpPeer()
    {
        if (!m_folder.isValid() || !QDir().mkpath(recordFolder()))
            throw std::runtime_error("no folder for nginx");
        m_port = startListening(m_process, QStringLiteral("nginx"), [this](int port) {
            writeConfiguration(port);
            return QStringList { "-p", m_folder.path() + "/", "-c", m_folder.filePath("nginx.conf"), "-e",
                m_folder.filePath("error.log") };
        });
    }
    ~NginxRtmpPeer() { kill(); }
    NginxRtmpPeer(const NginxRtmpPeer&) = delete;
    NginxRtmpPeer& operator=(const NginxRtmpPeer&) = delete;

    int port() const { return m_port; }
    QString url(const QString& application = QStringLiteral("live")) const
    {
        return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(application);
    }
    QString recordFolder() const { return m_folder.filePath("recorded"); }
    // The FLV file nginx records the stream |name| into.
    QString recording(const QString& name) const { return QDir(recordFolder()).filePath(name + ".flv"); }
    QStringList recordings() const { return QDir(recordFolder()).entryList({ "*.flv" }, QDir::Files); }
    QString errorLog() const
    {
        QFile file(m_folder.filePath("error.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    // Ends the server at once, as a crash would.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    QString folder() const { return m_folder.path(); }

private:
    void writeConfiguration(int port)
    {
        QFile file(m_folder.filePath("nginx.conf"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write nginx.conf");
        file.write(QStringLiteral(R"(load_module %1;
daemon off;
master_process off;
worker_processes 1;
pid %2/nginx.pid;
error_log %2/error.log info;
events { worker_connections 64; }
rtmp {
    server {
        listen 127.0.0.1:%3;
        application live {
            live on;
            record all;
            record_path %4;
        }
    }
}
)")
                       .arg(QString::fromLatin1(nginxRtmpModule), m_folder.path(), QString::number(port), recordFolder())
                       .toUtf8());
    }

    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};

// A TLS front before a local TCP port, with a certificate and key in PEM.
class StunnelFront {
public:
    StunnelFront(int targetPort, const std::string& certificatePem, const std::string& keyPem)
    {
        if (!m_folder.isValid())
            throw std::runtime_error("no folder for stunnel");
        write("server.pem", certificatePem);
        write("server.key", keyPem);
        m_port = startListening(m_process, QStringLiteral("stunnel4"), [&](int port) {
            write("stunnel.conf",
                QStringLiteral("foreground = yes\npid =\noutput = %1/stunnel.log\n[rtmps]\naccept = 127.0.0.1:%2\n"
                               "connect = 127.0.0.1:%3\ncert = %1/server.pem\nkey = %1/server.key\n")
                    .arg(m_folder.path())
                    .arg(port)
                    .arg(targetPort)
                    .toStdString());
            return QStringList { m_folder.filePath("stunnel.conf") };
        });
    }
    ~StunnelFront()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }

private:
    void write(const char* name, const std::string& text)
    {
        QFile file(m_folder.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("cannot write a stunnel file");
        file.write(text.data(), qint64(text.size()));
    }

    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};

} // namespace capturetest
