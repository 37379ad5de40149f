// A small live line chart drawn with the scene graph: a background, a grid,
// horizontal threshold lines and one line strip per series, in that order.
// "datasets" holds one list of numbers per series, or an object with such a
// list as its "dataset" (a GraphData), read at each repaint and redrawn
// whenever it changes; all series share the first one's horizontal scale. The
// value range is (min, max), widened to the data with "autoScaleMax".
// Entries that are not finite numbers are left out of a series, and a missing
// colour of a series or threshold is drawn in the grid's colour.
#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QSGGeometry>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

class QSGNode;

class LineGraph : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList datasets READ datasets WRITE setDatasets NOTIFY datasetsChanged)
    Q_PROPERTY(QVariantList thresholds READ thresholds WRITE setThresholds NOTIFY thresholdsChanged)
    Q_PROPERTY(float min READ minValue WRITE setMinValue NOTIFY minChanged)
    Q_PROPERTY(float max READ maxValue WRITE setMaxValue NOTIFY maxChanged)
    Q_PROPERTY(bool autoScaleMax READ autoScaleMax WRITE setAutoScaleMax NOTIFY autoScaleMaxChanged)
    Q_PROPERTY(int numColumns READ numColumns WRITE setNumColumns NOTIFY numColumnsChanged)
    Q_PROPERTY(int numRows READ numRows WRITE setNumRows NOTIFY numRowsChanged)
    Q_PROPERTY(QVariantList dataColors READ dataColors WRITE setDataColors NOTIFY dataColorsChanged)
    Q_PROPERTY(QVariantList thresholdColors READ thresholdColors WRITE setThresholdColors NOTIFY thresholdColorsChanged)
    Q_PROPERTY(QColor gridLineColor READ gridLineColor WRITE setGridLineColor NOTIFY gridLineColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(float padding READ padding WRITE setPadding NOTIFY paddingChanged)

public:
    // The most grid lines drawn in either direction, whatever is asked for.
    static constexpr int maxGridLines = 4096;

    explicit LineGraph(QQuickItem* parent = nullptr);
    ~LineGraph() override;

    const QVariantList& datasets() const { return m_datasets; }
    void setDatasets(const QVariantList& datasets);
    const QVariantList& thresholds() const { return m_thresholds; }
    void setThresholds(const QVariantList& thresholds);
    float minValue() const { return m_min; }
    void setMinValue(float min);
    float maxValue() const { return m_max; }
    void setMaxValue(float max);
    bool autoScaleMax() const { return m_autoScaleMax; }
    void setAutoScaleMax(bool autoScale);
    int numColumns() const { return m_numColumns; }
    void setNumColumns(int columns);
    int numRows() const { return m_numRows; }
    void setNumRows(int rows);
    const QVariantList& dataColors() const { return m_dataColors; }
    void setDataColors(const QVariantList& colors);
    const QVariantList& thresholdColors() const { return m_thresholdColors; }
    void setThresholdColors(const QVariantList& colors);
    QColor gridLineColor() const { return m_gridLineColor; }
    void setGridLineColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    float padding() const { return m_padding; }
    void setPadding(float padding);

signals:
    void datasetsChanged();
    void thresholdsChanged();
    void minChanged();
    void maxChanged();
    void autoScaleMaxChanged();
    void numColumnsChanged();
    void numRowsChanged();
    void dataColorsChanged();
    void thresholdColorsChanged();
    void gridLineColorChanged();
    void backgroundColorChanged();
    void paddingChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    struct Series;
    // What the last repaint drew: its nodes are reused while this stays.
    struct Shape {
        bool drawn = false;
        bool grid = false;
        int thresholds = 0;
        int series = 0;
        bool operator==(const Shape&) const = default;
    };

    template<typename Y>
    static bool writeStrip(const Series& series, QSGGeometry::Point2D* v, const float* xs, Y yOf);
    const float* stripXs(double p, double step, qsizetype count);

    // Used by the render thread only, while the GUI thread waits.
    std::vector<Series> m_series;
    Shape m_shape;
    std::vector<float> m_xs;
    double m_xsPadding = 0.0;
    double m_xsStep = 0.0;

    // The numbers of series |index|: its list, or an object's "dataset"
    // (nothing once the object is gone).
    QVariant seriesAt(qsizetype index) const;

    QVariantList m_datasets;
    // Per entry of m_datasets, the object it names, if any.
    QList<QPointer<QObject>> m_seriesObjects;
    QList<QMetaObject::Connection> m_seriesConnections;
    QVariantList m_thresholds;
    QVariantList m_dataColors;
    QVariantList m_thresholdColors;
    QList<QColor> m_dataColorValues;
    QList<QColor> m_thresholdColorValues;
    QColor m_gridLineColor { 0x33, 0x33, 0x33 };
    QColor m_backgroundColor { 0, 0, 0 };
    float m_min = 0.0f;
    float m_max = 100.0f;
    float m_padding = 10.0f;
    int m_numColumns = 6;
    int m_numRows = 6;
    bool m_autoScaleMax = false;
};
