import QtQuick
import Zentra
import Zentra.Controls
import Zentra.Utils

// A section whose title area is always shown and whose items open and close.
// Sections that share an ExclusiveActiveItemGroup (found on the nearest
// ancestor declaring exclusiveActiveItemGroup, as a ListItemColumn does) open
// one at a time; a section without a group opens on its own. Items given as a
// model component are created, asynchronously, only while the section is open
// (or always with ZentraConfig.alwaysKeepExpandablesLoaded) and stand before
// the children declared in the section. Height changes animate only with
// ZentraConfig.enableAccordionAnimations and an animation in heightAnimation.
KeyboardControl {
    id: root

    default property alias __data: itemsColumn.data
    property real backgroundBottomMargin: 0
    // Set by styled variants; nothing here reads it.
    property color backgroundColorCollapsed
    property color backgroundColorExpanded
    property alias backgroundItem: backgroundItem
    property real backgroundLeftMargin: 0
    property alias backgroundOpacityAnimation: backgroundOpacityBehavior.animation
    property real backgroundRightMargin: 0
    property real backgroundTopMargin: 0
    property alias contentItem: contentItem
    property real contentSpacing: 0
    property ExclusiveActiveItemGroup exclusiveItemGroup: parentWithExclusiveGroup ? parentWithExclusiveGroup.exclusiveActiveItemGroup : null
    readonly property bool expanded: exclusiveItemGroup ? exclusiveItemGroup.activeItem === root : internal.locallyExpanded
    property alias heightAnimation: heightBehavior.animation
    property real itemsBottomMargin: 0
    property alias itemsColumn: itemsColumn
    property real itemsTopMargin: 0
    property alias model: objectModelLoaderItem.sourceModel
    property ObjectModelLoader modelLoader: objectModelLoaderItem
    // Follows re-parenting: the walk reads every parent on the way.
    readonly property var parentWithExclusiveGroup: parent ? TraversalTools.getParentWithProperty(root, "exclusiveActiveItemGroup") : null
    readonly property alias titleChildren: titleContent.children

    function close() {
        if (exclusiveItemGroup)
            exclusiveItemGroup.activate(null);
        else
            internal.locallyExpanded = false;
    }

    function open() {
        if (exclusiveItemGroup)
            exclusiveItemGroup.activate(root);
        else
            internal.locallyExpanded = true;
    }

    // Any argument (a signal's event, say) is ignored.
    function toggle() {
        if (expanded)
            close();
        else
            open();
    }

    clip: expanded
    implicitHeight: internal.effeciveHeight
    implicitWidth: parent ? parent.width : 0
    keyboardInteractionEnabled: expanded
    keyboardNavigationDirection: KeyboardControl.Vertical

    // Only an open section closes here, so hiding or disabling a collapsed one
    // never empties the group under an open sibling.
    onEnabledChanged: {
        if (!enabled && expanded)
            close();
    }
    onExpandedChanged: {
        if (!expanded)
            internal.moveFocusOutOfItems();
    }
    onVisibleChanged: {
        if (!visible && expanded)
            close();
    }

    ObjectModelLoader {
        id: objectModelLoaderItem

        active: root.expanded || ZentraConfig.alwaysKeepExpandablesLoaded
    }

    Item {
        id: internal

        readonly property real collapsedHeight: titleContent.height + root.backgroundTopMargin + root.backgroundBottomMargin
        // (The spelling is kept: styled variants bind to it.)
        property real effeciveHeight: collapsedHeight
        readonly property real expandedHeight: collapsedHeight + itemsColumn.implicitHeight + root.itemsTopMargin + root.itemsBottomMargin
        // The open flag of a section without a group.
        property bool locallyExpanded: false

        // Focus inside the closing items goes to the title; focus on the
        // section itself or elsewhere stays.
        function moveFocusOutOfItems() {
            const window = root.Window.window;
            if (window && ZentraUtils.hasItemAsAncestor(root, window.activeFocusItem))
                FocusTool.autoFocusFirst(titleContent);
        }

        states: State {
            name: "expanded"
            when: root.expanded

            PropertyChanges {
                target: internal
                effeciveHeight: internal.expandedHeight
            }
        }

        Behavior on effeciveHeight {
            id: heightBehavior

            enabled: ZentraConfig.enableAccordionAnimations
        }
    }

    Item {
        id: container

        anchors.fill: parent

        Rectangle {
            id: backgroundItem

            anchors.fill: parent
            anchors.leftMargin: root.backgroundLeftMargin
            anchors.rightMargin: root.backgroundRightMargin
            color: root.backgroundColorExpanded
            opacity: 0
            visible: opacity > 0

            // The first state whose condition holds wins: shown exactly while open.
            states: [
                State {
                    name: "expanded"
                    when: root.expanded

                    PropertyChanges {
                        target: backgroundItem
                        opacity: 1
                    }
                },
                State {
                    name: "collapsed"
                    when: true

                    PropertyChanges {
                        target: backgroundItem
                        opacity: 0
                    }
                }
            ]

            Behavior on opacity {
                id: backgroundOpacityBehavior
            }
        }

        Item {
            id: contentItem

            anchors.fill: parent

            FocusScope {
                id: titleContent

                anchors.top: parent.top
                anchors.topMargin: root.backgroundTopMargin
                height: childrenRect.height
                width: parent.width
            }

            Column {
                id: itemsColumn

                anchors.bottom: parent.bottom
                anchors.top: titleContent.bottom
                anchors.topMargin: root.itemsTopMargin
                enabled: visible
                opacity: 0
                spacing: root.contentSpacing
                visible: opacity > 0
                width: parent.width

                states: [
                    State {
                        name: "expanded"
                        when: root.expanded

                        PropertyChanges {
                            target: itemsColumn
                            opacity: 1
                        }
                    },
                    State {
                        name: "collapsed"
                        when: true

                        PropertyChanges {
                            target: itemsColumn
                            opacity: 0
                        }
                    }
                ]

                // The model's items, in model order, before the declared children.
                Repeater {
                    model: root.modelLoader ? root.modelLoader.model : null
                }
            }
        }
    }
}
