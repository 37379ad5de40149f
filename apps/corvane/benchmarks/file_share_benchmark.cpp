// The participants' file list (FileShareContent) over the QML tests' App with
// 10,000 files, each arm against a bare ListView with the same rows and
// section headers (FileShareListItem, FileShareHeaderSection) over its own
// FileShareProxyModel of the same files, grouped and filtered the same way:
// - a group change (by uploader to by file type and back), each step followed
//   by the events and a frame;
// - a search (a file name typed, then cleared), each step followed the same way;
// - building the list over the 10,000 files until its first frame after
//   nothing incubates.
// Printed without a target. Offscreen, in a temporary home, with the software renderer.
#include "backend/subroom.h"
#include "benchmark_ratios.h"
#include "fileshare/file_share_info.h"
#include "fileshare/file_share_model.h"
#include "qml_benchmark_setup.h"
#include "test_app.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

void qml_register_types_CorvaneTest();

namespace {

constexpr int kFiles = 10000;

// The in-room stub of the tests as "app" with the file-sharing settings, and an empty place for the arm.
constexpr char kWindowDocument[] = R"(import QtQuick
import CorvaneTest
import Corvane.Components.FileShare.Components
Window {
    readonly property alias place: app
    readonly property alias settings: fileSettings
    width: 400
    height: 800
    visible: true
    InRoomAppStub {
        id: app
        readonly property alias settingsFileShare: fileSettings
        FileShareDynSettings { id: fileSettings }
    }
}
)";

constexpr char kContentDocument[] = R"(import QtQuick
import Corvane.Components.FileShare
import ruzazu
FileShareContent {
    anchors.fill: parent
    fileShareCategory: FileShareCategory.ParticipantFiles
}
)";

// The bare list: the content's list and model without the content. |groupKey| and |searchText| are set by the arm.
constexpr char kBareDocument[] = R"(import QtQuick
import Corvane
import Corvane.Components.FileShare
import Corvane.Components.FileShare.Components
import ruzazu
ListView {
    id: list
    property alias groupKey: proxy.groupKey
    property alias searchText: proxy.filterFilename
    anchors.fill: parent
    clip: true
    reuseItems: true
    cacheBuffer: 400
    model: FileShareProxyModel {
        id: proxy
        filterCategories: [FileShareCategory.ParticipantFiles]
        filterSubroomIds: [String(App.clientService.subroomId)]
        groupKey: FileShareProxyModel.GroupByUploader
        sortKey: FileShareProxyModel.ByDate
        sourceModel: App.fileShareManager.fileShareModel
    }
    section.property: proxy.groupKey === FileShareProxyModel.GroupByUploader ? "createdByUserName"
                      : proxy.groupKey === FileShareProxyModel.GroupByFileType ? "fileType" : "subroomId"
    section.delegate: FileShareHeaderSection {
        fileShareModel: proxy
        fileShareSourceModel: proxy.sourceModel
        width: ListView.view ? ListView.view.width : 0
    }
    delegate: FileShareListItem {
        required property var model
        fileEntry: model.fileEntry
        width: ListView.view ? ListView.view.width : 0
    }
}
)";

// FileShareProxyModel's group keys.
constexpr int kGroupByUploader = 1;
constexpr int kGroupByFileType = 2;

struct Fixture {
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQmlComponent content { &engine };
    QQmlComponent bare { &engine };
};

Fixture* fixture = nullptr;

QQuickWindow* window() { return qobject_cast<QQuickWindow*>(fixture->window.get()); }

bool settle() { return qmlbench::settle(fixture->engine, window()); }

std::unique_ptr<QObject> create(int arm)
{
    auto* place = window()->property("place").value<QQuickItem*>();
    return qmlbench::createUnder(arm == 0 ? fixture->content : fixture->bare, qmlContext(place), place);
}

// The object below |shown| (or |shown| itself) that has |property|.
QObject* holderOf(QObject* shown, const char* property)
{
    if (shown->metaObject()->indexOfProperty(property) >= 0)
        return shown;
    for (QObject* child : shown->findChildren<QObject*>()) {
        if (child->metaObject()->indexOfProperty(property) >= 0)
            return child;
    }
    return nullptr;
}

// The content takes its grouping from its setting, the bare list directly.
void setGroup(int arm, QObject* shown, int key)
{
    if (arm == 0) {
        auto* setting = window()->property("settings").value<QObject*>()->property("participantGroupKey").value<QObject*>();
        setting->setProperty("value", key);
    } else {
        shown->setProperty("groupKey", key);
    }
}

