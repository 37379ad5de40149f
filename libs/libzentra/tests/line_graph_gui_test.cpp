// LineGraph's node tree, built by a subclass that calls updatePaintNode as the
// render thread would; module Zentra.Datavis seen from QML.
#include "graph_data.h"
#include "line_graph.h"
#include "qml_document.h"

#include <QQmlEngine>
#include <QtQuick/private/qquickitem_p.h>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>

namespace {

// Repaints a graph as the render thread would: |root| is the node of the
// previous repaint (reused), the result the node of this one.
struct Painter : LineGraph {
    // Reaches the protected updatePaintNode. Naming it through Painter satisfies the access check,
    // while the member pointer still has the base's type and so can be called on a graph that is
    // not a Painter, such as one made from QML.
    static QSGNode* paint(LineGraph* graph, QSGNode* root)
    {
        // The call is virtual through the pointer, and the update data is passed as null.
        return (graph->*(&Painter::updatePaintNode))(root, nullptr);
    }
};

// A graph with a fixed size that keeps its node tree between repaints. With the padding of 10 the
// plot spans x 10 to 310 and y 110 down to 10, so in the range 0 to 100 a value v lies at y = 110
// - v.
class TestGraph : public LineGraph {
public:
    TestGraph()
    {
        setWidth(320);
        setHeight(120);
    }
    // No scene graph owns the tree here, so the graph deletes it. Child nodes go with their root,
    // and a graph that was never painted deletes null.
    ~TestGraph() override { delete m_root; }

    QSGNode* paint()
    {
        // The old root goes in and whatever comes back takes its place, so a second call is a
        // repaint in place and not a first draw.
        m_root = Painter::paint(this, m_root);
        return m_root;
    }

private:
    QSGNode* m_root = nullptr;
};

// A copy of what one geometry node draws. It stays valid after the next repaint rewrites the
// node's vertices, which lets a test hold results from two repaints.
struct Line {
    QColor color;
    QSGGeometry::DrawingMode mode;
    QList<QPointF> points;
};

// The geometry nodes under |root| after the background, in order.
QList<Line> linesOf(QSGNode* root)
{
    QList<Line> lines;
    for (QSGNode* child = root->firstChild(); child; child = child->nextSibling()) {
        // The rectangle node is itself a geometry node, so it has to be sorted out before the cast
        // below.
        if (dynamic_cast<QSGSimpleRectNode*>(child))
            continue;
        // The static casts assume that every other child is a geometry node with a flat colour
        // material and 2D points. A new kind of child in LineGraph's tree needs a case of its own
        // here.
        auto* node = static_cast<QSGGeometryNode*>(child);
        Line line { static_cast<QSGFlatColorMaterial*>(node->material())->color(),
            QSGGeometry::DrawingMode(node->geometry()->drawingMode()), {} };
        const QSGGeometry::Point2D* v = node->geometry()->vertexDataAsPoint2D();
        for (int i = 0; i < node->geometry()->vertexCount(); ++i)
            line.points << QPointF(v[i].x, v[i].y);
        lines << line;
    }
    return lines;
}

QVariantList series(std::initializer_list<QVariant> values) { return QVariantList(values); }

// The same number count times over: a flat series whose length is what matters.
QVariantList repeated(int count, double value) { return QVariantList(count, QVariant(value)); }

// One entry per series (a braced list of one list would copy that list instead).
QVariantList datasets(std::initializer_list<QVariantList> lists)
{
    QVariantList all;
    // The QVariant wrapper keeps each list as one entry. Appending the bare list would pick
    // QList's overload that adds its elements one by one.
    for (const QVariantList& list : lists)
        all.append(QVariant(list));
    return all;
}

} // namespace

