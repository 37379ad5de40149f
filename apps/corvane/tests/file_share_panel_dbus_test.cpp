// The file-sharing panel over the real file sharing manager of the assembled
// core, signed in to the local test platform and on the stage of a room that
// shares one file: the product's main window and, beside it, a window holding
// the panel. The scenario's file has its row; a file chosen in the panel's file
// dialog is uploaded (the platform records its name, size and digest) and gets
// its row once the platform's live event has told of it; the row's download
// button ends in a finished transfer row with "Open" and "Show in folder", and
// "Show in folder" reaches the desktop's file manager, a fake one on the test's
// private session bus.
#include "platform_fixture.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

#include <algorithm>

using namespace app_test;
using platform_test::PlatformFixture;

namespace {

constexpr char kScenario[] = R"({
  "companies": [ { "id": "acme", "name": "Acme Testing Ltd" } ],
  "accounts": [ { "email": "ada@acme.test", "password": "files-demo", "userId": "user-ada",
                  "displayName": "Ada Lindqvist", "companies": ["acme"] } ],
  "rooms": [ { "id": "team", "company": "acme", "name": "Team room", "kind": "room",
               "participants": [ { "id": "p-ben", "name": "Ben Okafor" } ],
               "files": [ { "name": "Quarterly plan.pdf", "size": 183000, "uploader": "p-ben" } ] } ]
})";

// The panel is placed as the in-room sidebar places it, once the content
// panel manager offers the participants' files.
constexpr char kDocument[] = R"(
import QtQuick
import QtQuick.Window
import Corvane
import Corvane.Components.FileShare
import ruzazu 1.0

QtObject {
    readonly property Main mainWindow: Main {
        id: app
    }
    readonly property var filesWindow: Window {
        height: 800
        title: "Files"
        visible: true
        width: 440

        Loader {
            readonly property bool available: !!app.contentPanelManager
                                              && app.contentPanelManager.isContentTypeAvailable(ContentPanelManager.ParticipantsFiles)

            active: App.appState.viewState === AppState.Stage && available
            anchors.fill: parent

            sourceComponent: FileShareResponsivePanel {
                objectName: "file share panel"

                Component.onCompleted: app.contentPanelManager.showContentType(ContentPanelManager.ParticipantsFiles)
            }
        }
    }
}
)";

class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId);
        shown << uris;
    }

public:
    QList<QStringList> shown;
};

// Every object below |root| by QObject children and by child items (a
// loader's item, a view's delegates, a popup's content).
void collect(QObject* root, QList<QObject*>* found)
{
    if (!root || found->contains(root))
        return;
    found->append(root);
    for (QObject* child : root->children())
        collect(child, found);
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems())
            collect(child, found);
    }
}

QList<QObject*> named(QObject* root, const QString& name, bool shownOnly = true)
{
    QList<QObject*> all;
    collect(root, &all);
    QList<QObject*> matching;
    for (QObject* object : all) {
        if (object->objectName() != name)
            continue;
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!shownOnly || !item || item->isVisible())
            matching << object;
    }
    return matching;
}

QObject* one(QObject* root, const QString& name)
{
    const QList<QObject*> found = named(root, name);
    return found.size() == 1 ? found.first() : nullptr;
}

// Whether every loader below |root| has made its item. The panel loads its
// content asynchronously, and what is made in its course is completed (its
// Connections connected among the rest) only once all of it has been made: a
// transfer that starts before then opens no dialog.
bool built(QObject* root)
{
    QList<QObject*> all;
    collect(root, &all);
    return std::none_of(all.cbegin(), all.cend(), [](QObject* object) {
        return object->inherits("QQuickLoader") && object->property("status").toInt() == 2; // Loader.Loading
    });
}

QObject* object(QObject* from, const char* property) { return from ? from->property(property).value<QObject*>() : nullptr; }

void click(QObject* button) { QMetaObject::invokeMethod(button, "clicked"); }

