#include "keys/x11_key_event_tap.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace {

TEST(X11KeyEventTapTable, KeysymsToQtKeys)
{
    const std::pair<unsigned long, int> cases[] = {
        { XK_a, Qt::Key_A },
        { XK_Z, Qt::Key_Z },
        { XK_5, Qt::Key_5 },
        { XK_Return, Qt::Key_Enter },
        { XK_KP_Enter, Qt::Key_Enter },
        { XK_BackSpace, Qt::Key_Backspace },
        { XK_ISO_Left_Tab, Qt::Key_Tab },
        { XK_F1, Qt::Key_F1 },
        { XK_F20, Qt::Key_F20 },
        { XK_F21, 0 },
        { XK_Insert, Qt::Key_Insert },
        { XK_Prior, Qt::Key_PageUp },
        { XK_Next, Qt::Key_PageDown },
        { XK_Shift_R, Qt::Key_Shift },
        { XK_Control_L, Qt::Key_Control },
        { XK_Alt_R, Qt::Key_Alt },
        { XK_Super_L, Qt::Key_Meta },
        { XK_Caps_Lock, 0 },
        { XK_ISO_Level3_Shift, 0 },
        { XK_KP_0, 0 },
        { XK_semicolon, 0 },
    };
    for (const auto& [keysym, key] : cases)
        EXPECT_EQ(X11KeyEventTap::qtKeyForKeysym(keysym), key) << "keysym 0x" << std::hex << keysym;
}

TEST(X11KeyEventTapTable, KeycodesToQtKeys)
{
    const struct {
        int keycode;
        QList<unsigned long> keysyms;
        int key;
    } cases[] = {
        { 38, { XK_a, XK_A }, Qt::Key_A },
        { 29, { XK_z, XK_Z }, Qt::Key_Z }, // the label wins over the position
        { 10, { XK_ampersand, XK_1 }, Qt::Key_1 }, // digit row of a French layout
        { 38, { XK_Cyrillic_ef, XK_Cyrillic_EF }, Qt::Key_A }, // no Latin symbol: by position
        { 58, { XK_Cyrillic_softsign }, Qt::Key_M },
        { 47, { XK_semicolon, XK_colon }, 0 },
        { 90, { XK_KP_Insert, XK_KP_0 }, 0 },
        { 36, { XK_Return }, Qt::Key_Enter },
    };
    for (const auto& c : cases)
        EXPECT_EQ(X11KeyEventTap::qtKeyForKeycode(c.keycode, c.keysyms), c.key) << "keycode " << c.keycode;
}

TEST(X11KeyEventTapTable, ModifierFlags)
{
    EXPECT_EQ(X11KeyEventTap::modifierFlagForKey(Qt::Key_Shift), KeyEventTap::ShiftFlag);
    EXPECT_EQ(X11KeyEventTap::modifierFlagForKey(Qt::Key_Control), KeyEventTap::ControlFlag);
    EXPECT_EQ(X11KeyEventTap::modifierFlagForKey(Qt::Key_Alt), KeyEventTap::AltFlag);
    EXPECT_EQ(X11KeyEventTap::modifierFlagForKey(Qt::Key_Meta), KeyEventTap::MetaFlag);
    EXPECT_EQ(X11KeyEventTap::modifierFlagForKey(Qt::Key_A), 0u);
}

} // namespace
