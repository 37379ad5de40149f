// Root certificates the client carries besides the system's own.
#pragma once

#include <QSslCertificate>
#include <QString>
#include <QStringList>

// Registers the base library's resources and loads the root certificates.
void initCertificates();
// Makes the default TLS configuration trust the system's roots and the
// built-in ones. A built-in root this build does not carry is skipped with a
// warning; one that is present but unreadable throws flog::exception.
void loadRootCertificates();
// The resource paths (":/certs/<file>") of the built-in roots, in load order.
QStringList rootCertificateFiles();
// The PEM certificate in |path|; throws flog::exception when it cannot be read.
QSslCertificate certFromFile(const QString& path);
