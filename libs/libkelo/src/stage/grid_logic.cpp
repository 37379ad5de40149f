/*
 * Turns item counts and a canvas into tile rectangles. A setter stores its value and emits its
 * signal, and the connections made in the constructor run refreshGrid before the setter returns.
 * refreshGrid lets chooseGrid score the candidate shapes by wasted area and place the items on the
 * promising ones, then derives tile size and offset from the winner and has computeTiles turn its
 * cells into rectangles. gridChanged comes last, when grid, tile size, offset and tiles agree.
 * Counts and areas are computed in 64 bits and narrowed to int at the end.
 */
#include "stage/grid_logic.h"

#include "flog.h"
#include "stage/grid_logic_steps.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

qint64 ceilDiv(qint64 p, qint64 q) { return (p + q - 1) / q; }

// Pixel values computed in 64 bits, kept inside an int.
int toInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The largest box of |box|'s shape that fits into |canvas|.
QSizeF fitted(double width, double height, QSize canvas)
{
    return QSizeF(width, height).scaled(QSizeF(canvas), Qt::KeepAspectRatio);
}

} // namespace

namespace gridsteps {

int wholePixels(double value)
{
    // NaN fails both comparisons inside clamp and would come out of it unchanged, and its
    // conversion to int is undefined.
    if (std::isnan(value))
        return 0;
    return int(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Two VIPs with side 3 and 5 normal items need 5 + 2 x 9 = 23 cells. Without VIPs the side is not
// looked at, so any value passes.
qint64 demandedCells(int vips, int normals, int vipSide)
{
    const qint64 a = std::max(vips, 0);
    const qint64 b = std::max(normals, 0);
    if (b > kMaxGridCells)
        return -1;
    if (a == 0)
        return b;
    if (vipSide < 1 || vipSide > kMaxGridCells)
        return -1;
    const qint64 block = qint64(vipSide) * vipSide;
    if (block > kMaxGridCells || a > (kMaxGridCells - b) / block)
        return -1;
    return b + a * block;
}

// One VIP of side 2 and 5 normal items need 9 cells. Rows run from 2 to 2 + 3 = 5 and give,
// columns first, 5x2, 3x3, 4x3, 5x3, 3x4, 2x5 and 3x5. These shapes have cells enough; whether the
// blocks fit is left to placeItems.
QList<GridShape> candidateGrids(int vips, int normals, int vipSide, qint64 maxWastedCells)
{
    QList<GridShape> candidates;
    const qint64 total = demandedCells(vips, normals, vipSide);
    if (total <= 0)
        return candidates;
    const qint64 a = std::max(vips, 0);
    const qint64 b = std::max(normals, 0);
    const qint64 v = vipSide;
    const qint64 firstRow = a > 0 ? v : 1;
    // The tallest grid tried stacks the VIP blocks in one column v cells wide and puts the normal
    // items below them, v to a row; without VIPs it is one item per row.
    const qint64 lastRow = a > 0 ? a * v + ceilDiv(b, v) : b;
    for (qint64 r = firstRow; r <= lastRow; ++r) {
        qint64 first = 0;
        qint64 upper = 0;
        if (a > 0) {
            // d blocks fit on top of each other in r rows, so a VIPs need ceilDiv(a, d) blocks
            // side by side. total / r rounds down, so the first width may hold too few cells; the
            // test against total below drops it.
            const qint64 d = r / v;
            first = std::max(v * ceilDiv(a, d), total / r);
            upper = ceilDiv(lastRow, d);
        } else {
            first = std::max<qint64>(0, total / r);
            upper = ceilDiv(lastRow, r);
        }
        for (qint64 c = first; c <= std::max(first, upper); ++c) {
            const qint64 cells = c * r;
            if (cells > kMaxGridCells)
                break;
            if (cells >= total && (maxWastedCells < 0 || cells - total <= maxWastedCells))
                candidates.append({ int(c), int(r) });
        }
    }
    return candidates;
}

// Scans the cells once in reading order and gives each empty cell to a VIP block if one fits
// there, else to a normal item. Normal items thus fill the gaps beside the blocks: one VIP of side
// 2 on 3x3 takes the top left four cells and five normal items the rest.
std::optional<GridCells> placeItems(GridShape shape, int vips, int normals, int vipSide, bool strict)
{
    if (shape.columns <= 0 || shape.rows <= 0 || qint64(shape.columns) * shape.rows > kMaxGridCells)
        return std::nullopt;
    GridCells grid;
    grid.columns = shape.columns;
    grid.rows = shape.rows;
    grid.vipFactor = vipSide;
    grid.cells = QList<int>(qsizetype(shape.columns) * shape.rows, GridCells::CellEmpty);
    const int columns = shape.columns;
    const int rows = shape.rows;
    int vipsLeft = std::max(vips, 0);
    int normalsLeft = std::max(normals, 0);
    // The bounds come first, in 64 bits, so that a huge side can't overflow and the loops below
    // read no cell outside the grid.
    auto blockFits = [&](int column, int row) {
        if (vipSide < 1 || row + qint64(vipSide) > rows || column + qint64(vipSide) > columns)
            return false;
        for (int y = row; y < row + vipSide; ++y) {
            for (int x = column; x < column + vipSide; ++x) {
                if (grid.cells.at(qsizetype(y) * columns + x) != GridCells::CellEmpty)
                    return false;
            }
        }
        return true;
    };
    for (qsizetype index = 0; index < grid.cells.size(); ++index) {
        const int row = int(index / columns);
        const int column = int(index % columns);
        if (vipsLeft > 0 && blockFits(column, row)) {
            for (int y = row; y < row + vipSide; ++y)
                std::fill_n(grid.cells.begin() + qsizetype(y) * columns + column, vipSide, GridCells::CellVip);
            --vipsLeft;
        } else if (normalsLeft > 0 && grid.cells.at(index) == GridCells::CellEmpty) {
            grid.cells[index] = GridCells::CellNormal;
            --normalsLeft;
        } else if (strict && row == 0 && grid.cells.at(index) == GridCells::CellEmpty) {
            // The first row must be full.
            return std::nullopt;
        }
        if (vipsLeft == 0 && normalsLeft == 0) {
            // The last row must not be empty.
            if (strict && grid.cells.at(qsizetype(rows - 1) * columns) == GridCells::CellEmpty)
                return std::nullopt;
            return grid;
        }
    }
    return std::nullopt;
}

// Two by two square cells on a 400 x 200 canvas fill 200 x 200 pixels. With one empty cell of 100
// x 100 the waste is 80000 - 40000 + 10000 = 50000.
qint64 wastedArea(GridShape shape, qint64 emptyCells, QSize canvas, double itemAspectRatio)
{
    const QSizeF box = fitted(shape.columns * itemAspectRatio, shape.rows, canvas);
    const double cellArea = (box.height() / shape.rows) * (box.width() / shape.columns);
    return qint64(canvas.width()) * canvas.height() - qint64(box.width() * box.height())
        + qint64(double(emptyCells) * cellArea);
}

// Five normal items on 800 x 600 at 4:3: 5x1 wastes 384000 square pixels and 3x2 replaces it with
// about 213333. 2x3 ties with that in waste and in its one empty cell, so 3x2 stays; 2x4 and 1x5
// waste more.
GridCells chooseGrid(int vips, int normals, QSize canvas, int vipSide, double itemAspectRatio, qint64 maxWastedCells)
{
    GridCells best;
    if (canvas.width() <= 0 || canvas.height() <= 0)
        return best;
    const qint64 total = demandedCells(vips, normals, vipSide);
    bool found = false;
    qint64 bestWaste = 0;
    qint64 bestEmpty = 0;
    for (const GridShape& shape : candidateGrids(vips, normals, vipSide, maxWastedCells)) {
        // A placed candidate leaves every cell empty that no item covers, so
        // its waste is known before placing: only a candidate that would
        // replace the best so far needs to be placed.
        const qint64 empty = qint64(shape.columns) * shape.rows - total;
        const qint64 waste = wastedArea(shape, empty, canvas, itemAspectRatio);
        if (found) {
            const qint64 difference = waste > bestWaste ? waste - bestWaste : bestWaste - waste;
            const bool better = difference > 25 ? waste < bestWaste : empty < bestEmpty;
            if (!better)
                continue;
        }
        std::optional<GridCells> placed = placeItems(shape, vips, normals, vipSide, true);
        if (!placed)
            continue;
        best = std::move(*placed);
        bestWaste = waste;
        bestEmpty = empty;
        found = true;
    }
    return best;
}

// Works on a copy of the cells and blanks each block once its corner is noted. Without that a
// block of side 2 would be reported as four VIPs, since its cells hold the same value.
ItemPositions itemPositions(const GridCells& grid)
{
    ItemPositions positions;
    if (grid.isEmpty())
        return positions;
    QList<int> cells = grid.cells;
    const int side = std::max(grid.vipFactor, 1);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            const qsizetype index = qsizetype(row) * grid.columns + column;
            if (cells.at(index) == GridCells::CellVip) {
                positions.vips.append(QPoint(column, row));
                for (int y = row; y < std::min(row + side, grid.rows); ++y) {
                    for (int x = column; x < std::min(column + side, grid.columns); ++x)
                        cells[qsizetype(y) * grid.columns + x] = GridCells::CellEmpty;
                }
            } else if (cells.at(index) == GridCells::CellNormal) {
                positions.normals.append(QPoint(column, row));
            }
        }
    }
    return positions;
}

QList<GridTile> computeTiles(const GridCells& grid, int vips, int normals, const TileGeometry& geometry)
{
    QList<GridTile> tiles;
    const ItemPositions positions = itemPositions(grid);
    // Callers index the tiles by item, so it is all or nothing: an empty grid or one built for
    // other counts gives no tiles.
    if (positions.vips.size() != vips || positions.normals.size() != normals)
        return tiles;
    const qint64 empty = grid.count(GridCells::CellEmpty);
    const qint64 stepX = qint64(geometry.spacing.width()) + geometry.tileSize.width();
    const qint64 stepY = qint64(geometry.spacing.height()) + geometry.tileSize.height();
    const qint64 factor = geometry.vipFactor;
    auto tileAt = [&](QPoint position, bool vip) {
        qint64 x = stepX * position.x() + geometry.offset.x();
        const qint64 y = stepY * position.y() + (geometry.centerVertically ? geometry.offset.y() : 0);
        qint64 width = geometry.tileSize.width();
        qint64 height = geometry.tileSize.height();
        if (vip) {
            // A block also covers the gaps inside it: side 2 with tiles of 100 and spacing 5 is
            // 100 x 2 + 5 = 205 wide.
            width = width * factor + qint64(geometry.spacing.width()) * (factor - 1);
            height = height * factor + qint64(geometry.spacing.height()) * (factor - 1);
        }
        // Half the width of the grid's empty cells: five items on 3x2 leave one, so with a step of
        // 105 the last row moves right by 105 / 2 = 52.
        if (geometry.lastRowCenterAligned && position.y() == grid.rows - 1)
            x += stepX * empty / 2;
        return GridTile { vip, toInt(x), toInt(y), toInt(std::max<qint64>(width, 0)),
            toInt(std::max<qint64>(height, 0)) };
    };
    tiles.reserve(positions.vips.size() + positions.normals.size());
    for (const QPoint& position : positions.vips)
        tiles.append(tileAt(position, true));
    for (const QPoint& position : positions.normals)
        tiles.append(tileAt(position, false));
    return tiles;
}

} // namespace gridsteps

