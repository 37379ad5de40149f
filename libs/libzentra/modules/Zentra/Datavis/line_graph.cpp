#include "line_graph.h"

#include <QJSValue>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGNode>
#include <QSGSimpleRectNode>
#include <QVarLengthArray>
#include <climits>
#include <cstring>
#include <tuple>
#include <utility>
#include <limits>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Coordinates are kept within this distance of the item: far enough off to be
// out of sight, near enough for the float vertices to stay finite.
constexpr double farAway = 1.0e7;

// |value| as a finite number; false for anything else (text that is no
// number, NaN, infinities, objects).
bool toNumber(const QVariant& value, double* number)
{
    bool ok = true;
    switch (value.typeId()) {
    case QMetaType::Double:
        *number = *static_cast<const double*>(value.constData());
        break;
    case QMetaType::Float:
        *number = *static_cast<const float*>(value.constData());
        break;
    case QMetaType::Int:
        *number = *static_cast<const int*>(value.constData());
        break;
    default:
        *number = value.toDouble(&ok);
        break;
    }
    return ok && std::isfinite(*number);
}

// Whether every float of |values| is finite, looking at two at a time: an
// exponent of all ones (infinities and NaN) carries into the lane's top bit.
bool allFinite(const QList<float>& values)
{
    const float* data = values.constData();
    const qsizetype n = values.size();
    quint64 pairs = 0;
    qsizetype k = 0;
    for (; k + 2 <= n; k += 2) {
        quint64 bits;
        std::memcpy(&bits, data + k, sizeof bits);
        pairs |= (bits & 0x7f8000007f800000ull) + 0x0080000000800000ull;
    }
    bool finite = !(pairs & 0x8000000080000000ull);
    for (; k < n; ++k)
        finite = finite && std::isfinite(data[k]);
    return finite;
}

// The smallest and the largest of |count| numbers, which must be finite;
// two lanes each, so that the comparisons do not wait on one another.
template<typename T> std::pair<double, double> extremesOf(const T* values, qsizetype count)
{
    T low[2] = { std::numeric_limits<T>::infinity(), std::numeric_limits<T>::infinity() };
    T high[2] = { -low[0], -low[0] };
    qsizetype k = 0;
    for (; k + 2 <= count; k += 2) {
        for (int lane = 0; lane < 2; ++lane) {
            low[lane] = std::min(low[lane], values[k + lane]);
            high[lane] = std::max(high[lane], values[k + lane]);
        }
    }
    if (k < count) {
        low[0] = std::min(low[0], values[k]);
        high[0] = std::max(high[0], values[k]);
    }
    return { double(std::min(low[0], low[1])), double(std::max(high[0], high[1])) };
}

} // namespace

// One series of a repaint: a GraphData's samples read in place, or the
// entries of any other list converted to numbers.
struct LineGraph::Series {
    // The series as read for this repaint; |floats| may point into it.
    QVariant held;
    const QList<float>* floats = nullptr;
    // The numbers are its first |count| entries; kept between repaints.
    std::vector<double> numbers;
    // The entries that are finite numbers.
    qsizetype count = 0;
    // Whether an entry was not a finite number.
    bool skipped = false;
    // The smallest and the largest of the numbers, where asked for and there
    // are any.
    double lowest = 0.0;
    double highest = 0.0;

