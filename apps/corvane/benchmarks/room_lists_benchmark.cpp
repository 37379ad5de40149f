// The room directory's lists over 5000 rooms in 500 departments (one of them
// holding 1000 rooms), with lazy row loading on and animations off, each arm
// against a bare Qt Quick ListView with the same row (ListItemPlatformRoom)
// over the same rows, in one run:
// - the room tree made at the top level and 50 departments opened one after
//   another, each followed by the events until nothing incubates and a frame;
//   the reference is the bare list made over the rows the tree shows after
//   the 50 openings;
// - the level-by-level list made and showing the department of 1000 rooms
//   (with its trail); the reference is the bare list made over that level.
// Each is timed until its first frame after nothing incubates. Target: within
// 2 times the bare list for both. Offscreen, software renderer.
// Two more references show what the lists' structure costs by itself: both
// lists are a column with one lazy loader per row, not a view that makes only
// the rows in sight, so each is also measured against such a column of bare
// loaders over the same rows (and the tree against the bare list opened one
// department at a time, as the tree is).
#include "backend/room_helpers.h"
#include "benchmark_ratios.h"
#include "qml_benchmark_setup.h"
#include "test_app.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

void qml_register_types_CorvaneTest();

namespace {

constexpr int kDepartments = 500;
constexpr int kRooms = 5000;
constexpr int kLargeDepartmentRooms = 1000;
constexpr int kOpened = 50;

// The window with what the lists read of the main window ("app"): lazy row
// loading, the tree preview, the one room-tree model, and a place.
constexpr char kWindowDocument[] = R"(import QtQuick
import Zentra
import Corvane.Settings
import ruzazu
Window {
    id: app
    readonly property bool denseLayout: false
    property var dialogRoomContext: null
    readonly property alias settings: settingsObject
    readonly property alias flatPlatformRoomStructureModel: treeModel
    readonly property QtObject uiFeatureAccessManager: QtObject {
        property bool featureRoomListTreeViewAvailable: true
        property bool optimizePlatformListItemLoading: true
    }
    readonly property alias place: placeItem
    signal openRoomDetailsDialog(var room, int contentType)
    width: 500
    height: 900
    visible: true
    DynSettingsApp { id: settingsObject }
    FlatPlatformRoomStructureModel { id: treeModel; sourceModel: App.platformManager.roomModel }
    Item { id: placeItem; anchors.fill: parent }
}
)";

constexpr char kTreeDocument[] = R"(import QtQuick
import Corvane.Components
Flickable {
    anchors.fill: parent
    contentHeight: tree.height
    TreeViewRoomListStructured { id: tree; width: parent.width }
}
)";

constexpr char kPushDocument[] = R"(import QtQuick
import Corvane.Components
Flickable {
    property alias list: push
    anchors.fill: parent
    contentHeight: push.height
    PushViewRoomListStructured { id: push; width: parent.width; height: implicitHeight }
}
)";

// The bare lists: the tree's rows, and the large department's level.
constexpr char kBareTreeDocument[] = R"(import QtQuick
import Corvane.Components
ListView {
    id: list
    anchors.fill: parent
    model: app.flatPlatformRoomStructureModel
    delegate: ListItemPlatformRoom {
        required property var model
        width: list.width
        height: 56
        expandable: true
        expanded: model.expanded
        room: model.data
    }
}
)";

// What the tree is made of without the tree: a column of one lazy loader per
// row of the same model, the same row inside. The tree's own cost is what it
// adds to this (indentation, its options, the toggling), so this pair shows how
// much of the time the one-column, one-loader-per-row structure takes itself.
constexpr char kColumnDocument[] = R"(import QtQuick
import Zentra
import Corvane.Components
Flickable {
    anchors.fill: parent
    contentHeight: column.height
    Column {
        id: column
        width: parent.width
        Repeater {
            model: app.flatPlatformRoomStructureModel
            FlickableItemLoader {
                id: rowLoader
                required index
                required property var model
                width: column.width
                height: 56
                enableViewportChecks: true
                sourceComponent: ListItemPlatformRoom {
                    expandable: true
                    expanded: rowLoader.model.expanded
                    room: rowLoader.model.data
                }
            }
        }
    }
}
)";

