// Built-in root certificates and the public-key pinning check over a real TLS handshake.
#include "cert_pinning.h"
#include "certificates.h"
#include "kelobase_config.h"
#include "log_capture.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"

#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// QSet drops duplicates, so equal sizes prove that no root came twice, and comparing two sets
// leaves the order of the roots out of the check.
TEST(Certificates, TheSystemRootsAreReadOnce)
{
    const QList<QSslCertificate> qtRoots = QSslConfiguration::systemCaCertificates();
    const QList<QSslCertificate> ours = systemRootCertificates();
    const QSet<QSslCertificate> unique(ours.cbegin(), ours.cend());
    EXPECT_EQ(unique.size(), ours.size());
    EXPECT_EQ(unique, QSet<QSslCertificate>(qtRoots.cbegin(), qtRoots.cend()));
    EXPECT_FALSE(ours.isEmpty());
}

TEST(Certificates, BuiltInRootsJoinTheSystemRootsWithoutDuplicates)
{
    // The warnings counted near the end are read from everything captured since this call, so
    // anything logged before the load must go first.
    LogCapture::instance().clear();
    initCertificates();
    // The load runs in the background, so the default configuration is read only after this wait
    // has succeeded.
    ASSERT_TRUE(awaitRootCertificates());

    const QList<QSslCertificate> installed = QSslConfiguration::defaultConfiguration().caCertificates();
    const QSet<QSslCertificate> unique(installed.cbegin(), installed.cend());
    EXPECT_EQ(unique.size(), installed.size());

    // Exactly the system's roots and the built-in ones.
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    // A set, because a root that both the system and a built-in file supply must be expected once;
    // inserting it again below changes nothing.
    QSet<QSslCertificate> expected(system.cbegin(), system.cend());
    const QStringList files = rootCertificateFiles();
    // The list names all 17 files whether or not the build carries them, so adding or removing a
    // root means changing this number.
    ASSERT_EQ(files.size(), 17);
    QStringList absent;
    for (const QString& file : files) {
        if (!QFile::exists(file)) {
            absent << file;
            continue;
        }
        const QSslCertificate root = certFromFile(file);
        // count() rather than contains(), since a root added from both sources would give 2 and
        // still be contained.
        EXPECT_EQ(installed.count(root), 1) << file.toStdString();
        expected.insert(root);
    }
    EXPECT_EQ(unique, expected);
    // With all 17 files absent the loop above would compare nothing and the set check would pass
    // on the system roots alone.
    EXPECT_LT(absent.size(), files.size()) << "no built-in root at all";
    // A root that the system carries too is installed once.
    const QString shared = QStringLiteral(":/certs/DigiCertGlobalRootG2.crt");
    // certFromFile throws for a file it can't open, so the test stops here with a clear failure
    // instead.
    ASSERT_TRUE(QFile::exists(shared));
    EXPECT_TRUE(system.contains(certFromFile(shared)));

    // Every root this build does not carry is named once at WARN; nothing else warns.
    std::vector<CapturedRecord> warnings;
    for (const auto& r : LogCapture::instance().all()) {
        if (r.level >= flog::WARN)
            warnings.push_back(r);
    }
    // Must be an ASSERT: the loop below uses the same index for both lists. It also ties the order
    // of the warnings to the order of rootCertificateFiles().
    ASSERT_EQ(warnings.size(), size_t(absent.size()));
    for (size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_EQ(warnings[i].level, flog::WARN);
        EXPECT_EQ(fieldOf(warnings[i], "file"), absent[int(i)].toStdString());
    }

    // installed is a copy taken after the first load, so each later size is compared with the
    // state before the repeated calls.
    loadRootCertificates(); // loading again changes nothing
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates().size(), installed.size());
    initCertificates(); // nor does starting again
    EXPECT_TRUE(awaitRootCertificates());
    EXPECT_NO_THROW(finishRootCertificates());
    EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates().size(), installed.size());
}

