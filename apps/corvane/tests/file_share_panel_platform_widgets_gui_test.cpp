// The file-sharing panel over the real FileShareManager of the assembled core,
// against the local test platform's file service (its upload receiver, its
// HTTPS downloads and the live events that announce a change), in the
// product's main window with the panel's own window beside it
// (tests/e2e/documents/FileSharePanel.qml), offscreen: the file dialog's
// acceptance uploads a file and its row appears once the platform announces
// it; a row's download button ends in a finished transfer row with "Open" and
// "Show in folder", and "Show in folder" reaches a fake file manager
// (org.freedesktop.FileManager1) on a private session bus.
#include "platform_fixture.h"

#include "private_session_bus.h"
#include "session/client_service.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace app_test;
using platform_test::PlatformFixture;

namespace {

class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        shown << uris;
        (void)startupId;
    }

public:
    QList<QStringList> shown;
};

// The first item below |root| (its visual children, popups' included) that |matches|.
QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& matches)
{
    if (!root)
        return nullptr;
    if (matches(root))
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, matches))
            return found;
    }
    return nullptr;
}

// The item below |root| named |name|.
QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    return findItem(root, [&](QQuickItem* item) { return item->objectName() == name; });
}

// Every item below |root| that |matches|.
void findItems(QQuickItem* root, const std::function<bool(QQuickItem*)>& matches, QList<QQuickItem*>& found)
{
    if (!root)
        return;
    if (matches(root))
        found << root;
    for (QQuickItem* child : root->childItems())
        findItems(child, matches, found);
}

// The shown, enabled item named |name| in |window|.
QQuickItem* shownItem(QQuickWindow* window, const QString& name)
{
    QQuickItem* item = findItem(window->contentItem(), name);
    return item && item->isVisible() && item->width() > 0 ? item : nullptr;
}

// The names of the file-sharing items in |window|, for a failure's message.
QString namesIn(QQuickWindow* window)
{
    QStringList names;
    QList<QQuickItem*> items;
    findItems(window->contentItem(), [](QQuickItem* item) { return item->objectName().startsWith(QLatin1String("FileShare")); }, items);
    for (QQuickItem* item : items)
        names << QStringLiteral("%1 (%2)").arg(item->objectName()).arg(item->isVisible());
    return names.join(QLatin1String(", "));
}

