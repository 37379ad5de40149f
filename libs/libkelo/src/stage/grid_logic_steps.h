// The steps of GridLogic::refreshGrid as plain functions, for the grid logic
// and its tests: the candidate grids, placing the items on one of them, the
// area a candidate wastes, the choice, the item positions and the tiles.
// Areas are 64-bit: a canvas of 50 000 x 50 000 pixels has 2.5e9 of them.
#pragma once

#include "stage/grid_logic.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QtGlobal>
#include <optional>

namespace gridsteps {

// The most cells a grid may have: a search over more would hold more memory
// and time than any room needs (a million tiles), so such demands find no grid.
inline constexpr qint64 kMaxGridCells = qint64(1) << 20;

struct GridShape {
    int columns = 0;
    int rows = 0;
    bool operator==(const GridShape&) const = default;
};

// A length in pixels as a whole number inside an int: truncated, NaN as 0,
// lengths past an int at its bound.
int wholePixels(double value);

// The cells |vips| blocks of |vipSide| x |vipSide| and |normals| single cells
// need; -1 when that is above kMaxGridCells.
qint64 demandedCells(int vips, int normals, int vipSide);

// The shapes that can hold the items, by rows ascending, then columns
// ascending; |maxWastedCells| below 0 sets no limit on unused cells.
QList<GridShape> candidateGrids(int vips, int normals, int vipSide, qint64 maxWastedCells = -1);

// Places the items on an empty grid of |shape| in reading order, VIP blocks
// where they fit; strict: the first row must be full and the last row not
// empty. Nothing when the items do not fit.
std::optional<GridCells> placeItems(GridShape shape, int vips, int normals, int vipSide, bool strict);

// The canvas area outside a grid of |shape| scaled to fit at |itemAspectRatio|,
// plus the area of its |emptyCells|, in square pixels.
qint64 wastedArea(GridShape shape, qint64 emptyCells, QSize canvas, double itemAspectRatio);

// The candidate that wastes least (ties within 25 square pixels go to fewer
// empty cells, then to the earlier one); an empty grid when none holds the items.
GridCells chooseGrid(
    int vips, int normals, QSize canvas, int vipSide, double itemAspectRatio, qint64 maxWastedCells = -1);

// The top-left cell of every VIP block and every normal cell, in reading order
// (x the column, y the row).
struct ItemPositions {
    QList<QPoint> vips;
    QList<QPoint> normals;
};
ItemPositions itemPositions(const GridCells& grid);

struct TileGeometry {
    QSize tileSize;
    QPoint offset;
    QSize spacing;
    int vipFactor = 1;
    bool centerVertically = true;
    bool lastRowCenterAligned = false;
};

// One tile per VIP position, then one per normal position; none unless the
// positions match the counts. No tile has a negative width or height.
QList<GridTile> computeTiles(const GridCells& grid, int vips, int normals, const TileGeometry& geometry);

} // namespace gridsteps
