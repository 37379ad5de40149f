// The interpreter listening mode over a participant model: the volume rule,
// late joiners, following an interpreter again after a break or lost audio,
// and an interpreter who leaves.
#include "log_capture.h"
#include "meetings/interpreter_manager.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_model.h"

#include <QSignalSpy>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

MediaStreamInfo audioStream(const QString& id)
{
    MediaStreamInfo info;
    info.id = "audio-" + id;
    info.url = QUrl("media://127.0.0.1:9/audio-" + id);
    info.content = StreamContent::Audio;
    info.dir = StreamDir::Downstream;
    info.createdAt = 1;
    return info;
}

UserInfo record(const QString& id, bool interpreter, bool self = false)
{
    UserInfo info;
    info.id = id;
    info.name = id;
    info.self = self;
    info.audio = true;
    info.state = UserState::Connected;
    info.city = interpreter ? "INTERPRETER" : "Basel";
    return info;
}

class InterpreterManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogCapture::instance().clear();
        add(record("me", false, true));
        add(record("A", true));
        add(record("B", true));
        add(record("C", false));
    }

    void add(const UserInfo& info, bool withAudio = true)
    {
        records[info.id] = info;
        model.userUpdate(info, withAudio ? QList<MediaStreamInfo> { audioStream(info.id) } : QList<MediaStreamInfo> {});
    }
    void update(const QString& id, const std::function<void(UserInfo&)>& change, bool withAudio = true)
    {
        change(records[id]);
        add(records[id], withAudio);
    }

    float volume(const QString& id) const { return model.getUserById(id)->outputVolume(); }
    std::map<QString, float> volumes() const
    {
        std::map<QString, float> all;
        for (const char* id : { "A", "B", "C", "D", "E" }) {
            if (const User* user = model.getUserById(id))
                all[id] = user->outputVolume();
        }
        return all;
    }

    UserModel model;
    std::map<QString, UserInfo> records;
    InterpreterManager manager { &model };
};

using Volumes = std::map<QString, float>;

} // namespace

TEST(InterpreterManagerConstructionTest, NeedsAParticipantModel)
{
    try {
        InterpreterManager manager(nullptr);
        FAIL() << "constructed without a model";
    } catch (const flog::exception& e) {
        EXPECT_STREQ(e.what(), "a valid UserModel must be given while constructing InterpreterManager");
    }
}

TEST_F(InterpreterManagerTest, VolumesFollowTheChoice)
{
    // Nobody followed: interpreters silent, everybody else at full volume; the listener untouched.
    EXPECT_EQ(volumes(), (Volumes { { "A", 0.0f }, { "B", 0.0f }, { "C", 1.0f } }));
    EXPECT_FLOAT_EQ(volume("me"), 1.0f);

    QSignalSpy changed(&manager, &InterpreterManager::activeInterpreterChanged);
    manager.setProperty("activeInterpreter", "A");
    EXPECT_EQ(volumes(), (Volumes { { "A", 1.0f }, { "B", 0.0f }, { "C", 0.04f } }));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toString(), "A");

    // The same choice again: nothing.
    model.getUserById("C")->setOutputVolume(0.5f);
    manager.setActiveInterpreter("A");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FLOAT_EQ(volume("C"), 0.5f);

    manager.setActiveInterpreter("");
    EXPECT_EQ(volumes(), (Volumes { { "A", 0.0f }, { "B", 0.0f }, { "C", 1.0f } }));
    EXPECT_TRUE(model.getUserById("A")->muted());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(InterpreterManagerTest, LateJoinersTakeTheirVolumeAtOnce)
{
    manager.setActiveInterpreter("B");
    add(record("D", true));
    add(record("E", false));
    EXPECT_FLOAT_EQ(volume("D"), 0.0f);
    EXPECT_FALSE(model.getUserById("D")->locallyMuted());
    EXPECT_FLOAT_EQ(volume("E"), 0.04f);

    // An interpreter muted here who comes into the listener's subroom is heard again.
    manager.setActiveInterpreter("");
    update("me", [](UserInfo& u) { u.subroomId = "s-1"; });
    for (const char* id : { "F", "G" }) {
        UserInfo elsewhere = record(id, true);
        elsewhere.subroomId = "s-9";
        add(elsewhere);
    }
    model.getUserById("F")->setLocallyMuted(true);
    update("me", [](UserInfo& u) { u.subroomId = "s-9"; });
    EXPECT_FALSE(model.getUserById("F")->locallyMuted());
    EXPECT_FLOAT_EQ(volume("F"), 0.0f);
}

