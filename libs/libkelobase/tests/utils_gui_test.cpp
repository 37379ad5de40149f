// The utils rules that need the GUI application: key names, clipboard, screens.
#include "utils.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(UtilsGui, KeyNames)
{
    // F32 gives "FN", while an ordinary function key such as F5 keeps its own name. Dead keys give
    // either the accent as a character of its own or a plain word such as "Hook".
    const std::pair<int, const char*> cases[] = {
        { Qt::Key_Shift, "Shift" },
        { Qt::Key_Control, "Ctrl" },
        { Qt::Key_Meta, "Meta" },
        { Qt::Key_Alt, "Alt" },
        { Qt::Key_F32, "FN" },
        { Qt::Key_AltGr, "AltGr" },
        { Qt::Key_Dead_Grave, "`" },
        { Qt::Key_Dead_Acute, "´" },
        { Qt::Key_Dead_Circumflex, "^" },
        { Qt::Key_Dead_Tilde, "~" },
        { Qt::Key_Dead_Macron, "¯" },
        { Qt::Key_Dead_Breve, "˘" },
        { Qt::Key_Dead_Abovedot, "˙" },
        { Qt::Key_Dead_Diaeresis, "¨" },
        { Qt::Key_Dead_Abovering, "˚" },
        { Qt::Key_Dead_Doubleacute, "˝" },
        { Qt::Key_Dead_Caron, "ˇ" },
        { Qt::Key_Dead_Cedilla, "¸" },
        { Qt::Key_Dead_Ogonek, "˛" },
        { Qt::Key_Dead_Iota, "Iota" },
        { Qt::Key_Dead_Voiced_Sound, "Voiced Sound" },
        { Qt::Key_Dead_Semivoiced_Sound, "Semivoiced Sound" },
        { Qt::Key_Dead_Belowdot, "Belowdot" },
        { Qt::Key_Dead_Hook, "Hook" },
        { Qt::Key_Dead_Horn, "Horn" },
        { Qt::Key_A, "A" },
        { Qt::Key_F5, "F5" },
        { Qt::Key_Space, "Space" },
    };
    for (const auto& [key, name] : cases)
        EXPECT_EQ(utils::keyName(key), QString::fromUtf8(name)) << name;
}

TEST(UtilsGui, ClipboardAndScreens)
{
    // utils_test.cpp expects false from the same call, so the two sets of tests can't share one
    // process with a GUI application.
    EXPECT_TRUE(utils::hasGuiApplication());
    utils::copyToClipboard(QStringLiteral("room link ✓"));
    // Read back through Qt itself rather than through utils. The check mark lies outside Latin-1,
    // so a narrowing conversion would show up here.
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("room link ✓"));

    QScreen* best = utils::screenWithHighestDevicePixelRatio();
    ASSERT_FALSE(QGuiApplication::screens().isEmpty());
    // An ASSERT, because the loop below dereferences best for each screen.
    ASSERT_NE(best, nullptr);
    // Less-or-equal lets screens with the same ratio pass, whichever of them is returned.
    for (QScreen* screen : QGuiApplication::screens())
        EXPECT_LE(screen->devicePixelRatio(), best->devicePixelRatio());
}

} // namespace
