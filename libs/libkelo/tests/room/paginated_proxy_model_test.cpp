// Pages of a source's rows: page count and clamping, the rows of a page as
// the source changes, and sources that go away.
#include "room/paginated_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

// Checks a proxy that shows one page of a source model's rows at a time. The fixture fills a
// source with 45 named rows and attaches the proxy, and the tests then change the page, the limit
// or the source and compare the visible texts, read here through the model interface, with
// generated names. Page numbers start at 0 and are brought back into range whenever the number of
// pages shrinks. A model tester watches the proxy and aborts on inconsistent signals.
QStringList rowsOf(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString();
    return rows;
}

// Both ends are included, so names(0, 44) gives 45 entries. The padding to two digits makes text
// order equal number order, which the sorting test relies on.
QStringList names(int first, int last)
{
    QStringList list;
    for (int i = first; i <= last; ++i)
        list << QStringLiteral("r%1").arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

class PaginatedProxyModelTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the tester is already watching when the proxy receives
    // its source.
    void SetUp() override
    {
        for (const QString& name : names(0, 44))
            source.appendRow(new QStandardItem(name));
        pages.setSourceModel(&source);
    }

    // Declared before the proxy and so destroyed after it.
    QStandardItemModel source;
    PaginatedProxyModel pages;
    QAbstractItemModelTester tester { &pages, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(PaginatedProxyModelTest, PagesOfTwentyOverFortyFiveRows)
{
    EXPECT_EQ(pages.limitPerPage(), 20);
    // A partly filled page counts: 45 rows at 20 each make two full pages and one with rows 40 to
    // 44.
    EXPECT_EQ(pages.totalPages(), 3);
    EXPECT_EQ(pages.page(), 0);
    EXPECT_EQ(rowsOf(pages), names(0, 19));
    EXPECT_EQ(pages.size(), 20);

    QSignalSpy pageChanged(&pages, &PaginatedProxyModel::pageChanged);
    QSignalSpy totalChanged(&pages, &PaginatedProxyModel::totalPagesChanged);
    pages.setPage(2);
    EXPECT_EQ(rowsOf(pages), names(40, 44));
    EXPECT_EQ(pages.size(), 5);

    // Down to 40 rows: two pages, and the shown page moves back to the last one.
    source.removeRows(40, 5);
    EXPECT_EQ(pages.totalPages(), 2);
    EXPECT_EQ(pages.page(), 1);
    EXPECT_EQ(rowsOf(pages), names(20, 39));
    // One change from setPage(2) and one from the move back to page 1, while the total changed
    // once, from 3 to 2.
    EXPECT_EQ(pageChanged.size(), 2);
    EXPECT_EQ(totalChanged.size(), 1);
    EXPECT_TRUE(pages.debugString().isEmpty());
}

TEST_F(PaginatedProxyModelTest, PageAndLimitWritesAreClamped)
{
    struct Case {
        int write;
        int page;
    };
    // With three pages the last is 2, so 5 and 3 both end there and -1 becomes 0.
    for (const Case& c : { Case { 5, 2 }, Case { -1, 0 }, Case { 1, 1 }, Case { 3, 2 } }) {
        pages.setPage(c.write);
        EXPECT_EQ(pages.page(), c.page) << c.write;
    }

    QSignalSpy limitChanged(&pages, &PaginatedProxyModel::limitPerPageChanged);
    pages.setLimitPerPage(-5);
    EXPECT_EQ(pages.limitPerPage(), 0);
    EXPECT_EQ(pages.totalPages(), 0);
    EXPECT_EQ(pages.page(), 0);
    EXPECT_EQ(rowsOf(pages), QStringList({ "r00" })) << "without a limit the page holds the first row";
    // The earlier -5 was stored as 0, so this write changes nothing and the limit has been
    // announced once.
    pages.setLimitPerPage(0);
    EXPECT_EQ(limitChanged.size(), 1);
    pages.setPage(1);
    EXPECT_EQ(pages.page(), 0);

    // Rounding up with rows + limit - 1 would overflow an int here, yet the result must be one
    // page with all 45 rows.
    pages.setLimitPerPage(std::numeric_limits<int>::max());
    EXPECT_EQ(pages.totalPages(), 1);
    EXPECT_EQ(pages.size(), 45);

    // The limit has to come first: with a single page, setPage(6) would be cut to 0. Seven rows
    // per page give 7 pages, the last starting at 6 * 7 = 42.
    pages.setLimitPerPage(7);
    pages.setPage(6);
    EXPECT_EQ(pages.totalPages(), 7);
    EXPECT_EQ(rowsOf(pages), names(42, 44));
}

TEST_F(PaginatedProxyModelTest, EmptiedAndGoneSources)
{
    pages.setPage(2);
    source.removeRows(0, 45);
    EXPECT_EQ(pages.totalPages(), 0);
    EXPECT_EQ(pages.page(), 0);
    EXPECT_EQ(pages.rowCount(), 0);
    pages.setPage(1);
    EXPECT_EQ(pages.page(), 0) << "with no rows the page stays 0";

    source.appendRow(new QStandardItem("back"));
    EXPECT_EQ(rowsOf(pages), QStringList({ "back" }));

    {
        // Goes out of scope while it is still the proxy's source. The proxy must let go of it and
        // fall back to an empty state, page 0 included.
        QStandardItemModel shortLived;
        for (const QString& name : names(0, 24))
            shortLived.appendRow(new QStandardItem(name));
        pages.setSourceModel(&shortLived);
        pages.setPage(1);
        EXPECT_EQ(rowsOf(pages), names(20, 24));
        EXPECT_EQ(pages.roleNames(), shortLived.roleNames());
    }
    EXPECT_EQ(pages.sourceModel(), nullptr);
    EXPECT_EQ(pages.rowCount(), 0);
    EXPECT_EQ(pages.size(), 0);
    EXPECT_EQ(pages.totalPages(), 0);
    EXPECT_EQ(pages.page(), 0);
}

TEST_F(PaginatedProxyModelTest, RowsMovingOntoTheShownPage)
{
    QSignalSpy layout(&pages, &QAbstractItemModel::layoutChanged);
    // A change that leaves the shown page as it was announces nothing.
    source.appendRow(new QStandardItem("r45"));
    source.item(30)->setText("r30 renamed");
    // Row 45 lies on page 2 and row 30 on page 1, so neither touches the shown rows 0 to 19.
    EXPECT_EQ(layout.size(), 0);
    EXPECT_EQ(rowsOf(pages), names(0, 19));

    // Sorting the source moves a row of page 1 to the top of page 0.
    source.item(25)->setText("a");
    source.sort(0);
    // "a" sorts before every name starting with r, so it takes the top row and pushes r19 off the
    // page.
    QStringList expected = names(0, 18);
    expected.prepend("a");
    EXPECT_EQ(rowsOf(pages), expected);
    EXPECT_GE(layout.size(), 1);
    EXPECT_EQ(pages.index(0, 0).data(Qt::DisplayRole).toString(), "a");
}

TEST(PaginatedProxyModelWithoutSource, DoesNothing)
{
    PaginatedProxyModel pages;
    QSignalSpy layout(&pages, &QAbstractItemModel::layoutChanged);
    pages.setPage(3);
    pages.setLimitPerPage(4);
    pages.updateCache();
    // Without a source even an explicit updateCache has nothing to lay out and must stay silent.
    EXPECT_EQ(layout.size(), 0);
    EXPECT_EQ(pages.totalPages(), 0);
    EXPECT_FALSE(pages.data(pages.index(0, 0)).isValid());
}
