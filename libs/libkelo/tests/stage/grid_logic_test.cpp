// The grid arithmetic: the layouts of a 1600 x 900 canvas as one table, the
// steps of the search on their own, refused inputs, and inputs at the edges
// (no canvas, huge canvases, counts of 0, negative and 1000).
#include "log_capture.h"
#include "stage/grid_logic.h"
#include "stage/grid_logic_steps.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// its type: the global one here, gridsteps for GridShape. Failed comparisons then print readable
// tiles instead of raw bytes.
void PrintTo(const GridTile& tile, std::ostream* os)
{
    *os << (tile.isVip ? "VIP " : "") << tile.width << "x" << tile.height << " at (" << tile.x << ", " << tile.y << ")";
}

namespace gridsteps {
void PrintTo(const GridShape& shape, std::ostream* os) { *os << shape.columns << "x" << shape.rows; }
} // namespace gridsteps

namespace {

using gridsteps::GridShape;

// The arguments follow the field order of GridTile, position before size, whereas PrintTo shows
// the size first.
GridTile normal(int x, int y, int width, int height) { return { false, x, y, width, height }; }
GridTile vip(int x, int y, int width, int height) { return { true, x, y, width, height }; }

// Short names let a cell list be read as the rows of a grid, from left to right and top to bottom.
constexpr int E = GridCells::CellEmpty;
constexpr int V = GridCells::CellVip;
constexpr int N = GridCells::CellNormal;

// One row of the table: the inputs, then the expected results. Rows are filled by position, so
// moving or inserting a field shifts the values of every row after it.
struct Layout {
    const char* name;
    int vips;
    int normals;
    // Side of a VIP block in cells. With 2, a VIP spans its tiles and the gap between them: 2 *
    // 396 + 5 = 797 wide. With 1, a VIP comes out as a normal tile.
    int vipFactor = 2;
    // Moves an incomplete last row to the middle. With three items in 2 x 2 cells, one cell is
    // missing, so the last tile shifts by half a step, (597 + 5) / 2 = 301, from x 200 to 501.
    bool lastRowCenterAligned = false;
    // When false, the tiles start at y 0, yet the reported offset keeps its vertical part: the row
    // aligned to the top still expects an offset of 150.
    bool centerVertically = true;
    // Percentage by which the item ratio may move towards that of the canvas. At 8, 4/3 becomes
    // 1.44 on the wide canvas, 900 * 1.44 = 1296 wide; on the tall one it becomes about 1.227, 900
    // / 1.227 = 733 high.
    double tolerance = 0;
    QSize canvas { 1600, 900 };
    // Expected: columns x rows (0 x 0: no grid), tile size, offset, every tile.
    GridShape grid;
    // Size of a normal tile after the gaps are taken out, rounded down. Two columns of 800 share
    // one gap of 5, so each loses 2.5 and is 797 wide; the second tile starts at 797 + 5 = 802.
    QSize tileSize;
    // Half of the space the tiles and gaps leave over, rounded down. For five items the height
    // used is 2 * 397 + 5 = 799, so the offset is (900 - 799) / 2 = 50.
    QPoint offset;
    // VIP tiles come first, then the normal ones row by row.
    QList<GridTile> tiles;
    bool logsFailure = false;
};

// clang-format off
const QList<Layout> layouts = {
    { "one normal item", 0, 1, 2, false, true, 0, { 1600, 900 }, { 1, 1 }, { 1200, 900 }, { 200, 0 },
        { normal(200, 0, 1200, 900) } },
    { "two normal items", 0, 2, 2, false, true, 0, { 1600, 900 }, { 2, 1 }, { 797, 600 }, { 0, 150 },
        { normal(0, 150, 797, 600), normal(802, 150, 797, 600) } },
    { "three normal items", 0, 3, 2, false, true, 0, { 1600, 900 }, { 2, 2 }, { 597, 447 }, { 200, 0 },
        { normal(200, 0, 597, 447), normal(802, 0, 597, 447), normal(200, 452, 597, 447) } },
    { "three normal items, last row centred", 0, 3, 2, true, true, 0, { 1600, 900 }, { 2, 2 }, { 597, 447 },
        { 200, 0 }, { normal(200, 0, 597, 447), normal(802, 0, 597, 447), normal(501, 452, 597, 447) } },
    { "five normal items", 0, 5, 2, false, true, 0, { 1600, 900 }, { 3, 2 }, { 530, 397 }, { 0, 50 },
        { normal(0, 50, 530, 397), normal(535, 50, 530, 397), normal(1070, 50, 530, 397),
          normal(0, 452, 530, 397), normal(535, 452, 530, 397) } },
    { "one VIP and six normal items", 1, 6, 2, false, true, 0, { 1600, 900 }, { 4, 3 }, { 396, 296 }, { 0, 1 },
        { vip(0, 1, 797, 597), normal(802, 1, 396, 296), normal(1203, 1, 396, 296), normal(802, 302, 396, 296),
          normal(1203, 302, 396, 296), normal(0, 603, 396, 296), normal(401, 603, 396, 296) } },
    { "one VIP and six normal items, VIP factor 1", 1, 6, 1, false, true, 0, { 1600, 900 }, { 4, 2 }, { 396, 297 },
        { 0, 150 }, { normal(0, 150, 396, 297), normal(401, 150, 396, 297), normal(802, 150, 396, 297),
          normal(1203, 150, 396, 297), normal(0, 452, 396, 297), normal(401, 452, 396, 297),
          normal(802, 452, 396, 297) } },
    { "two normal items aligned to the top", 0, 2, 2, false, false, 0, { 1600, 900 }, { 2, 1 }, { 797, 600 },
        { 0, 150 }, { normal(0, 0, 797, 600), normal(802, 0, 797, 600) } },
    { "one item, 8 % towards a wide canvas", 0, 1, 2, false, true, 8, { 1600, 900 }, { 1, 1 }, { 1296, 900 },
        { 152, 0 }, { normal(152, 0, 1296, 900) } },
    { "one item on a tall canvas", 0, 1, 2, false, true, 0, { 900, 1600 }, { 1, 1 }, { 900, 675 }, { 0, 462 },
        { normal(0, 462, 900, 675) } },
    { "one item, 8 % towards a tall canvas", 0, 1, 2, false, true, 8, { 900, 1600 }, { 1, 1 }, { 900, 733 },
        { 0, 433 }, { normal(0, 433, 900, 733) } },
    // A VIP block of more cells than any grid may hold: the one input found that no candidate takes.
    { "one VIP of 1025 x 1025 cells", 1, 0, 1025, false, true, 0, { 1600, 900 }, { 0, 0 }, { 0, 0 }, { 0, 0 },
        {}, true },
};
// clang-format on

class GridLogicTest : public ::testing::Test {
protected:
    // The capture is one shared instance, so records of earlier tests have to go before a new one
    // counts its own.
    GridLogicTest() { LogCapture::instance().clear(); }
};

TEST_F(GridLogicTest, LayoutsOfTheCanvas)
{
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        LogCapture::instance().clear();
        GridLogic logic;
        logic.setVipFactor(layout.vipFactor);
        logic.setLastRowCenterAligned(layout.lastRowCenterAligned);
        logic.setCenterVertically(layout.centerVertically);
        logic.setAspectRatioTolerance(layout.tolerance);
        logic.setCanvasSize(layout.canvas);
        // The spy is attached after the settings are made, so it counts what setItems() causes.
        // One signal is expected even in the row where no grid is found.
        QSignalSpy changed(&logic, &GridLogic::gridChanged);
        logic.setItems(layout.vips, layout.normals);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ((GridShape { logic.grid().columns, logic.grid().rows }), layout.grid);
        EXPECT_EQ(logic.tileSize(), layout.tileSize);
        EXPECT_EQ(logic.gridOffset(), layout.offset);
        EXPECT_EQ(logic.tiles(), layout.tiles);
        EXPECT_EQ(logic.tileCount(), layout.tiles.size());
        const auto failures = LogCapture::instance().withMessage("failed to compute a valid grid");
        // Stops here on a wrong count, because the first record is read next.
        ASSERT_EQ(failures.size(), layout.logsFailure ? 1u : 0u);
        if (layout.logsFailure) {
            EXPECT_EQ(failures[0].level, flog::ERRO);
            // Compares the keys as a list, so their order in the record matters as well as their
            // names.
            EXPECT_EQ(keysOf(failures[0]),
                (std::vector<std::string> { "func", "obj", "canvasSize", "numVip", "numNormal", "vipFactor" }));
            EXPECT_EQ(failures[0].field("func"), "refreshGrid");
            EXPECT_NE(failures[0].file.find("grid_logic.cpp"), std::string::npos);
            EXPECT_EQ(failures[0].field("numVip"), std::to_string(layout.vips));
            EXPECT_EQ(failures[0].field("vipFactor"), std::to_string(layout.vipFactor));
        }
    }
}