void clickOn(QQuickWindow* window, QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

class FileSharePanelPlatformTest : public PlatformFixture { };

TEST_F(FileSharePanelPlatformTest, TheDialogUploadsTheRowDownloadsAndShowInFolderReachesTheFileManager)
{
    IN_OWN_PROCESS();
    testsupport::PrivateSessionBus bus;
    ASSERT_TRUE(bus.start()) << bus.errorString().toStdString();
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-files"));
    FakeFileManager fileManager;
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    ASSERT_TRUE(service.registerObject(
        QStringLiteral("/org/freedesktop/FileManager1"), &fileManager, QDBusConnection::ExportAllSlots));

    startPlatform(QStringLiteral(FILE_SHARE_SCENARIO));
    App& client = startApp(QUrl::fromLocalFile(QStringLiteral(FILE_SHARE_DOCUMENT)));
    AppState* state = client.appState();
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Login; }, 60000)) << joined(steps(log));
    client.clientService()->requestAuthentication(QStringLiteral("ada@acme.test"), QStringLiteral("files-demo"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Home; }, 60000)) << joined(steps(log));
    client.clientService()->joinRoom(QStringLiteral("team"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::QuickSetup; }, 60000)) << joined(steps(log));
    state->enterRoom();
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Stage; }, 60000)) << joined(steps(log));

    auto* files = window()->property("filesWindow").value<QQuickWindow*>();
    ASSERT_TRUE(files);
    // The scenario's file is the platform's first.
    ASSERT_TRUE(waitFor([&] { return shownItem(files, QStringLiteral("FileShareListItem file-1")); }, 60000))
        << namesIn(files).toStdString();

    // The participants' file dialog accepts a file: the upload reaches the
    // platform, and the file's row comes with the announced change.
    // The participants' content: its category (FileShareCategory::ParticipantFiles) and its model.
    QQuickItem* participants = findItem(files->contentItem(), [](QQuickItem* item) {
        return item->metaObject()->indexOfProperty("uploadAllowed") >= 0 && item->metaObject()->indexOfProperty("fileModel") >= 0
            && item->property("fileShareCategory").toInt() == 0;
    });
    ASSERT_TRUE(participants);
    QObject* dialog = participants->findChild<QObject*>(QStringLiteral("FileShareContent file dialog"));
    ASSERT_TRUE(dialog) << participants->metaObject()->className() << " " << [&] {
        QStringList names;
        for (QObject* child : participants->findChildren<QObject*>())
            names << QString::fromLatin1(child->metaObject()->className()) + QLatin1Char(':') + child->objectName();
        return names.join(QLatin1String(", ")).left(3000).toStdString();
    }();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("Budget 2027.ods"));
    QByteArray content(150 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(QRandomGenerator::global()->bounded(256));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(source));
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "accepted"));
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
    ASSERT_TRUE(waitFor([&] {
        for (const QJsonValue& upload : records().value("uploads").toArray()) {
            if (upload.toObject().value("name").toString() == QLatin1String("Budget 2027.ods"))
                return true;
        }
        return false;
    }, 60000));
    const QJsonObject upload = records().value("uploads").toArray().first().toObject();
    EXPECT_EQ(upload.value("sha256").toString(), digest);
    EXPECT_EQ(upload.value("size").toInteger(), content.size());
    EXPECT_TRUE(upload.value("accepted").toBool());
    EXPECT_TRUE(waitFor([&] { return shownItem(files, QStringLiteral("FileShareListItem file-2")); }, 60000));

    // The scenario file's download button: a finished transfer with Open and Show in folder.
    QQuickItem* row = shownItem(files, QStringLiteral("FileShareListItem file-1"));
    ASSERT_TRUE(row);
    QQuickItem* download = findItem(row, QStringLiteral("FileShareListItem download"));
    ASSERT_TRUE(download && download->isEnabled());
    clickOn(files, download);
    QQuickItem* reveal = nullptr;
    ASSERT_TRUE(waitFor([&] {
        QList<QQuickItem*> rows;
        findItems(files->contentItem(), [](QQuickItem* item) {
            return item->objectName().startsWith(QLatin1String("FileShareListItemTransfer "));
        }, rows);
        for (QQuickItem* candidate : rows) {
            if (true
                && candidate->property("fileName").toString() == QLatin1String("Quarterly plan.pdf")) {
                QQuickItem* open = findItem(candidate, QStringLiteral("FileShareListItemTransfer open"));
                QQuickItem* show = findItem(candidate, QStringLiteral("FileShareListItemTransfer show in folder"));
                if (open && show && open->isVisible() && show->isVisible() && show->width() > 0)
                    reveal = show;
            }
        }
        return reveal != nullptr;
    }, 60000)) << [&] {
        auto records = log.records();
        std::erase_if(records, [](const auto& r) {
            return QString::fromStdString(r.message).contains(QLatin1String("ownload"), Qt::CaseInsensitive)
                || QString::fromStdString(r.message).contains(QLatin1String("transfer"), Qt::CaseInsensitive)
                ? false : true;
        });
        return describe(records);
    }();
    clickOn(files, reveal);
    ASSERT_TRUE(waitFor([&] { return !fileManager.shown.isEmpty(); }, 20000));
    ASSERT_EQ(fileManager.shown.first().size(), 1);
    const QString shownPath = QUrl(fileManager.shown.first().first()).toLocalFile();
    EXPECT_TRUE(shownPath.endsWith(QLatin1String("Quarterly plan.pdf"))) << shownPath.toStdString();
    EXPECT_EQ(QFileInfo(shownPath).size(), 183000);

    service.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    service.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-files"));
}

} // namespace

#include "file_share_panel_platform_widgets_gui_test.moc"