// Arm 0: the content, 1: the bare list; |step| changes what the list shows, |undo| returns it.
template <class Step, class Undo> void measure(benchmark::State& state, Step step, Undo undo)
{
    const int arm = static_cast<int>(state.range(0));
    std::unique_ptr<QObject> shown = create(arm);
    if (!shown || !settle()) {
        state.SkipWithError("the view did not settle");
        return;
    }
    for (auto _ : state) {
        step(arm, shown.get());
        settle();
        undo(arm, shown.get());
        settle();
    }
    qmlbench::destroyNow(shown);
}

void GroupChange(benchmark::State& state)
{
    measure(
        state, [](int arm, QObject* shown) { setGroup(arm, shown, kGroupByFileType); },
        [](int arm, QObject* shown) { setGroup(arm, shown, kGroupByUploader); });
}

void Search(benchmark::State& state)
{
    const auto search = [](QObject* shown, const QString& text) {
        // The content's header holds the search text its model filters by.
        if (QObject* holder = holderOf(shown, "searchText"))
            holder->setProperty("searchText", text);
    };
    measure(
        state, [&](int, QObject* shown) { search(shown, QStringLiteral("report 12")); },
        [&](int, QObject* shown) { search(shown, QString()); });
}

void Build(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<QObject> shown = create(static_cast<int>(state.range(0)));
        if (!shown || !settle()) {
            state.SkipWithError("the view did not settle");
            return;
        }
        state.PauseTiming();
        qmlbench::destroyNow(shown);
        state.ResumeTiming();
    }
}

QList<FileShareInfo> files(const QString& subroomId)
{
    static const char* const suffixes[] { "pdf", "docx", "png", "mp4", "zip", "txt", "xlsx", "bin" };
    QList<FileShareInfo> list;
    list.reserve(kFiles);
    for (int i = 0; i < kFiles; ++i) {
        FileShareInfo info;
        info.id = QStringLiteral("f-%1").arg(i);
        info.filename = QStringLiteral("report %1.%2").arg(i).arg(QLatin1String(suffixes[i % 8]));
        info.createdByUserId = QStringLiteral("u-%1").arg(i % 50);
        info.createdByUserName = QStringLiteral("Uploader %1").arg(i % 50);
        info.createdAt = 1700000000 + i;
        info.fileSizeBytes = 1000 + i * 37;
        info.accessLevel = FileShareAccessLevel::VisibleForParticipants;
        info.category = FileShareCategory::ParticipantFiles;
        info.fileType = static_cast<FileShareFileType::Enum>(i % 8);
        info.subroomId = subroomId;
        info.canDownload = true;
        list.append(info);
    }
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qmlbench::useOwnHomeOffscreen(home);
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication application(argc, argv);
    qmlbench::registerTypes();
    qml_register_types_CorvaneTest();
    TestApp app { QString() };
    TestApp::registerSingleton(&app);

    Fixture shared;
    fixture = &shared;
    shared.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent windowComponent(&shared.engine);
    windowComponent.setData(kWindowDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Window.qml")));
    shared.window.reset(windowComponent.create());
    shared.content.setData(kContentDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Content.qml")));
    shared.bare.setData(kBareDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Bare.qml")));
    if (!shared.window || shared.content.isError() || shared.bare.isError()) {
        qCritical("%s%s%s", qPrintable(windowComponent.errorString()), qPrintable(shared.content.errorString()),
            qPrintable(shared.bare.errorString()));
        return 1;
    }
    const QString subroom = app.clientService()->property("subroomId").toString();
    app.fileShareManager()->fileShareModel()->updateFiles(files(subroom));

    benchmark::RegisterBenchmark("FileShareGroupChange", GroupChange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("FileShareSearch", Search)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("FileShareBuild", Build)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    std::vector<benchratio::Pair> pairs {
        { "group changed and back over 10,000 files, list / bare list (no target)", "FileShareGroupChange/0/real_time",
            "FileShareGroupChange/1/real_time" },
        { "search typed and cleared over 10,000 files, list / bare list (no target)", "FileShareSearch/0/real_time",
            "FileShareSearch/1/real_time" },
        { "built over 10,000 files, list / bare list (no target)", "FileShareBuild/0/real_time",
            "FileShareBuild/1/real_time" },
    };
    const int result = benchratio::run(argc, argv, std::move(pairs), 10);
    shared.window.reset();
    return result;
}