TEST_F(GridLogicTest, ThreeItemsChooseTheCandidateThatWastesLeast)
{
    const QList<GridShape> candidates = gridsteps::candidateGrids(0, 3, 2);
    ASSERT_EQ(candidates, (QList<GridShape> { { 3, 1 }, { 2, 2 }, { 1, 3 } }));
    // Waste is the canvas outside the grid plus the empty cells. For 2 x 2, cells of 600 x 450
    // cover 1200 x 900 and leave 360 000, and the one empty cell adds 270 000: 630 000. For 3 x 1,
    // cells of 533.3 x 400 leave a strip of 1600 x 500: 800 000.
    const QList<qint64> wasted = { 800000, 630000, 1080000 };
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const auto placed = gridsteps::placeItems(candidates[i], 0, 3, 2, true);
        ASSERT_TRUE(placed);
        EXPECT_EQ(gridsteps::wastedArea(candidates[i], placed->count(GridCells::CellEmpty), { 1600, 900 }, 4.0 / 3.0),
            wasted[i]);
    }
    const GridCells chosen = gridsteps::chooseGrid(0, 3, { 1600, 900 }, 2, 4.0 / 3.0);
    EXPECT_EQ(chosen.columns, 2);
    EXPECT_EQ(chosen.rows, 2);
    EXPECT_EQ(chosen.cells, (QList<int> { N, N, N, E }));
}