GridLogic::GridLogic(QObject* parent)
    : QObject(parent)
{
    // Connected before an owner can connect, so refreshGrid runs first among the slots of each
    // signal and the owner's slots find the new grid already in place.
    connect(this, &GridLogic::canvasSizeChanged, this, &GridLogic::refreshGrid);
    connect(this, &GridLogic::gridSpacingChanged, this, &GridLogic::refreshGrid);
    connect(this, &GridLogic::itemAspectRatioChanged, this, &GridLogic::refreshGrid);
    connect(this, &GridLogic::aspectRatioToleranceChanged, this, &GridLogic::refreshGrid);
    connect(this, &GridLogic::vipFactorChanged, this, &GridLogic::refreshGrid);
    connect(this, &GridLogic::itemsChanged, this, &GridLogic::refreshGrid);
    connect(this, &GridLogic::centerVerticallyChanged, this, &GridLogic::refreshGrid);
    connect(this, &GridLogic::lastRowCenterAlignedChanged, this, &GridLogic::refreshGrid);
}

GridLogic::~GridLogic() = default;

void GridLogic::setCanvasSize(const QSize& canvasSize)
{
    if (canvasSize == m_canvasSize)
        return;
    m_canvasSize = canvasSize;
    emit canvasSizeChanged(m_canvasSize);
}