// certFromFile can fail in two ways, on opening and on parsing. The corrupt file has proper PEM
// markers around a body that isn't a certificate, so it opens and fails only at the second step.
TEST(Certificates, UnreadableFilesThrowWithTheirPath)
{
    QTemporaryDir dir;
    const QString corrupt = dir.filePath("corrupt.crt");
    QFile file(corrupt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("-----BEGIN CERTIFICATE-----\nnot a certificate\n-----END CERTIFICATE-----\n");
    // Closing writes out the buffered text; without it certFromFile could find an empty file.
    file.close();

    const std::pair<QString, std::string> cases[] = {
        { dir.filePath("missing.crt"), "failed to open certificate file" },
        { corrupt, "certificate in file is not valid" },
    };
    for (const auto& [path, message] : cases) {
        try {
            certFromFile(path);
            ADD_FAILURE() << "no exception for " << path.toStdString();
        } catch (const flog::exception& e) {
            EXPECT_EQ(std::string(e.what()), message);
            // The message itself names no path. The path is the second of exactly two fields, and
            // the size is asserted before that field is indexed.
            ASSERT_EQ(e.fields().size(), 2u);
            EXPECT_EQ(e.fields()[1], (flog::field { "file", path.toStdString() }));
        }
    }
}

// A server certificate with its key, made by the test's own authority.
struct Identity {
    QSslCertificate certificate;
    QSslKey key;
    QByteArray spkiSha256; // computed by the authority, independently of the client
};

// GoogleTest builds a new fixture object for each test, so each test has its own authority, and
// everything issued within one test chains to the same root. The pins and the captured log live
// outside the fixture and have to be reset by hand.
class Pinning : public ::testing::Test {
protected:
    Identity issueServer()
    {
        const testsupport::IssuedCertificate issued = authority.issue();
        return { QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem),
            QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem),
            QByteArray::fromStdString(issued.spkiSha256) };
    }
    QSslCertificate ca() const
    {
        return QSslCertificate(QByteArray::fromStdString(authority.certificatePem()), QSsl::Pem);
    }

    void SetUp() override
    {
        testsupport::clearTestPins();
        LogCapture::instance().clear();
    }
    // Pins left behind would still be in force for later tests, including those that don't use
    // this fixture.
    void TearDown() override { testsupport::clearTestPins(); }

    // The certificate a client sees after a verified TLS handshake with a
    // loopback server that presents |identity|.
    QSslCertificate handshake(const Identity& identity)
    {
        QSslServer server;
        QSslConfiguration serverConfig = QSslConfiguration::defaultConfiguration();
        serverConfig.setLocalCertificate(identity.certificate);
        serverConfig.setPrivateKey(identity.key);
        // The server asks the client for no certificate; only the client verifies in this
        // handshake.
        serverConfig.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(serverConfig);
        if (!server.listen(QHostAddress::LocalHost))
            return QSslCertificate();

        QSslSocket client;
        QSslConfiguration clientConfig = QSslConfiguration::defaultConfiguration();
        // Replaces the whole list of roots, so verification succeeds only for a chain that ends at
        // this test's authority.
        clientConfig.setCaCertificates({ ca() });
        client.setSslConfiguration(clientConfig);
        // Both spies exist before the connection starts, so no signal can be missed.
        QSignalSpy encrypted(&client, &QSslSocket::encrypted);
        QSignalSpy sslErrors(&client, &QSslSocket::sslErrors);
        // Connects to the loopback address but verifies the certificate against the name
        // localhost, which is the name it was issued for.
        client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.serverPort(), QStringLiteral("localhost"));
        // Client and server share this thread, and wait() runs the event loop that drives both. A
        // timeout or a TLS error gives a null certificate, which callers must check before using
        // the result.
        if (!encrypted.wait(10000) || !sslErrors.isEmpty())
            return QSslCertificate();
        return client.peerCertificate();
    }

    testsupport::TestCertificateAuthority authority;
};

