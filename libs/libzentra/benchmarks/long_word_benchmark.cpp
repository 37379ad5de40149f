// Pasting 100,000 characters into a multi-line field and laying them out (the
// paste and the window's polish pass), in an offscreen window 400 wide: the
// library's multi-line field with one unbroken word against a bare Qt Quick
// TextEdit of the same width, font and render type as the field's editor,
// wrapping the same number of characters as ordinary words ("word " 20,000
// times), the text a user sees wrapped without a stall. Emptying the field is
// not timed.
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

#include <memory>

namespace {

constexpr int kLength = 100000;

const char* const kOurs = R"(
import QtQuick
import Zentra.Controls
TextFieldMultiline {
    width: 380
})";

const char* const kReference = R"(
import QtQuick
TextEdit {
    width: 380
    wrapMode: TextEdit.Wrap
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

void pasteAndLayOut(benchmark::State& state, const char* document, const QString& text)
{
    QQmlComponent component(&scene->engine);
    component.setData(document, QUrl(QStringLiteral("qrc:/benchmarks/field.qml")));
    std::unique_ptr<QObject> object(component.beginCreate(scene->engine.rootContext()));
    auto* item = qobject_cast<QQuickItem*>(object.get());
    if (!item) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    item->setParentItem(scene->window.contentItem());
    component.completeCreate();
    QObject* editor = editorOf(item);
    if (editor == item) {
        editor->setProperty("font", fieldFont);
        editor->setProperty("renderType", fieldRenderType);
    }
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

void LongWordInField(benchmark::State& state) { pasteAndLayOut(state, kOurs, QString(kLength, u'x')); }
void WordsInBareTextEdit(benchmark::State& state)
{
    pasteAndLayOut(state, kReference, QStringLiteral("word ").repeated(kLength / 5));
}

BENCHMARK(LongWordInField)->Unit(benchmark::kMillisecond);
BENCHMARK(WordsInBareTextEdit)->Unit(benchmark::kMillisecond);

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
            "WordsInBareTextEdit" } });
    scene = nullptr;
    return status;
}
