// The subrooms of the joined room: rows from the session's records, the self
// user's subroom, and the ordered, filtered view over them.
#include "core/model_roles.h"
#include "log_capture.h"
#include "room/subroom_model.h"
#include "room/subroom_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Spelled out here instead of being asked from the model, so that lobbyId() can be checked against
// it.
const QString kLobby = QStringLiteral("00000000-0000-0000-0000-000000000000");

// Objects given to deleteLater() stay alive until this event is delivered. Tests call this to
// decide when that happens, which lets them look at an item between its removal and its deletion.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Reads the ids in row order through the id role, so it shows the order of the model itself.
QStringList ids(const QAbstractItemModel& model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.index(row, 0).data(ModelRoles::IdRole).toString();
    return list;
}

// Goes through the display role and the Subroom pointer instead, in the proxy's order and after
// its filter. Each row has to yield a Subroom, since the pointer is used unchecked.
QStringList proxyIds(const SubroomProxyModel& proxy)
{
    QStringList list;
    for (int row = 0; row < proxy.rowCount(); ++row)
        list << proxy.index(row, 0).data(Qt::DisplayRole).value<Subroom*>()->id();
    return list;
}

// Every test gets a new model with Qt's model tester attached. The tester checks the model's
// structure and signals on each change and aborts on a violation, so even steps without an
// explicit check are covered.
class SubroomModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LogCapture::instance(); }

    void SetUp() override
    {
        LogCapture::instance().clear();
        model = std::make_unique<SubroomModel>();
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void TearDown() override
    {
        // The tester watches the model and goes before it. The last call then deletes removed
        // subrooms, so that none is left over for the next test.
        tester.reset();
        model.reset();
        flushDeletes();
    }

    std::unique_ptr<SubroomModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(SubroomModelTest, RecordsAddUpdateAndRemoveRows)
{
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy sizes(model.get(), &ItemModelBase::sizeChanged);

    // Adds the lobby's row, which does not come from a record.
    model->initializeStaticSubrooms();
    model->subroomUpdate({ "s2", "", 5 });
    model->subroomUpdate({ "s1", "Kitchen", 1 });
    EXPECT_EQ(ids(*model), QStringList({ kLobby, "s2", "s1" })) << "rows keep the order of arrival";
    EXPECT_EQ(inserted.count(), 3);
    EXPECT_EQ(sizes.count(), 3);
    EXPECT_TRUE(model->subroom(kLobby)->isLobby());

    // The display role gives the item, the id role its id.
    const QModelIndex row1 = model->index(1, 0);
    EXPECT_EQ(row1.data(Qt::DisplayRole).value<Subroom*>(), model->subroom("s2"));
    EXPECT_EQ(row1.data(Qt::UserRole).value<Subroom*>(), model->subroom("s2"));
    EXPECT_EQ(row1.data(ModelRoles::IdRole).toString(), "s2");
    EXPECT_EQ(model->get(2).value<Subroom*>(), model->subroom("s1"));
    // An index behind the last row gives an invalid QVariant.
    EXPECT_FALSE(model->get(3).isValid());
    EXPECT_EQ(model->roleNames().value(Qt::DisplayRole), "subroom");

    // A record of a known id updates that row in place, never a duplicate.
    Subroom* s2 = model->subroom("s2");
    model->subroomUpdate({ "s2", "Patio", 5 });
    model->subroomUpdate({ "s2", "Patio", 0 });
    model->subroomUpdate({ "s2", "Patio", 0 });
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->subroom("s2"), s2);
    EXPECT_EQ(s2->name(), "Patio");
    EXPECT_EQ(s2->sort(), 0u);
    ASSERT_EQ(changed.count(), 2) << "one per changed field, none for an equal record";
    // The change is reported for the row of "s2", which keeps its place although its sort value
    // fell from 5 to 0; ordering is left to the proxy.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(inserted.count(), 3);

    // A removal of an unknown id changes nothing.
    model->subroomDelete("nope");
    // No row signals and no size change for an id that is not there.
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(sizes.count(), 3);

    QPointer<Subroom> gone = s2;
    model->subroomDelete("s2");
    EXPECT_EQ(ids(*model), QStringList({ kLobby, "s1" }));
    EXPECT_EQ(removed.count(), 1);
    // Argument 1 of rowsRemoved is the first removed row.
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(sizes.count(), 4);
    EXPECT_EQ(model->subroom("s2"), nullptr);
    // The removed item is deleted on the next turn and no longer reaches the model.
    ASSERT_TRUE(gone);
    // The item still exists here, and this update would change both its name and its sort value.
    // The count stays at 2 because the model no longer listens to it.
    gone->update({ "s2", "Late", 9 });
    EXPECT_EQ(changed.count(), 2);
    flushDeletes();
    EXPECT_TRUE(gone.isNull());

    // Without a Subroom as sender nothing happens.
    model->itemDataChanged();
    EXPECT_EQ(changed.count(), 2);
}

