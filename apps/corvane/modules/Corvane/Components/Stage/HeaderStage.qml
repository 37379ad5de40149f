import QtQuick
import Corvane.Style.Tokens

// The stage's header: the logo at the left, the main menu centred over the
// stage and the secondary menu at the right end.
LayoutHeaderStage {
    id: root

    readonly property alias logo: logoItem
    readonly property alias menuStagePrimary: primaryMenu
    readonly property alias menuStageSecondary: secondaryMenu

    defaultSpacing: DesignTokens.sizeSpacingMedium
    denseSpacing: DesignTokens.sizeSpacingXSmall
    height: DesignTokens.sizeHeightButtonXxLarge
    leftItemVisibilityBreakpoint: logoItem.implicitWidth
    objectName: "HeaderStage"
    rightContentMinimumWidth: secondaryMenu.itemSize

    leftContent: RoomLogo {
        id: logoItem

        height: parent ? parent.height : 0
    }
    rightContent: MenuStageSecondary {
        id: secondaryMenu

        anchors.right: parent ? parent.right : undefined
        spacing: DesignTokens.sizeSpacingXSmall
    }

    MenuStagePrimary {
        id: primaryMenu

        spacing: DesignTokens.sizeSpacingXSmall
    }
}