    void read(const QVariant& series, bool withExtremes)
    {
        floats = nullptr;
        count = 0;
        skipped = false;
        const QMetaType type = series.metaType();
        if (type == QMetaType::fromType<QList<float>>()) {
            floats = static_cast<const QList<float>*>(series.constData());
            readFloats(withExtremes);
            return;
        }
        if (type == QMetaType::fromType<QList<double>>()) {
            const auto* list = static_cast<const QList<double>*>(series.constData());
            double* out = room(list->size());
            for (const double value : *list) {
                *out = value;
                out += std::isfinite(value);
            }
            finish(out, list->size(), withExtremes);
            return;
        }
        if (type == QMetaType::fromType<QJSValue>()) {
            read(series.value<QJSValue>().toVariant(), withExtremes);
            return;
        }
        QVariantList converted;
        const QVariantList* list = nullptr;
        if (type == QMetaType::fromType<QVariantList>()) {
            list = static_cast<const QVariantList*>(series.constData());
        } else if (series.canConvert<QVariantList>() && type != QMetaType::fromType<QString>()) {
            converted = series.toList();
            list = &converted;
        } else {
            return;
        }
        double* out = room(list->size());
        for (const QVariant& entry : *list)
            out += toNumber(entry, out);
        finish(out, list->size(), withExtremes);
    }

    // Whether the series makes a line strip: one point makes none, and a
    // strip holds at most INT_MAX vertices.
    bool drawn() const { return count >= 2 && count <= INT_MAX; }

    // Calls |f| with each finite float in order; only for a series of floats.
    template<typename F> void forEachFinite(F&& f) const
    {
        for (const float value : *floats) {
            if (std::isfinite(value))
                f(double(value));
        }
    }

private:
    void readFloats(bool withExtremes)
    {
        if (allFinite(*floats)) {
            count = floats->size();
            if (withExtremes && count > 0)
                std::tie(lowest, highest) = extremesOf(floats->constData(), count);
            return;
        }
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        forEachFinite([&](double value) {
            ++count;
            low = std::min(low, value);
            high = std::max(high, value);
        });
        skipped = true;
        lowest = low;
        highest = high;
    }

    // Room for |entries| numbers.
    double* room(qsizetype entries)
    {
        if (numbers.size() < size_t(entries))
            numbers.resize(size_t(entries));
        return numbers.data();
    }

    // |end| is past the last number written.
    void finish(const double* end, qsizetype entries, bool withExtremes)
    {
        count = qsizetype(end - numbers.data());
        skipped = count < entries;
        if (withExtremes && count > 0)
            std::tie(lowest, highest) = extremesOf(numbers.data(), count);
    }
};

namespace {

// The number of entries of a series as given, numbers or not.
qsizetype entryCount(const QVariant& series)
{
    const QMetaType type = series.metaType();
    if (type == QMetaType::fromType<QList<float>>())
        return static_cast<const QList<float>*>(series.constData())->size();
    if (type == QMetaType::fromType<QVariantList>())
        return static_cast<const QVariantList*>(series.constData())->size();
    if (type == QMetaType::fromType<QJSValue>())
        return entryCount(series.value<QJSValue>().toVariant());
    if (type == QMetaType::fromType<QString>() || !series.canConvert<QVariantList>())
        return 0;
    return series.toList().size();
}

// A list of colours as QColor values; an entry that is no colour is invalid.
QList<QColor> toColors(const QVariantList& list)
{
    QList<QColor> colors;
    colors.reserve(list.size());
    for (const QVariant& entry : list)
        colors.append(entry.value<QColor>());
    return colors;
}

// Entry |index| of |colors|; |fallback| where there is none or it is no colour.
QColor colorAt(const QList<QColor>& colors, qsizetype index, const QColor& fallback)
{
    if (index >= colors.size() || !colors.at(index).isValid())
        return fallback;
    return colors.at(index);
}

float clamped(double coordinate)
{
    return float(std::min(std::max(coordinate, -farAway), farAway));
}

// A line node without lines yet; owns its geometry and material.
QSGGeometryNode* lineNode()
{
    auto* node = new QSGGeometryNode;
    node->setGeometry(new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0));
    node->setMaterial(new QSGFlatColorMaterial);
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    return node;
}

