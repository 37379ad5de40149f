#include "skarn/skarnMain.pb.h"
#include "transport/user_input_mouse_state.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(UserInputMouseState, DefaultsMeanNoPosition)
{
    const UserInputMouseState state;
    EXPECT_FALSE(state.leftButtonDown || state.rightButtonDown || state.otherButtonDown);
    EXPECT_FALSE(state.size.isValid());
    EXPECT_EQ(state.relativeX, -1.0);
    EXPECT_EQ(state.relativeY, -1.0);
}

TEST(UserInputMouseState, ToRelayScalesToThousandthsTowardZero)
{
    struct Row {
        double fraction;
        int32_t expected;
    };
    const Row rows[] = {
        { 0.0, 0 },
        { 0.5, 500 },
        { 1.0, 1000 },
        { 0.9995, 999 },
        { 0.9999, 999 },
        { -0.0005, 0 },
        { -0.0015, -1 },
        { -1.0, -1000 },
        { 3e12, std::numeric_limits<int32_t>::max() },
        { -3e12, std::numeric_limits<int32_t>::min() },
        { std::nan(""), 0 },
    };
    for (const Row& row : rows) {
        UserInputMouseState state;
        state.relativeX = row.fraction;
        state.relativeY = row.fraction;
        skarn::MouseState msg;
        state.toSkarnMouseState(&msg);
        EXPECT_EQ(msg.relativex(), row.expected) << row.fraction;
        EXPECT_EQ(msg.relativey(), row.expected) << row.fraction;
    }
}

TEST(UserInputMouseState, ButtonsBothWays)
{
    struct Row {
        bool left, right, other;
        uint32_t buttons;
    };
    const Row rows[] = {
        { false, false, false, 0 },
        { true, false, false, 1 },
        { false, true, false, 2 },
        { false, false, true, 4 },
        { true, false, true, 5 },
        { true, true, true, 7 },
    };
    for (const Row& row : rows) {
        UserInputMouseState state;
        state.leftButtonDown = row.left;
        state.rightButtonDown = row.right;
        state.otherButtonDown = row.other;
        skarn::MouseState msg;
        state.toSkarnMouseState(&msg);
        EXPECT_EQ(msg.buttons(), row.buttons);

        const auto back = UserInputMouseState::fromSkarnMouseState(msg);
        EXPECT_EQ(back.leftButtonDown, row.left) << row.buttons;
        EXPECT_EQ(back.rightButtonDown, row.right) << row.buttons;
        EXPECT_EQ(back.otherButtonDown, row.other) << row.buttons;
    }

    // Higher bits are ignored.
    skarn::MouseState high;
    high.set_buttons(0xfffffff8u | 2u);
    const auto state = UserInputMouseState::fromSkarnMouseState(high);
    EXPECT_FALSE(state.leftButtonDown);
    EXPECT_TRUE(state.rightButtonDown);
    EXPECT_FALSE(state.otherButtonDown);
}

TEST(UserInputMouseState, FromRelayReadsFractions)
{
    skarn::MouseState msg;
    msg.set_relativex(500);
    msg.set_relativey(250);
    msg.set_buttons(5);
    const auto state = UserInputMouseState::fromSkarnMouseState(msg);
    EXPECT_DOUBLE_EQ(state.relativeX, 0.5);
    EXPECT_DOUBLE_EQ(state.relativeY, 0.25);
    EXPECT_TRUE(state.leftButtonDown);
    EXPECT_FALSE(state.rightButtonDown);
    EXPECT_TRUE(state.otherButtonDown);
    EXPECT_FALSE(state.size.isValid());

    msg.set_relativex(1000);
    msg.set_relativey(-1);
    const auto edge = UserInputMouseState::fromSkarnMouseState(msg);
    EXPECT_DOUBLE_EQ(edge.relativeX, 1.0);
    EXPECT_DOUBLE_EQ(edge.relativeY, -0.001);
}
