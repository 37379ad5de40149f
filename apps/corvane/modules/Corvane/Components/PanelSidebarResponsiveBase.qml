import QtQuick
import Corvane.Style
import Corvane.Style.Tokens

// The base of the sidebar panels made of two sub-panels, each bound to one
// content type of the content panel manager. Narrow, the panel shows the
// sub-panel the manager wants below its tab header; wider than 0.7 sidebar
// widths per available sub-panel (and with the setting "EnableResponsiveTabs"
// on), it drops its own frame and header and shows every available sub-panel
// side by side, each drawing its own background. The derived panel provides
// the two sub-panels (PanelSidebarBase, bound to the values here) in a row as
// its content, and the tab bar as its header.
PanelSidebarBase {
    id: root

    property var contentPanelManager: typeof app !== "undefined" && app ? app.contentPanelManager : null
    property int contentPanelManagerTypePrimaryContent: 0
    property int contentPanelManagerTypeSecondaryContent: 0
    readonly property bool subviewPrimaryContentAvailable: internal.available(contentPanelManagerTypePrimaryContent)
    readonly property bool subviewSecondaryContentAvailable: internal.available(contentPanelManagerTypeSecondaryContent)
    readonly property bool showPrimaryContent: internal.responsive ? subviewPrimaryContentAvailable
                                                                   : internal.primaryWanted
    readonly property bool showSecondaryContent: internal.responsive ? subviewSecondaryContentAvailable
                                                                     : !internal.primaryWanted && internal.secondaryWanted
    readonly property real contentWidth: internal.responsive ? internal.responsiveItemWidth : width
    readonly property bool backgroundVisible: internal.responsive
    readonly property bool enableDropShadowContent: internal.responsive && enableDropShadow
    readonly property int rowSpacing: Math.trunc(DesignTokens.sizeSpacingXSmall)
    // Which of the four layouts holds: "responsive", "primary_content",
    // "secondary_content" or "" (nothing to show).
    readonly property string layoutState: internal.responsive ? "responsive"
                                          : internal.primaryWanted ? "primary_content"
                                          : internal.secondaryWanted ? "secondary_content" : ""

    background.visible: !internal.responsive && !dropShadowLoaderItem.active
    borderItem.visible: !internal.responsive && borderWidth > 0
    contentStructure.clip: false
    dropShadowLoaderItem.active: !internal.responsive && dropShadowLoaderItem.showDropShadow
    dropShadowLoaderItem.visible: dropShadowLoaderItem.active
    headerItem.visible: !internal.responsive && subviewSecondaryContentAvailable && headerItem.children.length > 0
    interactive: false
    keyboardInteractionEnabled: false

    QtObject {
        id: internal

        readonly property int maxSubPanelCount: (root.subviewPrimaryContentAvailable ? 1 : 0)
                                                + (root.subviewSecondaryContentAvailable ? 1 : 0)
        readonly property int currentSubPanelCount: (root.showPrimaryContent ? 1 : 0) + (root.showSecondaryContent ? 1 : 0)
        readonly property int responsiveTabWidthThreshold: Math.trunc(Style.defaultSidebarWidth * 0.7 * maxSubPanelCount)
        readonly property bool enableResponsiveTabs: typeof app !== "undefined" && !!app && !!app.settings
                                                     && app.settings.enableResponsiveTabs.value === true
        readonly property bool responsive: enableResponsiveTabs && root.width > responsiveTabWidthThreshold
        // With no sub-panel shown the division gives no finite width: none.
        readonly property int responsiveItemWidth: {
            const itemWidth = Math.trunc((root.width - root.rowSpacing * (currentSubPanelCount - 1)) / currentSubPanelCount);
            return isFinite(itemWidth) ? itemWidth : 0;
        }
        // Without a manager: Hidden (0).
        readonly property int visibleContentType: root.contentPanelManager ? root.contentPanelManager.visibleContentType : 0
        readonly property bool primaryWanted: visibleContentType === root.contentPanelManagerTypePrimaryContent
        readonly property bool secondaryWanted: visibleContentType === root.contentPanelManagerTypeSecondaryContent

        function available(type) {
            return !!root.contentPanelManager && root.contentPanelManager.isContentTypeAvailable(type) === true;
        }
    }
}