// Gives |node| room for |vertexCount| vertices drawn in |mode| and |color|;
// the vertices to write.
QSGGeometry::Point2D* setLines(QSGGeometryNode* node, int vertexCount, QSGGeometry::DrawingMode mode, const QColor& color)
{
    QSGGeometry* geometry = node->geometry();
    geometry->allocate(vertexCount);
    geometry->setDrawingMode(mode);
    node->markDirty(QSGNode::DirtyGeometry);
    auto* material = static_cast<QSGFlatColorMaterial*>(node->material());
    if (material->color() != color) {
        material->setColor(color);
        node->markDirty(QSGNode::DirtyMaterial);
    }
    return geometry->vertexDataAsPoint2D();
}

} // namespace

LineGraph::LineGraph(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &LineGraph::datasetsChanged, this, &QQuickItem::update);
}

void LineGraph::setDatasets(const QVariantList& datasets)
{
    if (datasets == m_datasets)
        return;
    m_datasets = datasets;
    for (const QMetaObject::Connection& connection : std::as_const(m_seriesConnections))
        disconnect(connection);
    m_seriesConnections.clear();
    m_seriesObjects.clear();
    static const QMetaMethod repaint = staticMetaObject.method(staticMetaObject.indexOfSlot("update()"));
    for (const QVariant& entry : std::as_const(m_datasets)) {
        QObject* object = (entry.metaType().flags() & QMetaType::PointerToQObject) ? entry.value<QObject*>() : nullptr;
        m_seriesObjects.append(object);
        if (!object)
            continue;
        // Its samples change in place: each change is a repaint.
        const QMetaObject* type = object->metaObject();
        const QMetaProperty samples = type->property(type->indexOfProperty("dataset"));
        if (samples.hasNotifySignal())
            m_seriesConnections.append(connect(object, samples.notifySignal(), this, repaint));
    }
    emit datasetsChanged();
}

QVariant LineGraph::seriesAt(qsizetype index) const
{
    if (index < m_seriesObjects.size() && (m_datasets.at(index).metaType().flags() & QMetaType::PointerToQObject)) {
        const QObject* object = m_seriesObjects.at(index).data();
        return object ? object->property("dataset") : QVariant();
    }
    return m_datasets.at(index);
}

void LineGraph::setThresholds(const QVariantList& thresholds)
{
    if (thresholds == m_thresholds)
        return;
    m_thresholds = thresholds;
    // Drawn with the next repaint for another reason.
    emit thresholdsChanged();
}

#define LINE_GRAPH_SETTER(setter, member, signal)                                                                      \
    if (member == value)                                                                                               \
        return;                                                                                                        \
    member = value;                                                                                                    \
    emit signal();                                                                                                     \
    update();

void LineGraph::setMinValue(float value) { LINE_GRAPH_SETTER(setMinValue, m_min, minChanged) }
void LineGraph::setMaxValue(float value) { LINE_GRAPH_SETTER(setMaxValue, m_max, maxChanged) }
void LineGraph::setAutoScaleMax(bool value) { LINE_GRAPH_SETTER(setAutoScaleMax, m_autoScaleMax, autoScaleMaxChanged) }
void LineGraph::setNumColumns(int value) { LINE_GRAPH_SETTER(setNumColumns, m_numColumns, numColumnsChanged) }
void LineGraph::setNumRows(int value) { LINE_GRAPH_SETTER(setNumRows, m_numRows, numRowsChanged) }
// The colours are converted once, here, not with every repaint.
void LineGraph::setDataColors(const QVariantList& value)
{
    if (value == m_dataColors)
        return;
    m_dataColorValues = toColors(value);
    LINE_GRAPH_SETTER(setDataColors, m_dataColors, dataColorsChanged)
}
void LineGraph::setThresholdColors(const QVariantList& value)
{
    if (value == m_thresholdColors)
        return;
    m_thresholdColorValues = toColors(value);
    LINE_GRAPH_SETTER(setThresholdColors, m_thresholdColors, thresholdColorsChanged)
}
void LineGraph::setGridLineColor(const QColor& value)
{
    LINE_GRAPH_SETTER(setGridLineColor, m_gridLineColor, gridLineColorChanged)
}
void LineGraph::setBackgroundColor(const QColor& value)
{
    LINE_GRAPH_SETTER(setBackgroundColor, m_backgroundColor, backgroundColorChanged)
}
void LineGraph::setPadding(float value) { LINE_GRAPH_SETTER(setPadding, m_padding, paddingChanged) }

