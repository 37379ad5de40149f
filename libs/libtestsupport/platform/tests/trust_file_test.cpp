// The trust file reader of test builds: a platform's trust file is read back,
// and every kind of file it must not trust is refused with its reason.
#include "test_certificate_authority.h"
#include "trust_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The authority is a function-local static, made at the first call, so every later call returns
// the same certificate. ReadsAPlatformsTrust counts on this when it compares the PEM it read back
// with a fresh call.
std::string authorityPem()
{
    static testsupport::TestCertificateAuthority authority;
    return authority.certificatePem();
}

// Passes the reader's checks as it stands, so a case that changes one field is refused for that
// field alone. It leaves out analyticsAddress, which is optional.
QJsonObject validDocument()
{
    return QJsonObject { { "authority", QString::fromStdString(authorityPem()) },
        { "pins", QJsonArray { QString(64, QLatin1Char('a')), QString(64, QLatin1Char('0')) } },
        { "grpcAddress", "127.0.0.1:4443" } };
}

// The ASSERT macros return from the function they stand in, so this helper must return void, and a
// failure here ends the helper but not the test that called it.
void writeFile(const QString& path, const QByteArray& content, int mode = 0600)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    // The mode is set explicitly because the umask has a say in the mode of a new file and an
    // existing file keeps its old one, while the reader wants exactly 0600.
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), static_cast<mode_t>(mode)), 0);
}

} // namespace

TEST(TrustFile, ReadsAPlatformsTrust)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("trust.json");
    writeFile(path, QJsonDocument(validDocument()).toJson());
    const auto result = testtrust::readTrustFile(path);
    ASSERT_TRUE(result.trust) << result.refusal.toStdString();
    EXPECT_TRUE(result.refusal.isEmpty());
    EXPECT_EQ(testtrust::authority(*result.trust).toPem(), QByteArray::fromStdString(authorityPem()));
    ASSERT_EQ(result.trust->pins.size(), 2u);
    // Two digits make one byte, so the pin of 64 times 'a' comes back as 32 bytes of 0xaa.
    EXPECT_EQ(result.trust->pins[0], QByteArray(32, '\xaa'));
    EXPECT_EQ(result.trust->host, "127.0.0.1");
    EXPECT_EQ(result.trust->port, 4443);
    EXPECT_EQ(result.trust->analyticsPort, 0) << "no collector named";

    QJsonObject withCollector = validDocument();
    withCollector["analyticsAddress"] = "127.0.0.1:4480";
    writeFile(path, QJsonDocument(withCollector).toJson());
    const auto collected = testtrust::readTrustFile(path);
    ASSERT_TRUE(collected.trust) << collected.refusal.toStdString();
    EXPECT_EQ(collected.trust->analyticsHost, "127.0.0.1");
    EXPECT_EQ(collected.trust->analyticsPort, 4480);
}