// Both certificates come from the same authority, so both handshakes verify and only the pin can
// tell the servers apart.
TEST_F(Pinning, PinnedServerKeyPassesAndAnotherKeyFails)
{
    const Identity pinned = issueServer();
    const Identity other = issueServer();
    testsupport::pinPublicKeyOf(pinned.certificate);

    const QSslCertificate pinnedPeer = handshake(pinned);
    ASSERT_FALSE(pinnedPeer.isNull()) << "handshake with the pinned server failed";
    EXPECT_TRUE(checkCertificatePinning(pinnedPeer));
    EXPECT_TRUE(LogCapture::instance().all().empty()) << "a passing check logs nothing";

    const QSslCertificate otherPeer = handshake(other);
    ASSERT_FALSE(otherPeer.isNull()) << "handshake with the other server failed";
    EXPECT_FALSE(checkCertificatePinning(otherPeer));

    const auto failures = LogCapture::instance().withMessage("certificate pinning check failed");
    ASSERT_EQ(failures.size(), 1u);
    const CapturedRecord& failure = failures[0];
    EXPECT_EQ(failure.level, flog::ERRO);
    EXPECT_EQ(keysOf(failure),
        (std::vector<std::string> { "func", "certPubKeyHash", "pinned_public_keys", "cn_list", "issuer_list" }));
    // The digest is logged as hex text, so its 32 bytes appear as 64 characters.
    EXPECT_EQ(fieldOf(failure, "certPubKeyHash"), publicKeyDigest(other.certificate).toHex().toStdString());
    EXPECT_NE(fieldOf(failure, "pinned_public_keys")->find(publicKeyDigest(pinned.certificate).toHex().toStdString()),
        std::string::npos);
    EXPECT_EQ(fieldOf(failure, "cn_list"), "[localhost]");
    EXPECT_EQ(fieldOf(failure, "issuer_list"), "[Corvane Test CA]");
}

// The last check shows that the issuer's pin is really in place, so the refusal of the server's
// certificate isn't just the result of a missing pin.
TEST_F(Pinning, OnlyTheCertificateItselfCounts)
{
    const Identity server = issueServer();
    testsupport::pinPublicKeyOf(ca()); // the issuer's key, not the server's
    const QSslCertificate peer = handshake(server);
    ASSERT_FALSE(peer.isNull());
    EXPECT_FALSE(checkCertificatePinning(peer));
    EXPECT_TRUE(checkCertificatePinning(ca()));
}

TEST(BuildPins, EveryConfiguredDigestIsThirtyTwoBytes)
{
    const QByteArray text(CORVANE_CERT_PINS_TEXT);
    // Digests are separated by commas: two commas mean three pins. Empty text needs its own case,
    // because no commas plus one would give 1 instead of 0.
    EXPECT_EQ(pinnedPublicKeys().size(), text.isEmpty() ? 0 : text.count(',') + 1);
    for (const QByteArray& pin : pinnedPublicKeys())
        EXPECT_EQ(pin.size(), 32);
}

TEST_F(Pinning, NullCertificateFails)
{
    EXPECT_FALSE(checkCertificatePinning(QSslCertificate()));
    const auto records = LogCapture::instance().all();
    // A null certificate yields one record with func as its only field, where a mismatch logs
    // five.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::ERRO);
    EXPECT_EQ(records[0].message, "failed during certificate pinning check because the certificate is null");
    EXPECT_EQ(keysOf(records[0]), (std::vector<std::string> { "func" }));
}

TEST_F(Pinning, DigestIsSha256OfTheDerPublicKey)
{
    const Identity server = issueServer();
    ASSERT_FALSE(server.certificate.isNull());
    // The expected value comes from the authority, so an error in publicKeyDigest can't cancel
    // itself out. The same value is then pinned directly, without going through the certificate.
    EXPECT_EQ(publicKeyDigest(server.certificate), server.spkiSha256);
    EXPECT_EQ(publicKeyDigest(server.certificate).size(), 32);
    testsupport::pinPublicKeyDigest(server.spkiSha256);
    EXPECT_TRUE(checkCertificatePinning(server.certificate));
}

} // namespace
