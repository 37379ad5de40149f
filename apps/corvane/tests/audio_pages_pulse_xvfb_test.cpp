// The audio settings pages over the real device manager, on a PulseAudio
// daemon of the test's own, under Xvfb: the product's main window and, beside
// it, a window holding the audio page, the advanced audio page and the signal
// processing page in a page stack, as the settings sidebar holds them.
//   - the microphone accordion lists the pipe-source microphone and a second
//     pipe source, and a click chooses one;
//   - each source keeps its own "Noise cancellation", shown as the input device
//     is switched;
//   - the advanced page holds a recording stream on the chosen source and a
//     playback stream on the sink while it is shown, and lets the recording
//     go when it is left (the main window keeps the speaker open at all times
//     on a desktop);
//   - a tone fed into the microphone raises the VAD gauge and the graph's
//     level line above what silence gives (beside the pages, as the advanced
//     page's diagnostics show in developer mode only).
#include "platform_fixture.h"

#include "audio/audio_device.h"
#include "audio/audio_device_manager.h"
#include "audio/engine/null_device_script.h"
#include "pulse_test_server.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariant>

#include <dlfcn.h>
#include <functional>
#include <set>
#include <sstream>

using namespace app_test;
using platform_test::PlatformFixture;

namespace {

// Mesa's llvmpipe registers the code it generates with the unwinder while
// holding the unwinder's lock, and the address sanitizer's unwinding on
// malloc then waits for that lock forever: draw with softpipe, chosen before
// the first window, and kept loaded so that its allocations left at exit are
// still known by name to the leak suppressions.
const bool softpipe = [] {
    qputenv("GALLIUM_DRIVER", "softpipe");
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

// The pages reach the main window as "app", as in the client.
constexpr char kDocument[] = R"(
import QtQuick
import QtQuick.Window
import Corvane
import Corvane.Components
import Corvane.Components.Metric
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit
import ruzazu 1.0

QtObject {
    readonly property Main mainWindow: Main {
        id: app
    }
    readonly property Window pagesWindow: Window {
        color: DesignTokens.colorBackgroundPanelBase
        height: 1000
        objectName: "audio pages window"
        title: "Corvane audio pages"
        visible: true
        width: 860
        x: 400

        Loader {
            id: stackLoader

            active: !!app.audio && !!app.video && !!app.settingsAudioInputDevice
            height: parent.height
            width: 420

            sourceComponent: UIKit.StackView {
                id: stack

                anchors.fill: parent
                objectName: "audio pages stack"
                rootView: audioPage

                ListSubViewAudioSettings {
                    id: audioPage

                    anchors.fill: parent

                    onGoToExpertAudioSettings: stack.push(expertPage, false)
                }
                ListSubViewExpertAudioSettings {
                    id: expertPage

                    anchors.fill: parent

                    onGoBack: stack.pop(null, false)
                    onGoToAudioProcessingSettings: stack.push(processingPage, false)
                }
                ListSubViewExpertAudioProcessingSettings {
                    id: processingPage

                    anchors.fill: parent

                    onGoBack: stack.pop(null, false)
                }
            }
        }
        // The advanced page's own diagnostics show in developer mode only,
        // which this client never enters: the same gauges and graph over the
        // same audio stand beside the pages.
        Column {
            objectName: "audio diagnostics"
            visible: stackLoader.active && !stackLoader.item.atRoot
            width: 400
            x: 440
            y: 40

            ListItemAudioGaugeCluster {
                width: parent.width
            }
            LineGraphVAD {
                width: parent.width
            }
        }
    }
}
)";

using Predicate = std::function<bool(QObject*)>;

void collect(QObject* object, const Predicate& predicate, std::set<QObject*>& seen, std::vector<QObject*>& found)
{
    if (!object || !seen.insert(object).second)
        return;
    if (predicate(object))
        found.push_back(object);
    for (QObject* child : object->children())
        collect(child, predicate, seen, found);
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems())
            collect(child, predicate, seen, found);
    }
}

