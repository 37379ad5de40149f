#include "room/user.h"
#include "room/user_info.h"

#include "flog.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {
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

    const std::string epoch = flog::valueText(QDateTime::fromMSecsSinceEpoch(0));
    EXPECT_EQ(text(empty), "UserInfo{id=,source=Unknown,flags={},stageAppearanceTime=" + epoch + ",handState=Hidden}");

    UserInfo full;
    full.id = "u7";
    full.source = UserSource::DialIn;
    full.self = full.admin = full.promote = full.audio = full.video = full.chat = full.join = full.screen = true;
    full.uploadFiles = full.vip = full.fakeUser = full.clone = full.localRecording = full.localLiveStreaming = true;
    full.inWaitingRoom = true; // not a flag of the log form
    full.stageAppearanceTime = 1700000000000;
    full.handState = static_cast<UserHandState::State>(7);
    EXPECT_EQ(text(full),
        "UserInfo{id=u7,source=DialIn,flags={self+admin+promote+audio+video+chat+join+screen+uploadFiles+vip+"
        "fakeUser+clone+localRecording+localLiveStreaming},stageAppearanceTime="
            + flog::valueText(QDateTime::fromMSecsSinceEpoch(1700000000000)) + ",handState=invalid}");

    UserInfo two;
    two.video = two.vip = true;
    EXPECT_NE(text(two).find("flags={video+vip}"), std::string::npos);

    User user(two);
    EXPECT_EQ(toText(&user), "User[" + text(two) + "]");
}
