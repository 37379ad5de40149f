import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// "Dark theme". Turning it on turns the accessible theme off (the two do not
// mix); turning it off again brings back the accessible theme as it was.
ListItemSwitch {
    id: root

    // The accessible theme as it was when this switch last turned the dark theme on.
    property bool accessibleThemeBefore: false

    checked: app.settings.darkTheme.value === true
    icon.name: Icons.iconDarkMode
    objectName: "ListItemSwitchDarkTheme"
    text: I18n.dTr("setting", "tr_theme_dark")
    width: parent ? parent.width : implicitWidth

    onClicked: {
        const dark = !(app.settings.darkTheme.value === true);
        if (dark) {
            root.accessibleThemeBefore = app.settings.a11yTheme.value === true;
            app.settings.darkTheme.value = true;
            app.settings.a11yTheme.value = false;
        } else {
            app.settings.darkTheme.value = false;
            app.settings.a11yTheme.value = root.accessibleThemeBefore;
        }
    }
}