// Checks the order of the children, which is also the order of drawing, and then repaints the same
// graph with other properties to see nodes reused, added and removed.
TEST(LineGraphTest, BackgroundGridThresholdsAndSeriesInThatOrder)
{
    TestGraph graph;
    graph.setThresholds({ 50 });
    graph.setThresholdColors({ QColor("orange") });
    graph.setDatasets(datasets({ series({ 0, 100 }) }));
    graph.setDataColors({ "lime" });
    QSGNode* root = graph.paint();
    // One child each for the background, the grid, the single threshold and the single series.
    ASSERT_EQ(root->childCount(), 4);
    auto* background = dynamic_cast<QSGSimpleRectNode*>(root->firstChild());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->rect(), QRectF(0, 0, 320, 120));
    EXPECT_EQ(background->color(), QColor("#000000"));

    const QList<Line> lines = linesOf(root);
    ASSERT_EQ(lines.size(), 3);
    const Line& grid = lines[0];
    EXPECT_EQ(grid.color, QColor("#333333"));
    EXPECT_EQ(grid.mode, QSGGeometry::DrawLines);
    // Six columns and six rows by default, two vertices a line: 24 in one node.
    ASSERT_EQ(grid.points.size(), 2 * (6 + 6));
    // Columns at the padding plus a sixth of the full width, rows likewise.
    EXPECT_EQ(grid.points[0], QPointF(10, 10));
    EXPECT_EQ(grid.points[1], QPointF(10, 110));
    // The second column is at 10 + 53.33 = 63.33. Vertices are stored as floats, so the comparison
    // is made in float precision.
    EXPECT_FLOAT_EQ(grid.points[2].x(), 10 + 320.0 / 6);
    // Rows follow the columns in the same vertex list: 6 columns take vertices 0 to 11, and the
    // first row starts at 12.
    EXPECT_EQ(grid.points[12], QPointF(10, 10));
    EXPECT_EQ(grid.points[13], QPointF(310, 10));
    EXPECT_FLOAT_EQ(grid.points[14].y(), 10 + 120.0 / 6);

    EXPECT_EQ(lines[1].color, QColor("orange"));
    // 50 is halfway up the 100 pixels between the paddings: 110 - 50 = 60, from the left padding
    // to the right one.
    EXPECT_EQ(lines[1].points, QList<QPointF>({ { 10, 60 }, { 310, 60 } }));
    EXPECT_EQ(lines[2].color, QColor("lime"));
    EXPECT_EQ(lines[2].mode, QSGGeometry::DrawLineStrip);
    EXPECT_EQ(lines[2].points, QList<QPointF>({ { 10, 110 }, { 310, 10 } }));

    // A repaint rebuilds the tree on the same root.
    graph.setNumColumns(2);
    graph.setNumRows(1);
    // The root must be the same node, while the grid shrinks from 24 vertices to 2 * (2 + 1) = 6.
    EXPECT_EQ(graph.paint(), root);
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_EQ(linesOf(root)[0].points.size(), 2 * (2 + 1));

    // New samples and colours in the same lines, then lines added and taken away.
    graph.setDatasets(datasets({ series({ 100, 0, 50 }) }));
    graph.setDataColors({ "red" });
    QList<Line> now = linesOf(graph.paint());
    ASSERT_EQ(now.size(), 3);
    EXPECT_EQ(now[2].color, QColor("red"));
    // Three samples make two steps of 300 / 2 = 150, so x is 10, 160 and 310.
    EXPECT_EQ(now[2].points, QList<QPointF>({ { 10, 10 }, { 160, 110 }, { 310, 60 } }));
    graph.setThresholds({});
    graph.setDatasets(datasets({ series({ 0, 100 }), series({ 100, 0 }) }));
    now = linesOf(graph.paint());
    // Still three lines, but with other roles: the second was the threshold and is now the first
    // series. A node that kept its old colour would show up as orange here.
    ASSERT_EQ(now.size(), 3);
    EXPECT_EQ(now[1].color, QColor("red"));
    // Only one data colour is set, so the second series falls back to the grid's colour.
    EXPECT_EQ(now[2].color, QColor("#333333"));
    EXPECT_EQ(now[2].points, QList<QPointF>({ { 10, 10 }, { 310, 110 } }));
    graph.setWidth(0);
    // An item without width loses its background too, but the root itself must stay, as it is
    // dereferenced here and reused by the next repaint.
    EXPECT_EQ(graph.paint()->childCount(), 0);
    graph.setWidth(320);
    // Background, grid and two series are back on the emptied root.
    EXPECT_EQ(graph.paint()->childCount(), 4);
}

