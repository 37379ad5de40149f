import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The gallery of participant videos: one page of the stage's participants in
// an automatic grid, one tile each, with page controls while they do not fit
// on one page. Spacing, corner radius, VIP block and aspect-ratio tolerance
// follow the number of participants and the shape of the area. A user of the
// grid may give it a model of its own; the page model is then idle.
Item {
    id: root

    property alias animationsEnabled: videoGridItem.animationsEnabled
    property alias centerVertically: videoGridItem.centerVertically
    property bool defaultAnimationsEnabled: app.enableVideoGridAnimations
    property size defaultSpacing: Qt.size(internal.gridSpacing, internal.gridSpacing)
    property bool enableParticipantNameLabels: true
    property bool enableRadiusMask: false
    property bool enableRecordingIndicator: true
    property bool enableVIPNameLabels: true
    readonly property real gridAspectRatio: width / height
    property int gridSpacingMaxUserCount: 48
    readonly property int gridTileRadius: {
        const count = internal.userCount;
        if (count > root.gridTileRadiusThreshold)
            return 0;
        return Math.floor(MathHelper.mapToRange(count, 1, root.gridTileRadiusThreshold, DesignTokens.sizeRadiusMedium, 0));
    }
    readonly property int gridTileRadiusThreshold: gridSpacingMaxUserCount * 1.5
    property bool interactiveVideos: true
    readonly property bool isNarrow: gridAspectRatio < 0.5
    property alias lastRowCenterAligned: videoGridItem.lastRowCenterAligned
    property bool legacyMode: app.settings.enableLegacyVideoGrid.value
    property alias model: videoGridItem.model
    readonly property alias pageModel: pageModelObject
    readonly property alias paginationControls: paginationControlsRow
    property bool relaxedAspectRatioTolerance: Platform.devicePhone
    property alias spacing: videoGridItem.spacing
    readonly property alias videoGrid: videoGridItem
    readonly property int videoRadius: gridTileRadius
    readonly property int videoRadiusThreshold: gridTileRadiusThreshold
    property alias vipFactor: videoGridItem.vipFactor

    objectName: "VideoGrid"

    QtObject {
        id: internal

        // The grid spaces in whole pixels: the size converts on assignment.
        readonly property var defaultSpacingValue: root.defaultSpacing
        readonly property real gridSpacing: Math.max(MathHelper.mapToRange(userCount, gridSpacingMinUserCount,
                                                                           gridSpacingMaxUserCount,
                                                                           gridSpacingMaxValue, gridSpacingMinValue),
                                                     gridSpacingMinValue)
        readonly property int gridSpacingMaxUserCount: root.gridSpacingMaxUserCount
        readonly property real gridSpacingMaxValue: DesignTokens.sizeSpacingXSmall
        readonly property real gridSpacingMinValue: 1
        readonly property int gridSpacingMinUserCount: 1
        readonly property bool ownPageModel: videoGridItem.model === pageModelObject
        readonly property int userCount: videoGridItem.model ? videoGridItem.model.size : 0

        // In percent: exact tiles for the legacy grid, more freedom on phones and in tall, narrow areas.
        function getAspectRatioTolerance() {
            if (root.legacyMode)
                return 0;
            if (root.relaxedAspectRatioTolerance)
                return 25;
            if (root.isNarrow && userCount > 12)
                return 14;
            if (root.isNarrow && userCount > 4)
                return 12;
            return 8;
        }

        // The tiles per page of |preferredOption| as far as the room allows it.
        function getConstrainedGridSizeOptionTileCount(preferredOption) {
            return GridSizeOptions.getGridSizeOptionTileCount(GridSizeOptions.clampToMaxAllowedGridSizeOption(preferredOption));
        }

        // The side of a VIP's block, in cells.
        function getVipFactor() {
            if (root.isNarrow)
                return userCount > 40 ? 4 : userCount > 12 ? 3 : 2;
            return userCount > 40 ? 3 : userCount > 12 ? 2 : 1;
        }
    }
    PaginatedProxyModel {
        id: pageModelObject

        limitPerPage: internal.getConstrainedGridSizeOptionTileCount(app.settings.gridSizeOption.value)
        sourceModel: internal.ownPageModel ? app.userProxyModelStageVideo : null
    }
    VideoAutoGrid {
        id: videoGridItem

        animationsEnabled: root.defaultAnimationsEnabled
        anchors.bottomMargin: paginationControlsRow.visible ? paginationControlsRow.height + DesignTokens.sizeSpacingSmall : 0
        anchors.fill: parent
        aspectRatioTolerance: internal.getAspectRatioTolerance()
        centerVertically: !app.userMediaSelector.mediaAvailable || app.mediaWindowPoppedOut
        easingType: Easing.OutQuart
        itemAspectRatio: app.video.faceVideoAspectRatio
        lastRowCenterAligned: !!app.currentRoom && app.currentRoom.centeredVideoGrid && !root.isNarrow
        model: pageModelObject
        positionAnimationDuration: 240
        sizeAnimationDuration: positionAnimationDuration
        spacing: internal.defaultSpacingValue
        vipFactor: internal.getVipFactor()
        vipsAlwaysOnTop: !!app.userProxyModelStageVideo && app.userProxyModelStageVideo.vipsAlwaysOnTop

        delegate: Loader {
            id: tileLoader

            readonly property User user: model.user

            asynchronous: true
            objectName: "VideoGrid tile"
            z: !user ? 0 : user.vip ? 99 : user.self ? 999 : 0

            sourceComponent: UserVideoElement {
                readonly property int ownRadius: Math.floor(Math.min(MathHelper.mapToRange(width, 320, 12,
                                                                                           DesignTokens.sizeRadiusMedium, 0),
                                                                     DesignTokens.sizeRadiusMedium))

                enableNameLabel: !!tileLoader.user && tileLoader.user.vip ? root.enableVIPNameLabels
                                                                          : root.enableParticipantNameLabels
                enableRadiusLayerMask: root.enableRadiusMask
                enableRecordingIndicator: root.enableRecordingIndicator
                interactive: root.interactiveVideos
                radius: Math.max(ownRadius, root.gridTileRadius)
                user: tileLoader.user
            }
        }
    }
    Row {
        id: paginationControlsRow

        anchors.bottom: parent.bottom
        anchors.bottomMargin: DesignTokens.sizeSpacingXxSmall
        anchors.horizontalCenter: parent.horizontalCenter
        objectName: "VideoGrid page controls"
        spacing: DesignTokens.sizeSpacingSmall
        visible: internal.ownPageModel && pageModelObject.totalPages > 1

        ButtonRound {
            enabled: pageModelObject.page > 0
            icon.name: Icons.iconChevronLeft
            objectName: "VideoGrid previous page"
            radius: size / 2
            size: DesignTokens.sizeHeightButtonLarge
            text: I18n.dTr("control", "tr_page_prev")

            onClicked: pageModelObject.page = pageModelObject.page - 1
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            color: DesignTokens.colorFontPrimary
            objectName: "VideoGrid page label"
            size: DesignTokens.sizeFontSmall
            text: I18n.dTr("control", "tr_page_of").arg(pageModelObject.page + 1).arg(pageModelObject.totalPages)
        }
        ButtonRound {
            enabled: pageModelObject.page < pageModelObject.totalPages - 1
            icon.name: Icons.iconChevronRight
            objectName: "VideoGrid next page"
            radius: size / 2
            size: DesignTokens.sizeHeightButtonLarge
            text: I18n.dTr("control", "tr_page_next")

            onClicked: pageModelObject.page = pageModelObject.page + 1
        }
    }
}
