/*
 * The tests put the two sorting and filtering proxies over one set of users and compare the rows
 * that come out. FlatPlatformUserProxyModel works on pairs of user and room from the flat model,
 * while PlatformUserProxyModel works on whole users and looks through their memberships. Two
 * tables cover filters and order, with a fresh proxy for each case. The remaining tests change
 * names, rooms or the source under a proxy that is already connected.
 */
#include "directory/flat_platform_user_model.h"
#include "directory/flat_platform_user_proxy_model.h"
#include "directory/platform_user_model.h"
#include "directory/platform_user_proxy_model.h"
#include "directory/room_model.h"
#include "log_capture.h"
#include "room_fixtures.h"
#include "user_fixtures.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QEvent>
#include <QStringListModel>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Tester = QAbstractItemModelTester;

// Holds the source models; the tests create their own proxies, which are destroyed before the
// fixture.
class UserProxiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The names differ from the ids because the flat order ends with the room name: Alpha (r1)
        // sorts before Beta (r2).
        rooms.updateRooms({ roomInfo("r1", RoomInfo::StaticRoom, kTop, "Alpha"),
            roomInfo("r2", RoomInfo::StaticRoom, kTop, "Beta") });
        // Two users share the name Anna, so the city decides: Aachen puts "anna2" before "anna" in
        // Berlin, although the ids alone would sort the other way. "idle" has no room and
        // therefore appears in the user proxy but not in the flat one.
        users.updateUsers({ userInfo("anna", "Anna", { { "r1", "s1" }, { "r2", "" } }, "Berlin"),
            userInfo("bert", "Bert", { { "r1", "s2" } }, "Bonn"), userInfo("anna2", "Anna", { { "r2", "" } }, "Aachen"),
            userInfo("me", "Me Myself", { { "r1", "s1" } }, "Berlin"), userInfo("idle", "Idle", {}, "Köln") });
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Takes any model whose default role yields a user with a room, so it reads the flat proxy as
    // well as its source.
    static QStringList flatRows(const QAbstractItemModel& model)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row) {
            const auto* item = model.data(model.index(row, 0)).value<PlatformUserWithRoom*>();
            out << item->user()->id() + "/" + item->userRoom()->roomId();
        }
        return out;
    }
    // Counterpart for models whose rows are whole users.
    static QStringList userRows(const QAbstractItemModel& model)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.data(model.index(row, 0)).value<PlatformUser*>()->id();
        return out;
    }

    LogCapture log;
    RoomModel rooms;
    PlatformUserModel users { &rooms, nullptr };
    FlatPlatformUserModel flat { &users, nullptr };
};

} // namespace