// What a repaint keeps from the last one (the nodes, the x coordinates of the
// strips) must never show: after each change, the tree repainted in place
// matches one drawn afresh from the same properties. GraphData's lists of
// floats included, with an odd length and bad values at either end.
TEST(LineGraphTest, ARepaintInPlaceDrawsWhatAFreshOneDraws)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float huge = std::numeric_limits<float>::max();
    // Makes a variant that holds a QList<float>, a different type from the QVariantList that
    // series() gives, so these steps go through LineGraph's handling of float lists.
    const auto floats = [](QList<float> values) { return QVariant::fromValue(values); };
    // The steps build on each other: a property set in one stays set in the later ones. From
    // "another padding" on the padding is 4, and from "another width" on the width is 500.
    const std::pair<const char*, std::function<void(LineGraph&)>> steps[] = {
        { "two series of floats",
            [&](LineGraph& g) { g.setDatasets({ floats({ 1, 20, 30, 40, 50, 60, 99 }), floats({ 5, 5, 5, 5, 5, 5, 5 }) }); } },
        { "new samples", [&](LineGraph& g) { g.setDatasets({ floats({ 9, 8, 7, 6, 5, 4, 3 }), floats({ 1, 2, 3, 4, 5, 6, 7 }) }); } },
        { "another padding", [](LineGraph& g) { g.setPadding(4); } },
        { "another width", [](LineGraph& g) { g.setWidth(500); } },
        { "NaN last", [&](LineGraph& g) { g.setDatasets({ floats({ 9, 8, 7, 6, 5, 4, std::nanf("") }), floats({ 1, 2, 3, 4, 5, 6, 7 }) }); } },
        { "infinities first and within",
            [&](LineGraph& g) { g.setDatasets({ floats({ -inf, 8, 7, inf, 5, 4, 3 }), floats({ 1, 2, 3, 4, 5, 6, 7 }) }); } },
        { "values far out of sight", [&](LineGraph& g) { g.setDatasets({ floats({ huge, -huge, 7, 6, 5, 4, 3 }), floats({ 1, 2, 3, 4, 5, 6, 7 }) }); } },
        { "back in sight", [&](LineGraph& g) { g.setDatasets({ floats({ 9, 8, 7, 6, 5, 4, 3 }), floats({ 1, 2, 3, 4, 5, 6, 7 }) }); } },
        { "widened to the data", [&](LineGraph& g) {
             g.setAutoScaleMax(true);
             // The range grows to -3 at the bottom and 900 at the top, so samples that keep their
             // value still have to move to a new height.
             g.setDatasets({ floats({ 900, 8, 7, 6, 5, 4, -3 }), floats({ 1, 2, 3, 4, 5, 6, 7 }) });
         } },
        { "lists of numbers, the second longer", [](LineGraph& g) {
             // The first series has 3 entries, so the step is (500 - 2 * 4) / 2 = 246. The second
             // leaves out its "x" and runs past the first with four points, at x 4, 250, 496 and
             // 742.
             g.setDatasets(datasets({ series({ 1, 2, 3 }), series({ 4, "x", 6, 7, 8 }) }));
         } },
        { "a shorter first series", [](LineGraph& g) { g.setDatasets(datasets({ series({ 1, 2 }), series({ 4, 5, 6, 7, 8 }) })); } },
    };
    // This one graph lives through all the steps, so its tree carries over whatever earlier
    // repaints left in it.
    TestGraph graph;
    graph.setThresholds({ 50 });
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].first);
        steps[i].second(graph);
        const QList<Line> repainted = linesOf(graph.paint());
        TestGraph fresh;
        fresh.setThresholds({ 50 });
        // Replays every step so far, without painting in between, to reach the same properties
        // with a tree that has no past.
        for (size_t j = 0; j <= i; ++j)
            steps[j].second(fresh);
        const QList<Line> drawn = linesOf(fresh.paint());
        // The sizes are asserted, not just expected, because the loops below index both lists by
        // the size of the fresh one.
        ASSERT_EQ(repainted.size(), drawn.size());
        for (qsizetype k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(repainted[k].color, drawn[k].color) << "line " << k;
            ASSERT_EQ(repainted[k].points.size(), drawn[k].points.size()) << "line " << k;
            for (qsizetype n = 0; n < drawn[k].points.size(); ++n) {
                // Exactly the same floats.
                EXPECT_EQ(repainted[k].points[n].x(), drawn[k].points[n].x()) << "line " << k << " point " << n;
                EXPECT_EQ(repainted[k].points[n].y(), drawn[k].points[n].y()) << "line " << k << " point " << n;
                // Values near the largest float must come out as bounded heights. A NaN fails as
                // well, since it compares false with everything.
                EXPECT_TRUE(std::abs(drawn[k].points[n].y()) <= 1e7) << "line " << k << " point " << n;
            }
        }
    }
}

