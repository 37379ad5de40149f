/*
 * Checks the value side of participants: the defaults and log text of their info, the mapping
 * between reaction ids and types, reaction values as the meta-object exposes them, and the
 * capabilities that follow from a participant's source. The log tests turn an info into a string
 * and compare it in full or search it, then expect the same text inside the form of a User. The
 * registry is one shared instance that is only read here, so the tests can run in any order. The
 * capability test takes a new object through one update per case and records the order of its
 * signals. Nothing here needs an event loop, since the signals arrive directly on the emitting
 * thread.
 */
#include "flog.h"
#include "room/reaction_registry.h"
#include "room/user.h"
#include "room/user_capabilities.h"
#include "room/user_info.h"
#include "room/user_reaction.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {
// Renders through the stream operator, so the tests see what a log line would contain. The stream
// is not used again, so its content may be moved out.
std::string text(const UserInfo& info)
{
    auto os = flog::makeStream();
    os << info;
    return std::move(os).str();
}
} // namespace

TEST(UserInfo, DefaultsAndLogForm)
{
    const UserInfo empty;
    EXPECT_EQ(empty.handState, UserHandState::Hidden);
    EXPECT_EQ(empty.source, UserSource::Unknown);
    EXPECT_EQ(empty.localRecordingState, UserStageCaptureState::Inactive);
    EXPECT_EQ(empty.liveStreamingState, UserStageCaptureState::Inactive);
    EXPECT_EQ(empty.bandwidthMode, UserBandwidthMode::Unknown);
    EXPECT_EQ(empty.state, UserState::Unknown);

    // The expected time comes from the same formatter as the log, so the test settles which
    // instant is written and not how it looks. An unset time is instant 0.
    const std::string epoch = flog::valueText(QDateTime::fromMSecsSinceEpoch(0));
    EXPECT_EQ(text(empty), "UserInfo{id=,source=Unknown,flags={},stageAppearanceTime=" + epoch + ",handState=Hidden}");

    UserInfo full;
    full.id = "u7";
    full.source = UserSource::DialIn;
    // With every flag of the log form set, the comparison below also fixes the order in which
    // their names appear.
    full.self = full.admin = full.promote = full.audio = full.video = full.chat = full.join = full.screen = true;
    full.uploadFiles = full.vip = full.fakeUser = full.clone = full.localRecording = full.localLiveStreaming = true;
    full.inWaitingRoom = true; // not a flag of the log form
    full.stageAppearanceTime = 1700000000000;
    // 7 is not a named hand state; the log form must print "invalid" for it instead of failing.
    full.handState = static_cast<UserHandState::State>(7);
    EXPECT_EQ(text(full),
        "UserInfo{id=u7,source=DialIn,flags={self+admin+promote+audio+video+chat+join+screen+uploadFiles+vip+"
        "fakeUser+clone+localRecording+localLiveStreaming},stageAppearanceTime="
            + flog::valueText(QDateTime::fromMSecsSinceEpoch(1700000000000)) + ",handState=invalid}");

    UserInfo two;
    two.video = two.vip = true;
    // Unset flags leave no trace, not even a separator: two set flags give exactly "video+vip".
    EXPECT_NE(text(two).find("flags={video+vip}"), std::string::npos);

    User user(two);
    EXPECT_EQ(toText(&user), "User[" + text(two) + "]");
}

TEST(ReactionRegistry, IdsAndTypesBothWays)
{
    const ReactionRegistry* registry = ReactionRegistry::instance();
    EXPECT_EQ(registry, ReactionRegistry::instance());
    const std::pair<const char*, UserReactionType::Type> table[] = {
        { "std:clap", UserReactionType::Clap },
        { "std:thumbs_up", UserReactionType::ThumbsUp },
        { "std:heart", UserReactionType::Heart },
        { "std:laugh", UserReactionType::Laugh },
        { "std:wow", UserReactionType::Wow },
        { "std:party", UserReactionType::Party },
    };
    // Each row is checked in both directions, so an id and its type cannot drift apart.
    for (const auto& [id, type] : table) {
        EXPECT_EQ(registry->toReactionId(type), id);
        EXPECT_EQ(registry->toReactionType(id), type) << id;
    }
    // None has no id, and numbers outside the enum, too high or negative, are answered the same
    // way instead of being used as an index.
    EXPECT_EQ(registry->toReactionId(UserReactionType::None), QString());
    EXPECT_EQ(registry->toReactionId(static_cast<UserReactionType::Type>(7)), QString());
    EXPECT_EQ(registry->toReactionId(static_cast<UserReactionType::Type>(-1)), QString());
    EXPECT_EQ(registry->toReactionType(""), UserReactionType::None);
    // Matched exactly: no case folding, no trimming, no prefix.
    for (const char* unknown : { "STD:CLAP", "std:Clap", " std:clap", "std:clap ", "clap", "std:", "std:none" })
        EXPECT_EQ(registry->toReactionType(unknown), std::nullopt) << unknown;
}

