// Pasting 100,000 characters into a multi-line field and laying them out (the
// paste and the window's polish pass), in an offscreen window 400 wide: the
// library's multi-line field with one unbroken word against a bare Qt Quick
// TextEdit of the same width, font and render type as the field's editor,
// wrapping the same number of characters as ordinary words ("word " 20,000
// times), the text a user sees wrapped without a stall. Emptying the field is
// not timed.
//
// The stall a user sees, in frames: 100,000 characters of ordinary words
// pasted into each field until the next frame is drawn (the paste, the
// window's polish pass, the scene graph's update and the software renderer's
// frame), then the held text scrolled by one view and drawn again, the
// multi-line field through its flickable and the single-line field by moving
// its cursor from one end of the text to the other (it shows, clipped, only
// what fits); and one unbroken word of as many characters pasted into the
// multi-line field. Each is set against the bare Qt Quick item doing the same
// with ordinary words (a TextEdit in a clipping Flickable, a clipping
// TextInput), and each arm also reports its stall as "frames" of 60 Hz.
#include "benchmark_ratios.h"
#include "offscreen_scene.h"
#include "zentra.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <private/qquickwindow_p.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kLength = 100000;

constexpr const char* kOurs = R"(
import QtQuick
import Zentra.Controls
TextFieldMultiline {
    width: 380
})";

constexpr const char* kReference = R"(
import QtQuick
TextEdit {
    width: 380
    wrapMode: TextEdit.Wrap
})";

// The fields as the design system sets them up for a paste: control
// characters taken out, a single-line field that takes a long text whole.
constexpr const char* kOursMultiline = R"(
import QtQuick
import Zentra.Controls
TextFieldMultiline {
    removeControlCharacters: true
    targetHeight: 200
    width: 380
})";

constexpr const char* kReferenceMultiline = R"(
import QtQuick
Flickable {
    readonly property alias input: edit
    clip: true
    contentHeight: edit.height
    contentWidth: width
    height: 200
    width: 380
    TextEdit {
        id: edit
        width: 380
        wrapMode: TextEdit.Wrap
    }
})";

constexpr const char* kOursSingleLine = R"(
import QtQuick
import Zentra.Controls
TextField {
    input.maximumLength: 1 << 20
    removeControlCharacters: true
    width: 380
})";

constexpr const char* kReferenceSingleLine = R"(
import QtQuick
TextInput {
    clip: true
    height: 40
    maximumLength: 1 << 20
    width: 380
})";

OffscreenScene* scene = nullptr;
// The font and render type of the field's editor, given to the reference.
QVariant fieldFont;
QVariant fieldRenderType;

// The TextEdit that takes the paste: the item itself or the field's "input".
QObject* editorOf(QObject* item)
{
    const QVariant input = item->property("input");
    return input.isValid() ? input.value<QObject*>() : item;
}

// The item of |document| in the window; a reference's editor is given the
// font and render type of the field's. Null (the arm skipped) if it does not load.
std::unique_ptr<QObject> showItem(benchmark::State& state, const char* document, bool reference)
{
    QQmlComponent component(&scene->engine);
    component.setData(document, QUrl(QStringLiteral("qrc:/benchmarks/field.qml")));
    std::unique_ptr<QObject> object(component.beginCreate(scene->engine.rootContext()));
    auto* item = qobject_cast<QQuickItem*>(object.get());
    if (!item) {
        state.SkipWithError(qPrintable(component.errorString()));
        return nullptr;
    }
    item->setParentItem(scene->window.contentItem());
    component.completeCreate();
    if (reference) {
        QObject* editor = editorOf(item);
        editor->setProperty("font", fieldFont);
        editor->setProperty("renderType", fieldRenderType);
    }
    return object;
}

void pasteAndLayOut(benchmark::State& state, const char* document, const QString& text)
{
    const std::unique_ptr<QObject> item = showItem(state, document, document == kReference);
    if (!item)
        return;
    QObject* editor = editorOf(item.get());
    QGuiApplication::clipboard()->setText(text);
    auto* window = QQuickWindowPrivate::get(&scene->window);
    window->polishItems();
    for (auto _ : state) {
        QMetaObject::invokeMethod(editor, "paste");
        window->polishItems();
        const int lines = editor->property("lineCount").toInt();
        benchmark::DoNotOptimize(lines);
        state.PauseTiming();
        if (editor->property("length").toInt() != kLength || lines < 2) {
            state.SkipWithError("the paste did not arrive or was not wrapped");
            break;
        }
        editor->setProperty("text", QString());
        window->polishItems();
        state.ResumeTiming();
    }
}

constexpr double kFrame = 1.0 / 60;

enum class Step { Paste, Scroll };

// The stall of one paste or one scroll, up to the drawn frame after it.
struct Arm {
    const char* document;
    bool multiline;
    bool reference;
    // One unbroken word in place of ordinary words.
    bool longWord = false;
};
constexpr Arm kMultiline { kOursMultiline, true, false };
constexpr Arm kMultilineLongWord { kOursMultiline, true, false, true };
constexpr Arm kBareTextEdit { kReferenceMultiline, true, true };
constexpr Arm kSingleLine { kOursSingleLine, false, false };
constexpr Arm kBareTextInput { kReferenceSingleLine, false, true };