// With no thresholds or datasets set, the grid is the only line there can be, so lines[0] is the
// grid whenever the list is not empty.
TEST(LineGraphTest, NoGridWithoutColumnsAndRows)
{
    struct Row {
        int columns, rows, vertices;
    } rows[] = { { 0, 0, 0 }, { 3, 0, 6 }, { 0, 2, 4 }, { -4, -4, 0 },
        { std::numeric_limits<int>::max(), 1, 2 * (LineGraph::maxGridLines + 1) } };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.columns << " x " << row.rows);
        TestGraph graph;
        graph.setNumColumns(row.columns);
        graph.setNumRows(row.rows);
        QSGNode* root = graph.paint();
        const QList<Line> lines = linesOf(root);
        EXPECT_EQ(lines.isEmpty() ? 0 : lines[0].points.size(), row.vertices);
        // A grid without lines has no node at all, which leaves the background alone under the
        // root.
        EXPECT_EQ(root->childCount(), row.vertices ? 2 : 1);
    }
}

// The height is 110 - 100 * (value - min) / (max - min), where auto scaling first stretches min
// and max to take in the data. For example, data of -100 and 100 makes the range -100 to 100, so
// the threshold 50 lies at 110 - 100 * 150 / 200 = 35.
TEST(LineGraphTest, ValuesToHeights)
{
    struct Row {
        const char* name;
        float min, max;
        bool autoScale;
        QVariantList values;
        // Expected heights of the points drawn, one fewer than the values where an entry is no
        // number.
        QList<qreal> ys;
        // The height of the threshold 50, which must follow the same range as the samples.
        qreal thresholdY;
    } rows[] = {
        { "min and max at the padding lines", 0, 100, false, series({ 0, 50, 100 }), { 110, 60, 10 }, 60 },
        { "outside the range, not clipped", 0, 100, false, series({ -50, 150 }), { 160, -40 }, 60 },
        { "min equal to max: the top edge", 5, 5, false, series({ 0, 5, 50 }), { 0, 0, 0 }, 0 },
        { "widened up to the data", 0, 100, true, series({ 0, 150 }), { 110, 10 }, 110 - 100.0 * 50 / 150 },
        { "widened down to the data", 0, 100, true, series({ -100, 100 }), { 110, 10 }, 35 },
        { "no number counts as 0 for the range", 10, 100, true, series({ 10, "x", 100 }), { 110 - 100.0 * 10 / 100, 10 },
            110 - 100.0 * 50 / 100 },
        { "min above max: drawn upside down", 100, 0, false, series({ 0, 100 }), { 10, 110 }, 60 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestGraph graph;
        graph.setNumColumns(0);
        graph.setNumRows(0);
        graph.setMinValue(row.min);
        graph.setMaxValue(row.max);
        graph.setAutoScaleMax(row.autoScale);
        graph.setThresholds({ 50 });
        graph.setDatasets(datasets({ row.values }));
        const QList<Line> lines = linesOf(graph.paint());
        ASSERT_EQ(lines.size(), 2);
        EXPECT_FLOAT_EQ(lines[0].points[0].y(), row.thresholdY);
        ASSERT_EQ(lines[1].points.size(), row.ys.size());
        for (int k = 0; k < row.ys.size(); ++k)
            EXPECT_NEAR(lines[1].points[k].y(), row.ys[k], 1e-4) << "point " << k;
    }
}

// The step is 300 divided by one less than the first series' entry count, or 0 when that count is
// below two. The first of 4 entries gives 300 / 3 = 100, and a second series of 10 then runs on to
// x = 910, outside the item.
TEST(LineGraphTest, AllSeriesShareTheStepOfTheFirst)
{
    struct Row {
        const char* name;
        QVariantList datasets;
        double step;
        // Vertex counts of the series that are drawn. Those with too few points, or that are no
        // list, have no entry here.
        QList<int> vertices;
    } rows[] = {
        { "two series of 100", { repeated(100, 1), repeated(100, 2) }, 300.0 / 99, { 100, 100 } },
        { "a longer second series runs on", { repeated(4, 1), repeated(10, 2) }, 100.0, { 4, 10 } },
        { "one entry in the first: no step", { repeated(1, 1), repeated(3, 2) }, 0.0, { 3 } },
        { "an empty first series", { QVariantList(), repeated(3, 2) }, 0.0, { 3 } },
        { "no numbers, NaN and infinities are left out",
            datasets({ series({ 1, "x", std::nan(""), 2, std::numeric_limits<double>::infinity(), QVariantMap(), 3 }) }),
            300.0 / 6, { 3 } },
        { "a series that is no list draws nothing", { QVariant(5), QString("12"), repeated(2, 1) }, 0.0, { 2 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestGraph graph;
        graph.setNumColumns(0);
        graph.setNumRows(0);
        graph.setDatasets(row.datasets);
        const QList<Line> lines = linesOf(graph.paint());
        ASSERT_EQ(lines.size(), row.vertices.size());
        for (int i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].points.size(), row.vertices[i]) << "series " << i;
            EXPECT_EQ(lines[i].points[0].x(), 10);
            // Entries left out still count for the step but take no place of their own. With 7
            // entries and 3 numbers the step is 300 / 6 = 50, and the points lie at 10, 60 and
            // 110, with no gaps.
            for (int k = 1; k < lines[i].points.size(); ++k)
                EXPECT_NEAR(lines[i].points[k].x() - lines[i].points[k - 1].x(), row.step, 1e-3);
        }
    }
}

// Covers a colour list that is too short, for thresholds and for data, and an entry that does not
// parse as a colour. All of them fall back to the grid's colour, even though no grid is drawn.
TEST(LineGraphTest, AMissingColourIsTheGridsColour)
{
    TestGraph graph;
    graph.setNumColumns(0);
    graph.setNumRows(0);
    graph.setGridLineColor("#123456");
    graph.setThresholds({ 10, 20 });
    graph.setThresholdColors({ "red" });
    // Three lists in the braces become three entries, so the datasets() helper is not needed.
    graph.setDatasets({ repeated(2, 1), repeated(2, 2), repeated(2, 3) });
    graph.setDataColors({ "blue", "no colour" });
    const QList<Line> lines = linesOf(graph.paint());
    // Two thresholds first, then three series.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0].color, QColor("red"));
    EXPECT_EQ(lines[1].color, QColor("#123456"));
    EXPECT_EQ(lines[2].color, QColor("blue"));
    EXPECT_EQ(lines[3].color, QColor("#123456"));
    EXPECT_EQ(lines[4].color, QColor("#123456"));
}

// Asks only that no vertex is NaN or infinite. Drawing nothing passes too, as a graph of zero size
// does.
TEST(LineGraphTest, BadSizesAndValuesDrawSafely)
{
    const double huge = std::numeric_limits<double>::max();
    struct Row {
        const char* name;
        qreal width, height, padding;
        float min, max;
        QVariantList thresholds;
        QVariantList values;
    } rows[] = {
        { "zero size", 0, 0, 10, 0, 100, { 50 }, series({ 1, 2 }) },
        { "negative size", -20, -5, 10, 0, 100, { 50 }, series({ 1, 2 }) },
        { "padding beyond half the item", 40, 30, 100, 0, 100, { 50 }, series({ 1, 2, 3 }) },
        { "NaN padding", 40, 30, std::nanf(""), 0, 100, { 50 }, series({ 1, 2 }) },
        { "NaN range", 40, 30, 10, std::nanf(""), 100, { 50 }, series({ 1, 2 }) },
        { "infinite range", 40, 30, 10, -std::numeric_limits<float>::infinity(), 100, { 50 }, series({ 1, 2 }) },
        { "huge values", 40, 30, 10, 0, 100, { huge, std::nan("") }, series({ huge, -huge, 1 }) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Auto scaling computes the range from the data, so each row runs with the fixed range and
        // with the computed one.
        for (const bool autoScale : { false, true }) {
            TestGraph graph;
            graph.setWidth(row.width);
            graph.setHeight(row.height);
            graph.setPadding(row.padding);
            graph.setMinValue(row.min);
            graph.setMaxValue(row.max);
            graph.setAutoScaleMax(autoScale);
            graph.setThresholds(row.thresholds);
            graph.setDatasets(datasets({ row.values, row.values }));
            for (const Line& line : linesOf(graph.paint())) {
                for (const QPointF& point : line.points) {
                    EXPECT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y())) << point.x() << ", " << point.y();
                }
            }
        }
    }
}