// The level's rows the same way: a column of one lazy loader per room.
constexpr char kLevelColumnDocument[] = R"(import QtQuick
import Zentra
import Corvane.Components
import ruzazu
Flickable {
    anchors.fill: parent
    contentHeight: column.height
    Column {
        id: column
        width: parent.width
        Repeater {
            model: RoomProxyModel {
                departmentFilter: RoomProxyModel.ShowDepartmentsWithStaticRooms
                filterParentId: "dept-0"
                sortType: RoomProxyModel.SortIndex
                sourceModel: App.platformManager.roomModel
            }
            FlickableItemLoader {
                id: rowLoader
                required index
                required property var room
                width: column.width
                height: 56
                enableViewportChecks: true
                sourceComponent: ListItemPlatformRoom { room: rowLoader.room }
            }
        }
    }
}
)";

constexpr char kBareLevelDocument[] = R"(import QtQuick
import Corvane.Components
import ruzazu
ListView {
    id: list
    anchors.fill: parent
    model: RoomProxyModel {
        departmentFilter: RoomProxyModel.ShowDepartmentsWithStaticRooms
        filterParentId: "dept-0"
        sortType: RoomProxyModel.SortIndex
        sourceModel: App.platformManager.roomModel
    }
    delegate: ListItemPlatformRoom {
        required property var model
        width: list.width
        height: 56
        room: model.room
    }
}
)";

struct Fixture {
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQmlComponent tree { &engine };
    QQmlComponent push { &engine };
    QQmlComponent bareTree { &engine };
    QQmlComponent bareLevel { &engine };
    QQmlComponent column { &engine };
    QQmlComponent levelColumn { &engine };
    TestApp* app = nullptr;
};

Fixture* fixture = nullptr;

QQuickWindow* window() { return qobject_cast<QQuickWindow*>(fixture->window.get()); }

QObject* treeModel() { return fixture->window->property("flatPlatformRoomStructureModel").value<QObject*>(); }

// Department 0 holds 1000 rooms, the other 499 share the remaining 4000.
void fillDirectory()
{
    QList<RoomInfo> rooms;
    const auto add = [&rooms](const QString& id, const QString& name, const QString& parent, RoomInfo::Type type) {
        RoomInfo info;
        info.id = id;
        info.name = name;
        info.parentId = parent;
        info.type = type;
        info.joinable = true;
        info.sortIndex = rooms.size();
        rooms.append(info);
    };
    for (int d = 0; d < kDepartments; ++d)
        add(QStringLiteral("dept-%1").arg(d), QStringLiteral("Department %1").arg(d, 3, 10, QLatin1Char('0')),
            RoomModel::topLevelParentId(), RoomInfo::Department);
    for (int r = 0; r < kRooms; ++r) {
        const int department = r < kLargeDepartmentRooms
            ? 0
            : 1 + (r - kLargeDepartmentRooms) % (kDepartments - 1);
        add(QStringLiteral("room-%1").arg(r), QStringLiteral("Room %1").arg(r, 4, 10, QLatin1Char('0')),
            QStringLiteral("dept-%1").arg(department), RoomInfo::StaticRoom);
    }
    fixture->app->platformManager()->roomModel()->updateRooms(rooms);
}

void setOpened(bool open)
{
    for (int d = 1; d <= kOpened; ++d)
        QMetaObject::invokeMethod(treeModel(), "setExpandedForNode", Q_ARG(QString, QStringLiteral("dept-%1").arg(d)),
            Q_ARG(bool, open));
}

bool settle() { return qmlbench::settle(fixture->engine, window()); }

std::unique_ptr<QObject> create(QQmlComponent& component)
{
    return qmlbench::createUnder(component, qmlContext(fixture->window.get()), window()->property("place").value<QQuickItem*>());
}

// Each iteration makes |component| and waits until it has settled.
void timeCreation(benchmark::State& state, QQmlComponent& component)
{
    for (auto _ : state) {
        std::unique_ptr<QObject> list = create(component);
        if (!list || !settle()) {
            state.SkipWithError("the bare list did not settle");
            return;
        }
        state.PauseTiming();
        qmlbench::destroyNow(list);
        state.ResumeTiming();
    }
}

// |component| at the tree's top level, then 50 departments opened one by one.
void openOneByOne(benchmark::State& state, QQmlComponent& component)
{
    for (auto _ : state) {
        std::unique_ptr<QObject> tree = create(component);
        if (!tree || !settle()) {
            state.SkipWithError("the tree did not settle");
            return;
        }
        for (int d = 1; d <= kOpened; ++d) {
            QMetaObject::invokeMethod(treeModel(), "setExpandedForNode",
                Q_ARG(QString, QStringLiteral("dept-%1").arg(d)), Q_ARG(bool, true));
            if (!settle()) {
                state.SkipWithError("the tree did not settle after an opening");
                return;
            }
        }
        state.PauseTiming();
        qmlbench::destroyNow(tree);
        setOpened(false);
        settle();
        state.ResumeTiming();
    }
}