void GridLogic::setGridSpacing(const QSize& gridSpacing)
{
    if (gridSpacing == m_gridSpacing)
        return;
    m_gridSpacing = gridSpacing;
    emit gridSpacingChanged(m_gridSpacing);
}

void GridLogic::setVipFactor(int vipFactor)
{
    if (vipFactor == m_vipFactor)
        return;
    if (vipFactor < 1) {
        FLOG_ERROR << "vipFactor must be 1 or more" << flog::makeField("obj", this)
                   << flog::makeField("vipFactor", vipFactor);
        return;
    }
    m_vipFactor = vipFactor;
    emit vipFactorChanged(m_vipFactor);
}

void GridLogic::setItemAspectRatio(double itemAspectRatio)
{
    // A ratio of 0 would divide by zero when the grid is scaled.
    if (!std::isfinite(itemAspectRatio) || itemAspectRatio <= 0.0) {
        FLOG_ERROR << "itemAspectRatio must be a finite number above 0" << flog::makeField("obj", this)
                   << flog::makeField("itemAspectRatio", itemAspectRatio);
        return;
    }
    if (qFuzzyCompare(1.0 + m_itemAspectRatio, 1.0 + itemAspectRatio))
        return;
    m_itemAspectRatio = itemAspectRatio;
    emit itemAspectRatioChanged();
}