// Each setter runs twice: the first call must mark the item for a repaint, except for the
// thresholds, whose new value shows with the next repaint that something else causes. The second
// call must do nothing.
TEST(LineGraphTest, EverySetterButThresholdsSchedulesARepaint)
{
    TestGraph graph;
    struct Row {
        const char* name;
        std::function<void()> set;
        bool repaints;
    } rows[] = {
        { "datasets", [&] { graph.setDatasets(datasets({ repeated(3, 1) })); }, true },
        { "thresholds", [&] { graph.setThresholds({ 5 }); }, false },
        { "min", [&] { graph.setMinValue(-1); }, true },
        { "max", [&] { graph.setMaxValue(10); }, true },
        { "autoScaleMax", [&] { graph.setAutoScaleMax(true); }, true },
        { "numColumns", [&] { graph.setNumColumns(2); }, true },
        { "numRows", [&] { graph.setNumRows(2); }, true },
        { "dataColors", [&] { graph.setDataColors({ "red" }); }, true },
        { "thresholdColors", [&] { graph.setThresholdColors({ "red" }); }, true },
        { "gridLineColor", [&] { graph.setGridLineColor("red"); }, true },
        { "backgroundColor", [&] { graph.setBackgroundColor("red"); }, true },
        { "padding", [&] { graph.setPadding(3); }, true },
    };
    // An item with a pending repaint is marked dirty for its content.
    auto* d = QQuickItemPrivate::get(&graph);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The item is in no window, so nothing renders it and clears its flags. The test resets
        // them before each call.
        d->dirtyAttributes = 0;
        row.set();
        EXPECT_EQ(bool(d->dirtyAttributes & QQuickItemPrivate::Content), row.repaints);
        // The same value again changes nothing.
        d->dirtyAttributes = 0;
        // The datasets row builds a new list each time, so this passes only if the setter compares
        // contents.
        row.set();
        EXPECT_FALSE(d->dirtyAttributes & QQuickItemPrivate::Content);
    }
    // NaN differs from itself: it is always taken.
    QSignalSpy minChanged(&graph, &LineGraph::minChanged);
    graph.setMinValue(std::nanf(""));
    graph.setMinValue(std::nanf(""));
    // Two signals from two calls: a comparison with the old value never finds NaN unchanged.
    EXPECT_EQ(minChanged.size(), 2);
}

