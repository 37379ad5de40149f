/*
 * Drives copyFileToPath with local paths, file URLs, data URLs and downloads, and checks what
 * lands in the target directory as well as what is logged. The call itself only tells success from
 * failure, so the tests read the reason for a refusal from the captured log through failure().
 * Each test starts with an empty data root and no source directory, writes its own input under
 * source and copies to target, a subdirectory of the root. leftovers() looks for temporary files
 * in the root itself, so it does not count files that have landed in target. The last test goes
 * through FileListModel instead.
 */
#include "core/file_list_model.h"
#include "core/file_network_operations.h"
#include "log_capture.h"
#include "loopback_http_server.h"
#include "utils.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using fileNetworkOperations::copyFileOptions;
using fileNetworkOperations::copyFileToPath;

namespace {

// The smallest PNG: a 1 x 1 picture.
const QByteArray pngBytes = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk"
                                                   "+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");

QString pngDataUrl() { return "data:image/png;base64," + QString::fromLatin1(pngBytes.toBase64()); }

// The assertion returns from this helper only. The calling test goes on after a failed open,
// though it is already marked as failed.
void writeFile(const QString& path, const QByteArray& content)
{
    // QFile does not create missing directories, and SetUp leaves the source directory absent.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Returns empty bytes when the file cannot be opened, so comparing with pngBytes also fails for a
// missing file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order of the types matters to one test, which expects the logged list to read
// "[image/png,image/jpeg]".
copyFileOptions imageOptions()
{
    copyFileOptions options;
    options.allowedMimeTypes = { "image/png", "image/jpeg" };
    return options;
}

class FileNetworkOperationsTest : public ::testing::Test {
protected:
    // Whatever is under the data path is deleted here and again in TearDown, so the tests must run
    // with a data path that holds nothing worth keeping.
    void SetUp() override
    {
        root = QDir::cleanPath(utils::dataPath());
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        // Only the root is created. The target stays absent, so a test can tell whether a copy got
        // as far as creating it.
        target = root + "/backgrounds";
        source = QDir::cleanPath(qEnvironmentVariable("CORVANE_TEST_TMP", QDir::tempPath())) + "/drops";
        QDir(source).removeRecursively();
    }
    void TearDown() override
    {
        QDir(root).removeRecursively();
        QDir(source).removeRecursively();
    }

    // Files the temporary-file templates left in the data root.
    QStringList leftovers() const { return QDir(root).entryList({ "tmp_*" }, QDir::Files); }
    // The warning of the last failed copy.
    std::string failure() const
    {
        // Walks from the newest record back, skipping other levels such as the INFO record of a
        // successful copy. Without a warning the result is an empty string.
        const auto warnings = log.records();
        for (auto it = warnings.rbegin(); it != warnings.rend(); ++it) {
            if (it->level == flog::WARN)
                return it->message;
        }
        return {};
    }

    QString root;
    QString target;
    QString source;
    // googletest builds a new fixture object for each test, so no test sees the records of
    // another.
    LogCapture log;
};

} // namespace

TEST_F(FileNetworkOperationsTest, CopiesALocalFileAndKeepsTheSource)
{
    writeFile(source + "/sunset.png", pngBytes);
    // The first copy names the source by a file URL and the later ones by a plain path. Both forms
    // must lead to the same file name in the target.
    ASSERT_TRUE(copyFileToPath(target, "file://" + source + "/sunset.png", imageOptions()));
    EXPECT_EQ(readFile(target + "/sunset.png"), pngBytes);
    EXPECT_TRUE(QFile::exists(source + "/sunset.png"));
    EXPECT_TRUE(log.contains(flog::INFO, "file copied successfully"));

    // The same name again: refused, then replaced when asked.
    EXPECT_FALSE(copyFileToPath(target, source + "/sunset.png", imageOptions()));
    EXPECT_EQ(failure(), "file already exists");
    copyFileOptions overwrite = imageOptions();
    overwrite.overwriteExisting = true;
    EXPECT_TRUE(copyFileToPath(target, source + "/sunset.png", overwrite));
}

