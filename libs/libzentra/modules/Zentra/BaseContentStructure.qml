import QtQuick
import Zentra

// The vertical scaffold of panels, dialogs and views: header, content (a
// stacking column and a fixed box), footer, with a layer behind and one in
// front of them. By default the structure fills its parent and the content
// gets what header, footer and paddings leave. In auto-size mode it is as tall
// as its sections up to maximumAutoHeight; beyond that the content column is
// cut to the room left (maximumContentHeight), which a flickable inside it can
// use as its ceiling. Nothing is clamped: a structure lower than its header,
// footer and paddings gives negative content heights.
FocusScope {
    id: root

    // Read by containers that show views one at a time: when true they call
    // focusFirstInContent() instead of their own first-focus rule.
    property bool autoFocusAllowed: false
    readonly property alias autoHeightValue: contentHeightHelper.validTotalHeight
    property alias autoSizeHeight: contentHeightHelper.autoSize
    property alias backgroundLayer: backgroundLayerItem.data
    property alias backgroundLayerItem: backgroundLayerItem
    property real bottomPadding: 0
    default property alias contentColumn: contentColumnItem.data
    property alias contentColumnItem: contentColumnItem
    property alias contentFixed: contentFixedItem.data
    property alias contentFixedItem: contentFixedItem
    property alias contentWrapItem: contentWrapItem
    property alias footer: footerItem.data
    property alias footerItem: footerItem
    property alias foregroundLayer: foregroundLayerItem.data
    property alias foregroundLayerItem: foregroundLayerItem
    property alias header: headerItem.data
    property alias headerItem: headerItem
    property alias maximumAutoHeight: contentHeightHelper.maximumAutoHeight
    readonly property alias maximumContentHeight: contentHeightHelper.maximumContentHeight
    property real topPadding: 0
    readonly property real totalVerticalPadding: topPadding + bottomPadding

    // Focuses the first focus candidate of the content column or the fixed
    // content; header and footer are not searched. Without a candidate focus
    // stays where it is.
    function focusFirstInContent() {
        FocusTool.autoFocusFirst(contentWrapItem);
    }

    width: implicitWidth
    height: implicitHeight
    implicitWidth: parent ? parent.width : 0
    implicitHeight: parent ? parent.height : 0

    Component.onCompleted: {
        internal.completed = true;
        internal.checkFixedContent();
    }

    // The height arithmetic; reached from outside only through the aliases.
    Object {
        id: contentHeightHelper

        property bool autoSize: false
        property real maximumAutoHeight: Infinity
        // A ceiling that is not a number is no ceiling, so no height turns NaN.
        readonly property real ceiling: isNaN(maximumAutoHeight) ? Infinity : maximumAutoHeight
        readonly property real sectionsHeight: headerItem.layoutHeight + footerItem.layoutHeight + root.totalVerticalPadding
        readonly property real maximumContentHeight: (autoSize ? ceiling : root.height) - sectionsHeight
        // The fixed content never counts.
        readonly property real totalHeight: sectionsHeight + contentColumnItem.implicitHeight
        readonly property bool totalHeightFitsMaxHeight: autoSize && totalHeight < ceiling
        readonly property real validTotalHeight: autoSize ? (totalHeightFitsMaxHeight ? totalHeight : ceiling) : 0
    }

    Item {
        id: internal

        // Until the structure is complete its own properties may still be set.
        property bool completed: false

        // Children of the fixed content do not take part in auto-sizing.
        function checkFixedContent() {
            if (completed && root.autoSizeHeight && contentFixedItem.children.length > 0)
                console.warn("Use 'contentColumn' or default property to assign content children if 'autoSize' is enabled.", root, root.parent);
        }

        states: State {
            name: "inherit_content_height"
            when: root.autoSizeHeight

            PropertyChanges {
                target: root
                implicitHeight: root.autoHeightValue
            }
        }
    }

    Item {
        id: backgroundLayerItem

        anchors.fill: parent
    }

    Column {
        id: sectionColumn

        anchors.fill: parent
        bottomPadding: root.bottomPadding
        spacing: 0
        topPadding: root.topPadding

        Column {
            id: headerItem

            readonly property real layoutHeight: visible ? implicitHeight : 0

            anchors.left: parent.left
            anchors.right: parent.right
            visible: children.length > 0
            z: footerItem.z + 1
        }

        Column {
            id: contentWrapItem

            width: sectionColumn.width

            Column {
                id: contentColumnItem

                readonly property real layoutHeight: visible ? height : 0

                anchors.left: parent.left
                anchors.right: parent.right
                height: root.maximumContentHeight
                visible: children.length > 0

                states: State {
                    name: "implicit_height"
                    when: root.autoSizeHeight && contentHeightHelper.totalHeightFitsMaxHeight

                    PropertyChanges {
                        target: contentColumnItem
                        height: contentColumnItem.implicitHeight
                    }
                }
            }

            Item {
                id: contentFixedItem

                anchors.left: parent.left
                anchors.right: parent.right
                height: root.maximumContentHeight
                visible: children.length > 0

                onChildrenChanged: internal.checkFixedContent()
            }
        }

        Column {
            id: footerItem

            readonly property real layoutHeight: visible ? implicitHeight : 0

            anchors.left: parent.left
            anchors.right: parent.right
            visible: children.length > 0
            z: contentWrapItem.z + 1
        }
    }

    Item {
        id: foregroundLayerItem

        anchors.fill: parent
    }
}