void stallInFrames(benchmark::State& state, const Arm& arm, Step step)
{
    const bool multiline = arm.multiline;
    const std::unique_ptr<QObject> object = showItem(state, arm.document, arm.reference);
    auto* item = qobject_cast<QQuickItem*>(object.get());
    if (!item)
        return;
    QObject* editor = editorOf(item);
    const QString text = arm.longWord ? QString(kLength, u'x') : QStringLiteral("word ").repeated(kLength / 5);
    QGuiApplication::clipboard()->setText(text);
    const auto frame = [] { return scene->window.grabWindow().isNull(); };
    // The multi-line field's flickable (the reference is one).
    const QVariant inputFlickable = item->property("inputFlickable");
    QObject* flickable = inputFlickable.isValid() ? inputFlickable.value<QObject*>() : item;
    const auto scroll = [&](bool forward) {
        if (multiline) {
            const qreal page = flickable->property("height").toReal();
            const qreal y = flickable->property("contentY").toReal();
            flickable->setProperty("contentY", forward ? y + page : y - page);
        } else {
            editor->setProperty("cursorPosition", forward ? kLength : 0);
        }
    };
    if (step == Step::Scroll) {
        QMetaObject::invokeMethod(editor, "paste");
        frame();
        editor->setProperty("cursorPosition", 0);
        frame();
    }
    frame();
    double seconds = 0;
    bool forward = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (step == Step::Paste)
            QMetaObject::invokeMethod(editor, "paste");
        else
            scroll(forward);
        benchmark::DoNotOptimize(frame());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (editor->property("length").toInt() != kLength) {
            state.SkipWithError("the paste did not arrive whole");
            break;
        }
        if (step == Step::Paste) {
            editor->setProperty("text", QString());
            frame();
        } else {
            forward = !forward;
        }
        state.ResumeTiming();
    }
    if (state.iterations() > 0)
        state.counters["frames"] = seconds / state.iterations() / kFrame;
}

void PasteFrameMultiline(benchmark::State& state) { stallInFrames(state, kMultiline, Step::Paste); }
void PasteFrameBareTextEdit(benchmark::State& state)
{
    stallInFrames(state, kBareTextEdit, Step::Paste);
}
void PasteFrameLongWordMultiline(benchmark::State& state)
{
    stallInFrames(state, kMultilineLongWord, Step::Paste);
}
void ScrollFrameMultiline(benchmark::State& state) { stallInFrames(state, kMultiline, Step::Scroll); }
void ScrollFrameBareTextEdit(benchmark::State& state)
{
    stallInFrames(state, kBareTextEdit, Step::Scroll);
}
void PasteFrameSingleLine(benchmark::State& state) { stallInFrames(state, kSingleLine, Step::Paste); }
void PasteFrameBareTextInput(benchmark::State& state)
{
    stallInFrames(state, kBareTextInput, Step::Paste);
}
void ScrollFrameSingleLine(benchmark::State& state) { stallInFrames(state, kSingleLine, Step::Scroll); }
void ScrollFrameBareTextInput(benchmark::State& state)
{
    stallInFrames(state, kBareTextInput, Step::Scroll);
}

void LongWordInField(benchmark::State& state) { pasteAndLayOut(state, kOurs, QString(kLength, u'x')); }
void WordsInBareTextEdit(benchmark::State& state)
{
    pasteAndLayOut(state, kReference, QStringLiteral("word ").repeated(kLength / 5));
}

BENCHMARK(LongWordInField)->Unit(benchmark::kMillisecond);
BENCHMARK(WordsInBareTextEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteFrameMultiline)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteFrameBareTextEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteFrameLongWordMultiline)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollFrameMultiline)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollFrameBareTextEdit)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteFrameSingleLine)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteFrameBareTextInput)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollFrameSingleLine)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollFrameBareTextInput)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    OffscreenApplication application(argc, argv);
    OffscreenScene theScene({ 400, 600 });
    scene = &theScene;
    {
        QQmlComponent component(&scene->engine);
        component.setData(kOurs, QUrl(QStringLiteral("qrc:/benchmarks/font.qml")));
        std::unique_ptr<QObject> field(component.create());
        if (!field)
            qFatal("the field does not load: %s", qPrintable(component.errorString()));
        fieldFont = editorOf(field.get())->property("font");
        fieldRenderType = editorOf(field.get())->property("renderType");
    }
    const int status = benchratio::run(argc, argv,
        { { "100,000-character word in the field / as many in words, bare TextEdit:", "LongWordInField",
            "WordsInBareTextEdit" },
            { "paste to frame, multi-line field / bare TextEdit:", "PasteFrameMultiline", "PasteFrameBareTextEdit" },
            { "paste to frame, a 100,000-character word in the field / words, bare TextEdit:",
                "PasteFrameLongWordMultiline", "PasteFrameBareTextEdit" },
            { "scroll to frame, multi-line field / bare TextEdit:", "ScrollFrameMultiline",
                "ScrollFrameBareTextEdit" },
            { "paste to frame, single-line field / bare TextInput:", "PasteFrameSingleLine",
                "PasteFrameBareTextInput" },
            { "scroll to frame, single-line field / bare TextInput:", "ScrollFrameSingleLine",
                "ScrollFrameBareTextInput" } });
    scene = nullptr;
    return status;
}