// A data URL carries no file name, so the file keeps its temporary name, with the suffix taken
// from the MIME type.
TEST_F(FileNetworkOperationsTest, MovesADataUrlIntoPlace)
{
    ASSERT_TRUE(copyFileToPath(target, pngDataUrl(), imageOptions()));
    const QStringList landed = QDir(target).entryList(QDir::Files);
    ASSERT_EQ(landed.size(), 1);
    EXPECT_TRUE(QRegularExpression("^tmp_data_\\w{6}\\.png$").match(landed.first()).hasMatch())
        << landed.first().toStdString();
    EXPECT_EQ(readFile(target + "/" + landed.first()), pngBytes);
    // The landed file also begins with tmp_, but it lies in target, and the listing of the root
    // does not descend into it.
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(FileNetworkOperationsTest, NamesCopiesAfterAHashWithThePrefix)
{
    // The content is not a real JPEG and the copy still succeeds, because the type of a local file
    // is judged by its name.
    writeFile(source + "/holiday.photo.jpg", "jpeg bytes");
    copyFileOptions options = imageOptions();
    options.hashName = true;
    options.namePrefix = "20250302_140307_";
    ASSERT_TRUE(copyFileToPath(target, source + "/holiday.photo.jpg", options));
    // The hash covers the name up to its last dot, "holiday.photo", not the content. Eight hex
    // digits of it follow the 16 characters of the prefix, and ".jpg" is added unhashed.
    const QString hash
        = QString::fromLatin1(QCryptographicHash::hash("holiday.photo", QCryptographicHash::Md5).toHex().left(8));
    EXPECT_TRUE(QFile::exists(target + "/20250302_140307_" + hash + ".jpg"));
}

TEST_F(FileNetworkOperationsTest, RefusesBadDataUrlsWithoutLoggingTheirContent)
{
    struct Row {
        QString url;
        std::string message;
    };
    // Forty letters A are well-formed base64, ten groups of four, so the rows with a bad type are
    // refused for the type and not for the encoding. The run is also long enough to be recognised
    // if it turned up in a log field.
    const QString secretContent = QString("A").repeated(40);
    const std::vector<Row> rows = {
        { "data:image/png," + secretContent, "invalid data url: missing ;base64" },
        { "data:image/png;base64,", "invalid base64 data in data URL" },
        { "data:image/png;base64,@@@@" + secretContent, "invalid base64 data in data URL" },
        { "data:text/html;base64," + secretContent, "the mime type is not in the allowed list" },
        { "data:image/x-nothing;base64," + secretContent, "unknown data type" },
    };
    for (const Row& row : rows) {
        // Clearing per row ties both the warning and the field scan below to the URL under test.
        log.clear();
        copyFileOptions options = imageOptions();
        // The extra types let image/x-nothing pass the list, so that its row is refused as an
        // unknown type. The text/html row needs the opposite and gets a list without its type.
        options.allowedMimeTypes << "text/html"
                                 << "image/x-nothing";
        if (row.message == "the mime type is not in the allowed list")
            options.allowedMimeTypes = { "image/png" };
        EXPECT_FALSE(copyFileToPath(target, row.url, options)) << row.url.toStdString();
        EXPECT_EQ(failure(), row.message) << row.url.toStdString();
        for (const auto& record : log.records()) {
            for (const auto& field : record.fields)
                EXPECT_EQ(field.value.find(secretContent.toStdString()), std::string::npos) << field.key;
        }
    }
    EXPECT_TRUE(leftovers().isEmpty());
    // A refused data URL must fail before the target directory is created.
    EXPECT_FALSE(QDir(target).exists());
}

TEST_F(FileNetworkOperationsTest, BoundsTheSizeOfADataUrl)
{
    copyFileOptions options = imageOptions();
    // One byte below the decoded size, the closest limit that must still refuse the picture.
    options.limits.maxSize = pngBytes.size() - 1;
    EXPECT_FALSE(copyFileToPath(target, pngDataUrl(), options));
    EXPECT_EQ(failure(), "data url content too large");
    const auto refused = log.withMessage("data url content too large");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused.front().field("mimeType"), "image/png");
    // The logged length is that of the whole URL, including the 22 characters of
    // "data:image/png;base64,", not the decoded size that the limit applies to.
    EXPECT_EQ(refused.front().field("length"), std::to_string(pngDataUrl().size()));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(FileNetworkOperationsTest, DownloadsFromAnHttpServer)
{
    LoopbackHttpServer server;
    server.setResponse("/pic", { 200, "image/png", pngBytes });
    // The Content-Type value is compared as a whole, so a charset parameter is enough to keep
    // image/png from matching the allowed list.
    server.setResponse("/typed", { 200, "image/png; charset=utf-8", pngBytes });
    server.setResponse("/page", { 200, "text/html", "<html></html>" });

    ASSERT_TRUE(copyFileToPath(target, server.url("/pic").toString(), imageOptions()));
    // The path "/pic" has no suffix, so ".png" can only come from the content type of the
    // response.
    const QStringList landed = QDir(target).entryList({ "tmp_download_*.png" }, QDir::Files);
    ASSERT_EQ(landed.size(), 1);
    EXPECT_EQ(readFile(target + "/" + landed.first()), pngBytes);

    EXPECT_FALSE(copyFileToPath(target, server.url("/typed").toString(), imageOptions()));
    EXPECT_EQ(failure(), "the mime type is not in the allowed list");
    EXPECT_FALSE(copyFileToPath(target, server.url("/page").toString(), imageOptions()));
    EXPECT_EQ(failure(), "the mime type is not in the allowed list");
    // No response was set for this path. The failure is reported as a failed download and not as a
    // type mismatch.
    EXPECT_FALSE(copyFileToPath(target, server.url("/missing").toString(), imageOptions()));
    EXPECT_EQ(failure(), "download failed");
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(FileNetworkOperationsTest, BoundsTheSizeAndTheDurationOfADownload)
{
    LoopbackHttpServer server;
    // Twice the limit of 100000 bytes set below, with an allowed type, so that size is the only
    // ground for refusal.
    server.setResponse("/big", { 200, "image/png", QByteArray(200000, 'x') });
    LoopbackHttpServer::Response stalled;
    stalled.stall = true;
    server.setResponse("/stall", stalled);

    copyFileOptions options = imageOptions();
    options.limits.maxSize = 100000;
    EXPECT_FALSE(copyFileToPath(target, server.url("/big").toString(), options));
    EXPECT_EQ(failure(), "download too large");

    options.limits.timeout = std::chrono::milliseconds(300);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_FALSE(copyFileToPath(target, server.url("/stall").toString(), options));
    EXPECT_EQ(failure(), "download failed");
    // The bound is far above the 300 ms timeout. It shows that the wait was cut short without
    // making the test depend on a fast machine.
    EXPECT_LT(elapsed.elapsed(), 20000);
    // "download failed" covers other errors too, and only this field shows that the timeout ended
    // the transfer.
    EXPECT_EQ(log.withMessage("download failed").back().field("netError"), "timed out");
    EXPECT_TRUE(leftovers().isEmpty());
}

// Each local source here is named .png or is a directory, so the refusal must come from the kind
// of file and not from its type. Opening a FIFO for reading blocks until a writer appears, so a
// copy that opened the pipe before checking its kind would hang the test.
TEST_F(FileNetworkOperationsTest, CopiesRegularFilesOnly)
{
    const QString pipe = source + "/drop.png";
    // mkfifo does not create parent directories.
    QDir().mkpath(source);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    struct Row {
        QString source;
        std::string message;
    };
    const std::vector<Row> rows = {
        { pipe, "invalid source file" },
        { "file://" + pipe, "invalid source file" },
        { source, "invalid source file" },
        { source + "/absent.png", "invalid source file" },
        { "ftp://example.invalid/a.png", "invalid source file" },
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(copyFileToPath(target, row.source, imageOptions())) << row.source.toStdString();
        EXPECT_EQ(failure(), row.message) << row.source.toStdString();
    }
}

TEST_F(FileNetworkOperationsTest, AppliesTheTypeRulesToLocalFiles)
{
    // A suffix without a known MIME type and a known type outside the list are refused with
    // different messages.
    writeFile(source + "/notes.zzqq", "?");
    writeFile(source + "/page.html", "<html/>");
    writeFile(source + "/pic.png", pngBytes);
    EXPECT_FALSE(copyFileToPath(target, source + "/notes.zzqq", imageOptions()));
    EXPECT_EQ(failure(), "file type not supported: unknown mime from ext");
    EXPECT_FALSE(copyFileToPath(target, source + "/page.html", imageOptions()));
    EXPECT_EQ(failure(), "mime type is not allowed");
    EXPECT_EQ(log.withMessage("mime type is not allowed").back().field("allowed"), "[image/png,image/jpeg]");
    // The source is valid, so the empty target directory alone causes the refusal.
    EXPECT_FALSE(copyFileToPath(QString(), source + "/pic.png", imageOptions()));
    EXPECT_EQ(failure(), "invalid target directory");

    // Neither target nor the levels below it exist yet; the copy creates the whole path.
    ASSERT_TRUE(copyFileToPath(target + "/deeper/still", source + "/pic.png", imageOptions()));
    EXPECT_TRUE(QFile::exists(target + "/deeper/still/pic.png"));
}

// A link is judged by the file it names: its name and kind, not the link's.
TEST_F(FileNetworkOperationsTest, LinksAreJudgedByTheFileTheyName)
{
    writeFile(source + "/secret.txt", "not a picture");
    writeFile(source + "/pic.png", pngBytes);
    ASSERT_TRUE(QFile::link(source + "/secret.txt", source + "/disguised.png"));
    // Reading /dev/zero has no end, so the kind of file must be checked before copying starts.
    ASSERT_TRUE(QFile::link("/dev/zero", source + "/device.png"));
    ASSERT_TRUE(QFile::link(source + "/gone.png", source + "/dangling.png"));
    ASSERT_TRUE(QFile::link(source + "/pic.png", source + "/alias.png"));

    EXPECT_FALSE(copyFileToPath(target, source + "/disguised.png", imageOptions()));
    EXPECT_EQ(failure(), "mime type is not allowed");
    EXPECT_FALSE(copyFileToPath(target, "file://" + source + "/device.png", imageOptions()));
    EXPECT_EQ(failure(), "invalid source file");
    EXPECT_FALSE(copyFileToPath(target, source + "/dangling.png", imageOptions()));
    EXPECT_EQ(failure(), "invalid source file");
    EXPECT_FALSE(QFile::exists(target + "/disguised.png"));
    EXPECT_FALSE(QFile::exists(target + "/device.png"));

    // The copy is named after the linked file, pic.png and not alias.png, and holds its content
    // instead of being a link itself.
    ASSERT_TRUE(copyFileToPath(target, source + "/alias.png", imageOptions()));
    QFile copied(target + "/pic.png");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), pngBytes);
    EXPECT_FALSE(QFileInfo(copied.fileName()).isSymLink());
}