TEST_F(InterpreterManagerTest, AFollowedInterpreterIsFollowedAgainAfterABreak)
{
    manager.setActiveInterpreter("A");
    update("A", [](UserInfo& u) { u.state = UserState::OnBreak; });
    EXPECT_EQ(manager.activeInterpreter(), "");
    EXPECT_EQ(volumes(), (Volumes { { "A", 0.0f }, { "B", 0.0f }, { "C", 1.0f } }));
    update("A", [](UserInfo& u) { u.state = UserState::Connected; });
    EXPECT_EQ(manager.activeInterpreter(), "A");
    EXPECT_FLOAT_EQ(volume("A"), 1.0f);

    // Back while the listener follows another: stays unfollowed.
    update("A", [](UserInfo& u) { u.state = UserState::OnBreak; });
    manager.setActiveInterpreter("B");
    update("A", [](UserInfo& u) { u.state = UserState::Connected; });
    EXPECT_EQ(manager.activeInterpreter(), "B");
    EXPECT_FLOAT_EQ(volume("A"), 0.0f);
}

TEST_F(InterpreterManagerTest, AFollowedInterpreterIsFollowedAgainWhenItsAudioReturns)
{
    manager.setActiveInterpreter("A");
    update(
        "A", [](UserInfo&) {}, false);
    EXPECT_EQ(model.getUserById("A")->audioMedia(), nullptr);
    EXPECT_EQ(manager.activeInterpreter(), "");
    EXPECT_FLOAT_EQ(volume("C"), 1.0f);
    update(
        "A", [](UserInfo&) {}, true);
    EXPECT_EQ(manager.activeInterpreter(), "A");
    EXPECT_FLOAT_EQ(volume("C"), 0.04f);
}

TEST_F(InterpreterManagerTest, AFollowedInterpreterWhoLeavesIsForgotten)
{
    manager.setActiveInterpreter("A");
    User* leaving = model.getUserById("A");
    update("A", [](UserInfo& u) { u.state = UserState::OnBreak; });
    manager.setActiveInterpreter("A");
    model.userLeft("A");
    EXPECT_EQ(manager.activeInterpreter(), "");
    EXPECT_EQ(volumes(), (Volumes { { "B", 0.0f }, { "C", 1.0f } }));

    // Its watches ended: nothing it does any more reaches the choice.
    emit leaving->stateChanged();
    emit leaving->audioMediaChanged(nullptr);
    add(record("A", true));
    EXPECT_EQ(manager.activeInterpreter(), "");
}

TEST_F(InterpreterManagerTest, AnInterpreterOutOfSightIsNoLongerWaitedFor)
{
    // The followed interpreter drops out (break or lost audio), then leaves the
    // listener's sight while away: on its return it is not followed again.
    struct Case {
        const char* name;
        UserState::Enum awayState;
        bool awayWithAudio;
    };
    const Case cases[] = { { "break", UserState::OnBreak, true }, { "audio", UserState::Connected, false } };
    for (const Case& c : cases) {
        manager.setActiveInterpreter("A");
        update(
            "A", [&](UserInfo& u) { u.state = c.awayState; }, c.awayWithAudio);
        ASSERT_EQ(manager.activeInterpreter(), "") << c.name;
        // The listener changes subroom and comes back: A left the view meanwhile.
        update("me", [](UserInfo& u) { u.subroomId = "s-1"; });
        update("me", [](UserInfo& u) { u.subroomId = ""; });
        update("A", [](UserInfo& u) { u.state = UserState::Connected; });
        EXPECT_EQ(manager.activeInterpreter(), "") << c.name;
        EXPECT_FLOAT_EQ(volume("A"), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(volume("C"), 1.0f) << c.name;
    }
}

TEST_F(InterpreterManagerTest, OnlyTheListenersSubroomCounts)
{
    update("me", [](UserInfo& u) { u.subroomId = "s-1"; });
    // Those who stayed behind keep the volume they had; interpreters among them are silent.
    EXPECT_EQ(volumes(), (Volumes { { "A", 0.0f }, { "B", 0.0f }, { "C", 1.0f } }));
    UserInfo here = record("D", true);
    here.subroomId = "s-1";
    add(here);
    UserInfo elsewhere = record("E", false);
    elsewhere.subroomId = "s-2";
    add(elsewhere);
    model.getUserById("E")->setOutputVolume(0.7f);
    manager.setActiveInterpreter("D");
    EXPECT_EQ(volumes(), (Volumes { { "A", 0.0f }, { "B", 0.0f }, { "C", 1.0f }, { "D", 1.0f }, { "E", 0.7f } }));
}