// Loads GraphData and LineGraph through an import of Zentra.Datavis alone, with a binding that
// feeds one to the other, and then checks that types of the root module stay out of reach.
TEST(LineGraphTest, TheModuleStandsAlone)
{
    QQmlEngine engine;
    addLibraryImportPaths(engine);
    QString errors;
    auto object = createFromQml(engine, R"(
        import QtQuick
        import Zentra.Datavis
        Item {
            property alias data1: data1
            property alias graph: graph
            GraphData { id: data1; forcedUpdateInterval: 0; bufferSize: 4 }
            LineGraph { id: graph; width: 320; height: 120; datasets: [data1.dataset, [1, 2]] }
        })",
        &errors);
    ASSERT_TRUE(object) << errors.toStdString();
    // Each conversion gives null if the property holds an object of another type, which the assert
    // below catches.
    auto* data = object->property("data1").value<GraphData*>();
    auto* graph = object->property("graph").value<LineGraph*>();
    ASSERT_TRUE(data && graph);
    // The new sample must re-evaluate the binding in the document, as nothing else passes it on to
    // the graph.
    data->setInputValue(3);
    ASSERT_EQ(graph->datasets().size(), 2);
    // Printed for information only; no check depends on the type's name.
    std::printf("a GraphData dataset reaches LineGraph as %s\n", graph->datasets().at(0).typeName());
    // A graph made from QML has no TestGraph to own its nodes, so the pointer deletes the first
    // and only tree.
    std::unique_ptr<QSGNode> root(Painter::paint(graph, nullptr));
    const QList<Line> lines = linesOf(root.get());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[1].points.size(), 4);
    // The buffer holds four samples with the newest last, so the 3 is at index 3, at y = 107.
    EXPECT_NEAR(lines[1].points[3].y(), 110 - 3.0, 1e-4);

    // Nothing of the root module.
    EXPECT_NE(qmlErrors(engine, "import Zentra.Datavis\nFPSMeter {}"), QString());
    EXPECT_NE(qmlErrors(engine, "import Zentra.Datavis\nLagDetector {}"), QString());
    // The same two documents load under the other import, which shows that the errors above come
    // from the module and not from the types.
    EXPECT_EQ(qmlErrors(engine, "import Zentra\nFPSMeter {}"), QString());
    EXPECT_EQ(qmlErrors(engine, "import Zentra\nLagDetector {}"), QString());
}