void GridLogic::setAspectRatioTolerance(double aspectRatioTolerance)
{
    if (std::isnan(aspectRatioTolerance)) {
        FLOG_ERROR << "aspectRatioTolerance must be a number" << flog::makeField("obj", this)
                   << flog::makeField("aspectRatioTolerance", aspectRatioTolerance);
        return;
    }
    // qFuzzyCompare works relative to the smaller value and finds nothing close to 0 but 0 itself;
    // adding 1 to both sides lets tiny differences count as equal.
    if (qFuzzyCompare(1.0 + m_aspectRatioTolerance, 1.0 + aspectRatioTolerance))
        return;
    m_aspectRatioTolerance = std::clamp(aspectRatioTolerance, 0.0, 100.0);
    emit aspectRatioToleranceChanged();
}

void GridLogic::setCenterVertically(bool centerVertically)
{
    if (centerVertically == m_centerVertically)
        return;
    m_centerVertically = centerVertically;
    emit centerVerticallyChanged();
}

void GridLogic::setLastRowCenterAligned(bool lastRowCenterAligned)
{
    if (lastRowCenterAligned == m_lastRowCenterAligned)
        return;
    m_lastRowCenterAligned = lastRowCenterAligned;
    emit lastRowCenterAlignedChanged();
}

void GridLogic::setItems(int vipCount, int normalCount)
{
    vipCount = std::max(vipCount, 0);
    normalCount = std::max(normalCount, 0);
    if (vipCount == m_vipCount && normalCount == m_normalCount)
        return;
    // Both are stored before the one signal, so no grid is computed from a new VIP count and an
    // old normal count.
    m_vipCount = vipCount;
    m_normalCount = normalCount;
    emit itemsChanged();
}

