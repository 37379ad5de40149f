// Files and peers of the upload tests.
#pragma once

#include "test_certificate_authority.h"
#include "upload_receiver.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <memory>

namespace fixtures {

// More than 4 GiB without taking disk space: a sparse file of |size| bytes.
inline bool makeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

constexpr qint64 fiveGibibytes = 5LL * 1024 * 1024 * 1024;

// An upload receiver with a certificate issued by |authority|; |certificate| gets that certificate.
inline std::unique_ptr<testsupport::UploadReceiver> receiverSignedBy(
    const testsupport::TestCertificateAuthority& authority, QSslCertificate* certificate = nullptr)
{
    const testsupport::IssuedCertificate issued = authority.issue();
    const QSslCertificate made(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem);
    if (certificate)
        *certificate = made;
    return std::make_unique<testsupport::UploadReceiver>(
        made, QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
}

} // namespace fixtures