// A series given as its GraphData (as the voice-activity graph gives its four)
// is drawn from the samples it holds at each repaint, every new sample asks
// for one, and a series gone draws nothing.
TEST(LineGraphTest, ASeriesGivenAsItsGraphDataFollowsItsSamples)
{
    auto data = std::make_unique<GraphData>();
    data->setForcedUpdateInterval(0);
    data->setBufferSize(4);
    TestGraph graph;
    // The dataset holds a plain pointer. The graph does not own the GraphData, which is deleted
    // further down while still in the list.
    graph.setDatasets({ QVariant::fromValue(data.get()), QVariant(series({ 1, 2 })) });
    auto* d = QQuickItemPrivate::get(&graph);

    QList<Line> lines = linesOf(graph.paint());
    ASSERT_EQ(lines.size(), 3);
    // The buffer is full from the start, with four zeros.
    ASSERT_EQ(lines[1].points.size(), 4);
    for (const QPointF& point : lines[1].points)
        EXPECT_NEAR(point.y(), 110, 1e-4) << "flat at 0 to begin with";

    d->dirtyAttributes = 0;
    data->setInputValue(50);
    EXPECT_TRUE(d->dirtyAttributes & QQuickItemPrivate::Content) << "a new sample asks for a repaint";
    lines = linesOf(graph.paint());
    ASSERT_EQ(lines[1].points.size(), 4);
    // The new sample enters at the end, at 110 - 50 = 60, and the one before it is still 0. The
    // datasets were not set again: the repaint reads the samples itself.
    EXPECT_NEAR(lines[1].points[3].y(), 110 - 50.0, 1e-4);
    EXPECT_NEAR(lines[1].points[2].y(), 110, 1e-4);
    data->setInputValue(100);
    lines = linesOf(graph.paint());
    // The 100 pushes the 50 from index 3 to index 2.
    EXPECT_NEAR(lines[1].points[2].y(), 110 - 50.0, 1e-4) << "the samples move on";
    EXPECT_NEAR(lines[1].points[3].y(), 10, 1e-4);

    // Another list of series lets the old one go: its samples ask for nothing.
    graph.setDatasets(datasets({ series({ 1, 2 }) }));
    d->dirtyAttributes = 0;
    data->setInputValue(5);
    EXPECT_FALSE(d->dirtyAttributes & QQuickItemPrivate::Content);

    // Put back so that the graph refers to the object at the moment it is destroyed.
    graph.setDatasets({ QVariant::fromValue(data.get()), QVariant(series({ 1, 2 })) });
    data.reset();
    lines = linesOf(graph.paint());
    ASSERT_EQ(lines.size(), 2) << "the grid and the list's line, none for the series gone";
}
