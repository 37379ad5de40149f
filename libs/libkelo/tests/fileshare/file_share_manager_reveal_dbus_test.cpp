// Opening and revealing downloaded files: the desktop's file manager over the
// test's private session bus (a fake FileManager1), the folder opened when
// there is none or the file is missing, and programs or launchers revealed
// instead of started. Opened URLs are captured with a handler for "file".
#include "core/shutdown_handler.h"
#include "event_waits.h"
#include "fileshare/file_share_manager.h"
#include "log_capture.h"
#include "url_recorder.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Tells apart the two ways a file can be handed to the desktop: a call over D-Bus to a file
// manager, or a URL to open, which a recorder catches. The fake notes the arguments of each
// ShowItems call, and its service object keeps it on the session bus for as long as it lives, so a
// test decides whether a file manager exists by creating one or not. The fixture installs the
// recorder and owns the manager under test. Bus calls arrive through the event loop and have to be
// waited for, while opened URLs can also be recorded within the call.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public slots:
    // Qt exports the slot under its own name, with a string list and a string as its D-Bus
    // arguments. Another name or parameter type would make the manager's call miss it.
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        shown << uris;
        startupIds << startupId;
    }

public:
    QList<QStringList> shown;
    QStringList startupIds;
};

// The fake file manager on a bus connection of its own.
class FakeFileManagerService {
public:
    // A named connection of its own makes the calls travel over the bus as they would between two
    // programs.
    FakeFileManagerService()
        : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-file-manager")))
    {
        EXPECT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        EXPECT_TRUE(bus.registerObject(
            QStringLiteral("/org/freedesktop/FileManager1"), &manager, QDBusConnection::ExportAllSlots));
    }
    ~FakeFileManagerService()
    {
        bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        bus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        // connectToBus() returns an existing connection for a known name, so the name is given up
        // here and the next test starts with a fresh one.
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
    }

    QDBusConnection bus;
    FakeFileManager manager;
};

class FileShareManagerRevealTest : public ::testing::Test {
protected:
    FileShareManagerRevealTest()
    {
        // The handler is global to the process and calls the recorder's "open" slot for file URLs.
        // The destructor has to remove it before the recorder goes.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        // The log capture is shared by all tests; without clearing it, exact message counts would
        // include earlier ones.
        LogCapture::instance().clear();
    }
    ~FileShareManagerRevealTest() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QString makeFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("content");
        return path;
    }

    QTemporaryDir dir;
    testsupport::UrlRecorder opened;
    // Declared before the manager, which takes its registry on construction and is destroyed
    // first.
    ShutdownHandler handler;
    // Disabled: opening and revealing work the same, and no worker is needed.
    FileShareManager manager { nullptr, handler.registry(), true };
};

TEST_F(FileShareManagerRevealTest, FileManagerShowsTheFile)
{
    FakeFileManagerService service;
    const QString path = makeFile(QStringLiteral("a b ü.pdf"));
    manager.showFileInSystemFolder(QUrl::fromLocalFile(path).toString());
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.manager.shown.size() == 1; }));
    EXPECT_EQ(service.manager.shown[0], QStringList { QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) });
    // The URI must be fully encoded: a space becomes %20 and "ü" becomes its two UTF-8 bytes,
    // %C3%BC.
    EXPECT_TRUE(service.manager.shown[0][0].contains(QStringLiteral("a%20b%20%C3%BC.pdf")));
    // The condition never holds, so this simply runs events for 200 ms and gives a wrongly opened
    // folder time to show up.
    testsupport::waitUntil([] { return false; }, 200ms);
    EXPECT_TRUE(opened.urls.isEmpty());
}

TEST_F(FileShareManagerRevealTest, WithoutAFileManagerTheFolderOpens)
{
    const QString path = makeFile(QStringLiteral("report.pdf"));
    // A plain path is passed here and a file URL in the test above; both forms have to work.
    manager.showFileInSystemFolder(path);
    ASSERT_TRUE(testsupport::waitUntil([&] { return opened.urls.size() == 1; }));
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(dir.path()));
}

TEST_F(FileShareManagerRevealTest, MissingFileOpensItsFolderAndLogsScrubbedPaths)
{
    FakeFileManagerService service;
    manager.showFileInSystemFolder(QStringLiteral("/home/alice/Downloads/gone.pdf"));
    // There is no wait: for a missing file the folder is opened within the call, even though a
    // file manager is on the bus.
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(QStringLiteral("/home/alice/Downloads")));
    const auto logged
        = LogCapture::instance().withMessage("trying to open in system folder a filePath to an inexistent file");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, flog::ERRO);
    // The user's name must not reach the log, but the file name stays for diagnosis.
    EXPECT_EQ(logged[0].field("filePath").find("alice"), std::string::npos);
    EXPECT_EQ(logged[0].field("folderPath").find("alice"), std::string::npos);
    EXPECT_NE(logged[0].field("filePath").find("gone.pdf"), std::string::npos);
    testsupport::waitUntil([] { return false; }, 200ms);
    EXPECT_TRUE(service.manager.shown.isEmpty());
}

TEST_F(FileShareManagerRevealTest, ProgramsAndLaunchersAreRevealedNotOpened)
{
    FakeFileManagerService service;
    struct Case {
        QString name;
        bool opens;
    };
    const Case cases[] = {
        { QStringLiteral("notes.txt"), true },
        { QStringLiteral("report.pdf"), true },
        { QStringLiteral("setup.exe"), false },
        { QStringLiteral("tool.deb"), false },
        { QStringLiteral("start.desktop"), false },
        { QStringLiteral("START.DESKTOP"), false },
    };
    for (const Case& c : cases) {
        // Both recorders are emptied in each round, so a count of one belongs to the current case
        // alone.
        opened.urls.clear();
        service.manager.shown.clear();
        const QString path = makeFile(c.name);
        manager.openFile(QUrl::fromLocalFile(path).toString());
        // Opening is recorded before openFile() returns, while revealing needs a trip over the
        // bus. The upper-case launcher shows that the suffix is matched regardless of case.
        if (c.opens) {
            ASSERT_EQ(opened.urls.size(), 1) << c.name.toStdString();
            EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(path));
        } else {
            ASSERT_TRUE(testsupport::waitUntil([&] { return service.manager.shown.size() == 1; })) << c.name.toStdString();
            EXPECT_TRUE(opened.urls.isEmpty()) << c.name.toStdString();
        }
    }
}

} // namespace

#include "file_share_manager_reveal_dbus_test.moc"