// Every object below |root| (children and child items) that |predicate| takes.
std::vector<QObject*> findAll(QObject* root, const Predicate& predicate)
{
    std::set<QObject*> seen;
    std::vector<QObject*> found;
    collect(root, predicate, seen, found);
    return found;
}

QQuickItem* findItem(QObject* root, const Predicate& predicate)
{
    const auto found = findAll(root, predicate);
    return found.empty() ? nullptr : qobject_cast<QQuickItem*>(found.front());
}

Predicate named(const QString& name)
{
    return [name](QObject* object) { return object->objectName() == name; };
}

Predicate ofType(const char* type)
{
    return [type](QObject* object) { return QByteArray(object->metaObject()->className()).startsWith(type); };
}

// Shown: it and every item above it visible and not transparent.
bool shown(QQuickItem* item)
{
    for (QQuickItem* it = item; it; it = it->parentItem()) {
        if (!it->isVisible() || it->opacity() == 0)
            return false;
    }
    return item != nullptr;
}

// The lines of "pactl list short <kind>" whose second field (the device's
// index) is |deviceIndex|.
std::vector<std::string> streamsOn(PulseTestServer& server, const char* kind, const std::string& deviceIndex)
{
    std::vector<std::string> lines;
    std::istringstream text(server.pactl({ "list", "short", kind }));
    for (std::string line; std::getline(text, line);) {
        std::istringstream fields(line);
        std::string index;
        std::string device;
        if (std::getline(fields, index, '\t') && std::getline(fields, device, '\t') && device == deviceIndex)
            lines.push_back(line);
    }
    return lines;
}

// The index of the source or sink |name| ("sources" or "sinks").
std::string deviceIndex(PulseTestServer& server, const char* kind, const std::string& name)
{
    std::istringstream text(server.pactl({ "list", "short", kind }));
    for (std::string line; std::getline(text, line);) {
        std::istringstream fields(line);
        std::string index;
        std::string device;
        if (std::getline(fields, index, '\t') && std::getline(fields, device, '\t') && device == name)
            return index;
    }
    return {};
}

class AudioPagesPulseTest : public PlatformFixture {
protected:
    QQuickWindow* pagesWindow() const
    {
        QObject* document = window();
        return document ? qvariant_cast<QQuickWindow*>(document->property("pagesWindow")) : nullptr;
    }

    QQuickItem* page(const char* type) const
    {
        QQuickWindow* pages = pagesWindow();
        return pages ? findItem(pages->contentItem(), ofType(type)) : nullptr;
    }

    // Clicks |item| at its centre once it stands still inside the window
    // (an opening accordion grows and moves the rows below it).
    bool click(QQuickItem* item)
    {
        QQuickWindow* pages = pagesWindow();
        QPointF last(-1, -1);
        const bool still = waitFor(
            [&] {
                const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
                const bool same = at == last;
                last = at;
                return same && shown(item) && at.y() > 0 && at.y() < pages->height();
            },
            10000);
        if (!still)
            return false;
        QTest::mouseClick(pages, Qt::LeftButton, {}, last.toPoint());
        return true;
    }

    // The microphone accordion's row of the input device |id|.
    QQuickItem* inputRow(const QString& id) const
    {
        QQuickItem* accordion = findItem(pagesWindow()->contentItem(), named("ListItemsAudioDeviceSelection microphone"));
        if (!accordion)
            return nullptr;
        return findItem(accordion, [id](QObject* object) {
            if (!QByteArray(object->metaObject()->className()).startsWith("ListItemAccordionRadioButton"))
                return false;
            auto* device = qvariant_cast<AudioDevice*>(object->property("device"));
            return device && device->id() == id;
        });
    }

    bool noiseCancellationChecked() const
    {
        QQuickItem* row = findItem(pagesWindow()->contentItem(), named("ListSubViewAudioSettings noise cancellation"));
        return row && row->property("checked").toBool();
    }

    QQuickItem* row(const char* name) const { return findItem(pagesWindow()->contentItem(), named(name)); }

