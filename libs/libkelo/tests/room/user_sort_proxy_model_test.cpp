// The ordering all participant lists share: pinned groups, the three sort
// types with their tie-breaks, both sort orders, and the announcements of
// participants entering and leaving the list.
#include "log_capture.h"
#include "participant_lists.h"
#include "room/user_sort_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using lists::idsOf;
using lists::person;

namespace {

// Fills a source model with participants, lays the sorting proxy over it and compares the ids read
// in row order with literal lists. The fixture joins proxy and source in its constructor, so a
// participant added or updated afterwards travels through the source's change signals into the
// proxy's order. Signal spies on the proxy check which settings, layouts and rows are announced.
// Where a test needs untouched settings or a foreign source it builds a proxy of its own, again
// with a model tester attached before the source is set.
class UserSortProxyModelTest : public lists::ParticipantsTest {
protected:
    UserSortProxyModelTest() { proxy.setSourceModel(&source); }

    UserSortProxyModel proxy;
    // In Fatal mode a broken model rule aborts the whole test program instead of failing one
    // expectation. The tester takes the proxy's address, so it must stay declared after the proxy;
    // it is also destroyed before it.
    QAbstractItemModelTester tester { &proxy, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

} // namespace

TEST_F(UserSortProxyModelTest, PinnedGroupsAndSettings)
{
    add(person("zoe", "Zoe"));
    add(person("yan", "Yan", [](UserInfo& u) { u.vip = true; }));
    add(person("xia", "Xia", [](UserInfo& u) { u.vip = true, u.city = "INTERPRETER"; }));
    add(person("wim", "Wim", [](UserInfo& u) { u.city = "INTERPRETER"; }));
    // The raised hand counts only in the case that pins raised hands. There "ann" moves above the
    // interpreter "wim"; in the other cases she stands by her name.
    add(person("ann", "Ann", [](UserInfo& u) { u.handState = UserHandState::Raised, u.handStateChangeTime = 5; }));
    add(person("bob", "Bob", [](UserInfo& u) { u.self = true; }));
    add(person("vic", "Vic", [](UserInfo& u) { u.vip = true; }));
    // This city differs from the interpreters' mark only in its letter case, so "ida" stays among
    // the ordinary participants in all the cases.
    add(person("ida", "Ida", [](UserInfo& u) { u.city = "Interpreter"; }));

    struct Case {
        const char* what;
        std::function<void(UserSortProxyModel&)> set;
        QStringList order;
    };
    const std::vector<Case> cases {
        { "defaults: plain VIPs, VIP interpreters, interpreters, then by name", [](auto&) {},
            { "vic", "yan", "xia", "wim", "ann", "bob", "ida", "zoe" } },
        { "descending keeps the groups on top, each group reversed",
            [](auto& p) { p.setSortOrder(Qt::DescendingOrder); },
            { "yan", "vic", "xia", "wim", "zoe", "ida", "bob", "ann" } },
        { "no VIP pinning: a VIP interpreter is an interpreter", [](auto& p) { p.setVipsAlwaysOnTop(false); },
            { "wim", "xia", "ann", "bob", "ida", "vic", "yan", "zoe" } },
        { "nothing pinned", [](auto& p) { p.setVipsAlwaysOnTop(false), p.setInterpretersAlwaysOnTop(false); },
            { "ann", "bob", "ida", "vic", "wim", "xia", "yan", "zoe" } },
        { "raised hands below the VIPs, above the interpreters", [](auto& p) { p.setRaisedHandsAlwaysOnTop(true); },
            { "vic", "yan", "xia", "ann", "wim", "bob", "ida", "zoe" } },
        { "self below the interpreters", [](auto& p) { p.setSelfAlwaysOnTop(true); },
            { "vic", "yan", "xia", "wim", "bob", "ann", "ida", "zoe" } },
        { "self first when nothing else is pinned",
            [](auto& p) {
                p.setSelfAlwaysOnTop(true), p.setVipsAlwaysOnTop(false), p.setInterpretersAlwaysOnTop(false);
            },
            { "bob", "ann", "ida", "vic", "wim", "xia", "yan", "zoe" } },
    };
    // A fresh proxy for each case starts from the defaults, so no setting leaks into the next one.
    // The setting is applied after the source, which means the list is already sorted and has to
    // be re-sorted by the setter itself.
    for (const Case& c : cases) {
        UserSortProxyModel p;
        QAbstractItemModelTester t(&p, QAbstractItemModelTester::FailureReportingMode::Fatal);
        p.setSourceModel(&source);
        c.set(p);
        EXPECT_EQ(idsOf(p), c.order) << c.what;
    }
}

TEST_F(UserSortProxyModelTest, RaisedHandsByTimeInBothOrders)
{
    proxy.setRaisedHandsAlwaysOnTop(true);
    const auto hand = [](qint64 time) {
        return [time](UserInfo& u) { u.handState = UserHandState::Raised, u.handStateChangeTime = time; };
    };
    add(person("h300", "Alf", hand(300)));
    add(person("n1", "Bea"));
    add(person("h100", "Cid", hand(100)));
    // A lowered hand with the smallest time of all. If the time counted without the state, "n2"
    // would lead the list; instead it is sorted by name with "n1", and those two swap when the
    // order is descending.
    add(person("n2", "Dan", [](UserInfo& u) { u.handState = UserHandState::Lowered, u.handStateChangeTime = 1; }));
    add(person("h200", "Eve", hand(200)));
    // Same time: the smaller id by code units ("B" < "a"), whatever the names say.
    add(person("a", "Aaron", hand(400)));
    // "B" is code unit 0x42 and "a" is 0x61, so "B" comes first. Comparing by name, Aaron before
    // Zed, or by letters regardless of case would give the opposite order.
    add(person("B", "Zed", hand(400)));

    EXPECT_EQ(idsOf(proxy), QStringList({ "h100", "h200", "h300", "B", "a", "n1", "n2" }));
    proxy.setSortOrder(Qt::DescendingOrder);
    EXPECT_EQ(idsOf(proxy), QStringList({ "h100", "h200", "h300", "B", "a", "n2", "n1" }));
}

TEST_F(UserSortProxyModelTest, SelfOnTopStaysBelowVips)
{
    proxy.setSelfAlwaysOnTop(true);
    User* self = add(person("me", "Mia", [](UserInfo& u) { u.self = true; }));
    add(person("v", "Vera", [](UserInfo& u) { u.vip = true; }));
    add(person("a", "Abe"));
    EXPECT_EQ(idsOf(proxy), QStringList({ "v", "me", "a" }));

    // Two VIPs are in name order even when one is the self user.
    update(self, [](UserInfo& u) { u.vip = true; });
    EXPECT_EQ(idsOf(proxy), QStringList({ "me", "v", "a" }));
    // Mia sorted before Vera by name, which would look the same if the self user were pinned
    // within the VIPs. Renamed to Zora she falls behind Vera, so the name alone decides there.
    update(self, [](UserInfo& u) { u.name = "Zora"; });
    EXPECT_EQ(idsOf(proxy), QStringList({ "v", "me", "a" }));
}

TEST_F(UserSortProxyModelTest, SortTypesAndTheirTieBreaks)
{
    add(person("id-2", "Berta", [](UserInfo& u) { u.city = "Bonn", u.stageAppearanceTime = 50; }));
    add(person("id-1", "Berta", [](UserInfo& u) { u.city = "Bonn", u.stageAppearanceTime = 50; }));
    add(person("id-3", "Anton", [](UserInfo& u) { u.city = "Bonn", u.stageAppearanceTime = 50; }));
    // The negative time must sort first, which needs a signed comparison: read as unsigned, -7
    // would be the largest value and put "id-4" last.
    add(person("id-4", "Zack", [](UserInfo& u) { u.city = "Aachen", u.stageAppearanceTime = -7; }));
    // By code units this name would follow "Zack". The expected place between "Anton" and "Berta"
    // needs a comparison that treats the umlaut as a kind of A.
    add(person("id-5", "\u00c4rne", [](UserInfo& u) { u.city = "\u00dclm", u.stageAppearanceTime = 100; }));

    struct Case {
        UserSortProxyModel::SortType type;
        QStringList order;
    };
    // Equal cities and equal times fall back to the name, and equal names to the id: within Bonn,
    // Anton ("id-3") precedes the two Bertas, and "id-1" precedes "id-2" although it was added
    // later.
    const std::vector<Case> cases {
        { UserSortProxyModel::SortName, { "id-3", "id-5", "id-1", "id-2", "id-4" } },
        { UserSortProxyModel::SortCity, { "id-4", "id-3", "id-1", "id-2", "id-5" } },
        { UserSortProxyModel::SortStageAppearanceTime, { "id-4", "id-3", "id-1", "id-2", "id-5" } },
    };
    QSignalSpy typeChanged(&proxy, &UserSortProxyModel::sortTypeChanged);
    QSignalSpy layout(&proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy added(&proxy, &UserSortProxyModel::userAdded);
    for (const Case& c : cases) {
        proxy.setSortType(c.type);
        EXPECT_EQ(idsOf(proxy), c.order) << c.type;
    }
    EXPECT_EQ(typeChanged.size(), 2) << "the first type was the default already";
    EXPECT_GE(layout.size(), 2);
    EXPECT_EQ(added.size(), 0) << "a new setting re-lays the rows without announcing them";

    // A change of the sorted value moves the row.
    update(users.at(3).get(), [](UserInfo& u) { u.stageAppearanceTime = 500; });
    // The stage time is still the sort type left by the loop. Raising it from -7 to 500 takes
    // "id-4" from the first row to the last, behind "id-5" with 100.
    EXPECT_EQ(idsOf(proxy), QStringList({ "id-3", "id-1", "id-2", "id-5", "id-4" }));
}

TEST_F(UserSortProxyModelTest, SettingsAnnounceNewValuesOnly)
{
    QSignalSpy self(&proxy, &UserSortProxyModel::selfAlwaysOnTopChanged);
    QSignalSpy vips(&proxy, &UserSortProxyModel::vipsAlwaysOnTopChanged);
    QSignalSpy hands(&proxy, &UserSortProxyModel::raisedHandsAlwaysOnTopChanged);
    QSignalSpy interpreters(&proxy, &UserSortProxyModel::interpretersAlwaysOnTopChanged);
    // These four calls repeat the defaults, so they must stay silent; the four after them flip
    // each setting once, giving one signal apiece with the new value as its argument.
    proxy.setSelfAlwaysOnTop(false);
    proxy.setVipsAlwaysOnTop(true);
    proxy.setRaisedHandsAlwaysOnTop(false);
    proxy.setInterpretersAlwaysOnTop(true);
    EXPECT_EQ(self.size() + vips.size() + hands.size() + interpreters.size(), 0);
    proxy.setSelfAlwaysOnTop(true);
    proxy.setVipsAlwaysOnTop(false);
    proxy.setRaisedHandsAlwaysOnTop(true);
    proxy.setInterpretersAlwaysOnTop(false);
    ASSERT_EQ(self.size() + vips.size() + hands.size() + interpreters.size(), 4);
    EXPECT_TRUE(self.at(0).at(0).toBool());
    EXPECT_FALSE(vips.at(0).at(0).toBool());
    EXPECT_TRUE(hands.at(0).at(0).toBool());
    EXPECT_FALSE(interpreters.at(0).at(0).toBool());
}

TEST_F(UserSortProxyModelTest, RowsAnnouncedWithTheFirstOfABatch)
{
    QSignalSpy added(&proxy, &UserSortProxyModel::userAdded);
    QSignalSpy leaving(&proxy, &UserSortProxyModel::userAboutToBeRemoved);
    source.append({ make(person("c", "c")), make(person("a", "a")), make(person("b", "b")) });
    ASSERT_EQ(added.size(), 3);
    int firsts = 0;
    QList<User*> announced;
    for (const auto& args : added) {
        announced << args.at(0).value<User*>();
        firsts += args.at(1).toBool() ? 1 : 0;
    }
    EXPECT_EQ(firsts, 1);
    EXPECT_TRUE(added.at(0).at(1).toBool()) << "the batch's first row is the first";
    EXPECT_EQ(announced.size(), 3);

    add(person("d", "d"));
    ASSERT_EQ(added.size(), 4);
    EXPECT_EQ(added.at(3).at(0).value<User*>(), users.at(3).get());
    EXPECT_FALSE(added.at(3).at(1).toBool());

    // Both bounds are source rows and inclusive, so this removes "c" and "a", the first two
    // appended. In the proxy they are not neighbours, as "b" stands between them, and the check
    // below therefore accepts either order of the announcements.
    source.remove(0, 1);
    ASSERT_EQ(leaving.size(), 2);
    QList<User*> left { leaving.at(0).at(0).value<User*>(), leaving.at(1).at(0).value<User*>() };
    EXPECT_TRUE(left.contains(users.at(0).get()) && left.contains(users.at(1).get()));

    // Emptied and filled again: the first of the new batch is first again.
    source.remove(0, 1);
    add(person("e", "e"));
    EXPECT_TRUE(added.last().at(1).toBool());
}

TEST_F(UserSortProxyModelTest, RowsWithoutParticipantsAreLoggedAndKept)
{
    QStandardItemModel strings;
    strings.appendRow(new QStandardItem("not a participant"));
    strings.appendRow(new QStandardItem("nor this"));
    UserSortProxyModel p;
    QAbstractItemModelTester t(&p, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy added(&p, &UserSortProxyModel::userAdded);
    // The spy is already listening here, yet the two rows present when the source is set are not
    // announced: the count after the later append is 1, for "third" alone.
    p.setSourceModel(&strings);
    EXPECT_EQ(p.rowCount(), 2);
    const auto errors = LogCapture::instance().withMessage("casting QObject to User failed");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().level, flog::ERRO);
    EXPECT_FALSE(errors.front().field("obj").empty());
    strings.appendRow(new QStandardItem("third"));
    ASSERT_EQ(added.size(), 1);
    // A row without a participant is still announced, with a null pointer, so receivers of
    // userAdded have to expect null.
    EXPECT_EQ(added.at(0).at(0).value<User*>(), nullptr);
}
