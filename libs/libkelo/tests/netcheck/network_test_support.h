// Shared pieces of the network-check tests: a test certificate authority
// that the process's default TLS configuration trusts, and short waits.
#pragma once

#include "test_certificate_authority.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <memory>

// One authority per test program, trusted like the built-in roots.
inline testsupport::TestCertificateAuthority& trustedAuthority()
{
    static testsupport::TestCertificateAuthority* authority = [] {
        auto* made = new testsupport::TestCertificateAuthority;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(QSslCertificate(QByteArray::fromStdString(made->certificatePem())));
        QSslConfiguration::setDefaultConfiguration(configuration);
        return made;
    }();
    return *authority;
}