TEST_F(GridLogicTest, OneVipAndSixNormalsSkipTheCandidatesWithAnEmptyLastRow)
{
    // The items demand 1 * 2 * 2 + 6 = 10 cells, and every candidate holds at least that many.
    const QList<GridShape> candidates = gridsteps::candidateGrids(1, 6, 2);
    ASSERT_EQ(candidates, (QList<GridShape> { { 5, 2 }, { 4, 3 }, { 5, 3 }, { 3, 4 }, { 2, 5 }, { 3, 5 } }));
    QList<GridShape> refused;
    for (const GridShape& shape : candidates) {
        // The last argument asks for a used last row. In 5 x 3, the VIP block and the six normal
        // items fill the first two rows exactly, so the third stays empty and the shape is
        // refused.
        if (!gridsteps::placeItems(shape, 1, 6, 2, true)) {
            refused.append(shape);
            // Loosely they fit: only their last row stays empty.
            const auto loose = gridsteps::placeItems(shape, 1, 6, 2, false);
            ASSERT_TRUE(loose);
            // Normal items fill a row from the left, so an empty first cell means an empty last
            // row.
            EXPECT_EQ(loose->at(0, shape.rows - 1), E);
        }
    }
    EXPECT_EQ(refused, (QList<GridShape> { { 5, 3 }, { 3, 5 } }));

    const GridCells chosen = gridsteps::chooseGrid(1, 6, { 1600, 900 }, 2, 4.0 / 3.0);
    EXPECT_EQ(chosen.columns, 4);
    EXPECT_EQ(chosen.rows, 3);
    EXPECT_EQ(chosen.vipFactor, 2);
    // Read in rows of four: V V N N, V V N N, N N E E. The VIP takes four cells but has one
    // position, its top left cell.
    EXPECT_EQ(chosen.cells, (QList<int> { V, V, N, N, V, V, N, N, N, N, E, E }));
    // Cells of 400 x 300 fill the canvas completely, so the waste is the two empty cells, 2 * 120
    // 000.
    EXPECT_EQ(gridsteps::wastedArea({ 4, 3 }, 2, { 1600, 900 }, 4.0 / 3.0), 240000);
    const gridsteps::ItemPositions positions = gridsteps::itemPositions(chosen);
    EXPECT_EQ(positions.vips, (QList<QPoint> { { 0, 0 } }));
    EXPECT_EQ(positions.normals, (QList<QPoint> { { 2, 0 }, { 3, 0 }, { 2, 1 }, { 3, 1 }, { 0, 2 }, { 1, 2 } }));
    // Positions that do not match the counts give no tiles.
    EXPECT_TRUE(gridsteps::computeTiles(chosen, 1, 5, { { 396, 296 }, { 0, 1 }, { 5, 5 }, 2, true, false }).isEmpty());
}