// Suffixes tell unnamed subrooms apart. They are given out by sort value and then id, not by row,
// and leave out the lobby and named subrooms. Each change of the rows can therefore alter the
// suffix of others.
TEST_F(SubroomModelTest, SuffixesFollowEveryChangeOfTheRows)
{
    model->initializeStaticSubrooms();
    model->subroomUpdate({ "c", "", 2 });
    model->subroomUpdate({ "a", "", 2 });
    // The largest 32-bit value sorts last only when compared as unsigned; read as signed it would
    // be -1 and come first.
    model->subroomUpdate({ "big", "", 4294967295u });
    model->subroomUpdate({ "one", "", 1 });
    const auto suffixes = [&] {
        QStringList list;
        for (const QString id :
            { kLobby, QStringLiteral("one"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("big") })
            list << (model->subroom(id) ? model->subroom(id)->suffix() : QStringLiteral("-"));
        return list;
    };
    // "one" has sort 1 and gets A. "a" and "c" share sort 2, so the id decides although "c"
    // arrived first.
    EXPECT_EQ(suffixes(), QStringList({ "", "A", "B", "C", "D" }));

    // A name takes the letter away; the later groups move up.
    model->subroomUpdate({ "a", "Quiet room", 2 });
    EXPECT_EQ(suffixes(), QStringList({ "", "A", "", "B", "C" }));

    model->subroomDelete("one");
    // "-" stands for the deleted row. With "one" gone and "a" named, the letters start at "c".
    EXPECT_EQ(suffixes(), QStringList({ "", "-", "", "A", "B" }));

    // A 27th unnamed subroom turns letters into numbers, for all of them.
    for (int i = 0; i < 25; ++i)
        model->subroomUpdate({ QStringLiteral("n%1").arg(i, 2, 10, QChar('0')), "", 100 });
    // Now 27 are unnamed: "c", the 25 new ones with sort 100, and "big". "c" takes 1, n00 to n24
    // take 2 to 26, and "big" takes 27. The padded ids keep text order equal to number order.
    EXPECT_EQ(model->subroom("c")->suffix(), "1");
    EXPECT_EQ(model->subroom("n00")->suffix(), "2");
    EXPECT_EQ(model->subroom("n24")->suffix(), "26");
    EXPECT_EQ(model->subroom("big")->suffix(), "27");
    model->subroomDelete("n24");
    // 26 remain, so letters fit again: "c" is A, n00 is B, n23 is the 25th with Y, and "big" gets
    // Z.
    EXPECT_EQ(model->subroom("n23")->suffix(), "Y");
    EXPECT_EQ(model->subroom("big")->suffix(), "Z");
}

// The id and the rows arrive independently and in either order. isInLobby() depends on the id
// alone, while currentSubroom() needs a row with that id and is looked up again whenever either
// side changes.
TEST_F(SubroomModelTest, CurrentSubroomFollowsTheIdAndTheRows)
{
    QSignalSpy idChanges(model.get(), &SubroomModel::currentSubroomIdChanged);
    QSignalSpy lobbyChanges(model.get(), &SubroomModel::isInLobbyChanged);
    QSignalSpy currentChanges(model.get(), &SubroomModel::currentSubroomChanged);

    EXPECT_EQ(model->lobbyId(), kLobby);
    EXPECT_FALSE(model->isInLobby());
    EXPECT_EQ(model->currentSubroom(), nullptr);

    // In the lobby by id alone, before its row exists.
    model->setCurrentSubroomId(kLobby);
    // The same id again is no change, so the count stays at 1.
    model->setCurrentSubroomId(kLobby);
    EXPECT_EQ(idChanges.count(), 1);
    EXPECT_TRUE(model->isInLobby());
    ASSERT_EQ(lobbyChanges.count(), 1);
    EXPECT_TRUE(lobbyChanges[0][0].toBool());
    EXPECT_EQ(model->currentSubroom(), nullptr);
    // It was null before and still is, so setting the id alone announces nothing here.
    EXPECT_EQ(currentChanges.count(), 0);

    model->initializeStaticSubrooms();
    // The id was set earlier, so the arrival of the lobby's row is what makes it current.
    ASSERT_EQ(currentChanges.count(), 1);
    EXPECT_EQ(model->currentSubroom(), model->subroom(kLobby));
    EXPECT_EQ(LogCapture::instance().count("current subroom changed"), 1u);

    // Moving to a subroom whose record comes later: current once it arrives.
    model->setCurrentSubroomId("later");
    EXPECT_FALSE(model->isInLobby());
    EXPECT_EQ(lobbyChanges.count(), 2);
    // Leaving the lobby clears the current subroom at once, before the new one is known.
    EXPECT_EQ(currentChanges.count(), 2);
    EXPECT_EQ(model->currentSubroom(), nullptr);
    model->subroomUpdate({ "other", "", 1 });
    EXPECT_EQ(currentChanges.count(), 2);
    model->subroomUpdate({ "later", "", 2 });
    ASSERT_EQ(currentChanges.count(), 3);
    EXPECT_EQ(currentChanges[2][0].value<const Subroom*>(), model->subroom("later"));
    EXPECT_EQ(model->currentSubroom()->id(), "later");
    const auto record = LogCapture::instance().withMessage("current subroom changed").back();
    // The logged text already has the suffix: "other" with sort 1 holds A, so "later" gets B.
    // Suffixes are thus up to date when the change is announced.
    EXPECT_EQ(record.field("currentSubroom"), "Subroom{SubroomInfo{id=later,name=,sort=2},suffix=B}");

    // Deleting the current subroom clears it; unrelated ones do not touch it.
    model->subroomDelete("other");
    EXPECT_EQ(currentChanges.count(), 3);
    model->subroomDelete("later");
    EXPECT_EQ(currentChanges.count(), 4);
    EXPECT_EQ(model->currentSubroom(), nullptr);
    // Deleting the row does not touch the id; only the lookup turns to null.
    EXPECT_EQ(model->currentSubroomId(), "later");
}

// A disconnection removes the rows but keeps the current id, so the lobby becomes current again as
// soon as its row is back.
TEST_F(SubroomModelTest, DisconnectEmptiesAndReconnectRestoresTheLobby)
{
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy currentChanges(model.get(), &SubroomModel::currentSubroomChanged);
    QSignalSpy sizes(model.get(), &ItemModelBase::sizeChanged);

    // With no rows a disconnection announces nothing.
    model->deleteAllSubrooms();
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(sizes.count(), 0);

    model->setCurrentSubroomId(kLobby);
    model->initializeStaticSubrooms();
    model->subroomUpdate({ "s1", "", 1 });
    model->subroomUpdate({ "s2", "", 2 });
    QPointer<Subroom> lobby = model->subroom(kLobby);
    // The rows added above also raised these counts; from here they show only the disconnection.
    sizes.clear();
    currentChanges.clear();

    model->deleteAllSubrooms();
    // All three rows go in one removal, from row 0 to row 2, with one size change.
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 0);
    EXPECT_EQ(removed[0][2].toInt(), 2);
    EXPECT_EQ(sizes.count(), 1);
    EXPECT_EQ(model->rowCount(), 0);
    ASSERT_EQ(currentChanges.count(), 1);
    EXPECT_EQ(currentChanges[0][0].value<const Subroom*>(), nullptr);
    EXPECT_EQ(model->currentSubroom(), nullptr);
    EXPECT_TRUE(model->isInLobby());
    flushDeletes();
    EXPECT_TRUE(lobby.isNull());

    model->initializeStaticSubrooms();
    EXPECT_EQ(ids(*model), QStringList({ kLobby }));
    EXPECT_EQ(model->currentSubroom(), model->subroom(kLobby));
    // One change to null and one to the new lobby item, which is a different object from the
    // deleted one.
    EXPECT_EQ(currentChanges.count(), 2);
}

