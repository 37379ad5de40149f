#include "certificates.h"

#include "flog.h"

#include <QFile>
#include <QSet>
#include <QSslConfiguration>

void initCertificates()
{
    Q_INIT_RESOURCE(kelobase_certs);
    loadRootCertificates();
}

QStringList rootCertificateFiles()
{
    static const char* const names[] = {
        "BaltimoreCyberTrustRoot.crt",
        "CybertrustGlobalRoot.crt",
        "DigiCertAssuredIDRootCA.crt",
        "DigiCertAssuredIDRootG2.crt",
        "DigiCertAssuredIDRootG3.crt",
        "DigiCertFederatedIDRootCA.crt",
        "DigiCertGlobalRootCA.crt",
        "DigiCertGlobalRootG2.crt",
        "DigiCertGlobalRootG3.crt",
        "DigiCertHighAssuranceEVRootCA.crt",
        "DigiCertPrivateServicesRoot.crt",
        "DigiCertTrustedRootG4.crt",
        "GTECyberTrustGlobalRoot.crt",
        "VerizonGlobalRootCA.crt",
        "lets-encrypt-isrgrootx1.crt",
        "USERTrustRSACertificationAuthority.crt",
        "thawte-tls-rsa-ca-g1.crt",
    };
    QStringList files;
    for (const char* name : names)
        files << QStringLiteral(":/certs/") + QLatin1String(name);
    return files;
}

void loadRootCertificates()
{
    QList<QSslCertificate> certificates = QSslConfiguration::systemCaCertificates();
    const QStringList files = rootCertificateFiles();
    for (const QString& file : files) {
        if (!QFile::exists(file)) {
            FLOG_WARNING << "root certificate not available in this build" << flog::makeField("file", file);
            continue;
        }
        certificates << certFromFile(file);
    }
    const QSet<QSslCertificate> unique(certificates.cbegin(), certificates.cend());
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QList<QSslCertificate>(unique.cbegin(), unique.cend()));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

QSslCertificate certFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FLOG_EXCEPTION("failed to open certificate file") << flog::makeField("file", path);
    QSslCertificate certificate(&file, QSsl::Pem);
    if (certificate.isNull())
        throw FLOG_EXCEPTION("certificate in file is not valid") << flog::makeField("file", path);
    return certificate;
}
