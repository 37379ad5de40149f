#include "line_graph.h"

#include <QJSValue>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGNode>
#include <QSGSimpleRectNode>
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
        *number = value.toDouble();
        break;
    case QMetaType::Float:
        *number = value.toFloat();
        break;
    case QMetaType::Int:
        *number = value.toInt();
        break;
    default:
        *number = value.toDouble(&ok);
        break;
    }
    return ok && std::isfinite(*number);
}

// The numbers of one series, in order. |skipped| tells whether an entry was not a number.
void seriesNumbers(const QVariant& series, std::vector<double>* numbers, bool* skipped)
{
    numbers->clear();
    *skipped = false;
    auto takeAll = [&](const auto& list) {
        numbers->reserve(size_t(list.size()));
        for (const auto& entry : list) {
            const double number = double(entry);
            if (std::isfinite(number))
                numbers->push_back(number);
            else
                *skipped = true;
        }
    };
    const QMetaType type = series.metaType();
    // A GraphData's dataset as QML passes it on.
    if (type == QMetaType::fromType<QList<float>>()) {
        takeAll(*static_cast<const QList<float>*>(series.constData()));
        return;
    }
    if (type == QMetaType::fromType<QList<double>>()) {
        takeAll(*static_cast<const QList<double>*>(series.constData()));
        return;
    }
    if (type == QMetaType::fromType<QJSValue>()) {
        seriesNumbers(series.value<QJSValue>().toVariant(), numbers, skipped);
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
    numbers->reserve(size_t(list->size()));
    for (const QVariant& entry : *list) {
        double number = 0.0;
        if (toNumber(entry, &number))
            numbers->push_back(number);
        else
            *skipped = true;
    }
}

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

// Entry |index| of |colors| as a colour; |fallback| where there is none or it is no colour.
QColor colorAt(const QVariantList& colors, qsizetype index, const QColor& fallback)
{
    if (index >= colors.size())
        return fallback;
    const QColor color = colors.at(index).value<QColor>();
    return color.isValid() ? color : fallback;
}

float clamped(double coordinate) { return float(std::clamp(coordinate, -farAway, farAway)); }

QSGGeometryNode* lineNode(int vertexCount, QSGGeometry::DrawingMode mode, const QColor& color)
{
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), vertexCount);
    geometry->setDrawingMode(mode);
    auto* material = new QSGFlatColorMaterial;
    material->setColor(color);
    auto* node = new QSGGeometryNode;
    node->setGeometry(geometry);
    node->setMaterial(material);
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    return node;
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
    emit datasetsChanged();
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
void LineGraph::setDataColors(const QVariantList& value)
{
    LINE_GRAPH_SETTER(setDataColors, m_dataColors, dataColorsChanged)
}
void LineGraph::setThresholdColors(const QVariantList& value)
{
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

QSGNode* LineGraph::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QSGNode* root = oldNode ? oldNode : new QSGNode;
    while (QSGNode* child = root->firstChild()) {
        root->removeChildNode(child);
        delete child;
    }

    const double w = width();
    const double h = height();
    if (!(w > 0.0) || !(h > 0.0))
        return root;
    const double p = std::isfinite(m_padding) ? m_padding : 0.0;

    // Every series as numbers, converted once for the range and the strips.
    std::vector<std::vector<double>> series(size_t(m_datasets.size()));
    bool anySkipped = false;
    for (qsizetype i = 0; i < m_datasets.size(); ++i) {
        bool skipped = false;
        seriesNumbers(m_datasets.at(i), &series[size_t(i)], &skipped);
        anySkipped = anySkipped || skipped;
    }

    double low = m_min;
    double high = m_max;
    if (m_autoScaleMax) {
        // An entry that is no number counts as 0.
        if (anySkipped) {
            low = std::min(low, 0.0);
            high = std::max(high, 0.0);
        }
        for (const auto& numbers : series) {
            for (const double number : numbers) {
                low = std::min(low, number);
                high = std::max(high, number);
            }
        }
    }
    const double span = high - low;
    const auto valueToY = [&](double v) -> float {
        if (span == 0.0 || !std::isfinite(span))
            return 0.0f;
        return clamped((h - p) - (v - low) / span * (h - 2.0 * p));
    };

    auto* background = new QSGSimpleRectNode(boundingRect(), m_backgroundColor);
    root->appendChildNode(background);

    const int columns = std::clamp(m_numColumns, 0, maxGridLines);
    const int rows = std::clamp(m_numRows, 0, maxGridLines);
    if (columns > 0 || rows > 0) {
        QSGGeometryNode* grid = lineNode(2 * (columns + rows), QSGGeometry::DrawLines, m_gridLineColor);
        QSGGeometry::Point2D* v = grid->geometry()->vertexDataAsPoint2D();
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
        root->appendChildNode(grid);
    }

    for (qsizetype i = 0; i < m_thresholds.size(); ++i) {
        // Text that is no number reads 0; NaN and infinities have no place.
        double value = 0.0;
        toNumber(m_thresholds.at(i), &value);
        if (!std::isfinite(value))
            continue;
        const float y = valueToY(value);
        QSGGeometryNode* line
            = lineNode(2, QSGGeometry::DrawLines, colorAt(m_thresholdColors, i, m_gridLineColor));
        QSGGeometry::Point2D* v = line->geometry()->vertexDataAsPoint2D();
        v[0].set(clamped(p), y);
        v[1].set(clamped(w - p), y);
        root->appendChildNode(line);
    }

    // All series share the first one's horizontal scale; fewer than two
    // entries there give no step, and the points stay at the left padding.
    const qsizetype firstCount = m_datasets.isEmpty() ? 0 : entryCount(m_datasets.first());
    const double step = firstCount >= 2 ? (w - 2.0 * p) / double(firstCount - 1) : 0.0;
    for (size_t i = 0; i < series.size(); ++i) {
        const std::vector<double>& numbers = series[i];
        // One point makes no line.
        if (numbers.size() < 2)
            continue;
        QSGGeometryNode* strip = lineNode(
            int(numbers.size()), QSGGeometry::DrawLineStrip, colorAt(m_dataColors, qsizetype(i), m_gridLineColor));
        QSGGeometry::Point2D* v = strip->geometry()->vertexDataAsPoint2D();
        for (size_t k = 0; k < numbers.size(); ++k)
            v[k].set(clamped(p + double(k) * step), valueToY(numbers[k]));
        root->appendChildNode(strip);
    }
    return root;
}
