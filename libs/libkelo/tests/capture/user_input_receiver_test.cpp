// The pointer receiver: records from a relay stream, button signals only on
// changes, and a stream that goes away.
#include "capture/user_input_receiver.h"
#include "skarn/skarnMain.pb.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A record as the relay stream makes it from a relay message.
UserInputMouseState fromRelay(uint32_t buttons, int32_t x, int32_t y)
{
    skarn::MouseState msg;
    msg.set_buttons(buttons);
    msg.set_relativex(x);
    msg.set_relativey(y);
    return UserInputMouseState::fromSkarnMouseState(msg);
}

} // namespace

TEST(UserInputReceiver, FollowsItsSource)
{
    UserInputReceiver receiver;
    EXPECT_EQ(receiver.mousePositionRelative(), QPointF(-1, -1));
    auto source = std::make_unique<SkarnStream>();
    QSignalSpy sourceChanged(&receiver, &UserInputReceiver::sourceChanged);
    QSignalSpy position(&receiver, &UserInputReceiver::mousePositionRelativeChanged);
    QSignalSpy left(&receiver, &UserInputReceiver::mouseButtonLeftDownChanged);
    QSignalSpy right(&receiver, &UserInputReceiver::mouseButtonRightDownChanged);
    QSignalSpy other(&receiver, &UserInputReceiver::mouseButtonOtherDownChanged);
    receiver.setSource(source.get());
    receiver.setSource(source.get());
    EXPECT_EQ(sourceChanged.count(), 1);

    // Buttons 5 from the relay (with bits above the third, which are ignored):
    // left and other down; positions outside 0..1 are passed on as they are.
    emit source->mouseStateOut(fromRelay(5 | 8 | 0x100, 250, 1500));
    EXPECT_EQ(receiver.mousePositionRelative(), QPointF(0.25, 1.5));
    EXPECT_TRUE(receiver.mouseButtonLeftDown());
    EXPECT_FALSE(receiver.mouseButtonRightDown());
    EXPECT_TRUE(receiver.mouseButtonOtherDown());
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 0);
    EXPECT_EQ(other.count(), 1);

    // The same record again: the position is announced, the buttons are not.
    emit source->mouseStateOut(fromRelay(5, 250, 1500));
    EXPECT_EQ(position.count(), 2);
    EXPECT_EQ(left.count() + right.count() + other.count(), 2);

    // Right alone, pointer off the left edge.
    emit source->mouseStateOut(fromRelay(2, -1, 0));
    EXPECT_EQ(receiver.mousePositionRelative(), QPointF(-0.001, 0.0));
    EXPECT_FALSE(receiver.mouseButtonLeftDown());
    EXPECT_TRUE(receiver.mouseButtonRightDown());
    EXPECT_FALSE(receiver.mouseButtonOtherDown());
    EXPECT_EQ(left.count(), 2);
    EXPECT_EQ(right.count(), 1);
    EXPECT_EQ(other.count(), 2);

    // The source goes: cleared once, the last state stays.
    source.reset();
    EXPECT_EQ(receiver.source(), nullptr);
    EXPECT_EQ(sourceChanged.count(), 2);
    EXPECT_EQ(receiver.mousePositionRelative(), QPointF(-0.001, 0.0));

    // Another stream, then none.
    SkarnStream another;
    receiver.setSource(&another);
    EXPECT_EQ(receiver.source(), &another);
    receiver.setSource(nullptr);
    EXPECT_EQ(sourceChanged.count(), 4);
}