void TreeOpen(benchmark::State& state) { openOneByOne(state, fixture->tree); }

// The references of the same 50 openings: a bare list, and a column of loaders.
void TreeBareOpen(benchmark::State& state) { openOneByOne(state, fixture->bareTree); }
void TreeColumnOpen(benchmark::State& state) { openOneByOne(state, fixture->column); }

void TreeBare(benchmark::State& state)
{
    setOpened(true);
    timeCreation(state, fixture->bareTree);
    setOpened(false);
    settle();
}

// The level-by-level list made and showing the department of 1000 rooms.
void LevelShow(benchmark::State& state)
{
    Room* department = fixture->app->platformManager()->roomModel()->getRoom(QStringLiteral("dept-0"));
    for (auto _ : state) {
        std::unique_ptr<QObject> host = create(fixture->push);
        auto* list = host ? host->property("list").value<QObject*>() : nullptr;
        if (!list) {
            state.SkipWithError("no list");
            return;
        }
        QMetaObject::invokeMethod(list, "show", Q_ARG(QVariant, QVariant::fromValue(department)), Q_ARG(QVariant, true));
        if (!settle()) {
            state.SkipWithError("the list did not settle");
            return;
        }
        state.PauseTiming();
        qmlbench::destroyNow(host);
        state.ResumeTiming();
    }
}

void LevelBare(benchmark::State& state) { timeCreation(state, fixture->bareLevel); }
void LevelColumn(benchmark::State& state) { timeCreation(state, fixture->levelColumn); }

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
    app.platformManager()->setProperty("initialFetchCompleted", true);

    Fixture shared;
    fixture = &shared;
    shared.app = &app;
    shared.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    fillDirectory();
    QQmlComponent windowComponent(&shared.engine);
    windowComponent.setData(kWindowDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Window.qml")));
    shared.window.reset(windowComponent.create());
    const std::pair<QQmlComponent*, const char*> documents[] = { { &shared.tree, kTreeDocument },
        { &shared.push, kPushDocument }, { &shared.bareTree, kBareTreeDocument }, { &shared.bareLevel, kBareLevelDocument },
        { &shared.column, kColumnDocument }, { &shared.levelColumn, kLevelColumnDocument } };
    QString errors = windowComponent.errorString();
    for (const auto& [component, text] : documents) {
        component->setData(text, QUrl::fromLocalFile(QStringLiteral("/nonexistent/List.qml")));
        errors += component->errorString();
    }
    if (!shared.window || !errors.isEmpty()) {
        qCritical("%s", qPrintable(errors));
        return 1;
    }

    benchmark::RegisterBenchmark("RoomTreeOpen50", TreeOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("RoomTreeBareList", TreeBare)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("RoomTreeBareListOpen50", TreeBareOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("RoomTreeColumnOpen50", TreeColumnOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("RoomLevelShow1000", LevelShow)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("RoomLevelBareList", LevelBare)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("RoomLevelColumn", LevelColumn)->Unit(benchmark::kMillisecond)->UseRealTime();
    std::vector<benchratio::Pair> pairs {
        { "room tree, top level and 50 departments opened / bare list of those rows (target <= 2)",
            "RoomTreeOpen50/real_time", "RoomTreeBareList/real_time" },
        { "room tree, 50 departments opened / bare list, the same 50 opened one by one",
            "RoomTreeOpen50/real_time", "RoomTreeBareListOpen50/real_time" },
        { "room tree, 50 departments opened / a column of one loader per row, the same 50 opened",
            "RoomTreeOpen50/real_time", "RoomTreeColumnOpen50/real_time" },
        { "level-by-level list showing a department of 1000 rooms / bare list of that level (target <= 2)",
            "RoomLevelShow1000/real_time", "RoomLevelBareList/real_time" },
        { "level-by-level list showing a department of 1000 rooms / a column of one loader per room of that level",
            "RoomLevelShow1000/real_time", "RoomLevelColumn/real_time" },
    };
    const int result = benchratio::run(argc, argv, std::move(pairs), 10);
    shared.window.reset();
    return result;
}
