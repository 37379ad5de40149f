// The selected participant of a filter: automatic selection while the filter
// fills up (timed by its single-shot window), the selection leaving with its
// row, and the errors of selecting by index.
#include "log_capture.h"
#include "participant_lists.h"
#include "room/user_proxy_model.h"
#include "room/user_selector.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using lists::person;

namespace {

class UserSelectorTest : public lists::ParticipantsTest {
protected:
    UserSelectorTest()
    {
        filter.setSourceModel(&source);
        selector.setModel(&filter);
    }

    User* make(const QString& id, bool self = false)
    {
        return ParticipantsTest::make(person(id, id, [self](UserInfo& u) { u.self = self; }));
    }

    UserProxyModel filter;
    UserSelector selector;
};

} // namespace

TEST_F(UserSelectorTest, AutoSelectionWithinTheWindow)
{
    QSignalSpy selected(&selector, &UserSelector::selectedUserChanged);
    QTimer* window = selector.autoSelectTimer();
    EXPECT_TRUE(window->isSingleShot());
    EXPECT_EQ(window->interval(), 1000);
    EXPECT_FALSE(window->isActive());

    // Two sharers in one batch: the first row is selected and the window opens.
    source.append({ make("dora"), make("carl") });
    EXPECT_TRUE(window->isActive());
    EXPECT_EQ(selector.selectedUser()->id(), "carl");
    EXPECT_EQ(selected.size(), 1);

    // Within the window a sharer who sorts first is selected.
    source.append({ make("bert") });
    EXPECT_EQ(selector.selectedUser()->id(), "bert");

    // After the window insertions leave the selection alone.
    window->stop();
    source.append({ make("anna") });
    EXPECT_EQ(selector.selectedUser()->id(), "bert");
    EXPECT_EQ(selected.size(), 2);

    // Without auto-selection nothing is picked, even inside a window.
    selector.deselectUser();
    selector.setAutoSelectUser(false);
    source.remove(0, 3);
    source.append({ make("emil") });
    EXPECT_TRUE(window->isActive());
    EXPECT_EQ(selector.selectedUser(), nullptr);
}

TEST_F(UserSelectorTest, SelectionLeavesWithItsRow)
{
    source.append({ make("anna"), make("bert"), make("carl") });
    selector.autoSelectTimer()->stop();
    selector.selectIndex(1);
    ASSERT_EQ(selector.selectedUser()->id(), "bert");
    QSignalSpy selected(&selector, &UserSelector::selectedUserChanged);

    // Another row leaves: the selection stays.
    source.remove(2, 2);
    EXPECT_EQ(selector.selectedUser()->id(), "bert");

    // The selected row leaves: cleared, then the new first row is taken.
    source.remove(1, 1);
    EXPECT_EQ(selector.selectedUser()->id(), "anna");
    EXPECT_EQ(selected.size(), 2);

    selector.setAutoSelectUser(false);
    source.remove(0, 0);
    EXPECT_EQ(selector.selectedUser(), nullptr);
}

TEST_F(UserSelectorTest, SelectingByIndexAndByParticipant)
{
    source.append({ make("me", true), make("anna"), make("bert") });
    filter.setSelfAlwaysOnTop(true);
    EXPECT_EQ(selector.firstNonSelfIndex(), 1);

    selector.selectIndex(2);
    User* bert = selector.selectedUser();
    ASSERT_EQ(bert->id(), "bert");
    QSignalSpy selected(&selector, &UserSelector::selectedUserChanged);

    selector.selectIndex(5);
    selector.selectIndex(-1);
    EXPECT_EQ(selector.selectedUser(), bert);
    const auto invalid = LogCapture::instance().withMessage("cannot select user because index is invalid");
    ASSERT_EQ(invalid.size(), 2u);
    EXPECT_EQ(invalid.front().level, flog::ERRO);
    EXPECT_FALSE(invalid.front().field("obj").empty());
    EXPECT_EQ(invalid.front().field("index"), "5");
    EXPECT_EQ(invalid.front().field("modelSize"), "3");

    // Any participant may be selected, listed or not; the same one again changes nothing.
    User* outsider = make("outsider");
    selector.selectUser(outsider);
    selector.selectUser(outsider);
    EXPECT_EQ(selector.selectedUser(), outsider);
    EXPECT_EQ(selected.size(), 1);

    // A new model keeps the selection.
    UserProxyModel other;
    QSignalSpy modelChanged(&selector, &UserSelector::modelChanged);
    selector.setModel(&other);
    selector.setModel(&other);
    EXPECT_EQ(modelChanged.size(), 1);
    EXPECT_EQ(selector.selectedUser(), outsider);
    EXPECT_EQ(selector.firstNonSelfIndex(), -1) << "an empty model";

    // The old model's rows no longer reach the selector.
    source.append({ make("zora") });
    EXPECT_EQ(selector.selectedUser(), outsider);

    selector.setModel(nullptr);
    EXPECT_EQ(selector.firstNonSelfIndex(), -1);
    selector.selectIndex();
    EXPECT_EQ(LogCapture::instance().count("cannot select user by index on a null model"), 1u);
    EXPECT_EQ(selector.selectedUser(), outsider);

    selector.deselectUser();
    selector.deselectUser();
    EXPECT_EQ(selected.size(), 2);
}
