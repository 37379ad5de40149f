// Creating and laying out 1 000 text items from one component in an offscreen
// window: the library's Text against Qt Quick's Text with the same strings,
// family, pixel size and render type, and the library's RichText against a
// rich-text Qt Quick Text with the same HTML (style block included). Each
// iteration creates the items, lays them out (the window's polish pass) and
// reads their sizes; destroying them is not timed.
#include "benchmark_ratios.h"
#include "offscreen_scene.h"
#include "zentra.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <private/qquickwindow_p.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kItems = 1000;

// The items of each arm: a column of kItems delegates of one component.
const char* const kOursPlain = R"(
import QtQuick
import Zentra
Column {
    Repeater {
        model: 1000
        Text { text: "Participant number " + index + " joined" }
    }
})";

const char* const kReferencePlain = R"(
import QtQuick
Column {
    Repeater {
        model: 1000
        Text {
            font.family: "Roboto"
            font.pixelSize: 15
            renderType: Text.NativeRendering
            text: "Participant number " + index + " joined"
        }
    }
})";

const char* const kOursRich = R"(
import QtQuick
import Zentra
Column {
    width: 400
    Repeater {
        model: 1000
        RichText {
            linkColor: "#2255cc"
            richText: "<b>Participant " + index + "</b> shared <a href=\"https://example.test/" + index + "\">a link</a>"
            width: 400
        }
    }
})";

const char* const kReferenceRich = R"(
import QtQuick
Column {
    width: 400
    Repeater {
        model: 1000
        Text {
            font.family: "Roboto"
            font.pixelSize: 15
            linkColor: "#2255cc"
            renderType: Text.NativeRendering
            text: "<style>a { color: #2255cc; } </style><b>Participant " + index + "</b> shared <a href=\"https://example.test/" + index + "\">a link</a>"
            textFormat: Text.RichText
            width: 400
            wrapMode: Text.Wrap
        }
    }
})";

OffscreenScene* scene = nullptr;

void createAndLayOut(benchmark::State& state, const char* document)
{
    QQmlComponent component(&scene->engine);
    component.setData(document, QUrl(QStringLiteral("qrc:/benchmarks/items.qml")));
    if (!component.isReady()) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickItem* const content = scene->window.contentItem();
    for (auto _ : state) {
        std::unique_ptr<QObject> object(component.beginCreate(scene->engine.rootContext()));
        auto* column = qobject_cast<QQuickItem*>(object.get());
        column->setParentItem(content);
        component.completeCreate();
        QQuickWindowPrivate::get(&scene->window)->polishItems();
        const QList<QQuickItem*> items = column->childItems();
        if (items.size() != kItems + 1) {
            state.SkipWithError("the column does not hold every item");
            break;
        }
        double height = column->height();
        for (QQuickItem* item : items)
            height += item->implicitWidth();
        benchmark::DoNotOptimize(height);
        state.PauseTiming();
        object.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void OursText(benchmark::State& state) { createAndLayOut(state, kOursPlain); }
void ReferenceText(benchmark::State& state) { createAndLayOut(state, kReferencePlain); }
void OursRichText(benchmark::State& state) { createAndLayOut(state, kOursRich); }
void ReferenceRichText(benchmark::State& state) { createAndLayOut(state, kReferenceRich); }

BENCHMARK(OursText)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceText)->Unit(benchmark::kMillisecond);
BENCHMARK(OursRichText)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceRichText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    OffscreenApplication application(argc, argv);
    OffscreenScene theScene({ 800, 600 });
    scene = &theScene;
    const int status = benchratio::run(argc, argv,
        { { "1 000 texts, library / Qt Quick:", "OursText", "ReferenceText" },
            { "1 000 rich texts, library / Qt Quick:", "OursRichText", "ReferenceRichText" } });
    scene = nullptr;
    return status;
}
