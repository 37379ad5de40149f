// A presenter's pointer over a shared picture: which buttons are down and
// where the pointer is, as fractions of the picture's width and height.
#pragma once

#include <QMetaType>
#include <QSize>

namespace skarn {
class MouseState;
}

struct UserInputMouseState {
    bool leftButtonDown = false;
    bool rightButtonDown = false;
    bool otherButtonDown = false; // any other button
    QSize size; // not carried by the relay; invalid on every received record
    double relativeX = -1.0; // 0 left edge, 1 right edge; -1 unknown
    double relativeY = -1.0; // 0 top, 1 bottom; -1 unknown

    // Relay pointer to record: bits 0, 1, 2 of the buttons, thousandths to
    // fractions; the size stays invalid.
    static UserInputMouseState fromSkarnMouseState(const skarn::MouseState& state);
    // Record to relay pointer: buttons left + 2 * right + 4 * other, positions
    // in thousandths truncated toward zero.
    void toSkarnMouseState(skarn::MouseState* state) const;
};

Q_DECLARE_METATYPE(UserInputMouseState)
