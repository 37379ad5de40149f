import QtQuick
import QtQml.Models
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// Every control of the design kit in its variants, one section per family, for
// the developer window and the picture tests (which load it directly). With
// |section| set to a section's name only that section shows; empty shows all.
// Checkable controls toggle as their owners would: through wantsToggle, or for
// rows and radio buttons (which a key clicks) through clicked.
Rectangle {
    id: root

    // The one section to show ("buttons", "selection", "rows", "dialogs"), or "".
    property string section: ""

    color: DesignTokens.colorBackgroundPanelBase
    implicitHeight: flow.implicitHeight + 2 * flow.padding
    implicitWidth: 600

    // The surfaces that live above the gallery.
    readonly property alias alert: alertItem
    readonly property alias dialog: dialogItem
    readonly property alias tooltip: tooltipItem

    Dialog {
        id: dialogItem

        objectName: "dialog"
        title: "Dialog"

        Text {
            padding: DesignTokens.sizeSpacingMedium
            text: "The general dialog holds any content."
            width: parent ? parent.width : 0
            wrapMode: Text.Wrap
        }

        footer: DialogActions {
            primary: ButtonAccent { text: "Done"; onClicked: dialogItem.popup.close() }
        }
    }

    DialogAlert {
        id: alertItem

        description.text: "The recording stops for everyone in the room."
        dialogActions.primary: [
            Button { text: "Cancel"; onClicked: alertItem.popup.close() },
            ButtonDanger { text: "Stop"; onClicked: alertItem.popup.close() }
        ]
        icon.name: Icons.iconWarning
        objectName: "alert"
        title.text: "Stop recording?"
    }

    // Registered by whoever shows the gallery (App.registerTooltipInstance).
    Tooltip {
        id: tooltipItem

        delayInterval: DesignTokens.timeDelayTooltipBase
    }

    component Section: Column {
        property string name
        property string title

        spacing: DesignTokens.sizeSpacingXSmall
        visible: root.section === "" || root.section === name
        width: Math.min(560, flow.width - 2 * flow.padding)

        TextH4 {
            text: parent.title
        }
    }
    component Toggling: Button {
        checkable: true

        onWantsToggle: remoteChecked = !remoteChecked
    }

    Flow {
        id: flow

        padding: DesignTokens.sizeSpacingSmall
        spacing: DesignTokens.sizeSpacingMedium
        width: root.width

        Section {
            name: "buttons"
            objectName: "buttons"
            title: "Buttons and chips"

            Row {
                spacing: DesignTokens.sizeSpacingXSmall

                Button { objectName: "button"; text: "Button" }
                ButtonAccent { objectName: "buttonAccent"; text: "Accent" }
                ButtonWarning { objectName: "buttonWarning"; text: "Warning" }
                ButtonDanger { objectName: "buttonDanger"; text: "Danger" }
            }
            Row {
                spacing: DesignTokens.sizeSpacingXSmall

                Button { enabled: false; text: "Disabled" }
                ButtonAccent { enabled: false; objectName: "buttonAccentDisabled"; text: "Accent" }
                Button { flat: true; objectName: "buttonFlat"; text: "Flat" }
                ButtonAccent { flat: true; text: "Flat accent" }
                Button { busy: true; objectName: "buttonBusy"; text: "Busy" }
            }
            Row {
                spacing: DesignTokens.sizeSpacingXSmall

                Button { height: DesignTokens.sizeHeightButtonSmall; icon.name: Icons.iconSettings; text: "Small" }
                Button { height: DesignTokens.sizeHeightButtonMedium; text: "Medium" }
                Button { height: DesignTokens.sizeHeightButtonXLarge; text: "Extra large" }
                Toggling { objectName: "buttonCheckable"; text: "Checkable" }
            }
            Row {
                spacing: DesignTokens.sizeSpacingXSmall

                Chip { checkable: true; objectName: "chip"; text: "Chip"; onWantsToggle: remoteChecked = !remoteChecked }
                Chip { checkable: true; objectName: "chipAccent"; text: "Accent"; type: ComponentStyle.ButtonType.Accent; onWantsToggle: remoteChecked = !remoteChecked }
                Chip { checkable: true; objectName: "chipAccentChecked"; remoteChecked: true; text: "Accent on"; type: ComponentStyle.ButtonType.Accent; onWantsToggle: remoteChecked = !remoteChecked }
                Chip { checkable: true; remoteChecked: true; text: "Warning on"; type: ComponentStyle.ButtonType.Warning; onWantsToggle: remoteChecked = !remoteChecked }
                Chip { checkable: true; remoteChecked: true; text: "Danger on"; type: ComponentStyle.ButtonType.Danger; onWantsToggle: remoteChecked = !remoteChecked }
                Chip { height: DesignTokens.sizeHeightChipSmall; icon.name: Icons.iconFlask; text: "Small" }
            }
            Row {
                spacing: DesignTokens.sizeSpacingXSmall

                ButtonRound { icon.name: Icons.iconSettings; objectName: "buttonRound"; text: "Settings" }
                ButtonRoundBack { objectName: "buttonRoundBack" }
                ButtonRoundClose { objectName: "buttonRoundClose" }
                ButtonRoundMore { objectName: "buttonRoundMore" }
                ButtonRoundExpand { objectName: "buttonRoundExpand"; onClicked: expanded = !expanded }
                ButtonRoundExpand { expanded: true }
                ButtonUserListPermission { icon.name: Icons.iconMic; objectName: "buttonPermission"; text: "Microphone"; onWantsToggle: remoteChecked = !remoteChecked }
                ButtonUserListPermission { icon.name: Icons.iconMic; remoteChecked: true; text: "Microphone off" }
                ButtonUserListPermission { accentCheckedStyle: true; icon.name: Icons.iconVideocam; remoteChecked: true; text: "Camera" }
                Rectangle {
                    color: DesignTokens.colorBaseBlack
                    height: childrenRect.height
                    radius: DesignTokens.sizeRadiusSmall
                    width: childrenRect.width

                    Row {
                        ButtonVideoOverlay { icon.name: Icons.iconFullscreen; objectName: "buttonVideoOverlay"; text: "Full screen" }
                        ButtonRoundRegionSelect { icon.name: Icons.iconClose; objectName: "buttonRegionSelect"; text: "End selection" }
                    }
                }
            }
            Row {
                bottomPadding: DesignTokens.sizeSpacingSmall
                spacing: DesignTokens.sizeSpacingMedium

                ButtonMenu {
                    icon.name: Icons.iconMic
                    objectName: "buttonMenu"
                    text: "Microphone"

                    notificationChips: NotificationChip { count: 3 }
                    onClicked: remoteChecked = !remoteChecked
                }
                ButtonMenu {
                    icon.name: Icons.iconChat
                    objectName: "buttonMenuTwoChips"
                    remoteChecked: true
                    style: ButtonMenu.Style.Accent
                    text: "Chat"

                    notificationChips: [
                        NotificationChip { count: 12 },
                        NotificationChip { count: 1; style: Zentra.NotificationChip.Style.Danger }
                    ]
                }
                ButtonStagePrimaryMenu { icon.name: Icons.iconCallEnd; objectName: "buttonStagePrimaryMenu"; text: "Leave" }
            }
        }


        Section {
            name: "selection"
            objectName: "selection"
            title: "Selection controls"

            Row {
                spacing: DesignTokens.sizeSpacingMedium

                Column {
                    spacing: DesignTokens.sizeSpacingXSmall

                    CheckBox { objectName: "checkBox"; text: "Check box"; onWantsToggle: remoteChecked = !remoteChecked }
                    CheckBox { objectName: "checkBoxChecked"; remoteChecked: true; text: "Checked"; onWantsToggle: remoteChecked = !remoteChecked }
                    CheckBox { enabled: false; objectName: "checkBoxDisabled"; remoteChecked: true; text: "Disabled, checked" }
                    CheckBox {
                        objectName: "checkBoxLink"
                        text: "With a <a href=\"https://example.com/\">link</a>"
                        textFormat: Text.StyledText

                        onWantsToggle: remoteChecked = !remoteChecked
                    }
                    RadioButton { objectName: "radioButton"; text: "Radio button"; onClicked: remoteChecked = true }
                    RadioButton { remoteChecked: true; text: "Chosen"; onClicked: remoteChecked = true }
                    RadioButton { enabled: false; text: "Disabled" }
                }
                Column {
                    spacing: DesignTokens.sizeSpacingXSmall

                    Switch { objectName: "switch"; text: "Switch"; onWantsToggle: remoteChecked = !remoteChecked }
                    Switch { indicatorHeight: DesignTokens.sizeHeightSwitchSmall; remoteChecked: true; text: "Small, on"; onWantsToggle: remoteChecked = !remoteChecked }
                    Switch { indicatorHeight: DesignTokens.sizeHeightSwitchMedium; objectName: "switchMedium"; text: "Medium"; onWantsToggle: remoteChecked = !remoteChecked }
                    Switch { enabled: false; remoteChecked: true; text: "Disabled, on" }
                    Slider { Accessible.name: "Level"; from: 0; objectName: "slider"; to: 10; value: 4; width: 200 }
                    Slider { Accessible.name: "Disabled level"; enabled: false; from: 0; to: 10; value: 7; width: 200 }
                }
                Column {
                    spacing: DesignTokens.sizeSpacingXSmall

                    Row {
                        spacing: DesignTokens.sizeSpacingXSmall

                        ControlIndicatorIcon {}
                        ControlIndicatorIcon { checked: true }
                        ControlIndicatorIcon { checkState: Qt.PartiallyChecked }
                        ControlIndicatorIcon { checked: true; enabled: false }
                    }
                    Row {
                        spacing: DesignTokens.sizeSpacingXSmall

                        ControlIndicatorIcon { style: ComponentStyle.Checkable.RadioButton }
                        ControlIndicatorIcon { checked: true; style: ComponentStyle.Checkable.RadioButton }
                        ControlIndicatorIcon { checked: true; enabled: false; style: ComponentStyle.Checkable.RadioButton }
                    }
                    ControlIndicatorSwitch {}
                    ControlIndicatorSwitch { checked: true }
                    ControlIndicatorSwitch { checked: true; indicatorHeight: DesignTokens.sizeHeightSwitchMedium }
                }
            }
        }


        Section {
            name: "dialogs"
            objectName: "dialogs"
            title: "Dialogs, tooltips and panels"

            Row {
                spacing: DesignTokens.sizeSpacingSmall

                Repeater {
                    model: [0, 1, 2, 3]

                    Panel {
                        id: elevationPanel

                        required property int modelData

                        elevation: modelData
                        height: 64
                        objectName: "panel" + modelData
                        width: 128

                        Text {
                            padding: DesignTokens.sizeSpacingSmall
                            text: "Elevation " + elevationPanel.modelData
                        }
                    }
                }
            }
            // A scrolled area with more content above and below it.
            Item {
                height: 120
                width: 300

                Panel {
                    anchors.fill: parent
                    clip: true
                    elevation: 1
                    objectName: "panelWithFadeouts"

                    // Scrolled part-way: lines reach past both edges.
                    Column {
                        leftPadding: DesignTokens.sizeSpacingSmall
                        spacing: DesignTokens.sizeSpacingXxSmall
                        y: -8

                        Repeater {
                            model: ["Faded out above", "More content above", "A scrolled area's middle", "More content below",
                                "Faded out below", "Hidden below"]

                            Text {
                                required property string modelData

                                text: modelData
                            }
                        }
                    }
                }
                PanelFadeout {
                    anchors.top: parent.top
                    objectName: "fadeoutTop"
                    show: true
                }
                PanelFadeout {
                    anchors.bottom: parent.bottom
                    invert: true
                    objectName: "fadeoutBottom"
                    show: true
                }
            }
            Panel {
                elevation: 2
                autoSizeHeight: true
                objectName: "panelActions"
                width: 360

                Text {
                    padding: DesignTokens.sizeSpacingSmall
                    text: "Dialog actions"
                }

                footer: DialogActions {
                    primary: [
                        Button { text: "Cancel" },
                        ButtonAccent { text: "Save" }
                    ]
                    secondary: ButtonRoundMore {}
                }
            }
            Row {
                spacing: DesignTokens.sizeSpacingXSmall

                Button { objectName: "openDialog"; text: "Open dialog"; onClicked: dialog.popup.open() }
                ButtonDanger { objectName: "openAlert"; text: "Open alert"; onClicked: alert.popup.open() }
            }
        }

        Section {
            name: "rows"
            objectName: "rows"
            title: "List rows"

            CollapseSectionState {
                id: collapsedSections
            }

            Row {
                spacing: DesignTokens.sizeSpacingXSmall

                Zentra.ListItemColumn {
                    objectName: "rowColumn"
                    width: 276

                    ListItem {
                        Accessible.name: "Generic row"

                        content.children: Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Generic row"
                        }
                    }
                    ListItemSingleLine { description: "Description"; text: "Single line" }
                    ListItemSingleLine { denseLayout: true; interactive: true; objectName: "rowSingleLine"; text: "Dense single line" }
                    ListItemTwoLine { description: "The secondary line below"; interactive: true; objectName: "rowTwoLine"; text: "Two lines" }
                    ListItemCheckable { objectName: "rowCheckable"; text: "Checkable"; onClicked: checked = !checked }
                    ListItemCheckBox { checked: true; objectName: "rowCheckBox"; text: "Check box"; onClicked: checked = !checked }
                    ListItemSwitch { description: "With an icon"; icon.name: Icons.iconMic; objectName: "rowSwitchIcon"; text: "Switch"; onClicked: checked = !checked }
                    ListItemSwitch { checked: true; objectName: "rowSwitch"; text: "Switch without icon"; onClicked: checked = !checked }
                    ListItemSlider { from: 0; objectName: "rowSlider"; stepSize: 1; suffix.text: "%"; text: "Volume"; to: 100; value: 40 }
                    ListItemEnterSubView { description: "Opens a nested page"; icon.name: Icons.iconSettings; objectName: "rowEnterSubView"; text: "Settings" }
                    ListItemFileBase { description: "1.2 MB"; fileName: "quarterly-report-with-a-long-name-2026.pdf"; objectName: "rowFile" }
                    ListItemFileBase { collapsed: true; fileName: "hidden.txt" }
                }

                Zentra.ListItemColumn {
                    objectName: "rowColumnAccordions"
                    width: 276

                    ListItemTitle { description: "A page's title block"; text: "Page title" }
                    ListItemSectionHeader {
                        count: 3
                        isCollapsed: collapsedSections.isCollapsed("first")
                        objectName: "rowSectionHeader"
                        text: "Section"

                        onToggleRequested: collapsedSections.toggleSection("first")
                    }
                    ListCategory { text: "Category" }
                    ListDivider {}
                    ListItemAccordion {
                        description: "Rows declared inside"
                        icon.name: Icons.iconTune
                        objectName: "accordion"
                        text: "Accordion"

                        ListItemAccordionCheckBox { checked: true; text: "Check box"; onClicked: checked = !checked }
                        ListItemAccordionRadioButton { checked: true; text: "Radio button"; onClicked: checked = !checked }
                        ListItemAccordionSwitch { text: "Switch"; onClicked: checked = !checked }
                        ListItemAccordionSingleLine { interactive: true; text: "Single line" }
                        ListItemAccordionSlider { from: 0; text: "Level"; to: 10; value: 3 }
                    }
                    ListItemAccordion {
                        description: "Rows made from a model"
                        objectName: "accordionModel"
                        text: "Accordion with a model"

                        model: Component {
                            ObjectModel {
                                ListItemAccordionTwoLine { description: "Made while open"; interactive: true; text: "First" }
                                ListItemAccordionTwoLine { interactive: true; text: "Second" }
                            }
                        }
                    }
                    ListItemAccordionHeader { description: "A title of its own"; objectName: "accordionHeader"; text: "Accordion header" }
                    ListItemSelectMenuSingleLine { objectName: "menuRow"; text: "Menu row" }
                    ListItemSelectMenuRadioButton { checked: true; text: "Menu radio button" }
                    ListItemSelectMenuCheckBox { checkState: Qt.PartiallyChecked; text: "Menu check box, partly" }
                    ListItemSelectMenuSwitch { icon.name: Icons.iconMic; text: "Menu switch"; onClicked: checked = !checked }
                    ListItemSelectMenuTwoLine { description: "Second line"; text: "Menu two lines" }
                    ListItemSelectMenuTwoLineRadioButton { description: "Its lines may wrap"; text: "Menu radio, two lines" }
                    ListItemSelectMenuRadioButtonTwoLine { description: "One line each"; text: "Menu radio button, two lines" }
                }
            }
        }
    }
}
