// The speaker choice over 500 eligible participants of the QML tests' App,
// each arm set against a reference doing the same work in the same run:
// - creating the logic, against a Repeater of 500 plain items that each hold
//   four timers (the timers the logic keeps per eligible participant);
// - one participant's talking change followed by a choice over all rows,
//   against the same change and a plain JavaScript loop over the same rows
//   computing the same score.
// Offscreen, in a temporary home.
#include "benchmark_ratios.h"
#include "qml_benchmark_setup.h"
#include "room/speaker_candidates.h"
#include "room/user.h"
#include "room/user_model.h"
#include "test_app.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

void qml_register_types_CorvaneTest();

namespace {

// The Repeater in kDocument has its own literal 500, so the two numbers must change together or
// the creation arms no longer do the same amount of work.
constexpr int kParticipants = 500;

// The main window's objects that the logic reads, under the id "app".
constexpr char kDocument[] = R"(import QtQuick
import Corvane.Components
import Corvane.Models
import Corvane.Util
import ruzazu
Item {
    id: app
    readonly property var currentRoom: ({ "allowSpectators": false, "sortVideoGridAlphabetically": true })
    readonly property var selfUser: App.userModel.self
    readonly property bool selfUserIsInWaitingRoom: false
    readonly property var settings: null
    readonly property SpeakerViewSettings speakerViewSettings: SpeakerViewSettings {}
    readonly property SpectatorUtilities spectatorUtilities: SpectatorUtilities {}
    readonly property UserProxyModel vipUserProxyModel: UserProxyModelVipParticipants {}
    readonly property UserProxyModel participants: UserProxyModelSpeakerView {}
    property QtObject logic: null
    property QtObject reference: null

    function createLogic() { logic = logicComponent.createObject(app); }
    function createReference() { reference = referenceComponent.createObject(app); }
    function destroyAll() {
        if (logic) logic.destroy();
        if (reference) reference.destroy();
        logic = null;
        reference = null;
    }
    function choose() { logic.promoteSpeakerFromParticipants(); }
    // The score of each row, the best kept, as the logic computes it.
    function chooseByLoop() {
        let best = null;
        let bestScore = -1;
        for (let i = 0; i < participants.size; ++i) {
            const user = participants.get(i);
            let score = 0;
            if (user.state === UserState.Connected) {
                score = 2 + (user.talking ? 4 : 0) + (user.vip ? 1 : 0) + (user.videoAllowed ? 1 : 0)
                        + (user.videoFace && user.videoFace.videoDecoder ? 1 : 0);
            }
            if (score > bestScore) {
                best = user;
                bestScore = score;
            }
        }
        return best;
    }

    Component {
        id: logicComponent
        SpeakerViewLogic { model: app.participants }
    }
    Component {
        id: referenceComponent
        Item {
            Repeater {
                model: 500
                delegate: Item { Timer {} Timer {} Timer {} Timer {} }
            }
        }
    }
}
)";

// The engine is declared before the root so that, as members are destroyed in reverse order, the
// root object goes first. The users are plain pointers looked up in the App's user model, in the
// order u000 to u499, without the self user.
struct Scene {
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    std::vector<User*> users;
};

// The benchmark functions receive nothing but their State, so they reach the scene through this
// pointer. It refers to a local of main, set before the first call().
Scene* g_scene = nullptr;

// Runs a function of kDocument's root item by name, without arguments. The name is matched at run
// time, so renaming a function there means changing the string here too; what the function
// returns, such as the choice of chooseByLoop, is dropped.
void call(const char* function)
{
    QMetaObject::invokeMethod(g_scene->root.get(), function);
}