TEST_F(GridLogicTest, NoCanvasAreaOrNoItemsKeepTheTilesAndEmitNothing)
{
    GridLogic logic;
    logic.setCanvasSize({ 1600, 900 });
    logic.setItems(0, 3);
    const QList<GridTile> tiles = logic.tiles();
    ASSERT_EQ(tiles.size(), 3);
    QSignalSpy changed(&logic, &GridLogic::gridChanged);
    QSignalSpy items(&logic, &GridLogic::itemsChanged);
    for (const QSize canvas : { QSize(0, 0), QSize(-10, 900), QSize(1600, 0) }) {
        logic.setCanvasSize(canvas);
        // The counts change while the canvas has no area and end at three again, so the tiles must
        // match the saved ones once the area is back.
        logic.setItems(0, 4);
        logic.setItems(0, 3);
    }
    logic.setCanvasSize({ 1600, 900 });
    // Restoring the canvas may compute the grid again, so the count starts over; the zero below
    // speaks for the two calls without items.
    changed.clear();
    logic.setItems(0, 0);
    logic.setItems(-2, -7);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(logic.tiles(), tiles);
    // Both counts change in one step, announced once; negative counts are none.
    items.clear();
    // Both counts differ from the 0 and 0 left by the negative call, which makes one signal for
    // two changes a real check.
    logic.setItems(1, 2);
    EXPECT_EQ(items.count(), 1);
    EXPECT_EQ(logic.vipCount(), 1);
    // The counts were 1 and 2 before, so the zeros below come from this call.
    logic.setItems(-1, -1);
    EXPECT_EQ(logic.vipCount(), 0);
    EXPECT_EQ(logic.normalCount(), 0);
}