// The row of the file called |name| in the participants' list.
QObject* rowOf(QObject* panel, const QString& name)
{
    QList<QObject*> all;
    collect(panel, &all);
    for (QObject* candidate : all) {
        if (!candidate->objectName().startsWith(QLatin1String("FileShareListItem ")))
            continue;
        QObject* entry = object(candidate, "fileEntry");
        if (entry && entry->property("filename").toString() == name)
            return candidate;
    }
    return nullptr;
}

// The transfer rows below |list| for a failure message: name, status,
// progress and the actions that show.
std::string describeTransfers(QObject* list)
{
    QList<QObject*> all;
    collect(list, &all);
    QStringList rows;
    for (QObject* row : all) {
        if (!row->objectName().startsWith(QLatin1String("FileShareListItemTransfer ")) || !row->property("transferId").isValid())
            continue;
        QStringList actions;
        for (const char* action : { "cancel", "clear", "show in folder", "open" }) {
            if (one(row, QStringLiteral("FileShareListItemTransfer ") + QLatin1String(action)))
                actions << QLatin1String(action);
        }
        rows << QStringLiteral("%1 (status %2, %3 %) [%4]")
                    .arg(row->property("fileName").toString())
                    .arg(row->property("status").toInt())
                    .arg(row->property("progress").toInt())
                    .arg(actions.join(QLatin1String(", ")));
    }
    return rows.isEmpty() ? "no rows" : rows.join(QLatin1String("; ")).toStdString();
}

QJsonObject uploadNamed(const QJsonObject& records, const QString& name)
{
    for (const QJsonValue& value : records.value(QStringLiteral("uploads")).toArray()) {
        if (value.toObject().value(QStringLiteral("name")).toString() == name)
            return value.toObject();
    }
    return {};
}

class FileSharePanelTest : public PlatformFixture { };

