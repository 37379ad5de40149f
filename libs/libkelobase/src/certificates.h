// Root certificates the client carries besides the system's own.
//
// Reading and parsing the roots takes long (every certificate goes through the
// TLS library), so the client does it on a worker thread of its own, started at
// start-up; every TLS user waits for it before its first connection.
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

// Registers the base library's resources and starts loading the root
// certificates on a worker thread. A load that is already running or done is
// left as it is.
void initCertificates();
// Waits until the load that initCertificates() started has installed the
// roots in the default TLS configuration; returns at once when none was started.
// False when the load failed (it logged why at CRIT): no connection may trust
// the default configuration then. Safe on any thread.
bool awaitRootCertificates();
// Whether that load has ended (installed, failed or stopped), or none was
// started: awaitRootCertificates() would return at once. Never waits; for
// users on a thread that must not block. Safe on any thread.
bool rootCertificatesSettled();
// Stops a load that is still running (it installs nothing then) and waits for
// its thread. A load that ended in failure rethrows its flog::exception here.
void finishRootCertificates();
// Makes the default TLS configuration trust the system's roots and the
// built-in ones, each once. A built-in root this build does not carry is
// skipped with a warning; one that is present but unreadable throws flog::exception.
void loadRootCertificates();
// The system's root certificates, each once: the certificates of every *.pem
// and *.crt file in the TLS library's certificate folders and bundles.
QList<QSslCertificate> systemRootCertificates();
// The resource paths (":/certs/<file>") of the built-in roots, in load order.
QStringList rootCertificateFiles();
// The PEM certificate in |path|; throws flog::exception when it cannot be read.
QSslCertificate certFromFile(const QString& path);
