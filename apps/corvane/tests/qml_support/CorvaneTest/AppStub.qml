import QtQuick
import Corvane.Style.Tokens
import ruzazu

// The main window as the component tests of the interface see it. A test puts
// its component inside, giving the stub the main window's id:
//     AppStub { id: app; MyRow { ... } }
// and the component reaches "app" through the context as it would in the
// client. It passes its theme inputs to DesignTokens and its language to the
// core setting, as the main window does. Later tests add the properties of
// the main window they need.
Item {
    id: root

    property bool accessibleTheme: false
    property bool darkTheme: false
    // The core setting "Language" ("en", "de"): writing it relabels the interface.
    property string language: App.coreSettings.setting("Language").value
    property int lightThemeVariant: DesignTokens.LightThemeVariant.Standard
    // The main window's feature access, with what the tests ask of it.
    property QtObject uiFeatureAccessManager: QtObject {
        property bool optimizePlatformListItemLoading: false
    }

    anchors.fill: parent

    onLanguageChanged: App.coreSettings.setting("Language").value = language

    Binding {
        property: "accessibleTheme"
        target: DesignTokens
        value: root.accessibleTheme
    }
    Binding {
        property: "darkTheme"
        target: DesignTokens
        value: root.darkTheme
    }
    Binding {
        property: "lightThemeVariant"
        target: DesignTokens
        value: root.lightThemeVariant
    }
}