GridTile GridLogic::tileAt(int index) const
{
    if (index < 0 || index >= m_tiles.size())
        return {};
    return m_tiles.at(index);
}

void GridLogic::refreshGrid()
{
    // Checked before m_grid is touched: without items or canvas the last grid stays readable, so
    // the owner can't take tileCount() for the number of items.
    const qint64 items = qint64(m_vipCount) + m_normalCount;
    if (m_canvasSize.width() <= 0 || m_canvasSize.height() <= 0 || m_vipFactor < 1 || items <= 0)
        return;
    // With blocks of one cell a VIP is laid out like everyone else.
    const int vips = m_vipFactor == 1 ? 0 : m_vipCount;
    const int normals = m_vipFactor == 1 ? toInt(items) : m_normalCount;

    m_grid = gridsteps::chooseGrid(vips, normals, m_canvasSize, m_vipFactor, m_itemAspectRatio);
    if (!m_grid.isEmpty()) {
        const int columns = m_grid.columns;
        const int rows = m_grid.rows;
        // The tolerance lets a cell leave the preferred ratio to fill the canvas: at ratio 1.5 and
        // tolerance 10 it may be between 1.35 and 1.65. fillAspect, the ratio at which the cells
        // would cover the whole canvas, is held to that range.
        const double minAspect = (1.0 - m_aspectRatioTolerance / 100.0) * m_itemAspectRatio;
        const double maxAspect = m_itemAspectRatio * (1.0 + m_aspectRatioTolerance / 100.0);
        const double fillAspect = (double(m_canvasSize.width()) / m_canvasSize.height()) / (double(columns) / rows);
        double cellAspect = fillAspect;
        if (minAspect > fillAspect)
            cellAspect = minAspect;
        else if (fillAspect > maxAspect)
            cellAspect = maxAspect;
        // For 3x2 cells at 4:3 on 800 x 600 the box is 800 x 400. With spacing 5 a tile is (800 -
        // 10) / 3 = 263 wide and (400 - 5) / 2 = 197 high, cut to whole pixels.
        const QSizeF used = fitted(cellAspect * columns, rows, m_canvasSize);
        const qint64 spacingWidth = m_gridSpacing.width();
        const qint64 spacingHeight = m_gridSpacing.height();
        // Spacing wider than the canvas leaves no room: tiles of no size, never a negative one.
        const int tileWidth
            = std::max(gridsteps::wholePixels((used.width() - double((columns - 1) * spacingWidth)) / columns), 0);
        const int tileHeight
            = std::max(gridsteps::wholePixels((used.height() - double((rows - 1) * spacingHeight)) / rows), 0);
        // Added up again from the cut tile sizes, so that the offset centres what is really
        // covered: 3 x 263 + 10 = 799 and 2 x 197 + 5 = 399 give the offset (0, 100).
        const qint64 usedWidth = qint64(columns) * tileWidth + (columns - 1) * spacingWidth;
        const qint64 usedHeight = qint64(rows) * tileHeight + (rows - 1) * spacingHeight;
        m_tileSize = QSize(tileWidth, tileHeight);
        m_gridOffset
            = QPoint(toInt((m_canvasSize.width() - usedWidth) / 2), toInt((m_canvasSize.height() - usedHeight) / 2));
    } else {
        FLOG_ERROR << "failed to compute a valid grid" << flog::makeField("obj", this)
                   << flog::makeField("canvasSize", m_canvasSize) << flog::makeField("numVip", m_vipCount)
                   << flog::makeField("numNormal", m_normalCount) << flog::makeField("vipFactor", m_vipFactor);
        m_tileSize = QSize(0, 0);
        m_gridOffset = QPoint(0, 0);
    }
    m_tiles = gridsteps::computeTiles(m_grid, vips, normals,
        { m_tileSize, m_gridOffset, m_gridSpacing, m_vipFactor, m_centerVertically, m_lastRowCenterAligned });
    emit gridChanged();
}