// The list's name filter decides which types a drop may bring in.
TEST_F(FileNetworkOperationsTest, ModelCopiesDropsUnderItsNameFilter)
{
    LoopbackHttpServer server;
    server.setResponse("/remote.jpg", { 200, "image/jpeg", "jpeg bytes" });
    writeFile(source + "/local.png", pngBytes);
    writeFile(source + "/page.html", "<html/>");

    FileListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The directory does not exist at this point, so the model has to be allowed to create it
    // before it is given the path.
    model.setCreatePath(true);
    model.setNameFilter("*.png;*.jpg;*.jpeg;*.bmp");
    model.setPath("backgrounds");

    EXPECT_TRUE(model.copyFileToPath(source + "/local.png", false, false, false, false));
    EXPECT_TRUE(model.copyFileToPath(pngDataUrl(), true, false, true, false));
    EXPECT_TRUE(model.copyFileToPath(server.url("/remote.jpg").toString(), false, false, false, false));
    EXPECT_FALSE(model.copyFileToPath(source + "/page.html", false, false, false, false));

    // The model's rows may lag behind the copies, so the wait runs the event loop. Three of the
    // four drops pass the filter; page.html does not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.rowCount() == 3; }, 5000));
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd");
    // The pattern is the date, six characters, eight characters and the suffix. Only the data URL
    // drop, the one with flags set to true, lands under such a name.
    EXPECT_EQ(QDir(target).entryList({ stamp + "_??????_????????.png" }, QDir::Files).size(), 1);
}