// The source keeps the order of arrival, so the records come in deliberately mixed order and the
// proxy alone has to sort them, also while they arrive.
TEST_F(SubroomModelTest, ProxyOrdersLobbyFirstThenSortUnsignedThenId)
{
    SubroomProxyModel proxy;
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    proxy.setSourceModel(model.get());
    model->subroomUpdate({ "big", "", 4294967295u });
    model->subroomUpdate({ "b", "", 1 });
    model->initializeStaticSubrooms();
    model->subroomUpdate({ "a", "", 1 });
    model->subroomUpdate({ "Z", "", 1 });
    // Three rows share sort 1 and are ordered by id with case taken into account, where "Z" comes
    // before "a".
    EXPECT_EQ(proxyIds(proxy), QStringList({ kLobby, "Z", "a", "b", "big" }));
    EXPECT_EQ(proxy.size(), 5);
    EXPECT_EQ(proxy.firstSubroom()->id(), kLobby);

    // A new sort key moves the row.
    model->subroomUpdate({ "big", "", 0 });
    // Even with the lowest sort value a subroom does not pass the lobby.
    EXPECT_EQ(proxyIds(proxy), QStringList({ kLobby, "big", "Z", "a", "b" }));

    QSignalSpy firstChanges(&proxy, &SubroomProxyModel::firstSubroomChanged);
    proxy.setSortOrder(Qt::DescendingOrder);
    // Descending order reverses the whole list, so the lobby goes to the end.
    EXPECT_EQ(proxyIds(proxy), QStringList({ "b", "a", "Z", "big", kLobby }));
    EXPECT_EQ(firstChanges.count(), 1);
    EXPECT_EQ(proxy.firstSubroom()->id(), "b");
}