    // The latest samples of the graph's level line (its second series).
    QList<float> levelSeries() const
    {
        QQuickItem* graph = findItem(row("audio diagnostics"), ofType("LineGraphVAD"));
        if (!graph)
            return {};
        const QVariantList series = graph->property("datasets").toList();
        QObject* level = series.size() > 1 ? qvariant_cast<QObject*>(series[1]) : nullptr;
        return level ? level->property("dataset").value<QList<float>>() : QList<float>();
    }

    static float peakOfLast(const QList<float>& samples, int count)
    {
        float peak = 0;
        for (qsizetype i = std::max<qsizetype>(0, samples.size() - count); i < samples.size(); ++i)
            peak = std::max(peak, samples[i]);
        return peak;
    }

    PulseTestServer server;
};

TEST_F(AudioPagesPulseTest, PagesListChooseOpenAndReleaseTheRealDevices)
{
    IN_OWN_PROCESS();
    std::string reason;
    if (!PulseTestServer::available(&reason))
        GTEST_SKIP() << reason;
    ASSERT_TRUE(server.start(&reason)) << reason;
    ASSERT_GE(server.addPipeSource("microphone"), 0);
    server.feedSine(1000, 0);
    const std::string secondFifo = server.folder() + "/second.in";
    ASSERT_GE(server.loadModule("module-pipe-source",
                  "source_name=second file=" + secondFifo
                      + " format=float32le rate=48000 channels=1 source_properties=device.description=Second"),
        0);
    ASSERT_GE(server.addPipeSink("speaker"), 0);
    ASSERT_TRUE(server.setDefaultSource("microphone"));
    ASSERT_TRUE(server.setDefaultSink("speaker"));
    const std::string microphoneIndex = deviceIndex(server, "sources", "microphone");
    const std::string speakerIndex = deviceIndex(server, "sinks", "speaker");
    ASSERT_FALSE(microphoneIndex.empty());
    ASSERT_FALSE(speakerIndex.empty());

    startPlatform();
    audio_engine::testing::resetEngine(audio_engine::testing::Backend::Pulse);
    App& client = startApp(writeDocument(QStringLiteral("AudioPages.qml"), kDocument));
    ASSERT_TRUE(waitFor([&] { return client.appState()->viewState() == AppState::Login; }, 120000))
        << joined(steps(log));
    AudioDeviceManager* manager = client.audioDeviceManager();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(waitFor([&] { return pagesWindow() && page("ListSubViewAudioSettings"); }, 60000));

    // The microphone accordion lists both sources.
    QQuickItem* microphoneAccordion = row("ListItemsAudioDeviceSelection microphone");
    ASSERT_TRUE(microphoneAccordion);
    auto* title = qvariant_cast<QQuickItem*>(microphoneAccordion->property("titleListItem"));
    ASSERT_TRUE(title);
    ASSERT_TRUE(waitFor([&] { return microphoneAccordion->isEnabled(); }, 30000)) << "the microphones are seen";
    ASSERT_TRUE(click(title));
    ASSERT_TRUE(waitFor([&] { return inputRow("microphone") && inputRow("second"); }, 30000))
        << "both sources are listed";
    EXPECT_EQ(inputRow("second")->property("text").toString(), QStringLiteral("Second"));

    // A click chooses; each source keeps its own noise cancellation.
    ASSERT_TRUE(click(inputRow("microphone")));
    ASSERT_TRUE(waitFor([&] { return manager->inputDevice() && manager->inputDevice()->id() == "microphone"; }));
    ASSERT_TRUE(waitFor([&] { return inputRow("microphone")->property("checked").toBool(); }));
    ASSERT_TRUE(waitFor([&] { return noiseCancellationChecked(); })) << "on by default";
    ASSERT_TRUE(click(row("ListSubViewAudioSettings noise cancellation")));
    ASSERT_TRUE(waitFor([&] { return !noiseCancellationChecked(); })) << "switched off for the microphone";
    ASSERT_TRUE(click(inputRow("second")));
    ASSERT_TRUE(waitFor([&] { return manager->inputDevice() && manager->inputDevice()->id() == "second"; }));
    ASSERT_TRUE(waitFor([&] { return noiseCancellationChecked(); })) << "the second source's own value";
    ASSERT_TRUE(click(inputRow("microphone")));
    ASSERT_TRUE(waitFor([&] { return manager->inputDevice() && manager->inputDevice()->id() == "microphone"; }));
    ASSERT_TRUE(waitFor([&] { return !noiseCancellationChecked(); })) << "the microphone's own value again";

    // Closed, the list holds no recording stream (its microphone test is gone with it).
    ASSERT_TRUE(click(title));
    ASSERT_TRUE(waitFor([&] { return streamsOn(server, "source-outputs", microphoneIndex).empty(); }, 30000))
        << server.pactl({ "list", "short", "source-outputs" });

    // The advanced page opens the microphone while it is shown, and the
    // speaker (which the main window keeps open anyway on a desktop).
    ASSERT_TRUE(click(row("ListSubViewAudioSettings advanced settings")));
    ASSERT_TRUE(waitFor([&] { return page("ListSubViewExpertAudioSettings") && shown(page("ListSubViewExpertAudioSettings")); }));
    ASSERT_TRUE(waitFor([&] { return !streamsOn(server, "source-outputs", microphoneIndex).empty(); }, 30000))
        << "a recording stream on the chosen source";
    ASSERT_TRUE(waitFor([&] { return !streamsOn(server, "sink-inputs", speakerIndex).empty(); }, 30000))
        << "a playback stream on the sink";
    EXPECT_TRUE(waitFor([&] { return manager->inputState() == AudioDeviceManager::Open; }))
        << int(manager->inputState());
    EXPECT_EQ(manager->outputState(), AudioDeviceManager::Open);

    // In silence the VAD gauge and the level line stay low; the tone raises both.
    QQuickItem* gauge = findItem(row("audio diagnostics"), ofType("GaugeVAD"));
    ASSERT_TRUE(gauge);
    ASSERT_TRUE(waitFor([&] { return levelSeries().size() > 0; }));
    QTest::qWait(1000);
    const double silentGauge = gauge->property("value").toDouble();
    const float silentLevel = peakOfLast(levelSeries(), 50);
    EXPECT_LT(silentGauge, 0.3);
    EXPECT_LT(silentLevel, 0.3f);
    server.feedSine(1000, 0.5);
    EXPECT_TRUE(waitFor([&] { return gauge->property("value").toDouble() > silentGauge + 0.2; }, 20000))
        << "the gauge rises from " << silentGauge << " to " << gauge->property("value").toDouble();
    EXPECT_TRUE(waitFor([&] { return peakOfLast(levelSeries(), 50) > silentLevel + 0.2f; }, 20000))
        << "the level line rises from " << silentLevel << " to " << peakOfLast(levelSeries(), 50);
    server.feedSine(1000, 0);

    // Left, the page lets both streams go.
    QQuickItem* expert = page("ListSubViewExpertAudioSettings");
    QQuickItem* back = findItem(expert, named("ListSubView back button"));
    ASSERT_TRUE(back);
    ASSERT_TRUE(click(back));
    ASSERT_TRUE(waitFor([&] { return shown(page("ListSubViewAudioSettings")); }));
    EXPECT_TRUE(waitFor([&] { return streamsOn(server, "source-outputs", microphoneIndex).empty(); }, 30000))
        << server.pactl({ "list", "short", "source-outputs" });
    EXPECT_TRUE(waitFor([&] { return manager->inputState() == AudioDeviceManager::Closed; }))
        << int(manager->inputState());
    EXPECT_EQ(manager->outputState(), AudioDeviceManager::Open) << "the main window's own hold on the speaker";
    EXPECT_FALSE(streamsOn(server, "sink-inputs", speakerIndex).empty());
}

} // namespace