TEST_F(GridLogicTest, RefusedAndClampedInputs)
{
    GridLogic logic;
    QSignalSpy factor(&logic, &GridLogic::vipFactorChanged);
    QSignalSpy ratio(&logic, &GridLogic::itemAspectRatioChanged);
    QSignalSpy tolerance(&logic, &GridLogic::aspectRatioToleranceChanged);

    // An accepted value first: the two refused ones must keep 3 and not fall back to the default.
    logic.setVipFactor(3);
    logic.setVipFactor(0);
    logic.setVipFactor(-4);
    EXPECT_EQ(logic.vipFactor(), 3);
    EXPECT_EQ(factor.count(), 1);
    const auto refusedFactors = LogCapture::instance().withMessage("vipFactor must be 1 or more");
    ASSERT_EQ(refusedFactors.size(), 2u);
    EXPECT_EQ(refusedFactors[0].level, flog::ERRO);
    EXPECT_EQ(keysOf(refusedFactors[0]), (std::vector<std::string> { "func", "obj", "vipFactor" }));
    EXPECT_EQ(refusedFactors[0].field("func"), "setVipFactor");
    EXPECT_EQ(refusedFactors[0].field("vipFactor"), "0");

    // NaN compares false with any bound, so a check for values of 0 or less would not catch it;
    // the infinities pass or fail such a check by their sign. All five must be refused with a
    // record and keep 4/3.
    for (const double refused : { 0.0, -1.5, std::numeric_limits<double>::infinity(),
             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() })
        logic.setItemAspectRatio(refused);
    EXPECT_DOUBLE_EQ(logic.itemAspectRatio(), 4.0 / 3.0);
    EXPECT_EQ(ratio.count(), 0);
    EXPECT_EQ(LogCapture::instance().count("itemAspectRatio must be a finite number above 0"), 5u);
    logic.setItemAspectRatio(16.0 / 9.0);
    EXPECT_DOUBLE_EQ(logic.itemAspectRatio(), 16.0 / 9.0);
    EXPECT_EQ(ratio.count(), 1);

    // Numbers out of range are clamped to 0 to 100 here, not refused: 150 becomes 100 and -20
    // becomes 0. NaN has no nearest bound, so it is refused and logged.
    logic.setAspectRatioTolerance(150);
    EXPECT_EQ(logic.aspectRatioTolerance(), 100);
    logic.setAspectRatioTolerance(-20);
    EXPECT_EQ(logic.aspectRatioTolerance(), 0);
    logic.setAspectRatioTolerance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(logic.aspectRatioTolerance(), 0);
    // The two changes are 0 to 100 and 100 to 0; the refused NaN adds none.
    EXPECT_EQ(tolerance.count(), 2);
    EXPECT_EQ(LogCapture::instance().count("aspectRatioTolerance must be a number"), 1u);

    EXPECT_EQ(logic.tileAt(0), GridTile {});
    logic.setCanvasSize({ 1600, 900 });
    logic.setItems(0, 2);
    ASSERT_EQ(logic.tileCount(), 2);
    // Shows that a real tile differs from the default one, so the comparisons for the indexes 2
    // and -1 mean "out of range".
    EXPECT_NE(logic.tileAt(1), GridTile {});
    EXPECT_EQ(logic.tileAt(2), GridTile {});
    EXPECT_EQ(logic.tileAt(-1), GridTile {});
}

