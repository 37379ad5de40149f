/*
 * Checks that IdCollector mirrors the IdRole values of its source model as a list in row order.
 * The test is one sequence on one collector: fill, insert, change, remove, set the same model
 * again, destroy the model, then attach and detach another. Each stage builds on the state left by
 * the one before, so reordering them changes the expected lists.
 */
#include "core/id_collector.h"
#include "log_capture.h"
#include "core/model_roles.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>
#include <memory>

namespace {

QStandardItem* row(const QString& id)
{
    auto* item = new QStandardItem(id);
    item->setData(id, ModelRoles::IdRole);
    return item;
}

// appendRow gives the items to the model. The unique_ptr lets the test destroy the model while the
// collector still points to it.
std::unique_ptr<QStandardItemModel> modelOf(const QStringList& ids)
{
    auto model = std::make_unique<QStandardItemModel>();
    for (const QString& id : ids)
        model->appendRow(row(id));
    return model;
}

} // namespace

TEST(IdCollectorTest, FollowsRowsButNotDataChanges)
{
    LogCapture log;
    auto model = modelOf({ "x", "", "y" });
    IdCollector collector;
    QSignalSpy ids(&collector, &IdCollector::idsChanged);
    QSignalSpy modelChanged(&collector, &IdCollector::sourceModelChanged);
    collector.setSourceModel(model.get());
    EXPECT_EQ(collector.ids(), QStringList({ "x", "y" }));
    // The empty id at row 1 is left out of the list and reported once.
    const auto missing = log.withMessage(
        "model returned empty ID for row - ensure the model implements ModelRoles::IdRole in its data() method");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing.front().field("row"), "1");
    EXPECT_EQ(missing.front().field("model"), "QStandardItemModel");

    model->insertRow(0, row("w"));
    EXPECT_EQ(collector.ids(), QStringList({ "w", "x", "y" }));
    model->item(1)->setData("renamed", ModelRoles::IdRole);
    EXPECT_EQ(collector.ids(), QStringList({ "w", "x", "y" })) << "data changes are not followed";
    // Removing a row reads the ids afresh, so the earlier change to "renamed" shows up only now.
    model->removeRow(0);
    EXPECT_EQ(collector.ids(), QStringList({ "renamed", "y" }));

    modelChanged.clear();
    ids.clear();
    collector.setSourceModel(model.get());
    EXPECT_EQ(modelChanged.count(), 0);
    EXPECT_EQ(ids.count(), 0);

    model.reset();
    EXPECT_EQ(collector.sourceModel(), nullptr);
    EXPECT_TRUE(collector.ids().isEmpty());
    EXPECT_EQ(modelChanged.count(), 1);

    auto other = modelOf({ "q" });
    collector.setSourceModel(other.get());
    EXPECT_EQ(collector.ids(), QStringList({ "q" }));
    collector.setSourceModel(nullptr);
    EXPECT_TRUE(collector.ids().isEmpty());
    // A detached model must no longer feed the collector.
    other->appendRow(row("r"));
    EXPECT_TRUE(collector.ids().isEmpty());
}
