// The assembled core with the tests' own main document against the local test
// platform's example scenario: the fixture's path from the sign-in to a
// closed room.
#include "platform_fixture.h"

#include "audio/audio_device_manager.h"
#include "core/ref_counter.h"
#include "directory/platform_manager.h"
#include "directory/room.h"
#include "room/chat_model.h"
#include "room/chat_msg.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "video/video_decoder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSize>

#include <map>

using namespace app_test;
using platform_test::PlatformFixture;

namespace {

double energy(const std::vector<float>& samples)
{
    double sum = 0;
    for (float sample : samples)
        sum += double(sample) * sample;
    return sum;
}

bool hasEntry(const QJsonArray& entries, const QString& key, const QString& value)
{
    for (const QJsonValue& entry : entries) {
        if (entry.toObject().value(key).toString() == value)
            return true;
    }
    return false;
}

class PlatformFixtureTest : public PlatformFixture { };

// The participants of "Daily standup" in the example scenario.
const std::map<QString, QString> kParticipants {
    { QStringLiteral("p-zhang"), QStringLiteral("张伟 (Zhang Wei)") },
    { QStringLiteral("p-long"), QStringLiteral("Maximiliane Theodora Annabelle von Hohenzollern-Sigmaringenn") },
    { QStringLiteral("p-relay"), QStringLiteral("Rui Alves") },
};

TEST_F(PlatformFixtureTest, TheAssembledCoreJoinsTheStandupSeesAndHearsItsParticipantsAndLosesTheClosedRoom)
{
    IN_OWN_PROCESS();
    startPlatform();
    App& client = startApp();
    AppState* state = client.appState();
    QObject* document = window();
    ASSERT_TRUE(document);
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Login; })) << joined(steps(log));

    // 1: the example account signs in.
    QMetaObject::invokeMethod(document, "signIn", Q_ARG(QVariant, "ada@acme.test"), Q_ARG(QVariant, "standup-demo"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Home; })) << joined(steps(log));
    EXPECT_TRUE(hasEntry(records().value("signIns").toArray(), "email", "ada@acme.test"));
    const std::vector<QString> asked = channelsAsked();
    EXPECT_FALSE(asked.empty());

    // 2: the directory lists the company's rooms once a view holds it.
    PlatformManager* directory = client.platformManager();
    directory->setRefCounter(1);
    RoomModel* rooms = directory->roomModel();
    ASSERT_TRUE(waitFor([&] {
        return rooms->getRoom("engineering") && rooms->getRoom("standup") && rooms->getRoom("design")
            && rooms->getRoom("all-hands");
    })) << rooms->rowCount();
    EXPECT_EQ(rooms->getRoom("standup")->name(), QStringLiteral("Daily standup"));
    EXPECT_EQ(rooms->getRoom("design")->name(), QStringLiteral("Design review"));

    // 3: into "Daily standup"; the room's view opens the speakers.
    client.audioDeviceManager()->setOutputOpen(true);
    client.clientService()->joinRoom(QStringLiteral("standup"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::QuickSetup; })) << joined(steps(log));
    QMetaObject::invokeMethod(document, "enterRoom");
    ASSERT_TRUE(waitFor([&] { return state->state() == AppState::StateInRoom; })) << joined(steps(log));
    EXPECT_TRUE(hasEntry(records().value("joins").toArray(), "room", "standup"));

    // 4: the three participants with their names.
    UserModel* users = client.userModel();
    ASSERT_TRUE(waitFor([&] {
        for (const auto& [id, name] : kParticipants) {
            if (!users->getUserById(id))
                return false;
        }
        return true;
    })) << users->rowCount();
    for (const auto& [id, name] : kParticipants)
        EXPECT_EQ(users->getUserById(id)->name(), name) << id.toStdString();

    // 5: a view on each face decodes its pictures; the voices reach the speakers.
    std::vector<std::unique_ptr<RefCounterScopedGuard>> views;
    std::map<QString, int> frames;
    std::map<QString, QSize> sizes;
    for (const auto& [id, name] : kParticipants) {
        UserMedia* face = users->getUserById(id)->videoFace();
        ASSERT_NE(face, nullptr) << id.toStdString();
        views.push_back(std::make_unique<RefCounterScopedGuard>(face->fetchDownstream(), nullptr));
        ASSERT_TRUE(waitFor([&] { return face->videoDecoder() != nullptr; })) << id.toStdString();
        const QString participant = id;
        // Counted on the main thread, whichever thread publishes the pictures.
        QObject::connect(face->videoDecoder(), &VideoFrameSource::videoFrameChanged, &client,
            [&frames, &sizes, participant](const QVideoFrame& frame) {
                ++frames[participant];
                sizes[participant] = frame.size();
            });
    }
    for (const auto& [id, name] : kParticipants) {
        UserMedia* face = users->getUserById(id)->videoFace();
        EXPECT_TRUE(waitFor([&] { return frames[id] >= 5; })) << id.toStdString() << ": " << frames[id] << " frames";
        EXPECT_EQ(sizes[id], QSize(640, 360)) << id.toStdString();
        // The decoder's own count: the stream opened with a keyframe.
        EXPECT_GE(face->videoDecoder()->keyframeCount(), 1) << id.toStdString();
    }
    takePlayback();
    EXPECT_TRUE(waitFor([&] { return energy(takePlayback()) > 1.0; }, 10000));

    // 6: a participant's chat message.
    const QString text = QStringLiteral("Good morning, standup");
    platform().chat(QStringLiteral("standup"), QStringLiteral("p-zhang"), text);
    ChatModel* chat = client.chatModel();
    ChatMsg* message = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (int row = 0; row < chat->rowCount() && !message; ++row) {
            auto* candidate = chat->data(chat->index(row, 0), Qt::UserRole).value<ChatMsg*>();
            if (candidate && candidate->text() == text)
                message = candidate;
        }
        return message != nullptr;
    })) << chat->rowCount();
    EXPECT_EQ(message->fromUserId(), QStringLiteral("p-zhang"));

    // 7: the room is closed: a fatal status for the client.
    views.clear();
    platform().closeRoom(QStringLiteral("standup"));
    ASSERT_TRUE(waitFor([&] { return state->state() == AppState::StateRoomError; })) << joined(steps(log));
    EXPECT_TRUE(inOrder(steps(log), { "state:StateRoomError:clientService has a fatal error" })) << joined(steps(log));
}

} // namespace
