/*
 * Converts a pointer record to and from the relay's protobuf message, as a button mask and whole
 * thousandths.
 */
#include "transport/user_input_mouse_state.h"

#include "skarn/skarnMain.pb.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Thousandths truncated toward zero, kept inside the int32 range so that an
// odd position (NaN, out of range) cannot overflow the conversion.
int32_t toThousandths(double fraction)
{
    // 0.9999 becomes 999, and the unknown position -1 becomes -1000, which reads back as -1.
    const double scaled = std::trunc(fraction * 1000.0);
    // NaN fails both range comparisons below, so it has to be caught before the cast, which is
    // undefined for it.
    if (std::isnan(scaled))
        return 0;
    if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(scaled);
}

} // namespace

UserInputMouseState UserInputMouseState::fromSkarnMouseState(const skarn::MouseState& state)
{
    UserInputMouseState result;
    // Bits above the lowest three are ignored: 5 and 13 both mean left and other.
    const uint32_t buttons = state.buttons();
    result.leftButtonDown = (buttons & 0x1) != 0;
    result.rightButtonDown = (buttons & 0x2) != 0;
    result.otherButtonDown = (buttons & 0x4) != 0;
    result.relativeX = state.relativex() / 1000.0;
    result.relativeY = state.relativey() / 1000.0;
    return result;
}

void UserInputMouseState::toSkarnMouseState(skarn::MouseState* state) const
{
    state->set_buttons((leftButtonDown ? 1u : 0u) + (rightButtonDown ? 2u : 0u) + (otherButtonDown ? 4u : 0u));
    state->set_relativex(toThousandths(relativeX));
    state->set_relativey(toThousandths(relativeY));
}
