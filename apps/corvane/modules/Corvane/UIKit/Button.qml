import QtQuick
import QtQuick as QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The design system's button: the library's button in the tokens, with a colour
// type (base, accent, warning, danger) and a shape (button or chip) that choose
// its colours and, with its height, its corner radius.
ZentraControls.Button {
    id: root

    property bool boldLabel: false
    property int shape: ComponentStyle.ButtonShape.Base
    property int type: ComponentStyle.ButtonType.Base

    animationBackgroundColor: ColorAnimation {
        duration: internal.colorDuration
    }
    animatorBackgroundOpacity: OpacityAnimator {
        duration: internal.colorDuration
    }
    backdropRectangle.anchors.margins: 0.5
    backdropRectangle.color: DesignTokens.colorBackgroundPanelBase
    colorBackground.flat: DesignTokens.colorBackgroundControlFlat
    colorBackground.hover: DesignTokens.colorBackgroundButtonDefaultHover
    colorBackground.pressed: DesignTokens.colorBackgroundButtonDefaultPressed
    colorBackground.up: DesignTokens.colorBackgroundButtonDefaultBase
    colorBackgroundChecked.hover: DesignTokens.colorBackgroundButtonDefaultHover
    colorBackgroundChecked.pressed: DesignTokens.colorBackgroundButtonDefaultPressed
    colorBackgroundChecked.up: DesignTokens.colorBackgroundButtonDefaultBase
    colorBackgroundDisabled: DesignTokens.colorBackgroundButtonDisabledBase
    colorBorderFlat: DesignTokens.colorBorderButtonFlat
    colorContent: DesignTokens.colorFontButtonDefault
    colorContentChecked: DesignTokens.colorFontButtonDefault
    colorContentDisabled: DesignTokens.colorFontButtonDisabled
    colorContentFlat: DesignTokens.colorFontButtonDefault
    enableGradient: false
    focusScaleAnimation: QtQuick.NumberAnimation {
        duration: DesignTokens.timeDurationXFast
    }
    icon.height: DesignTokens.sizeIconSmall
    icon.width: DesignTokens.sizeIconSmall
    implicitHeight: DesignTokens.sizeHeightButtonLarge
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    leftPadding: DesignTokens.sizeSpacingSmall
    preferredWidth: DesignTokens.sizeWidthButtonMinWidthMedium
    radius: DesignTokens.sizeRadiusButtonLarge
    rightPadding: DesignTokens.sizeSpacingSmall
    sizeFont: DesignTokens.sizeFontMedium
    spacing: DesignTokens.sizeSpacingXSmall
    // A disabled button never shows a bold label.
    weightFont: boldLabel && enabled ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal
    widthBorderFlat: DesignTokens.sizeBorderButtonFlat

    QtObject {
        id: internal

        // Colour changes follow a pointer quickly and are easier to follow elsewhere.
        readonly property int colorDuration: Platform.primaryInputDeviceMouse ? DesignTokens.timeDurationXxFast
                                                                               : DesignTokens.timeDurationNormal
    }

    // Colour type and shape; the first state that applies wins. A chip of a
    // colour type shows the type's colours only while checked.
    StateGroup {
        states: [
            State {
                name: "chip-accent"
                when: root.shape === ComponentStyle.ButtonShape.Chip && root.type === ComponentStyle.ButtonType.Accent

                PropertyChanges {
                    hover: DesignTokens.colorBackgroundButtonAccentHover
                    pressed: DesignTokens.colorBackgroundButtonAccentPressed
                    target: root.colorBackgroundChecked
                    up: DesignTokens.colorBackgroundButtonAccentBase
                }
                PropertyChanges {
                    colorContentChecked: DesignTokens.colorFontButtonAccent
                    enableGradient: true
                    target: root
                }
            },
            State {
                name: "chip-warning"
                when: root.shape === ComponentStyle.ButtonShape.Chip && root.type === ComponentStyle.ButtonType.Warning

                PropertyChanges {
                    hover: DesignTokens.colorBackgroundButtonWarningHover
                    pressed: DesignTokens.colorBackgroundButtonWarningPressed
                    target: root.colorBackgroundChecked
                    up: DesignTokens.colorBackgroundButtonWarningBase
                }
                PropertyChanges {
                    colorContentChecked: DesignTokens.colorFontButtonWarning
                    target: root
                }
            },
            State {
                name: "chip-danger"
                when: root.shape === ComponentStyle.ButtonShape.Chip && root.type === ComponentStyle.ButtonType.Danger

                PropertyChanges {
                    hover: DesignTokens.colorBackgroundButtonDangerHover
                    pressed: DesignTokens.colorBackgroundButtonDangerPressed
                    target: root.colorBackgroundChecked
                    up: DesignTokens.colorBackgroundButtonDangerBase
                }
                PropertyChanges {
                    colorContentChecked: DesignTokens.colorFontButtonDanger
                    target: root
                }
            },
            State {
                name: "accent"
                when: root.type === ComponentStyle.ButtonType.Accent

                PropertyChanges {
                    hover: DesignTokens.colorBackgroundButtonAccentHover
                    pressed: DesignTokens.colorBackgroundButtonAccentPressed
                    target: root.colorBackground
                    up: DesignTokens.colorBackgroundButtonAccentBase
                }
                PropertyChanges {
                    boldLabel: true
                    colorContent: DesignTokens.colorFontButtonAccent
                    colorContentFlat: DesignTokens.colorBackgroundButtonAccentBase
                    enableGradient: true
                    target: root
                }
            },
            State {
                name: "warning"
                when: root.type === ComponentStyle.ButtonType.Warning

                PropertyChanges {
                    hover: DesignTokens.colorBackgroundButtonWarningHover
                    pressed: DesignTokens.colorBackgroundButtonWarningPressed
                    target: root.colorBackground
                    up: DesignTokens.colorBackgroundButtonWarningBase
                }
                PropertyChanges {
                    boldLabel: true
                    colorContent: DesignTokens.colorFontButtonWarning
                    colorContentFlat: DesignTokens.colorBackgroundButtonWarningBase
                    target: root
                }
            },
            State {
                name: "danger"
                when: root.type === ComponentStyle.ButtonType.Danger

                PropertyChanges {
                    hover: DesignTokens.colorBackgroundButtonDangerHover
                    pressed: DesignTokens.colorBackgroundButtonDangerPressed
                    target: root.colorBackground
                    up: DesignTokens.colorBackgroundButtonDangerBase
                }
                PropertyChanges {
                    boldLabel: true
                    colorContent: DesignTokens.colorFontButtonDanger
                    colorContentFlat: DesignTokens.colorBackgroundButtonDangerBase
                    target: root
                }
            }
        ]
    }

    // The radius follows the height; the first state that applies wins, and any
    // other height keeps the radius that was set.
    StateGroup {
        states: [
            State {
                name: "chip-small"
                when: root.shape === ComponentStyle.ButtonShape.Chip && root.height === DesignTokens.sizeHeightChipSmall

                PropertyChanges {
                    radius: DesignTokens.sizeRadiusChipSmall
                    target: root
                }
            },
            State {
                name: "chip-medium"
                when: root.shape === ComponentStyle.ButtonShape.Chip && root.height === DesignTokens.sizeHeightChipMedium

                PropertyChanges {
                    radius: DesignTokens.sizeRadiusChipMedium
                    target: root
                }
            },
            State {
                name: "small"
                when: root.shape === ComponentStyle.ButtonShape.Base && root.height === DesignTokens.sizeHeightButtonSmall

                PropertyChanges {
                    radius: DesignTokens.sizeRadiusButtonSmall
                    target: root
                }
            },
            State {
                name: "medium"
                when: root.shape === ComponentStyle.ButtonShape.Base && root.height === DesignTokens.sizeHeightButtonMedium

                PropertyChanges {
                    radius: DesignTokens.sizeRadiusButtonMedium
                    target: root
                }
            },
            State {
                name: "large"
                when: root.shape === ComponentStyle.ButtonShape.Base && root.height === DesignTokens.sizeHeightButtonLarge

                PropertyChanges {
                    radius: DesignTokens.sizeRadiusButtonLarge
                    target: root
                }
            },
            State {
                name: "x-large"
                when: root.shape === ComponentStyle.ButtonShape.Base && root.height === DesignTokens.sizeHeightButtonXLarge

                PropertyChanges {
                    radius: DesignTokens.sizeRadiusButtonXLarge
                    target: root
                }
            },
            State {
                name: "xx-large"
                when: root.shape === ComponentStyle.ButtonShape.Base && root.height === DesignTokens.sizeHeightButtonXxLarge

                PropertyChanges {
                    radius: DesignTokens.sizeRadiusButtonXxLarge
                    target: root
                }
            },
            State {
                name: "xxx-large"
                when: root.shape === ComponentStyle.ButtonShape.Base && root.height === DesignTokens.sizeHeightButtonXxxLarge

                PropertyChanges {
                    radius: DesignTokens.sizeRadiusButtonXxxLarge
                    target: root
                }
            }
        ]
    }
}