// QML's destroy() only posts a deletion, and no event loop runs between iterations, so the posted
// deletions are delivered here by hand. destroyAll checks both properties for null, so this may be
// called whichever of the two objects exists, or neither.
void settle()
{
    call("destroyAll");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CreateLogic(benchmark::State& state)
{
    for (auto _ : state) {
        call("createLogic");
        state.PauseTiming();
        // Needed before the next round: createLogic overwrites the property, and the earlier
        // object, a child of the root item, would otherwise live on beside the new one.
        settle();
        state.ResumeTiming();
    }
}

// One iteration builds 500 items with four timers each, 2000 timers in all, none of them started.
void CreateTimerRepeater(benchmark::State& state)
{
    for (auto _ : state) {
        call("createReference");
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
}

// One participant's talking change, then the choice; the participant changes every iteration.
template <typename Choose>
void talkingChange(benchmark::State& state, bool withLogic, Choose choose)
{
    // Made before the loop, so its creation is not timed. The loop arm runs without a logic, so
    // there a talking change does not carry the cost of the logic's reactions.
    if (withLogic)
        call("createLogic");
    std::size_t next = 0;
    for (auto _ : state) {
        // Walks the users in a ring: iteration 0 takes u000, 499 takes u499, 500 takes u000 again.
        // As the flag is toggled, the first pass switches everyone to talking and the second
        // switches them back, so the number of talkers varies between 0 and 500. The list must not
        // be empty, because of the modulo.
        User* user = g_scene->users[next++ % g_scene->users.size()];
        user->setTalking(!user->talking());
        choose();
    }
    // Past the timed loop.
    for (User* user : g_scene->users)
        user->setTalking(false);
    settle();
}

void TalkingChangeLogic(benchmark::State& state)
{
    talkingChange(state, true, [] { call("choose"); });
}

void TalkingChangeLoop(benchmark::State& state)
{
    talkingChange(state, false, [] { call("chooseByLoop"); });
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first and so removed last, after the application and the App are gone.
    QTemporaryDir home;
    qmlbench::useOwnHomeOffscreen(home);
    QApplication application(argc, argv);
    qmlbench::registerTypes();
    TestApp app { QString() };
    TestApp::registerSingleton(&app);

    // The self user adds a row to the model but is left out of scene.users, so its talking state
    // is never toggled.
    UserInfo self;
    self.id = QStringLiteral("self");
    self.name = QStringLiteral("self");
    self.self = true;
    self.audio = self.video = true;
    self.state = UserState::Connected;
    app.userModel()->userUpdate(self);
    Scene scene;
    g_scene = &scene;
    for (int i = 0; i < kParticipants; ++i) {
        UserInfo info;
        // Padded to three digits: 7 becomes u007.
        info.id = QStringLiteral("u%1").arg(i, 3, 10, QLatin1Char('0'));
        info.name = info.id;
        info.audio = info.video = true;
        info.state = UserState::Connected;
        app.userModel()->userUpdate(info);
        scene.users.push_back(app.userModel()->getUserById(info.id));
    }
    scene.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&scene.engine);
    component.setData(kDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/SpeakerScene.qml")));
    scene.root.reset(component.create());
    if (!scene.root) {
        qCritical("%s", qPrintable(component.errorString()));
        return 1;
    }
    const int rows = scene.root->property("participants").value<QObject*>()->property("size").toInt();
    // 500 participants and the self user make 501 rows. With any other number the loop arm would
    // score a different set of rows than the figures claim.
    if (rows != kParticipants + 1) {
        qCritical("the speaker view list holds %d rows, not %d", rows, kParticipants + 1);
        return 1;
    }

    // The figure counts only while the logic keeps every participant but the self user.
    call("createLogic");
    auto* logic = scene.root->property("logic").value<QObject*>();
    auto* candidates = logic ? logic->findChild<SpeakerCandidates*>() : nullptr;
    // A missing logic or a missing SpeakerCandidates child gives 0, which ends the program below
    // just as a participant without a contribution does.
    const auto kept = candidates ? std::count_if(scene.users.cbegin(), scene.users.cend(),
                          [&](User* user) { return candidates->contributionOf(user) != nullptr; })
                                 : 0;
    // Removes this trial logic before the benchmarks, so that it does not react during the arms
    // that run without one. Only the count is used afterwards, as logic and candidates now point
    // to deleted objects.
    settle();
    if (kept != kParticipants) {
        qCritical("the speaker logic keeps %d participants, not %d", int(kept), kParticipants);
        return 1;
    }

    benchmark::RegisterBenchmark("CreateLogic", CreateLogic)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("CreateTimerRepeater", CreateTimerRepeater)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("TalkingChangeLogic", TalkingChangeLogic)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("TalkingChangeLoop", TalkingChangeLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();
    std::vector<benchratio::Pair> pairs {
        { "creation, logic / Repeater of items with four timers (target <= 2)", "CreateLogic", "CreateTimerRepeater" },
        { "talking change and choice, logic / JavaScript loop (target <= 3)", "TalkingChangeLogic",
            "TalkingChangeLoop" },
    };
    const int result = benchratio::run(argc, argv, std::move(pairs), 10);
    // The root item's bindings read the App and belong to the engine, so it is destroyed while
    // both still exist.
    scene.root.reset();
    return result;
}