TEST(UserReaction, DefaultAndValue)
{
    EXPECT_EQ(UserReaction().type(), UserReactionType::None);
    EXPECT_EQ(UserReaction().timestamp(), 0);
    const UserReaction wow(UserReactionType::Wow, 1700000000123);
    EXPECT_EQ(wow.type(), UserReactionType::Wow);
    EXPECT_EQ(wow.timestamp(), 1700000000123);
    // QML reads both through the gadget's properties.
    const QVariant held = QVariant::fromValue(wow);
    // The value must survive storage in a QVariant, which is how a gadget travels to QML.
    EXPECT_EQ(held.value<UserReaction>(), wow);
    const QMetaObject& meta = UserReaction::staticMetaObject;
    // Looked up by name, as QML does: a renamed property gives index -1 and an invalid value,
    // which fails the comparison.
    EXPECT_EQ(meta.property(meta.indexOfProperty("type")).readOnGadget(&wow).toInt(), UserReactionType::Wow);
    EXPECT_EQ(meta.property(meta.indexOfProperty("timestamp")).readOnGadget(&wow).toLongLong(), 1700000000123);
}

TEST(UserCapabilities, DialInParticipantsLackAllThree)
{
    // One before and one after value serve all three capabilities, because they change together.
    // The last field says whether the update must emit signals.
    struct Case {
        UserSource::Type from;
        UserSource::Type to;
        bool before;
        bool after;
        bool announced;
    };
    // Only DialIn lacks the capabilities. App to DialIn goes from true to false and is announced;
    // App to Fake changes the source but stays true, so it must be silent.
    const Case cases[] = {
        { UserSource::App, UserSource::DialIn, true, false, true },
        { UserSource::DialIn, UserSource::App, false, true, true },
        { UserSource::DialIn, UserSource::DialIn, false, false, false },
        { UserSource::App, UserSource::Fake, true, true, false },
        { UserSource::Unknown, UserSource::App, true, true, false },
    };
    for (const Case& c : cases) {
        UserInfo info;
        info.source = c.from;
        // Declared before the capabilities so that it outlives them; a parent destroyed first
        // would delete a child that lives on the stack.
        QObject owner;
        UserCapabilities capabilities(info, &owner);
        EXPECT_EQ(capabilities.canSendVideo(), c.before);
        EXPECT_EQ(capabilities.canReceiveTextMessages(), c.before);
        EXPECT_EQ(capabilities.canUploadFiles(), c.before);

        // One list shared by the three signals shows their order relative to each other, which
        // separate spies could not.
        std::vector<std::string> order;
        QObject::connect(&capabilities, &UserCapabilities::canSendVideoChanged, [&] { order.push_back("video"); });
        QObject::connect(
            &capabilities, &UserCapabilities::canReceiveTextMessagesChanged, [&] { order.push_back("text"); });
        QObject::connect(&capabilities, &UserCapabilities::canUploadFilesChanged, [&] { order.push_back("files"); });
        info.source = c.to;
        info.name = "another name"; // other fields are no capability
        capabilities.update(info);
        EXPECT_EQ(capabilities.canSendVideo(), c.after);
        EXPECT_EQ(capabilities.canReceiveTextMessages(), c.after);
        EXPECT_EQ(capabilities.canUploadFiles(), c.after);
        const std::vector<std::string> expected
            = c.announced ? std::vector<std::string> { "video", "text", "files" } : std::vector<std::string> {};
        // An empty list is expected when nothing changed, so a needless signal fails as much as a
        // missing one.
        EXPECT_EQ(order, expected) << int(c.from) << "->" << int(c.to);
    }
}
