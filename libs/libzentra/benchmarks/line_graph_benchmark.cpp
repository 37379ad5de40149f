// One LineGraph repaint at the audio view's load (four series of 600 samples,
// a 6 x 6 grid, two thresholds) against a reference that does the least such a
// repaint must: convert the same lists to numbers and write the vertices into
// geometry allocated once.
#include "benchmark_ratios.h"
#include "line_graph.h"

#include <QGuiApplication>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGNode>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

constexpr int seriesCount = 4;
constexpr int samples = 600;
constexpr float width = 640;
constexpr float height = 200;
// The padding is taken off every side, so the plot area is 620 by 180.
constexpr float padding = 10;

// How the series arrive: lists of numbers (argument 0), or the samples of a
// GraphData as the view's bindings hand them over (argument 1).
enum Form { VariantLists = 0, FloatLists = 1 };

// Both forms carry the same values: a sine between 10 and 90, inside the 0 to 100 that toY maps.
// Each series runs 37 samples ahead of the one before, so no two curves coincide.
QVariantList load(Form form)
{
    QVariantList all;
    for (int s = 0; s < seriesCount; ++s) {
        QList<float> values;
        for (int k = 0; k < samples; ++k)
            values << float(50 + 40 * std::sin((k + 37 * s) / 20.0));
        if (form == FloatLists) {
            all << QVariant::fromValue(values);
        } else {
            QVariantList numbers;
            for (const float value : values)
                numbers << double(value);
            // The explicit QVariant keeps the series nested as one entry. Streaming the bare list
            // would append its 600 elements to the outer list instead.
            all << QVariant(numbers);
        }
    }
    return all;
}

// Gives access to the protected updatePaintNode: a member pointer named through Painter passes the
// access check, yet has the type of the base class that declares the function, so it can be
// applied to a plain LineGraph. No Painter is ever created.
struct Painter : LineGraph {
    static QSGNode* paint(LineGraph* graph, QSGNode* root)
    {
        return (graph->*(&Painter::updatePaintNode))(root, nullptr);
    }
};

void OursLineGraphRepaint(benchmark::State& state)
{
    LineGraph graph;
    graph.setWidth(width);
    graph.setHeight(height);
    graph.setPadding(padding);
    graph.setDatasets(load(Form(state.range(0))));
    graph.setThresholds({ 30, 70 });
    graph.setDataColors({ "red", "lime", "blue", "yellow" });
    graph.setThresholdColors({ "orange", "orange" });
    // The first paint gets no old node and builds the tree outside the timing; the loop then
    // measures updates of that tree. root keeps ownership throughout, which relies on each call
    // returning the node it was given.
    std::unique_ptr<QSGNode> root(Painter::paint(&graph, nullptr));
    for (auto _ : state) {
        QSGNode* same = Painter::paint(&graph, root.get());
        benchmark::DoNotOptimize(same);
    }
}

void ReferenceConvertAndWrite(benchmark::State& state)
{
    const Form form = Form(state.range(0));
    const QVariantList datasets = load(form);
    const QVariantList thresholds = { 30, 70 };
    // Two end points for each of 6 vertical and 6 horizontal lines, 24 vertices in all.
    QSGGeometry grid(QSGGeometry::defaultAttributes_Point2D(), 2 * (6 + 6));
    QSGGeometry lines(QSGGeometry::defaultAttributes_Point2D(), 2 * 2);
    std::vector<std::unique_ptr<QSGGeometry>> strips;
    for (int s = 0; s < seriesCount; ++s)
        strips.push_back(std::make_unique<QSGGeometry>(QSGGeometry::defaultAttributes_Point2D(), samples));
    // Flips the axis, since y grows downwards: 0 maps to 190, 100 to 10, and the thresholds 30 and
    // 70 to 136 and 64.
    const auto toY = [](double v) { return float((height - padding) - v / 100.0 * (height - 2 * padding)); };
    for (auto _ : state) {
        QSGGeometry::Point2D* g = grid.vertexDataAsPoint2D();
        for (int j = 0; j < 6; ++j) {
            const float x = padding + j * (width / 6);
            (g++)->set(x, padding);
            (g++)->set(x, height - padding);
        }
        for (int j = 0; j < 6; ++j) {
            const float y = padding + j * (height / 6);
            (g++)->set(padding, y);
            (g++)->set(width - padding, y);
        }
        QSGGeometry::Point2D* t = lines.vertexDataAsPoint2D();
        for (const QVariant& threshold : thresholds) {
            const float y = toY(threshold.toDouble());
            (t++)->set(padding, y);
            (t++)->set(width - padding, y);
        }
        // 599 gaps span 620, about 1.035 each, so the last sample lands on the right padding edge
        // at 630.
        const float step = (width - 2 * padding) / (samples - 1);
        for (int s = 0; s < seriesCount; ++s) {
            QSGGeometry::Point2D* v = strips[size_t(s)]->vertexDataAsPoint2D();
            if (form == FloatLists) {
                // Reads the list in place, without a copy. The cast is unchecked, so form must
                // match what load stored in the variant.
                const auto* values = static_cast<const QList<float>*>(datasets.at(s).constData());
                for (int k = 0; k < values->size(); ++k)
                    v[k].set(padding + k * step, toY(values->at(k)));
            } else {
                const auto* values = static_cast<const QVariantList*>(datasets.at(s).constData());
                for (int k = 0; k < values->size(); ++k)
                    v[k].set(padding + k * step, toY(values->at(k).toDouble()));
            }
        }
        // Letting the pointer escape and then clobbering memory forces the vertex writes to
        // happen, though nothing reads them.
        benchmark::DoNotOptimize(strips.back()->vertexData());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(OursLineGraphRepaint)->Arg(VariantLists)->Arg(FloatLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReferenceConvertAndWrite)->Arg(VariantLists)->Arg(FloatLists)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform plugin on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return benchratio::run(argc, argv,
        { { "line graph repaint, 4 x 600 samples / convert and write, lists of floats (0: variants):",
            "OursLineGraphRepaint", "ReferenceConvertAndWrite", true } });
}
