/*
 * Feeds whole maps of SubroomInfo to a PlatformSubroomModel and checks how it turns the difference
 * from its current rows into insert, remove and change signals. The model appends new rows and
 * leaves sorting and filtering to PlatformSubroomProxyModel, which is tested on top of it. A
 * QAbstractItemModelTester is attached to the model throughout and aborts the run when signals and
 * rows disagree. Since each update works on what the previous one left, the sequence of
 * updateSubrooms() calls in a test decides the row numbers it expects.
 */
#include "directory/platform_subroom_model.h"
#include "directory/platform_subroom_proxy_model.h"
#include "log_capture.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

const QString kLobby = "00000000-0000-0000-0000-000000000000";

using SubroomMap = QMap<QString, SubroomInfo>;

// QMap orders by key, so the order of the arguments is lost, and of two infos with one id the
// later wins. Records whose key differs from their id have to be inserted by hand.
SubroomMap map(std::initializer_list<SubroomInfo> infos)
{
    SubroomMap result;
    for (const SubroomInfo& info : infos)
        result.insert(info.id, info);
    return result;
}

// Unnamed subrooms with sort 0, by id.
SubroomMap ids(const QStringList& subroomIds)
{
    SubroomMap result;
    for (const QString& id : subroomIds)
        result.insert(id, { id, QString(), 0 });
    return result;
}

// The translator is shared by the whole suite because it is installed on the application. The
// proxy test depends on it: it filters by "group b", a text that appears in none of its maps.
class PlatformSubroomModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        translator = new QTranslator;
        ASSERT_TRUE(translator->load(":/corvane-en"));
        QCoreApplication::installTranslator(translator);
    }
    static void TearDownTestSuite()
    {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }

    // Takes the base class so that it reads the model and the proxy alike. The default role of
    // both yields the Subroom pointer.
    QStringList rowIds(const QAbstractItemModel& m) const
    {
        QStringList ids;
        for (int row = 0; row < m.rowCount(); ++row)
            ids << m.data(m.index(row, 0)).value<Subroom*>()->id();
        return ids;
    }

    static inline QTranslator* translator = nullptr;
    LogCapture log;
    PlatformSubroomModel model;
    // Declared after the model it watches, so it is built later and destroyed first.
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(PlatformSubroomModelTest, RowsFollowTheMapInKeyOrderAndAppend)
{
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy size(&model, &PlatformSubroomModel::sizeChanged);
    model.updateSubrooms(map({ { "b", "", 1 }, { "a", "", 2 }, { "c", "", 3 } }));
    EXPECT_EQ(rowIds(model), (QStringList { "a", "b", "c" }));
    // Three new rows arrive as one insertion, with one size signal.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(size.count(), 1);
    model.updateSubrooms(map({ { "b", "", 1 }, { "a", "", 2 }, { "c", "", 3 }, { "0", "", 0 } }));
    // "0" has the smallest key but lands in row 3: existing rows keep their place, and key order
    // applies only among rows added together.
    EXPECT_EQ(rowIds(model), (QStringList { "a", "b", "c", "0" }));
    EXPECT_EQ(model.getSubroom("0"), model.data(model.index(3, 0)).value<Subroom*>());
    EXPECT_EQ(model.getSubroom("missing"), nullptr);
}

TEST_F(PlatformSubroomModelTest, TheSameMapTwiceChangesNothingAndEditsChangeOneRow)
{
    const SubroomMap first = map({ { "a", "A", 1 }, { "b", "B", 2 } });
    model.updateSubrooms(first);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.updateSubrooms(first);
    // Counts cannot be negative, so a sum of zero means that no signal of the three kinds was
    // sent.
    EXPECT_EQ(inserted.count() + removed.count() + changed.count(), 0);
    model.updateSubrooms(map({ { "a", "A", 1 }, { "b", "Bee", 5 } }));
    ASSERT_EQ(changed.count(), 2) << "name and sort each";
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 1);
}

TEST_F(PlatformSubroomModelTest, RemovalRunsFromTheBottomAndEmptyMapsRemoveAll)
{
    model.updateSubrooms(ids({ "a", "b", "c", "d", "e" }));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy size(&model, &PlatformSubroomModel::sizeChanged);
    model.updateSubrooms(ids({ "a", "c", "e" }));
    ASSERT_EQ(removed.count(), 2);
    // Argument 1 is the first row of a run and argument 2 the last. d in row 3 goes before b in
    // row 1; the other way round, d would have moved to row 2 by the time its turn came.
    EXPECT_EQ(removed.at(0).at(1), 3);
    EXPECT_EQ(removed.at(1).at(1), 1);
    // The rows are emptied first because b and d would otherwise be appended after e, and b, c and
    // d would not be neighbours in the next step.
    model.updateSubrooms({});
    model.updateSubrooms(ids({ "a", "b", "c", "d", "e" }));
    removed.clear();
    model.updateSubrooms(ids({ "a", "e" }));
    ASSERT_EQ(removed.count(), 1) << "rows 1 to 3 in one run";
    EXPECT_EQ(removed.at(0).at(1), 1);
    EXPECT_EQ(removed.at(0).at(2), 3);
    // b is appended, so the rows are a, e, b, and emptying the model is one run from 0 to 2.
    model.updateSubrooms(ids({ "a", "b", "e" }));
    removed.clear();
    size.clear();
    model.updateSubrooms({});
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1), 0);
    EXPECT_EQ(removed.at(0).at(2), 2);
    EXPECT_EQ(size.count(), 1);
    model.updateSubrooms({});
    // Emptying an empty model sends no further size signal.
    EXPECT_EQ(size.count(), 1);
}

