// The group chat panel over the QML tests' App with 5000 messages in the
// self user's subroom, each arm against a bare ListView with the same delegate
// (ListItemGroupChatMessage) over the same model, laid out the same way (the
// newest message at the bottom) and following the newest message the same way:
// - appending 200 messages one by one, each followed by the events and a frame,
//   target within 1.5 times the bare list;
// - building the panel (or the list) over the 5000 messages until its first
//   frame after nothing incubates, printed without a target.
// Offscreen, in a temporary home, with the software renderer.
#include "benchmark_ratios.h"
#include "qml_benchmark_setup.h"
#include "room/chat_model.h"
#include "room/chat_msg_info.h"
#include "room/user_model.h"
#include "test_app.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

void qml_register_types_CorvaneTest();

namespace {

constexpr int kMessages = 5000;
constexpr int kAppended = 200;

// The in-room stub of the tests as "app", and an empty place for the arm.
constexpr char kWindowDocument[] = R"(import QtQuick
import CorvaneTest
Window {
    readonly property alias place: app
    width: 400
    height: 700
    visible: true
    InRoomAppStub { id: app }
}
)";

constexpr char kPanelDocument[] = R"(import QtQuick
import Corvane.Components
PanelSidebarGroupChat { anchors.fill: parent }
)";

// The bare list: the panel's list without the panel.
constexpr char kBareDocument[] = R"(import QtQuick
import Corvane.Components
import Corvane.Style.Tokens
ListView {
    id: list
    objectName: "PanelSidebarGroupChat messages"
    anchors.fill: parent
    anchors.topMargin: DesignTokens.sizeSpacingSmall
    clip: true
    model: app.groupChatMasterProxyModel
    verticalLayoutDirection: ListView.BottomToTop
    delegate: ListItemGroupChatMessage {
        required property var chat
        chatMsg: chat
        width: list.width - 2 * DesignTokens.sizeSpacingSmall
        x: DesignTokens.sizeSpacingSmall
    }
}
)";

struct Fixture {
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQmlComponent panel { &engine };
    QQmlComponent bare { &engine };
    TestApp* app = nullptr;
    int serial = 0;
};

Fixture* fixture = nullptr;

// Returns the message's id.
QString addMessage(const QString& from, const QString& name)
{
    ChatMsgInfo info;
    info.msgId = QStringLiteral("bench-%1").arg(fixture->serial++);
    info.fromUserId = from;
    info.fromDisplayName = name;
    info.type = ChatMsgType::RoomChat;
    info.subroomId = QStringLiteral("s1");
    info.text = QStringLiteral("Message %1 with a few words, and https://example.org/%1 in it").arg(fixture->serial);
    info.timestamp = QDateTime::currentDateTime();
    fixture->app->chatModel()->addChatMsg(info);
    return info.msgId;
}

// Both arms follow the newest message the same way: their list goes to its
// beginning (the bottom) after each new row.
void follow(QObject* shown)
{
    auto* list = shown->objectName() == QLatin1String("PanelSidebarGroupChat messages")
        ? shown
        : shown->findChild<QObject*>(QStringLiteral("PanelSidebarGroupChat messages"));
    if (list)
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
}

bool settle(QQuickWindow* window) { return qmlbench::settle(fixture->engine, window); }

QQmlComponent& componentOf(int arm) { return arm == 0 ? fixture->panel : fixture->bare; }

std::unique_ptr<QObject> create(int arm)
{
    auto* place = qobject_cast<QQuickWindow*>(fixture->window.get())->property("place").value<QQuickItem*>();
    return qmlbench::createUnder(componentOf(arm), qmlContext(place), place);
}

// Arm 0: the panel, 1: the bare list.
void Append(benchmark::State& state)
{
    auto* window = qobject_cast<QQuickWindow*>(fixture->window.get());
    std::unique_ptr<QObject> shown = create(static_cast<int>(state.range(0)));
    if (!shown || !settle(window)) {
        state.SkipWithError("the view did not settle");
        return;
    }
    for (auto _ : state) {
        QStringList appended;
        for (int i = 0; i < kAppended; ++i) {
            appended << addMessage(i % 2 ? QStringLiteral("ben") : QStringLiteral("me"),
                i % 2 ? QStringLiteral("Ben") : QStringLiteral("Mia"));
            follow(shown.get());
            settle(window);
        }
        state.PauseTiming();
        for (const QString& id : appended)
            fixture->app->chatModel()->deleteMsg(id);
        settle(window);
        state.ResumeTiming();
    }
    qmlbench::destroyNow(shown);
}

void Build(benchmark::State& state)
{
    auto* window = qobject_cast<QQuickWindow*>(fixture->window.get());
    for (auto _ : state) {
        std::unique_ptr<QObject> shown = create(static_cast<int>(state.range(0)));
        if (!shown || !settle(window)) {
            state.SkipWithError("the view did not settle");
            return;
        }
        state.PauseTiming();
        qmlbench::destroyNow(shown);
        state.ResumeTiming();
    }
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

    // The self user and another participant in subroom "s1", both allowed to chat.
    for (const auto& [id, name, self] : { std::tuple { "me", "Mia", true }, std::tuple { "ben", "Ben", false } }) {
        UserInfo info;
        info.id = QString::fromLatin1(id);
        info.name = QString::fromLatin1(name);
        info.self = self;
        info.audio = true;
        info.chat = true;
        info.subroomId = QStringLiteral("s1");
        app.userModel()->userUpdate(info, {});
    }

    Fixture shared;
    fixture = &shared;
    shared.app = &app;
    shared.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent windowComponent(&shared.engine);
    windowComponent.setData(kWindowDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Window.qml")));
    shared.window.reset(windowComponent.create());
    shared.panel.setData(kPanelDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Panel.qml")));
    shared.bare.setData(kBareDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Bare.qml")));
    if (!shared.window || shared.panel.isError() || shared.bare.isError()) {
        qCritical("%s%s%s", qPrintable(windowComponent.errorString()), qPrintable(shared.panel.errorString()),
            qPrintable(shared.bare.errorString()));
        return 1;
    }
    for (int i = 0; i < kMessages; ++i)
        addMessage(QStringLiteral("ben"), QStringLiteral("Ben"));

    benchmark::RegisterBenchmark("GroupChatAppend200", Append)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("GroupChatBuild", Build)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
    std::vector<benchratio::Pair> pairs {
        { "200 messages appended, panel / bare list (target <= 1.5)", "GroupChatAppend200/0/real_time",
            "GroupChatAppend200/1/real_time" },
        { "built over 5000 messages, panel / bare list (no target)", "GroupChatBuild/0/real_time",
            "GroupChatBuild/1/real_time" },
    };
    const int result = benchratio::run(argc, argv, std::move(pairs), 10);
    shared.window.reset();
    return result;
}
