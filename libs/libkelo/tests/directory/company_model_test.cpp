/*
 * Feeds whole company lists to CompanyModel and checks which rows, objects and signals result. A
 * list is merged into the model by id: known companies keep their row and their Company object,
 * new ones are added and absent ones removed. The fixture attaches a fatal model tester and signal
 * spies to one model, so a test can count the insertions and removals an update caused. The last
 * test puts CompanyProxyModel on top, whose order depends on the dataChanged signals of the model.
 */
#include "directory/company.h"
#include "directory/company_model.h"
#include "directory/company_proxy_model.h"
#include "log_capture.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QStringListModel>
#include <gtest/gtest.h>

namespace {

// Without a name the id doubles as display name. The test is for a null string, so an explicit ""
// stays an empty name.
CompanyInfo company(const QString& id, const QString& name = QString())
{
    CompanyInfo info;
    info.id = id;
    info.displayName = name.isNull() ? id : name;
    return info;
}

// Reads the Company pointer from the default role of column 0. It takes the base class, so it
// serves the model and the proxy alike.
QStringList ids(const QAbstractItemModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row, 0)).value<Company*>()->id();
    return out;
}

class CompanyModelTest : public ::testing::Test {
protected:
    LogCapture log;
    CompanyModel model;
    // Checks the model's signals and indexes as they happen and aborts on a violation. The tester
    // and the spies are declared after the model, so they are destroyed before it.
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QSignalSpy inserted { &model, &QAbstractItemModel::rowsInserted };
    QSignalSpy removed { &model, &QAbstractItemModel::rowsAboutToBeRemoved };
    QSignalSpy size { &model, &CompanyModel::sizeChanged };
};

} // namespace

// The steps share one model and each starts from the rows the previous one left, so their order
// matters.
TEST_F(CompanyModelTest, UpdateTable)
{
    struct Step {
        const char* name;
        QList<CompanyInfo> list;
        QStringList rows;
        int insertions;
        QList<std::pair<int, int>> removals;
        int sizeChanges;
    };
    // In the fifth step A, C, D, E, F shrinks to A, E. Row 4 (F) goes first, which leaves rows 1
    // and 2 (C, D) at their numbers, and these adjacent rows go in one removal. In the third step
    // B is replaced by C: the size is 2 before and after, yet sizeChanged is expected once.
    const Step steps[] = {
        { "[A, B] into nothing", { company("A"), company("B") }, { "A", "B" }, 1, {}, 1 },
        { "[B, A] changes no row", { company("B"), company("A") }, { "A", "B" }, 0, {}, 0 },
        { "[A, C] over [A, B]", { company("A"), company("C") }, { "A", "C" }, 1, { { 1, 1 } }, 1 },
        { "five", { company("A"), company("C"), company("D"), company("E"), company("F") }, { "A", "C", "D", "E", "F" },
            1, {}, 1 },
        { "rows 1, 2 and 4 of five go, row 4 first", { company("A"), company("E") }, { "A", "E" }, 0,
            { { 4, 4 }, { 1, 2 } }, 1 },
        { "an empty list removes all rows at once", {}, {}, 0, { { 0, 1 } }, 1 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        inserted.clear();
        removed.clear();
        size.clear();
        model.updateCompanyList(step.list);
        EXPECT_EQ(ids(model), step.rows);
        EXPECT_EQ(inserted.count(), step.insertions);
        // Fatal, because the loop below indexes the recorded removals by the expected count.
        // Arguments 1 and 2 of the signal are the first and last row.
        ASSERT_EQ(removed.count(), step.removals.size());
        for (qsizetype i = 0; i < step.removals.size(); ++i) {
            EXPECT_EQ(removed.at(i).at(1), step.removals[i].first);
            EXPECT_EQ(removed.at(i).at(2), step.removals[i].second);
        }
        EXPECT_EQ(size.count(), step.sizeChanges);
    }
}

TEST_F(CompanyModelTest, UpdatesKeepTheItemAndSignalOnlyChangedFields)
{
    model.updateCompanyList({ company("A", "Alpha") });
    Company* alpha = model.getCompanyById("A");
    QPointer<Company> kept = alpha;
    QSignalSpy name(alpha, &Company::displayNameChanged);
    QSignalSpy logo(alpha, &Company::logoUrlHdpiChanged);
    QSignalSpy branding(alpha, &Company::brandingEnabledChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    CompanyInfo info = company("A", "Alpha");
    info.logoUrlHdpi = "https://logo.example/96.png";
    model.updateCompanyList({ info });
    EXPECT_EQ(model.getCompanyById("A"), alpha);
    EXPECT_EQ(logo.count(), 1);
    // One sum checks three silences. A new logo is announced by the Company alone, whereas a new
    // name also raises dataChanged on the model, as the second update shows.
    EXPECT_EQ(name.count() + branding.count() + changed.count(), 0);
    info.displayName = "Alpha Two";
    model.updateCompanyList({ info });
    EXPECT_EQ(name.at(0).at(0), "Alpha Two");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.getCompanyById("nobody"), nullptr);

    // Info with a foreign id is dropped as a whole, so the name stays too.
    alpha->setCompanyInfo(company("other", "Other"));
    EXPECT_EQ(log.count("ids dont match, will not set the info"), 1u);
    EXPECT_EQ(alpha->displayName(), "Alpha Two");

    model.updateCompanyList({});
    EXPECT_FALSE(kept.isNull()) << "deleted later";
    // No event loop runs in this test, so the deferred deletion has to be delivered by hand. Until
    // then, holders of the pointer still have a live object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
}

TEST_F(CompanyModelTest, ARepeatedNewIdMakesOneRow)
{
    model.updateCompanyList({ company("A", "First"), company("A", "Second") });
    EXPECT_EQ(ids(model), QStringList { "A" });
    EXPECT_EQ(model.getCompanyById("A")->displayName(), "Second");
    // The second entry updated the first one's object; a spare Company left under the model would
    // show up here.
    EXPECT_EQ(model.findChildren<Company*>().size(), 1);
}

TEST_F(CompanyModelTest, PrintsTheRecord)
{
    CompanyInfo info = company("c1");
    info.stockBrandingDisabled = true;
    model.updateCompanyList({ info });
    // The record prints stockBrandingDisabled as hideStockLogo and leaves out the display name.
    EXPECT_EQ(flog::valueText(static_cast<const Company*>(model.getCompanyById("c1"))),
        "Company{info=CompanyInfo{id=c1,hideStockLogo=true,showCustomLogoInRoom=false}}");
    const auto created = log.withMessage("created company");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].field("company"), "CompanyInfo{id=c1,hideStockLogo=true,showCustomLogoInRoom=false}");
}

TEST_F(CompanyModelTest, ProxySortsByNameAndFollowsRenames)
{
    CompanyProxyModel proxy;
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceModel(&model);
    model.updateCompanyList({ company("b", "beta"), company("a", "Alpha"), company("g", "gamma") });
    EXPECT_EQ(ids(proxy), (QStringList { "a", "b", "g" }));
    // Renaming "Alpha" to "zeta" moves a from first to last without a new sort call from the test.
    model.updateCompanyList({ company("b", "beta"), company("a", "zeta"), company("g", "gamma") });
    EXPECT_EQ(ids(proxy), (QStringList { "b", "g", "a" }));

    QStringListModel other;
    // Both calls are refused, null included, and the earlier source stays in place.
    proxy.setSourceModel(&other);
    proxy.setSourceModel(nullptr);
    EXPECT_EQ(proxy.sourceModel(), &model);
    EXPECT_EQ(log.count("CompanyProxyModel only accepts CompanyModel as source"), 2u);
}