// The first subroom is announced only when it is a different one, whatever caused the change: the
// filter, the rows or a disconnection.
TEST_F(SubroomModelTest, ProxyFiltersByIdsAndAnnouncesItsFirstSubroomOnce)
{
    model->initializeStaticSubrooms();
    model->subroomUpdate({ "s1", "", 1 });
    SubroomProxyModel proxy;
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy firstChanges(&proxy, &SubroomProxyModel::firstSubroomChanged);
    QSignalSpy filterChanges(&proxy, &SubroomProxyModel::filterSubroomIdsChanged);

    // The filter can be set before there is a source, and it then applies when the source arrives.
    proxy.setFilterSubroomIds({ "s9" });
    proxy.setFilterSubroomIds({ "s9" });
    EXPECT_EQ(filterChanges.count(), 1);
    proxy.setSourceModel(model.get());
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(proxy.firstSubroom(), nullptr);
    // The first subroom was null without a source and is null with both rows filtered out, so
    // there is nothing to announce.
    EXPECT_EQ(firstChanges.count(), 0);

    model->subroomUpdate({ "s9", "Nine", 9 });
    EXPECT_EQ(proxyIds(proxy), QStringList({ "s9" }));
    EXPECT_EQ(proxy.firstSubroom(), model->subroom("s9"));
    EXPECT_EQ(firstChanges.count(), 1);
    // Changes of the row itself keep the same first subroom: no announcement.
    model->subroomUpdate({ "s9", "Renamed", 3 });
    EXPECT_EQ(firstChanges.count(), 1);

    // Ids match exactly; several ids pass several rows.
    proxy.setFilterSubroomIds({ "S1", "s9", kLobby });
    // "S1" does not match "s1", so that row stays hidden. The order of the ids in the filter has
    // no effect: the lobby comes first although it is listed last.
    EXPECT_EQ(proxyIds(proxy), QStringList({ kLobby, "s9" }));
    EXPECT_EQ(firstChanges.count(), 2);
    proxy.setFilterSubroomIds({});
    // An empty filter lets every row through. The lobby stays first, so the count does not move.
    EXPECT_EQ(proxyIds(proxy), QStringList({ kLobby, "s1", "s9" }));
    EXPECT_EQ(firstChanges.count(), 2);

    model->deleteAllSubrooms();
    EXPECT_EQ(proxy.firstSubroom(), nullptr);
    EXPECT_EQ(firstChanges.count(), 3);
    EXPECT_EQ(proxy.size(), 0);
}

// The proxy's rows have to be Subrooms, so another kind of model is refused with an error and the
// previous source stays in place.
TEST_F(SubroomModelTest, ProxyRefusesOtherSourcesAndSurvivesItsSource)
{
    SubroomProxyModel proxy;
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model->initializeStaticSubrooms();
    proxy.setSourceModel(model.get());

    QStandardItemModel other;
    other.appendRow(new QStandardItem("x"));
    proxy.setSourceModel(&other);
    EXPECT_EQ(proxy.sourceModel(), model.get());
    const auto refusals = LogCapture::instance().withMessage("SubroomProxyModel only accepts SubroomModel as source");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].level, flog::ERRO);
    EXPECT_FALSE(refusals[0].field("obj").empty());

    // The source going away leaves an empty proxy without a first subroom.
    QSignalSpy firstChanges(&proxy, &SubroomProxyModel::firstSubroomChanged);
    // Same order as in TearDown, whose own resets then find empty pointers and do nothing.
    tester.reset();
    model.reset();
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(proxy.firstSubroom(), nullptr);
    EXPECT_EQ(proxy.size(), 0);
    // The loss of the source counts as one change of the first subroom, from the lobby to null.
    EXPECT_EQ(firstChanges.count(), 1);
}
