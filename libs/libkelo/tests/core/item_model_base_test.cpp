/*
 * Checks the list bases from the storage up: ModelStringList holds keyed strings and announces row
 * changes through its model, ItemModelBase gives access by row, and SortFilterProxyModelWithSize
 * sorts, filters and reports the number of rows shown. WordModel and WordProxy are the least code
 * that makes the bases usable. Signal spies count the notifications, since a view depends on these
 * as much as on the data. QAbstractItemModelTester, where attached, aborts the run when a model
 * breaks Qt's rules for them.
 */
#include "core/item_model_base.h"
#include "core/model_string_list.h"
#include "core/sort_filter_proxy_model_with_size.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A list model whose rows are strings, the way the file and language lists use the bases.
class WordModel : public ItemModelBase {
public:
    explicit WordModel(QObject* parent = nullptr)
        : ItemModelBase("word", parent)
    {
    }

    // A list has no children, so a valid parent must give 0; otherwise Qt would treat each row as
    // the root of another list.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : rows.count();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // checkIndex also rejects rows past the end, which keeps rows.at() within its range.
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
            return QVariant();
        return rows.at(index.row());
    }

    // The row signals come from ModelStringList, but sizeChanged is sent here, and only when the
    // key was new.
    bool add(const QString& key, const QString& value)
    {
        const bool added = rows.insert(key, value);
        if (added)
            emit sizeChanged();
        return added;
    }

    ModelStringList rows { this };
};

class WordProxy : public SortFilterProxyModelWithSize {
public:
    // A new pattern has no effect on the rows shown until the filter is run again.
    void setPattern(const QString& pattern)
    {
        m_pattern = pattern;
        invalidateRowsFilter();
    }

protected:
    // The match may be anywhere in the text, and the initial empty pattern accepts every row.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        return sourceModel()->index(row, 0, parent).data().toString().contains(QRegularExpression(m_pattern));
    }

private:
    QString m_pattern;
};

} // namespace

TEST(ItemModelBase, ExposesRowsUnderOneRoleAndGuardsGet)
{
    WordModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray> { { Qt::DisplayRole, "word" } }));
    EXPECT_FALSE(model.get(0).isValid());

    QSignalSpy size(&model, &ItemModelBase::sizeChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    EXPECT_TRUE(model.add("k1", "apple"));
    EXPECT_TRUE(model.add("k2", "pear"));
    EXPECT_EQ(model.size(), 2);
    EXPECT_EQ(model.property("size").toInt(), 2);
    EXPECT_EQ(size.count(), 2);
    EXPECT_EQ(inserted.count(), 2);
    // The arguments of rowsInserted are parent, first and last, so this is the first row of the
    // second insertion.
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 1);

    EXPECT_EQ(model.get(1), QVariant("pear"));
    EXPECT_FALSE(model.get(-1).isValid());
    EXPECT_FALSE(model.get(2).isValid());
}

TEST(ModelStringList, InsertTakeAndRemoveKeepKeysAndRowsInStep)
{
    WordModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Keys go in out of order to show that rows keep the order of insertion: "a" sits at row 1,
    // which is the row reported when it is taken.
    model.rows.insert("b", "two");
    model.rows.insert("a", "one");
    model.rows.insert("c", "three");

    // A known key and a missing key change nothing and tell the model nothing.
    EXPECT_FALSE(model.rows.insert("a", "other"));
    EXPECT_EQ(model.rows.take("missing"), QString());
    EXPECT_EQ(inserted.count(), 3);
    EXPECT_EQ(removed.count(), 0);

    EXPECT_EQ(model.rows.take("a"), "one");
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(model.rows.values, QStringList({ "two", "three" }));
    EXPECT_FALSE(model.rows.index.contains("a"));

    EXPECT_TRUE(model.rows.removeValue("three"));
    EXPECT_FALSE(model.rows.removeValue("three"));
    EXPECT_EQ(model.rows.values, QStringList({ "two" }));
    EXPECT_EQ(model.rows.index.keys(), QStringList({ "b" }));
}

TEST(ModelStringList, RemoveValueHeldUnderTwoKeysTakesTheSmallerKeyAndTheFirstRow)
{
    WordModel model;
    model.rows.insert("z", "same");
    model.rows.insert("m", "other");
    model.rows.insert("b", "same");
    // The rows are same, other, same under the keys z, m and b. Key b and row 0 go, and as the two
    // strings are equal, the rest still fits: m with "other" and z with "same".
    EXPECT_TRUE(model.rows.removeValue("same"));
    EXPECT_EQ(model.rows.values, QStringList({ "other", "same" }));
    EXPECT_EQ(model.rows.index.keys(), QStringList({ "m", "z" }));
}

TEST(SortFilterProxyModelWithSize, SizeFollowsTheRowsShown)
{
    WordModel model;
    WordProxy proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy size(&proxy, &SortFilterProxyModelWithSize::sizeChanged);
    proxy.setSourceModel(&model);
    EXPECT_EQ(size.count(), 0);

    model.add("1", "cherry");
    model.add("2", "apple");
    model.add("3", "banana");
    EXPECT_EQ(proxy.size(), 3);
    EXPECT_EQ(size.count(), 3);
    // Sorting is on from the start, ascending.
    EXPECT_EQ(proxy.sortOrder(), Qt::AscendingOrder);
    EXPECT_EQ(proxy.get(0), QVariant("apple"));
    EXPECT_EQ(proxy.get(2), QVariant("cherry"));
    EXPECT_FALSE(proxy.get(3).isValid());
    EXPECT_FALSE(proxy.get(-1).isValid());

    size.clear();
    // "a" occurs in apple and banana but not in cherry, so the size drops from 3 to 2, and the
    // signal carries the new size.
    proxy.setPattern("a");
    ASSERT_EQ(size.count(), 1);
    EXPECT_EQ(size.at(0).at(0).toInt(), 2);
    EXPECT_EQ(proxy.get(1), QVariant("banana"));

    // A filter change that keeps the rows shown emits nothing.
    size.clear();
    proxy.setPattern("^[ab]");
    EXPECT_EQ(size.count(), 0);

    // This bypasses WordModel::add and its sizeChanged, so the proxy has to learn of the removal
    // from the row signals.
    model.rows.take("3");
    EXPECT_EQ(proxy.size(), 1);
    ASSERT_EQ(size.count(), 1);
    EXPECT_EQ(size.at(0).at(0).toInt(), 1);

    proxy.setSourceModel(nullptr);
    EXPECT_EQ(proxy.size(), 0);
}

TEST(SortFilterProxyModelWithSize, SortOrderChangesOnlyWhenDifferent)
{
    WordModel model;
    model.add("1", "a");
    model.add("2", "b");
    SortFilterProxyModelWithSize proxy;
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceModel(&model);
    // The spies are attached after the source is set, so they see only what the calls below cause.
    QSignalSpy order(&proxy, &SortFilterProxyModelWithSize::sortOrderChanged);
    QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);

    proxy.setSortOrder(Qt::AscendingOrder);
    EXPECT_EQ(order.count(), 0);
    EXPECT_EQ(layout.count(), 0);

    proxy.setProperty("sortOrder", Qt::DescendingOrder);
    ASSERT_EQ(order.count(), 1);
    EXPECT_EQ(order.at(0).at(0).value<Qt::SortOrder>(), Qt::DescendingOrder);
    EXPECT_EQ(proxy.get(0), QVariant("b"));
    EXPECT_EQ(proxy.size(), 2);
}
