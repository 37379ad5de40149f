// The arithmetic of the automatic video grid: from a canvas size, the number
// of VIP and normal items and a preferred tile aspect ratio it chooses the
// columns and rows of the grid, places a vipFactor x vipFactor block of cells
// per VIP and one cell per normal item, and gives the rectangle of every tile.
// It draws nothing and knows no models; its owner feeds the inputs and reads
// the tiles. Every effective input change recomputes the grid before the
// setter returns. User-interface thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>

// One chosen grid: columns x rows cells in reading order (row r, column c at
// r x columns + c). No columns or no rows: there is no grid.
struct GridCells {
    enum Cell : int {
        CellEmpty = 0,
        CellVip = 1,
        CellNormal = 2,
    };

    int columns = 0;
    int rows = 0;
    // The side of a VIP block in cells the grid was built with.
    int vipFactor = 0;
    QList<int> cells;

    bool isEmpty() const { return columns <= 0 || rows <= 0; }
    int at(int column, int row) const { return cells.at(row * columns + column); }
    int count(Cell cell) const { return int(cells.count(cell)); }
    bool operator==(const GridCells&) const = default;
};

// The rectangle of one item in canvas coordinates.
struct GridTile {
    bool isVip = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const GridTile&) const = default;
};

class GridLogic : public QObject {
    Q_OBJECT

public:
    explicit GridLogic(QObject* parent = nullptr);
    ~GridLogic() override;

    QSize canvasSize() const { return m_canvasSize; }
    QSize gridSpacing() const { return m_gridSpacing; }
    int vipCount() const { return m_vipCount; }
    int normalCount() const { return m_normalCount; }
    int vipFactor() const { return m_vipFactor; }
    double itemAspectRatio() const { return m_itemAspectRatio; }
    double aspectRatioTolerance() const { return m_aspectRatioTolerance; }
    bool centerVertically() const { return m_centerVertically; }
    bool lastRowCenterAligned() const { return m_lastRowCenterAligned; }

    void setCanvasSize(const QSize& canvasSize);
    void setGridSpacing(const QSize& gridSpacing);
    // Below 1: refused with an error record, the old factor stays.
    void setVipFactor(int vipFactor);
    // 0, negative or not finite: refused with an error record, the old ratio stays.
    void setItemAspectRatio(double itemAspectRatio);
    // Percent, stored clamped to 0..100; not a number: refused with an error record.
    void setAspectRatioTolerance(double aspectRatioTolerance);
    void setCenterVertically(bool centerVertically);
    void setLastRowCenterAligned(bool lastRowCenterAligned);
    // Both counts at once, one itemsChanged when either differs; a negative count is taken as 0.
    void setItems(int vipCount, int normalCount);

    // The chosen grid, the size of one cell's tile and the top-left corner of the used area.
    const GridCells& grid() const { return m_grid; }
    QSize tileSize() const { return m_tileSize; }
    QPoint gridOffset() const { return m_gridOffset; }
    // VIP tiles first, then normal tiles, each in reading order; as many as
    // items when a grid was found, none otherwise.
    const QList<GridTile>& tiles() const { return m_tiles; }
    int tileCount() const { return int(m_tiles.size()); }
    // A zero non-VIP tile outside 0..tileCount()-1.
    GridTile tileAt(int index) const;

signals:
    void canvasSizeChanged(QSize canvasSize);
    void gridSpacingChanged(QSize gridSpacing);
    void itemAspectRatioChanged();
    void aspectRatioToleranceChanged();
    void vipFactorChanged(int vipFactor);
    void itemsChanged();
    void gridChanged();
    void centerVerticallyChanged();
    void lastRowCenterAlignedChanged();

public slots:
    // Recomputes grid, tile size, offset and tiles; without canvas area or
    // items it keeps what it had and emits nothing, otherwise gridChanged.
    void refreshGrid();

private:
    QSize m_canvasSize { -1, -1 };
    QSize m_gridSpacing { 5, 5 };
    int m_vipCount = 0;
    int m_normalCount = 0;
    int m_vipFactor = 2;
    double m_itemAspectRatio = 4.0 / 3.0;
    double m_aspectRatioTolerance = 0.0;
    bool m_centerVertically = true;
    bool m_lastRowCenterAligned = false;

    GridCells m_grid;
    QSize m_tileSize;
    QPoint m_gridOffset;
    QList<GridTile> m_tiles;
};