TEST_F(UserProxiesTest, FlatFilterAndOrderTable)
{
    struct Case {
        const char* name;
        std::function<void(FlatPlatformUserProxyModel&)> settings;
        QStringList rows;
    };
    // Without settings, five memberships give five rows. Each entry lists the exact rows in order,
    // so a wrong filter and a wrong sort both fail.
    const Case cases[] = {
        { "everything, by name, city, id, room name", [](auto&) {},
            { "anna2/r2", "anna/r1", "anna/r2", "bert/r1", "me/r1" } },
        { "one room", [](auto& p) { p.setFilterRoomId("r2"); }, { "anna2/r2", "anna/r2" } },
        { "one subroom",
            [](auto& p) {
                // Both conditions apply to the row's own membership: bert is in r1 but in s2, so
                // he drops out.
                p.setFilterRoomId("r1");
                p.setFilterSubroomId("s1");
            },
            { "anna/r1", "me/r1" } },
        { "nothing before typing", [](auto& p) { p.setShowResultsOnEmptyFilterString(false); }, {} },
        { "search over name and city",
            [](auto& p) {
                p.setShowResultsOnEmptyFilterString(false);
                // Each word must start some word of the name or city: "ann" starts Anna and "ber"
                // starts Berlin. "anna2" lives in Aachen and fails on "ber"; bert fails on "ann".
                p.setFilterString("ann ber");
            },
            { "anna/r1", "anna/r2" } },
        { "inside a word", [](auto& p) { p.setFilterString("nna"); }, {} },
        { "blanks only", [](auto& p) { p.setFilterString("  "); }, {} },
        { "the signed-in user left out",
            [](auto& p) {
                p.setFilterString("berlin");
                // Both Anna rows in Berlin stay, while "me" matches the search but is excluded by
                // id.
                p.setExcludedUserIds({ "me" });
            },
            { "anna/r1", "anna/r2" } },
        { "an id that matches nothing", [](auto& p) { p.setFilterRoomId("invalid"); }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatPlatformUserProxyModel proxy;
        Tester tester(&proxy, Tester::FailureReportingMode::Fatal);
        // The settings are applied before the source is set, so they must hold for rows that
        // arrive later.
        c.settings(proxy);
        proxy.setSourceModel(&flat);
        EXPECT_EQ(flatRows(proxy), c.rows);
    }
}

TEST_F(UserProxiesTest, UserFilterAndOrderTable)
{
    struct Case {
        const char* name;
        std::function<void(PlatformUserProxyModel&)> settings;
        QStringList rows;
    };
    // Without settings each user appears once, however many rooms they are in, and "idle" is
    // included.
    const Case cases[] = {
        { "everyone by name, city, id", [](auto&) {}, { "anna2", "anna", "bert", "idle", "me" } },
        { "a room through any membership", [](auto& p) { p.setFilterRoomId("r2"); }, { "anna2", "anna" } },
        { "a subroom in any room", [](auto& p) { p.setFilterSubroomId("s2"); }, { "bert" } },
        { "room and subroom together",
            [](auto& p) {
                // One membership has to meet both conditions. anna is in r2 and also in s1, but
                // her s1 belongs to r1, so she does not pass.
                p.setFilterRoomId("r2");
                p.setFilterSubroomId("s1");
            },
            {} },
        { "search", [](auto& p) { p.setFilterString("köln"); }, { "idle" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformUserProxyModel proxy;
        Tester tester(&proxy, Tester::FailureReportingMode::Fatal);
        c.settings(proxy);
        proxy.setSourceModel(&users);
        EXPECT_EQ(userRows(proxy), c.rows);
    }
}

TEST_F(UserProxiesTest, RenamesResortTheUserProxyOnly)
{
    PlatformUserProxyModel userProxy;
    userProxy.setSourceModel(&users);
    FlatPlatformUserProxyModel flatProxy;
    flatProxy.setSourceModel(&flat);
    flatProxy.setFilterRoomId("r1");
    // Aaron sorts before Anna, which moves bert to the front of the user proxy. The flat proxy
    // keeps him between anna and me.
    users.updateUsers({ userInfo("bert", "Aaron", { { "r1", "s2" } }, "Bonn") });
    EXPECT_EQ(userRows(userProxy).first(), "bert");
    EXPECT_EQ(flatRows(flatProxy), (QStringList { "anna/r1", "bert/r1", "me/r1" })) << "not re-sorted";
}

TEST_F(UserProxiesTest, ADestroyedRoomNeverPassesTheRoomFilter)
{
    FlatPlatformUserProxyModel proxy;
    Tester tester(&proxy, Tester::FailureReportingMode::Fatal);
    proxy.setSourceModel(&flat);
    proxy.setFilterRoomId("r1");
    // anna, bert and me are in r1.
    EXPECT_EQ(proxy.rowCount(), 3);
    rooms.removeRooms({ "r1" });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Switching the filter away and back has the rows judged again now that the room object is
    // gone.
    proxy.setFilterRoomId("");
    proxy.setFilterRoomId("r1");
    EXPECT_EQ(proxy.rowCount(), 0);
}

TEST_F(UserProxiesTest, OtherSourcesAreRefused)
{
    QStringListModel other;
    FlatPlatformUserProxyModel flatProxy;
    flatProxy.setSourceModel(&flat);
    // A refused source leaves the previous one connected and logs a message.
    flatProxy.setSourceModel(&other);
    EXPECT_EQ(flatProxy.sourceModel(), &flat);
    PlatformUserProxyModel userProxy;
    userProxy.setSourceModel(&users);
    userProxy.setSourceModel(&other);
    EXPECT_EQ(userProxy.sourceModel(), &users);
    EXPECT_EQ(log.count("FlatPlatformUserProxyModel only accepts FlatPlatformUserModel as source"), 1u);
    EXPECT_EQ(log.count("PlatformUserProxyModel only accepts PlatformUserModel as source"), 1u);
    // Null is not refused: it detaches the proxy.
    userProxy.setSourceModel(nullptr);
    EXPECT_EQ(userProxy.sourceModel(), nullptr);
}