#undef LINE_GRAPH_SETTER

LineGraph::~LineGraph() = default;

// The vertices of one strip, x from |xs| and y from |yOf|. False where a y
// is out of sight (written as it is, for the caller to write the strip again
// clamped).
template<typename Y>
bool LineGraph::writeStrip(const Series& series, QSGGeometry::Point2D* v, const float* xs, Y yOf)
{
    bool inSight = true;
    const auto write = [v, xs, yOf, &inSight](const auto* values, qsizetype n) {
        bool all = true;
        for (qsizetype k = 0; k < n; ++k) {
            const double y = yOf(double(values[k]));
            all &= std::abs(y) <= farAway;
            v[k].set(xs[k], float(y));
        }
        inSight = all;
    };
    if (series.floats && !series.skipped) {
        write(series.floats->constData(), series.floats->size());
    } else if (series.floats) {
        qsizetype k = 0;
        series.forEachFinite([&](double value) {
            const double y = yOf(value);
            inSight = inSight && std::abs(y) <= farAway;
            v[k].set(xs[k], float(y));
            ++k;
        });
    } else {
        write(series.numbers.data(), series.count);
    }
    return inSight;
}

// The x coordinates of the strips, at |p| + k * |step| for the first |count|
// points; kept while the padding and the step stay. They stay finite, since
// the padding and the step are.
const float* LineGraph::stripXs(double p, double step, qsizetype count)
{
    if (p != m_xsPadding || step != m_xsStep || qsizetype(m_xs.size()) < count) {
        m_xs.resize(size_t(count));
        for (size_t k = 0; k < m_xs.size(); ++k)
            m_xs[k] = float(p + double(k) * step);
        m_xsPadding = p;
        m_xsStep = step;
    }
    return m_xs.data();
}