TEST_F(FileSharePanelTest, UploadsThroughTheDialogListsAfterTheLiveEventAndDownloadsToAFinishedRow)
{
    IN_OWN_PROCESS();
    // The desktop's file manager on the private session bus.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("file-manager"));
    ASSERT_TRUE(bus.isConnected());
    FakeFileManager fileManager;
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
    ASSERT_TRUE(bus.registerObject(
        QStringLiteral("/org/freedesktop/FileManager1"), &fileManager, QDBusConnection::ExportAllSlots));

    QTemporaryDir folder;
    const QString scenario = folder.filePath(QStringLiteral("files.json"));
    {
        QFile file(scenario);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kScenario);
    }
    startPlatform(scenario);
    App& client = startApp(writeDocument(QStringLiteral("FilePanel.qml"), kDocument));
    AppState* state = client.appState();
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Login; }, 60000)) << joined(steps(log));
    client.clientService()->requestAuthentication(QStringLiteral("ada@acme.test"), QStringLiteral("files-demo"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Home; }, 60000)) << joined(steps(log));
    client.clientService()->joinRoom(QStringLiteral("team"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::QuickSetup; }, 60000)) << joined(steps(log));
    state->enterRoom();
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Stage; }, 60000)) << joined(steps(log));

    QObject* filesWindow = object(window(), "filesWindow");
    ASSERT_TRUE(filesWindow);
    QObject* panel = nullptr;
    ASSERT_TRUE(waitFor([&] { return (panel = one(filesWindow, QStringLiteral("file share panel"))) != nullptr; }, 60000));
    // The participants' list, its footer and its file dialog.
    QObject* participants = nullptr;
    ASSERT_TRUE(waitFor([&] {
        participants = one(panel, QStringLiteral("FileShareResponsivePanel participants"));
        return participants != nullptr;
    }));
    // (Its content is made once the panel has been shown.)
    QObject* content = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QObject* candidate : named(participants, QStringLiteral("FileShareContent list"), false)) {
            for (QObject* up = candidate; up && !content; up = up->parent()) {
                if (object(up, "fileDialog"))
                    content = up;
            }
        }
        return content != nullptr;
    }));
    QObject* footer = object(content, "footer");
    QObject* dialog = object(content, "fileDialog");
    ASSERT_TRUE(footer && dialog);

    // The scenario's file has its row, in a panel made whole.
    ASSERT_TRUE(waitFor([&] { return rowOf(panel, QStringLiteral("Quarterly plan.pdf")) != nullptr && built(filesWindow); },
        120000)) << (rowOf(panel, QStringLiteral("Quarterly plan.pdf")) ? "the panel is still being made" : "no row");

    // Upload: the button asks the manager for the picker, which opens this
    // list's dialog; its acceptance hands the chosen file to the manager.
    QByteArray bytes(91234, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    const QString source = folder.filePath(QStringLiteral("Budget 2027.ods"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QObject* upload = object(footer, "uploadButton");
    ASSERT_TRUE(upload);
    ASSERT_TRUE(waitFor([&] { return upload->property("enabled").toBool(); })) << "uploads are allowed in this room";
    click(upload);
    ASSERT_TRUE(waitFor([&] { return dialog->property("visible").toBool(); })) << "the participants' dialog opens";
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(source));
    QMetaObject::invokeMethod(dialog, "accepted");
    QMetaObject::invokeMethod(dialog, "close");
    QJsonObject uploaded;
    ASSERT_TRUE(waitFor([&] { return !(uploaded = uploadNamed(records(), QStringLiteral("Budget 2027.ods"))).isEmpty(); },
        60000)) << QJsonDocument(records()).toJson().toStdString();
    EXPECT_EQ(uploaded.value(QStringLiteral("size")).toInteger(), bytes.size());
    EXPECT_EQ(uploaded.value(QStringLiteral("sha256")).toString(),
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    // The platform's live event brings the stored file into the list.
    EXPECT_TRUE(waitFor([&] { return rowOf(panel, QStringLiteral("Budget 2027.ods")) != nullptr; }, 60000));

    // Download: answered late, so that the transfer is under way when the
    // transfer list counts and its dialog opens by itself.
    platform().delayDownloads(1500);
    QObject* row = rowOf(panel, QStringLiteral("Quarterly plan.pdf"));
    ASSERT_TRUE(row);
    QObject* download = object(row, "downloadButton");
    ASSERT_TRUE(download);
    click(download);
    QObject* transfers = object(footer, "transferButton");
    ASSERT_TRUE(transfers);
    QObject* dialogLoader = object(transfers, "dialogLoader");
    ASSERT_TRUE(dialogLoader);
    ASSERT_TRUE(waitFor([&] { return dialogLoader->property("isOpen").toBool(); }, 30000))
        << "the transfer dialog opens for the download under way";
    // (The dialog's list is looked up on each poll: its rows, and the list
    // itself, are made anew as the transfer moves on.)
    QObject* showInFolder = nullptr;
    QObject* list = nullptr;
    ASSERT_TRUE(waitFor([&] {
        list = one(object(dialogLoader, "item"), QStringLiteral("FileShareTransferButton list"));
        if (!list)
            return false;
        showInFolder = one(list, QStringLiteral("FileShareListItemTransfer show in folder"));
        return showInFolder && one(list, QStringLiteral("FileShareListItemTransfer open"));
    }, 60000)) << "the finished row offers Open and Show in folder: " << (list ? describeTransfers(list) : "no list");
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString saved = QDir(downloads).filePath(QStringLiteral("Quarterly plan.pdf"));
    EXPECT_EQ(QFileInfo(saved).size(), 183000) << saved.toStdString();

    click(showInFolder);
    ASSERT_TRUE(waitFor([&] { return !fileManager.shown.isEmpty(); }));
    ASSERT_EQ(fileManager.shown.first().size(), 1);
    EXPECT_EQ(QUrl(fileManager.shown.first().first()).toLocalFile(), saved);

    bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    bus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
}

} // namespace

#include "file_share_panel_dbus_test.moc"