// Compares the whole reason and not just the missing trust, so a file that is refused by the wrong
// check fails the test too.
TEST(TrustFile, RefusesWhatItMustNotTrust)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("trust.json");
    // Wraps a change in a closure that runs only when the loop calls prepare. The change is
    // captured by copy because the parameter is gone by then; path is captured by reference and
    // outlives the table.
    const auto withDocument = [&](std::function<void(QJsonObject&)> change) {
        return [&, change] {
            QJsonObject document = validDocument();
            change(document);
            writeFile(path, QJsonDocument(document).toJson());
        };
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QString reason;
    };
    // Several cases sit right at a limit: maxTrustFileSize + 1 spaces are one byte too many, and a
    // pin of 63 digits is one too short. Port 70000 is a readable number but lies above 65535.
    const std::vector<Case> cases {
        { "symbolic link",
            [&] {
                // The target is an acceptable file with mode 0600, so the link alone can be the
                // cause of the refusal.
                writeFile(dir.filePath("real.json"), QJsonDocument(validDocument()).toJson());
                QFile::link(dir.filePath("real.json"), path);
            },
            path + " is a symbolic link" },
        { "folder", [&] { QDir().mkdir(path); }, path + " is not a regular file" },
        { "readable by others", [&] { writeFile(path, QJsonDocument(validDocument()).toJson(), 0644); },
            path + " has mode 0644, not 0600" },
        { "group writable", [&] { writeFile(path, QJsonDocument(validDocument()).toJson(), 0620); },
            path + " has mode 0620, not 0600" },
        { "too large", [&] { writeFile(path, QByteArray(testtrust::maxTrustFileSize + 1, ' ')); },
            path + " is larger than 64 KiB" },
        { "not JSON", [&] { writeFile(path, "authority: yes"); }, path + " is not a JSON object" },
        { "unknown key", withDocument([](QJsonObject& d) { d["proxy"] = "x"; }),
            path + " holds the unknown key proxy" },
        { "unparsable certificate", withDocument([](QJsonObject& d) {
             // The markers are there but the body is no certificate, so the reader meets a block
             // that fails to parse, unlike "just text" below, where it finds no block at all.
             d["authority"] = "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n";
         }),
            path + " holds no readable authority certificate" },
        { "two certificates", withDocument([](QJsonObject& d) {
             // Both blocks parse, giving a count of 2; the reader wants exactly one.
             d["authority"] = QString::fromStdString(authorityPem() + authorityPem());
         }),
            path + " holds no readable authority certificate" },
        { "a certificate and a broken one", withDocument([](QJsonObject& d) {
             // The first block alone would give a count of 1, so this case fails if the reader
             // merely stops counting at the broken block.
             d["authority"] = QString::fromStdString(authorityPem())
                 + "-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n";
         }),
            path + " holds no readable authority certificate" },
        { "no certificate", withDocument([](QJsonObject& d) { d["authority"] = "just text"; }),
            path + " holds no readable authority certificate" },
        { "no pins", withDocument([](QJsonObject& d) { d["pins"] = QJsonArray(); }), path + " holds no pins" },
        { "short pin", withDocument([](QJsonObject& d) { d["pins"] = QJsonArray { QString(63, QLatin1Char('a')) }; }),
            path + " holds a pin that is not 64 hexadecimal digits" },
        { "pin not hex", withDocument([](QJsonObject& d) { d["pins"] = QJsonArray { QString(64, QLatin1Char('g')) }; }),
            path + " holds a pin that is not 64 hexadecimal digits" },
        { "address off loopback", withDocument([](QJsonObject& d) { d["grpcAddress"] = "192.0.2.7:4443"; }),
            path + " holds an address that is not on loopback" },
        { "host name", withDocument([](QJsonObject& d) { d["grpcAddress"] = "localhost.example:4443"; }),
            path + " holds an address that is not on loopback" },
        { "no port", withDocument([](QJsonObject& d) { d["grpcAddress"] = "127.0.0.1"; }),
            path + " holds an address that is not on loopback" },
        { "port out of range", withDocument([](QJsonObject& d) { d["grpcAddress"] = "127.0.0.1:70000"; }),
            path + " holds an address that is not on loopback" },
        { "collector off loopback", withDocument([](QJsonObject& d) { d["analyticsAddress"] = "192.0.2.7:443"; }),
            path + " holds an analytics address that is not on loopback" },
        { "collector without port", withDocument([](QJsonObject& d) { d["analyticsAddress"] = "127.0.0.1"; }),
            path + " holds an analytics address that is not on loopback" },
    };
    for (const Case& c : cases) {
        // Removes what the last case left, and for a symbolic link the link itself, not its
        // target. A link left behind would make writeFile write through it, and the next case
        // would be refused as a link.
        QFile::remove(path);
        // QFile::remove does not delete a folder, and the folder case's leftover would keep
        // writeFile from opening the path.
        QDir(path).removeRecursively();
        c.prepare();
        const auto result = testtrust::readTrustFile(path);
        EXPECT_FALSE(result.trust) << c.what;
        EXPECT_EQ(result.refusal.toStdString(), c.reason.toStdString()) << c.what;
    }
    // Only the start is compared, because the rest holds the path and the system's own error text.
    EXPECT_TRUE(
        testtrust::readTrustFile(dir.filePath("missing.json")).refusal.startsWith(QLatin1String("cannot read")));

    // A file of another user.
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user";
    // Runs only as root, after the table's cases have been checked. The last of them left its own
    // file at this path.
    QFile::remove(path);
    writeFile(path, QJsonDocument(validDocument()).toJson());
    // The reader compares the owner with getuid(), which is 0 here, so 65534 counts as another
    // user. The mode stays 0600, which leaves the owner as the only fault.
    ASSERT_EQ(chown(path.toLocal8Bit().constData(), 65534, 65534), 0);
    const auto result = testtrust::readTrustFile(path);
    EXPECT_FALSE(result.trust);
    EXPECT_EQ(result.refusal.toStdString(), (path + " belongs to another user").toStdString());
}