TEST_F(PlatformSubroomModelTest, BadRecordsAreLoggedAndSkipped)
{
    SubroomMap infos = map({ { "a", "A", 1 } });
    infos.insert("empty", { "", "Nameless", 2 });
    infos.insert("x", { "a", "Again", 3 });
    model.updateSubrooms(infos);
    EXPECT_EQ(log.count("PlatformSubroomInfo id is empty"), 1u);
    EXPECT_EQ(rowIds(model), QStringList { "a" });
    const auto failed = log.withMessage("addItems failed");
    ASSERT_EQ(failed.size(), 1u);
    // Of the three entries, the one without an id is dropped before counting, which leaves 2. "x"
    // repeats the id of "a", so 1 is added.
    EXPECT_EQ(failed[0].field("subrooms"), "2");
    EXPECT_EQ(failed[0].field("subroomsAdded"), "1");
}

TEST_F(PlatformSubroomModelTest, SuffixesAtoZThenNumbers)
{
    SubroomMap infos = map({ { kLobby, "", 0 } });
    for (int i = 0; i < 26; ++i)
        infos.insert(QString("s%1").arg(i, 2, 10, QChar('0')), { QString("s%1").arg(i, 2, 10, QChar('0')), "", 5 });
    model.updateSubrooms(infos);
    // The lobby gets no suffix and uses up no letter: 27 rows still end at Z.
    EXPECT_EQ(model.getSubroom(kLobby)->suffix(), "");
    EXPECT_EQ(model.getSubroom("s00")->suffix(), "A");
    EXPECT_EQ(model.getSubroom("s25")->suffix(), "Z");
    infos.insert("s26", { "s26", "", 5 });
    model.updateSubrooms(infos);
    // The 27th unnamed subroom switches all of them to numbers, including those that had letters,
    // so the two styles do not mix.
    EXPECT_EQ(model.getSubroom("s00")->suffix(), "1");
    EXPECT_EQ(model.getSubroom("s26")->suffix(), "27");
}

TEST_F(PlatformSubroomModelTest, ProxyOrdersLobbyFirstAndFiltersByDisplayName)
{
    PlatformSubroomProxyModel proxy;
    // Attached before the source is set, so it also watches that change.
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceModel(&model);
    model.updateSubrooms(map({ { "z", "", 1 }, { "y", "Kitchen talk", 2 }, { kLobby, "", 0 }, { "x", "", 1 } }));
    // x and z share sort 1 and fall back to their ids; y follows with sort 2. Among the unnamed, x
    // takes A and z takes B.
    EXPECT_EQ(rowIds(proxy), (QStringList { kLobby, "x", "z", "y" }));
    EXPECT_EQ(model.getSubroom("z")->suffix(), "B");

    proxy.setFilterName("group b");
    EXPECT_EQ(rowIds(proxy), QStringList { "z" });
    proxy.setFilterName("kit");
    // Matching ignores case and accepts the start of a word; the next filter shows that the order
    // of the words does not matter either.
    EXPECT_EQ(rowIds(proxy), QStringList { "y" });
    proxy.setFilterName("talk KITCHEN");
    EXPECT_EQ(rowIds(proxy), QStringList { "y" });
    proxy.setFilterName("alk");
    EXPECT_TRUE(rowIds(proxy).isEmpty()) << "words must start words";
    proxy.setFilterName("   ");
    // Blanks alone count as a filter that matches nothing, unlike the empty string, whose result
    // depends on setShowResultsOnEmptyFilterName().
    EXPECT_TRUE(rowIds(proxy).isEmpty());
    proxy.setFilterName("");
    EXPECT_EQ(proxy.rowCount(), 4);
    proxy.setShowResultsOnEmptyFilterName(false);
    EXPECT_EQ(proxy.rowCount(), 0);
    proxy.setShowResultsOnEmptyFilterName(true);

    // A rename re-sorts and re-filters the row.
    model.updateSubrooms(map({ { "z", "", 0 }, { "y", "Kitchen talk", 2 }, { kLobby, "", 0 }, { "x", "", 1 } }));
    // The sort of z drops from 1 to 0, which takes it past x with 1 but not past the lobby.
    EXPECT_EQ(rowIds(proxy), (QStringList { kLobby, "z", "x", "y" }));
}

TEST_F(PlatformSubroomModelTest, ProxyRefusesOtherSources)
{
    PlatformSubroomProxyModel proxy;
    proxy.setSourceModel(&model);
    QStringListModel other;
    proxy.setSourceModel(&other);
    // A refused source leaves the current one connected. Null is accepted and detaches it.
    EXPECT_EQ(proxy.sourceModel(), &model);
    EXPECT_EQ(log.count("PlatformSubroomProxyModel only accepts PlatformSubroomModel as source"), 1u);
    proxy.setSourceModel(nullptr);
    EXPECT_EQ(proxy.sourceModel(), nullptr);
}