// The tree is background, grid, thresholds and series, in that order. A
// repaint whose tree has the same shape as the last one (the live case: new
// samples, same lines) writes into the nodes it has; any other change of
// shape builds the tree anew.
QSGNode* LineGraph::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGNode* root = oldNode ? oldNode : new QSGNode;
    const double w = width();
    const double h = height();
    const bool empty = !(w > 0.0) || !(h > 0.0);
    const double p = std::isfinite(m_padding) ? m_padding : 0.0;

    // Every series read once, for the range and for the strips.
    m_series.resize(empty ? 0 : size_t(m_datasets.size()));
    bool anySkipped = false;
    int drawnSeries = 0;
    for (size_t i = 0; i < m_series.size(); ++i) {
        m_series[i].held = seriesAt(qsizetype(i));
        m_series[i].read(m_series[i].held, m_autoScaleMax);
        anySkipped = anySkipped || m_series[i].skipped;
        drawnSeries += m_series[i].drawn();
    }
    QVarLengthArray<double, 8> thresholds;
    for (const QVariant& entry : m_thresholds) {
        // Text that is no number reads 0; NaN and infinities have no place.
        double value = 0.0;
        toNumber(entry, &value);
        thresholds.append(std::isfinite(value) ? value : qQNaN());
    }
    int drawnThresholds = 0;
    for (const double value : thresholds)
        drawnThresholds += !std::isnan(value);
    const int columns = std::clamp(m_numColumns, 0, maxGridLines);
    const int rows = std::clamp(m_numRows, 0, maxGridLines);
    const bool grid = columns > 0 || rows > 0;

    const Shape shape { !empty, grid, drawnThresholds, drawnSeries };
    if (!oldNode || !(shape == m_shape)) {
        while (QSGNode* child = root->firstChild()) {
            root->removeChildNode(child);
            delete child;
        }
        m_shape = shape;
        if (empty)
            return root;
        root->appendChildNode(new QSGSimpleRectNode);
        const int lines = (grid ? 1 : 0) + drawnThresholds + drawnSeries;
        for (int i = 0; i < lines; ++i)
            root->appendChildNode(lineNode());
    }
    if (empty)
        return root;

    double low = m_min;
    double high = m_max;
    if (m_autoScaleMax) {
        // An entry that is no number counts as 0.
        if (anySkipped) {
            low = std::min(low, 0.0);
            high = std::max(high, 0.0);
        }
        for (const Series& series : m_series) {
            if (series.count > 0) {
                low = std::min(low, series.lowest);
                high = std::max(high, series.highest);
            }
        }
    }
    const double span = high - low;
    const bool flat = span == 0.0 || !std::isfinite(span);
    const double scale = flat ? 0.0 : (h - 2.0 * p) / span;
    const double bottom = h - p;
    // With no height to scale to every value lies on the bottom line (and an
    // infinite difference times 0 gives no NaN).
    const auto valueToY = [&](double v) -> float {
        if (flat)
            return 0.0f;
        return clamped(scale == 0.0 ? bottom : bottom - (v - low) * scale);
    };

    auto* background = static_cast<QSGSimpleRectNode*>(root->firstChild());
    background->setRect(boundingRect());
    background->setColor(m_backgroundColor);
    auto* node = static_cast<QSGGeometryNode*>(background->nextSibling());
    const auto next = [&node] {
        QSGGeometryNode* current = node;
        node = static_cast<QSGGeometryNode*>(node->nextSibling());
        return current;
    };

    if (grid) {
        QSGGeometryNode* gridNode = next();
        QSGGeometry::Point2D* v
            = setLines(gridNode, 2 * (columns + rows), QSGGeometry::DrawLines, m_gridLineColor);
        for (int j = 0; j < columns; ++j) {
            const float x = clamped(p + j * (w / columns));
            (v++)->set(x, clamped(p));
            (v++)->set(x, clamped(h - p));
        }
        for (int j = 0; j < rows; ++j) {
            const float y = clamped(p + j * (h / rows));
            (v++)->set(clamped(p), y);
            (v++)->set(clamped(w - p), y);
        }
    }

    for (qsizetype i = 0; i < thresholds.size(); ++i) {
        if (std::isnan(thresholds[i]))
            continue;
        const float y = valueToY(thresholds[i]);
        QSGGeometry::Point2D* v
            = setLines(next(), 2, QSGGeometry::DrawLines, colorAt(m_thresholdColorValues, i, m_gridLineColor));
        v[0].set(clamped(p), y);
        v[1].set(clamped(w - p), y);
    }

    // All series share the first one's horizontal scale; fewer than two
    // entries there give no step, and the points stay at the left padding.
    const qsizetype firstCount = m_series.empty() ? 0 : entryCount(m_series.front().held);
    const double step = firstCount >= 2 ? (w - 2.0 * p) / double(firstCount - 1) : 0.0;
    qsizetype longest = 0;
    for (const Series& series : m_series) {
        if (series.drawn())
            longest = std::max(longest, series.count);
    }
    const float* xs = stripXs(p, step, longest);
    for (size_t i = 0; i < m_series.size(); ++i) {
        const Series& series = m_series[i];
        if (!series.drawn())
            continue;
        QSGGeometry::Point2D* v = setLines(next(), int(series.count), QSGGeometry::DrawLineStrip,
            colorAt(m_dataColorValues, qsizetype(i), m_gridLineColor));
        if (flat || scale == 0.0) {
            const double y = valueToY(0.0);
            writeStrip(series, v, xs, [y](double) { return y; });
        } else {
            // Written as they are; clamped only where a vertex left sight.
            const auto y = [bottom, low, scale](double value) { return bottom - (value - low) * scale; };
            if (!writeStrip(series, v, xs, y))
                writeStrip(series, v, xs, [y](double value) { return double(clamped(y(value))); });
        }
    }
    return root;
}