// Canvases and counts at the edges, every VIP factor among them: a tile per
// item or none, never a negative size, and a search that ends.
TEST_F(GridLogicTest, EdgeCanvasesAndCountsGiveATilePerItemOfNoNegativeSize)
{
    struct Counts {
        int vips;
        int normals;
    };
    // On 1 x 1 and 3 pixel wide canvases the gaps of 5 pixels alone exceed the space, which is
    // where a size could turn negative.
    const QList<QSize> canvases = { { 1, 1 }, { 1600, 900 }, { 50000, 50000 }, { 3, 50000 } };
    const QList<Counts> counts = { { 0, 1 }, { 0, 2 }, { 1, 0 }, { 0, 1000 }, { 12, 988 }, { 1000, 0 }, { 5, 0 } };
    // 1, 2, and a block side larger than the grid of five items.
    const QList<int> factors = { 1, 2, 6, 40 };
    for (const QSize& canvas : canvases) {
        for (const Counts& count : counts) {
            // The product is formed in 64 bits. Twelve VIPs of 40 x 40 cells with 988 normal items
            // need 20 188 cells and fit; the bound is 1024 * 1024 = 1 048 576.
            for (const int factor : factors) {
                // 1000 VIPs of 40 x 40 cells are past the bound on a grid's cells.
                const bool fits = qint64(count.vips) * factor * factor + count.normals <= gridsteps::kMaxGridCells;
                SCOPED_TRACE(testing::Message() << canvas.width() << "x" << canvas.height() << ", " << count.vips
                                                << " VIPs, " << count.normals << " normal, factor " << factor);
                GridLogic logic;
                logic.setVipFactor(factor);
                logic.setCanvasSize(canvas);
                logic.setItems(count.vips, count.normals);
                // All items get a tile or none does; a partial layout is not accepted.
                EXPECT_EQ(logic.tileCount(), fits ? count.vips + count.normals : 0);
                int vipTiles = 0;
                for (const GridTile& tile : logic.tiles()) {
                    ASSERT_GE(tile.width, 0);
                    ASSERT_GE(tile.height, 0);
                    vipTiles += tile.isVip ? 1 : 0;
                }
                // With factor 1 the VIPs are laid out as normal tiles, so none is marked.
                EXPECT_EQ(vipTiles, factor == 1 || !fits ? 0 : count.vips);
            }
        }
    }
}

// Ten cells of 5000 x 3750 cover 187 500 000 of the 2 500 000 000 square pixels; the rest exceeds
// the largest 32-bit value, 2 147 483 647. An overflow would turn such waste negative and make a
// poor grid look best.
TEST_F(GridLogicTest, AreasOfHugeCanvasesTakeSixtyFourBits)
{
    // 2 312 500 000 square pixels of waste: past a 32-bit int.
    EXPECT_EQ(gridsteps::wastedArea({ 10, 1 }, 0, { 50000, 50000 }, 4.0 / 3.0), 2312500000LL);
    // The same shape of canvas at 1/25 of the size chooses the same grid.
    for (const int items : { 3, 7, 10, 23 }) {
        SCOPED_TRACE(items);
        const GridCells small = gridsteps::chooseGrid(0, items, { 2000, 2000 }, 2, 4.0 / 3.0);
        const GridCells huge = gridsteps::chooseGrid(0, items, { 50000, 50000 }, 2, 4.0 / 3.0);
        // Both canvases are square, so scaling multiplies every candidate's waste by the same 625
        // and the order of the candidates stays.
        EXPECT_EQ(huge, small);
    }
}

TEST_F(GridLogicTest, CountsPastTheBoundFindNoCandidates)
{
    EXPECT_EQ(gridsteps::demandedCells(0, 1000, 2), 1000);
    // The demand is VIPs times the factor squared plus the normal items: 12 * 4 + 988 = 1036.
    EXPECT_EQ(gridsteps::demandedCells(12, 988, 2), 1036);
    EXPECT_EQ(gridsteps::demandedCells(1, 0, 1024), gridsteps::kMaxGridCells);
    // The bound itself is allowed, 1024 * 1024; one step more gives 1 050 625 cells and the answer
    // -1.
    EXPECT_EQ(gridsteps::demandedCells(1, 0, 1025), -1);
    // This product is near 2 to the power 93 and would not fit even 64 bits, so it has to be
    // refused without being computed in full.
    EXPECT_EQ(gridsteps::demandedCells(std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max()), -1);
    EXPECT_EQ(gridsteps::demandedCells(0, std::numeric_limits<int>::max(), 2), -1);
    EXPECT_TRUE(gridsteps::candidateGrids(std::numeric_limits<int>::max(), 0, 2).isEmpty());
    // A canvas without width gives an empty result even though the three items alone would have
    // candidates.
    EXPECT_TRUE(gridsteps::chooseGrid(0, 3, { 0, 900 }, 2, 4.0 / 3.0).isEmpty());
}

} // namespace
