import QtQuick
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The logo at the top of a view: the company's own where its branding has
// one (and the caller allows it here), nothing where the company hides the
// stock logo, else the product's stock logo. Builds with an update channel
// carry its badge below the logo.
Loader {
    id: root

    property bool canShowEnvBadge: false
    property color colorStockLogo: DesignTokens.colorFontPrimary
    readonly property bool isCustomLogo: showCustomLogo && internal.brandingEnabled && internal.chosenLogoUrl !== ""
    property bool showCustomLogo: true

    active: root.isCustomLogo || !internal.stockBrandingDisabled
    sourceComponent: root.isCustomLogo ? customLogoComponent : stockLogoComponent
    visible: status === Loader.Ready

    Component.onCompleted: internal.chooseLogoUrl()

    QtObject {
        id: internal

        readonly property bool brandingEnabled: !!company && company.brandingEnabled
        // Only https addresses are fetched; any other counts as none.
        property string chosenLogoUrl: ""
        readonly property var company: App.clientService ? App.clientService.company : null
        readonly property string hdpiLogoUrl: company && company.logoUrlHdpi !== "" ? company.logoUrlHdpi : normalLogoUrl
        readonly property string normalLogoUrl: company ? company.logoUrlNormal : ""
        readonly property string offeredLogoUrl: root.Screen.devicePixelRatio < 2 ? normalLogoUrl : hdpiLogoUrl
        readonly property bool stockBrandingDisabled: !!company && company.stockBrandingDisabled

        // The refused address last warned about, so each one is named once.
        property string refusedLogoUrl: ""

        function chooseLogoUrl() {
            const offered = offeredLogoUrl;
            if (offered === "" || offered.toLowerCase().startsWith("https://")) {
                chosenLogoUrl = offered;
                refusedLogoUrl = "";
                return;
            }
            chosenLogoUrl = "";
            if (offered === refusedLogoUrl)
                return;
            refusedLogoUrl = offered;
            const scheme = /^([A-Za-z][A-Za-z0-9+.-]*):/.exec(offered);
            console.warn("company logo not loaded: its address is not https but", scheme ? scheme[1] : "without a scheme");
        }

        onOfferedLogoUrlChanged: chooseLogoUrl()
    }

    Component {
        id: stockLogoComponent

        LogoStock {
            color: root.colorStockLogo
            height: root.height
            objectName: "Logo stock"

            Loader {
                anchors.fill: parent
                sourceComponent: badgeComponent
            }
        }
    }
    Component {
        id: customLogoComponent

        // The company logo keeps its own size whatever height the caller gives.
        Item {
            implicitHeight: square.height
            implicitWidth: square.width
            objectName: "Logo company"

            LogoCompanySquare {
                id: square

                anchors.verticalCenter: parent.verticalCenter
                height: 48
                imageUrl: internal.chosenLogoUrl
                objectName: "Logo company square"
                width: 48

                Loader {
                    anchors.fill: parent
                    sourceComponent: badgeComponent
                }
            }
        }
    }
    // The build's badge over the logo, and the presses that show or hide it.
    Component {
        id: badgeComponent

        Item {
            enabled: badge.buildEnvFeaturesLabel !== ""
            objectName: "Logo badge area"
            visible: root.canShowEnvBadge && enabled

            BadgeBuildEnv {
                id: badge

                anchors.right: parent.right
                anchors.top: parent.bottom
                // It overlaps the stock logo's bottom edge and sits below the company's.
                anchors.topMargin: root.isCustomLogo ? 0 : -(badge.border.width * 2 + 2)
                objectName: "Logo badge"
            }
            MouseArea {
                acceptedButtons: App.appState && App.appState.viewState === AppState.Home ? Qt.RightButton : Qt.LeftButton | Qt.RightButton
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                objectName: "Logo badge toggle"

                // Left unaccepted, so the press still reaches what lies below.
                onPressed: mouse => {
                    const setting = typeof app !== "undefined" && app && app.settings ? app.settings.showUpdateChannelBadge : null;
                    if (setting)
                        setting.value = !setting.value;
                    mouse.accepted = false;
                }
            }
        }
    }
}
