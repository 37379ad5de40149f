import QtQuick
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import Zentra.Utils

// An expandable list row: a two-line title with a leading icon and an
// indicator that turns while open, over the section's items. A click or an
// interact key on the title toggles it, Left closes and Right opens it, and
// the back key closes it. While the title has focus the nearest scrolling
// ancestor keeps the accordion in view as it grows and shrinks.
BaseExpandable {
    id: root

    property alias description: titleItem.description
    // The nearest ancestor that can bring an item into view.
    readonly property var flickableParent: parent ? TraversalTools.getParentWithProperty(root, "positionViewAtItem") : null
    readonly property alias icon: iconItem
    property color iconColor
    property color iconColorDisabled
    property color iconColorExpanded: iconColor
    readonly property alias iconIndicator: indicatorItem
    property color iconIndicatorColor
    property color iconIndicatorColorDisabled: iconIndicatorColorExpanded
    property color iconIndicatorColorExpanded: iconIndicatorColor
    property real iconIndicatorRotationExpanded: 180
    readonly property alias primaryText: titleItem.primaryText
    property color primaryTextColor
    property color primaryTextColorDisabled: primaryTextColor
    property color primaryTextColorExpanded: primaryTextColor
    readonly property alias secondaryText: titleItem.secondaryText
    property color secondaryTextColor
    property color secondaryTextColorDisabled: secondaryTextColor
    property color secondaryTextColorExpanded: secondaryTextColor
    property alias text: titleItem.text
    readonly property alias titleListItem: titleItem

    keyboardNavigationTarget: contentItem
    keyboardWrapAroundDesired: true

    // (Keys reach the section only while it is open.)
    onKeyBackPressed: event => {
        if (event)
            event.accepted = true;
        root.close();
    }
    onHeightChanged: {
        if (titleItem.activeFocus && flickableParent)
            flickableParent.positionViewAtItem(root);
    }

    titleChildren: [
        ListItemTwoLine {
            id: titleItem

            Accessible.name: ZentraAccessibility.i18n.accordion_menu_name(text)
            Accessible.role: Accessible.Button
            acceptedButtons: Qt.LeftButton
            contentLeftMargin: 0
            displayPrimaryPreferred: iconItem.sourceIsSet
            interactive: true
            // Left and Right open and close; they move no focus in the title.
            keyboardNavigationDirection: KeyboardControl.None
            primaryText.color: root.primaryTextColor
            secondaryText.color: root.secondaryTextColor
            width: parent ? parent.width : 0

            onClicked: root.toggle()
            onKeyLeftPressed: event => {
                if (!event.isAutoRepeat && root.expanded) {
                    event.accepted = true;
                    root.close();
                }
            }
            onKeyRightPressed: event => {
                if (!event.isAutoRepeat && !root.expanded) {
                    event.accepted = true;
                    root.open();
                }
            }

            primary.children: Icon {
                id: iconItem

                anchors.centerIn: parent
                color: root.iconColor
            }
            secondary.children: Icon {
                id: indicatorItem

                anchors.verticalCenter: parent.verticalCenter
                color: root.iconIndicatorColor
            }
        }
    ]

    // The title's look; the first state whose condition holds applies.
    StateGroup {
        states: [
            State {
                name: "disabled"
                when: !root.enabled

                PropertyChanges {
                    target: iconItem
                    color: root.iconColorDisabled
                }
                PropertyChanges {
                    target: indicatorItem
                    color: root.iconIndicatorColorDisabled
                }
                PropertyChanges {
                    target: titleItem.primaryText
                    color: root.primaryTextColorDisabled
                }
                PropertyChanges {
                    target: titleItem.secondaryText
                    color: root.secondaryTextColorDisabled
                }
            },
            State {
                name: "expanded"
                when: root.expanded

                PropertyChanges {
                    target: iconItem
                    color: root.iconColorExpanded
                }
                PropertyChanges {
                    target: indicatorItem
                    color: root.iconIndicatorColorExpanded
                    rotation: root.iconIndicatorRotationExpanded
                }
                PropertyChanges {
                    target: titleItem.primaryText
                    color: root.primaryTextColorExpanded
                }
                PropertyChanges {
                    target: titleItem.secondaryText
                    color: root.secondaryTextColorExpanded
                }
            }
        ]
    }
}
