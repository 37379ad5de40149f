// Every design token of the interface, declared once: colours as strings of a
// number sign and eight hexadecimal digits (alpha first), numbers as reals.
// A colour a set leaves unassigned shows as opaque magenta, a number reads 0.
// The sets derive from this type and assign literal values only.
import QtQml

QtObject {
    // Primitive palette: the same in every set.
    property string colorBaseBlack: "#FF00FF"
    property string colorBaseWhite: "#FF00FF"
    property string colorBaseTransparent: "#FF00FF"
    property string colorBaseBlue50: "#FF00FF"
    property string colorBaseBlue100: "#FF00FF"
    property string colorBaseBlue200: "#FF00FF"
    property string colorBaseBlue300: "#FF00FF"
    property string colorBaseBlue400: "#FF00FF"
    property string colorBaseBlue500: "#FF00FF"
    property string colorBaseBlue600: "#FF00FF"
    property string colorBaseBlue700: "#FF00FF"
    property string colorBaseBlue800: "#FF00FF"
    property string colorBaseBlue900: "#FF00FF"
    property string colorBaseBlue950: "#FF00FF"
    property string colorBaseBlue975: "#FF00FF"
    property string colorBaseGray50: "#FF00FF"
    property string colorBaseGray75: "#FF00FF"
    property string colorBaseGray100: "#FF00FF"
    property string colorBaseGray200: "#FF00FF"
    property string colorBaseGray300: "#FF00FF"
    property string colorBaseGray400: "#FF00FF"
    property string colorBaseGray500: "#FF00FF"
    property string colorBaseGray600: "#FF00FF"
    property string colorBaseGray700: "#FF00FF"
    property string colorBaseGray800: "#FF00FF"
    property string colorBaseGray900: "#FF00FF"
    property string colorBaseGray950: "#FF00FF"
    property string colorBaseGray975: "#FF00FF"
    property string colorBaseNavy50: "#FF00FF"
    property string colorBaseNavy100: "#FF00FF"
    property string colorBaseNavy200: "#FF00FF"
    property string colorBaseNavy300: "#FF00FF"
    property string colorBaseNavy400: "#FF00FF"
    property string colorBaseNavy500: "#FF00FF"
    property string colorBaseNavy600: "#FF00FF"
    property string colorBaseNavy700: "#FF00FF"
    property string colorBaseNavy800: "#FF00FF"
    property string colorBaseNavy900: "#FF00FF"
    property string colorBaseNavy950: "#FF00FF"
    property string colorBaseDeepSpace50: "#FF00FF"
    property string colorBaseDeepSpace100: "#FF00FF"
    property string colorBaseDeepSpace200: "#FF00FF"
    property string colorBaseDeepSpace300: "#FF00FF"
    property string colorBaseDeepSpace400: "#FF00FF"
    property string colorBaseDeepSpace500: "#FF00FF"
    property string colorBaseDeepSpace600: "#FF00FF"
    property string colorBaseDeepSpace700: "#FF00FF"
    property string colorBaseDeepSpace800: "#FF00FF"
    property string colorBaseDeepSpace900: "#FF00FF"
    property string colorBaseDeepSpace950: "#FF00FF"
    property string colorBaseDeepSpaceAlpha50: "#FF00FF"
    property string colorBaseDeepSpaceAlpha100: "#FF00FF"
    property string colorBaseDeepSpaceAlpha200: "#FF00FF"
    property string colorBaseDeepSpaceAlpha300: "#FF00FF"
    property string colorBaseDeepSpaceAlpha400: "#FF00FF"
    property string colorBaseDeepSpaceAlpha500: "#FF00FF"
    property string colorBaseDeepSpaceAlpha600: "#FF00FF"
    property string colorBaseDeepSpaceAlpha700: "#FF00FF"
    property string colorBaseDeepSpaceAlpha800: "#FF00FF"
    property string colorBaseDeepSpaceAlpha900: "#FF00FF"
    property string colorBaseDeepSpaceAlpha950: "#FF00FF"
    property string colorBaseRed400: "#FF00FF"
    property string colorBaseRed500: "#FF00FF"
    property string colorBaseRed600: "#FF00FF"
    property string colorBaseRed700: "#FF00FF"
    property string colorBaseRed800: "#FF00FF"
    property string colorBaseOrange400: "#FF00FF"
    property string colorBaseOrange500: "#FF00FF"
    property string colorBaseOrange600: "#FF00FF"
    property string colorBaseOrange700: "#FF00FF"
    property string colorBaseOrange800: "#FF00FF"
    property string colorBaseGreen400: "#FF00FF"
    property string colorBaseGreen500: "#FF00FF"
    property string colorBaseGreen600: "#FF00FF"
    property string colorBaseGreen700: "#FF00FF"
    property string colorBaseGreen800: "#FF00FF"
    property string colorBasePurple400: "#FF00FF"
    property string colorBasePurple500: "#FF00FF"
    property string colorBasePurple600: "#FF00FF"
    property string colorBasePurple700: "#FF00FF"
    property string colorBaseFileDocumentLight: "#FF00FF"
    property string colorBaseFileDocumentDark: "#FF00FF"
    property string colorBaseFilePresentationLight: "#FF00FF"
    property string colorBaseFilePresentationDark: "#FF00FF"
    property string colorBaseFileVideoLight: "#FF00FF"
    property string colorBaseFileVideoDark: "#FF00FF"
    property string colorBaseFileAudioLight: "#FF00FF"
    property string colorBaseFileAudioDark: "#FF00FF"
    property string colorBaseFileImageLight: "#FF00FF"
    property string colorBaseFileImageDark: "#FF00FF"
    property string colorBaseFileArchiveLight: "#FF00FF"
    property string colorBaseFileArchiveDark: "#FF00FF"
    property string colorBaseFileSpreadsheetLight: "#FF00FF"
    property string colorBaseFileSpreadsheetDark: "#FF00FF"
    property string colorBaseFileSourceCodeLight: "#FF00FF"
    property string colorBaseFileSourceCodeDark: "#FF00FF"
    property string colorBaseFileLogFileLight: "#FF00FF"
    property string colorBaseFileLogFileDark: "#FF00FF"
    property string colorBaseFileExecutableLight: "#FF00FF"
    property string colorBaseFileExecutableDark: "#FF00FF"
    property string colorBaseFilePdfLight: "#FF00FF"
    property string colorBaseFilePdfDark: "#FF00FF"
    property string colorBaseFileUnknownLight: "#FF00FF"
    property string colorBaseFileUnknownDark: "#FF00FF"
    property string colorA11yGrey10: "#FF00FF"
    property string colorA11yGrey20: "#FF00FF"
    property string colorA11yGrey30: "#FF00FF"
    property string colorA11yGrey40: "#FF00FF"
    property string colorA11yGrey50: "#FF00FF"
    property string colorA11yGrey60: "#FF00FF"
    property string colorA11yGrey70: "#FF00FF"
    property string colorA11yGrey80: "#FF00FF"
    property string colorA11yGrey87: "#FF00FF"
    property string colorA11yGrey90: "#FF00FF"
    property string colorA11yGrey92: "#FF00FF"
    property string colorA11yGrey95: "#FF00FF"
    property string colorA11yGrey98: "#FF00FF"
    property string colorA11yGrey100: "#FF00FF"
    property string colorA11yBlue30: "#FF00FF"
    property string colorA11yBlue35: "#FF00FF"
    property string colorA11yBlue40: "#FF00FF"
    property string colorA11yRed21: "#FF00FF"
    property string colorA11yRed36: "#FF00FF"
    property string colorA11yRed51: "#FF00FF"
    property string colorA11yOrange20: "#FF00FF"
    property string colorA11yOrange35: "#FF00FF"
    property string colorA11yOrange50: "#FF00FF"
    property string colorA11yPurple24: "#FF00FF"
    property string colorA11yPurple45: "#FF00FF"
    property string colorA11yPurple65: "#FF00FF"
    property string colorA11yPurple75: "#FF00FF"
    property string colorA11yFileDocument: "#FF00FF"
    property string colorA11yFilePresentation: "#FF00FF"
    property string colorA11yFileVideo: "#FF00FF"
    property string colorA11yFileAudio: "#FF00FF"
    property string colorA11yFileImage: "#FF00FF"
    property string colorA11yFileArchive: "#FF00FF"
    property string colorA11yFileSpreadsheet: "#FF00FF"
    property string colorA11yFileSourceCode: "#FF00FF"
    property string colorA11yFileLogFile: "#FF00FF"
    property string colorA11yFileExecutable: "#FF00FF"
    property string colorA11yFilePdf: "#FF00FF"
    property string colorA11yFileUnknown: "#FF00FF"

    // Semantic colours: what a surface, text, border, icon or state uses.
    property string colorBackgroundBase: "#FF00FF"
    property string colorBackgroundInfobox: "#FF00FF"
    property string colorBackgroundPanelBase: "#FF00FF"
    property string colorBackgroundPanelDialog: "#FF00FF"
    property string colorBackgroundPanelUserMedia: "#FF00FF"
    property string colorBackgroundPanelSelectMenu: "#FF00FF"
    property string colorBackgroundPanelListItemUp: "#FF00FF"
    property string colorBackgroundPanelListItemHover: "#FF00FF"
    property string colorBackgroundPanelListItemFocused: "#FF00FF"
    property string colorBackgroundPanelListItemPressed: "#FF00FF"
    property string colorBackgroundPanelListItemDividerBase: "#FF00FF"
    property string colorBackgroundPanelAccordionListItemBase: "#FF00FF"
    property string colorBackgroundPanelAccordionListItemExpanded: "#FF00FF"
    property string colorBackgroundPanelAccordionListItemChildListItemUp: "#FF00FF"
    property string colorBackgroundPanelAccordionListItemChildListItemHover: "#FF00FF"
    property string colorBackgroundPanelAccordionListItemChildListItemFocused: "#FF00FF"
    property string colorBackgroundPanelAccordionListItemChildListItemPressed: "#FF00FF"
    property string colorBackgroundPanelAccordionListItemChildListItemDividerBase: "#FF00FF"
    property string colorBackgroundPanelChatBubbleOtherBase: "#FF00FF"
    property string colorBackgroundPanelChatBubbleOtherTextSelection: "#FF00FF"
    property string colorBackgroundPanelChatBubbleSelfBase: "#FF00FF"
    property string colorBackgroundPanelChatBubbleSelfTextSelection: "#FF00FF"
    property string colorBackgroundPanelSectionHeaderUp: "#FF00FF"
    property string colorBackgroundPanelSectionHeaderHover: "#FF00FF"
    property string colorBackgroundPanelSectionHeaderFocused: "#FF00FF"
    property string colorBackgroundPanelSectionHeaderPressed: "#FF00FF"
    property string colorBackgroundDrawerBase: "#FF00FF"
    property string colorBackgroundDrawerAvatar: "#FF00FF"
    property string colorBackgroundDrawerListItemUp: "#FF00FF"
    property string colorBackgroundDrawerListItemHover: "#FF00FF"
    property string colorBackgroundDrawerListItemFocused: "#FF00FF"
    property string colorBackgroundDrawerListItemPressed: "#FF00FF"
    property string colorBackgroundControlFlat: "#FF00FF"
    property string colorBackgroundControlBase: "#FF00FF"
    property string colorBackgroundControlHover: "#FF00FF"
    property string colorBackgroundControlFocused: "#FF00FF"
    property string colorBackgroundControlPressed: "#FF00FF"
    property string colorBackgroundControlDisabled: "#FF00FF"
    property string colorBackgroundPopoutMediaViewBackground: "#FF00FF"
    property string colorBackgroundTabmenuButtonBase: "#FF00FF"
    property string colorBackgroundTabmenuFlapBase: "#FF00FF"
    property string colorBackgroundChipNotificationDefaultBase: "#FF00FF"
    property string colorBackgroundChipNotificationDefaultOnPanel: "#FF00FF"
    property string colorBackgroundChipNotificationSectionCountBase: "#FF00FF"
    property string colorBackgroundButtonDefaultBase: "#FF00FF"
    property string colorBackgroundButtonDefaultHover: "#FF00FF"
    property string colorBackgroundButtonDefaultFocused: "#FF00FF"
    property string colorBackgroundButtonDefaultPressed: "#FF00FF"
    property string colorBackgroundButtonAccentBase: "#FF00FF"
    property string colorBackgroundButtonAccentHover: "#FF00FF"
    property string colorBackgroundButtonAccentFocused: "#FF00FF"
    property string colorBackgroundButtonAccentPressed: "#FF00FF"
    property string colorBackgroundButtonWarningBase: "#FF00FF"
    property string colorBackgroundButtonWarningHover: "#FF00FF"
    property string colorBackgroundButtonWarningFocused: "#FF00FF"
    property string colorBackgroundButtonWarningPressed: "#FF00FF"
    property string colorBackgroundButtonDangerBase: "#FF00FF"
    property string colorBackgroundButtonDangerHover: "#FF00FF"
    property string colorBackgroundButtonDangerFocused: "#FF00FF"
    property string colorBackgroundButtonDangerPressed: "#FF00FF"
    property string colorBackgroundButtonVideoControlBase: "#FF00FF"
    property string colorBackgroundButtonVideoControlHover: "#FF00FF"
    property string colorBackgroundButtonVideoControlFocused: "#FF00FF"
    property string colorBackgroundButtonVideoControlPressed: "#FF00FF"
    property string colorBackgroundButtonVideoControlDisabled: "#FF00FF"
    property string colorBackgroundButtonVideoControlNoVideo: "#FF00FF"
    property string colorBackgroundButtonDisabledBase: "#FF00FF"
    property string colorBackgroundSwitchBase: "#FF00FF"
    property string colorBackgroundSwitchHandle: "#FF00FF"
    property string colorBackgroundSwitchCheckedInfo: "#FF00FF"
    property string colorBackgroundSwitchCheckedWarning: "#FF00FF"
    property string colorBackgroundSwitchCheckedDanger: "#FF00FF"
    property string colorBackgroundSwitchCheckedHandle: "#FF00FF"
    property string colorBackgroundSwitchDisabledBase: "#FF00FF"
    property string colorBackgroundSwitchDisabledHandle: "#FF00FF"
    property string colorBackgroundCheckboxBase: "#FF00FF"
    property string colorBackgroundCheckboxCheckedInfo: "#FF00FF"
    property string colorBackgroundCheckboxCheckedWarning: "#FF00FF"
    property string colorBackgroundCheckboxCheckedDanger: "#FF00FF"
    property string colorBackgroundCheckboxDisabled: "#FF00FF"
    property string colorBackgroundSliderBase: "#FF00FF"
    property string colorBackgroundSliderHandleInfo: "#FF00FF"
    property string colorBackgroundSliderHandleWarning: "#FF00FF"
    property string colorBackgroundSliderHandleDanger: "#FF00FF"
    property string colorBackgroundSliderTrackInfo: "#FF00FF"
    property string colorBackgroundSliderTrackWarning: "#FF00FF"
    property string colorBackgroundSliderTrackDanger: "#FF00FF"
    property string colorBackgroundSliderDisabledBase: "#FF00FF"
    property string colorBackgroundSliderDisabledHandle: "#FF00FF"
    property string colorBackgroundDividerBase: "#FF00FF"
    property string colorBackgroundScrollbarBase: "#FF00FF"
    property string colorBackgroundScrollbarPressed: "#FF00FF"
    property string colorBackgroundInputDisabled: "#FF00FF"
    property string colorBackgroundInputSearchBase: "#FF00FF"
    property string colorBackgroundInputSearchHover: "#FF00FF"
    property string colorBackgroundInputSearchFocused: "#FF00FF"
    property string colorBackgroundInputSearchDisabled: "#FF00FF"
    property string colorBackgroundBusyIndicatorBase: "#FF00FF"
    property string colorBackgroundBusyIndicatorBackground: "#FF00FF"
    property string colorBackgroundTextSelectionBase: "#FF00FF"
    property string colorBackgroundTextSelectionDark: "#FF00FF"
    property string colorBackgroundTooltipBase: "#FF00FF"
    property string colorBackgroundTalkingIndicatorCircleBase: "#FF00FF"
    property string colorBackgroundTalkingIndicatorCircleActive: "#FF00FF"
    property string colorBackgroundVideoNameLabelBase: "#FF00FF"
    property string colorBackgroundVideoNameLabelNoVideo: "#FF00FF"
    property string colorBackgroundVideoNameLabelTalking: "#FF00FF"
    property string colorBackgroundDecorationNewVersionNotificationForeground: "#FF00FF"
    property string colorBackgroundDecorationNewVersionNotificationBackground: "#FF00FF"
    property string colorBackgroundModalOverlayBase: "#FF00FF"
    property string colorBorderControlVisualfocus: "#FF00FF"
    property string colorBorderButtonFlat: "#FF00FF"
    property string colorBorderInputBase: "#FF00FF"
    property string colorBorderInputHover: "#FF00FF"
    property string colorBorderInputFocused: "#FF00FF"
    property string colorBorderInputDanger: "#FF00FF"
    property string colorBorderInputDisabled: "#FF00FF"
    property string colorBorderTalkingIndicatorCircleBase: "#FF00FF"
    property string colorBorderTalkingIndicatorCircleActive: "#FF00FF"
    property string colorBorderPanelBase: "#FF00FF"
    property string colorBorderPanelPopup: "#FF00FF"
    property string colorBorderPanelMenu: "#FF00FF"
    property string colorBorderPanelSidebarFloating: "#FF00FF"
    property string colorBorderListItemBase: "#FF00FF"
    property string colorBorderListItemDivider: "#FF00FF"
    property string colorBorderTooltipBase: "#FF00FF"
    property string colorBrandBase: "#FF00FF"
    property string colorBrandDark1: "#FF00FF"
    property string colorBrandDark2: "#FF00FF"
    property string colorBrandDark3: "#FF00FF"
    property string colorBrandLight1: "#FF00FF"
    property string colorBrandLight2: "#FF00FF"
    property string colorBrandLight3: "#FF00FF"
    property string colorFeedbackSuccessLight1: "#FF00FF"
    property string colorFeedbackSuccessBase: "#FF00FF"
    property string colorFeedbackSuccessDark1: "#FF00FF"
    property string colorFeedbackSuccessDark2: "#FF00FF"
    property string colorFeedbackInfoLight1: "#FF00FF"
    property string colorFeedbackInfoBase: "#FF00FF"
    property string colorFeedbackInfoDark1: "#FF00FF"
    property string colorFeedbackInfoDark2: "#FF00FF"
    property string colorFeedbackWarningLight1: "#FF00FF"
    property string colorFeedbackWarningBase: "#FF00FF"
    property string colorFeedbackWarningDark1: "#FF00FF"
    property string colorFeedbackWarningDark2: "#FF00FF"
    property string colorFeedbackDangerLight1: "#FF00FF"
    property string colorFeedbackDangerBase: "#FF00FF"
    property string colorFeedbackDangerDark1: "#FF00FF"
    property string colorFeedbackDangerDark2: "#FF00FF"
    property string colorFontPrimary: "#FF00FF"
    property string colorFontSecondary: "#FF00FF"
    property string colorFontHint: "#FF00FF"
    property string colorFontFeedbackInfo: "#FF00FF"
    property string colorFontFeedbackWarning: "#FF00FF"
    property string colorFontFeedbackDanger: "#FF00FF"
    property string colorFontLinkDefault: "#FF00FF"
    property string colorFontLinkAccent: "#FF00FF"
    property string colorFontButtonDefault: "#FF00FF"
    property string colorFontButtonColored: "#FF00FF"
    property string colorFontButtonAccent: "#FF00FF"
    property string colorFontButtonWarning: "#FF00FF"
    property string colorFontButtonDanger: "#FF00FF"
    property string colorFontButtonDisabled: "#FF00FF"
    property string colorFontDrawerPrimary: "#FF00FF"
    property string colorFontDrawerSecondary: "#FF00FF"
    property string colorFontDrawerHint: "#FF00FF"
    property string colorFontTooltipBase: "#FF00FF"
    property string colorIconPrimary: "#FF00FF"
    property string colorIconSecondary: "#FF00FF"
    property string colorIconHint: "#FF00FF"
    property string colorIconFeedbackInfo: "#FF00FF"
    property string colorIconFeedbackWarning: "#FF00FF"
    property string colorIconFeedbackDanger: "#FF00FF"
    property string colorIconBrandBase: "#FF00FF"
    property string colorIconBrandAlt: "#FF00FF"
    property string colorIconFileDocument: "#FF00FF"
    property string colorIconFilePresentation: "#FF00FF"
    property string colorIconFileVideo: "#FF00FF"
    property string colorIconFileAudio: "#FF00FF"
    property string colorIconFileImage: "#FF00FF"
    property string colorIconFileArchive: "#FF00FF"
    property string colorIconFileSpreadsheet: "#FF00FF"
    property string colorIconFileSourceCode: "#FF00FF"
    property string colorIconFileLogFile: "#FF00FF"
    property string colorIconFileExecutable: "#FF00FF"
    property string colorIconFilePdf: "#FF00FF"
    property string colorIconFileUnknown: "#FF00FF"
    property string colorShadowXSmall: "#FF00FF"
    property string colorShadowSmall: "#FF00FF"
    property string colorShadowMedium: "#FF00FF"
    property string colorShadowLarge: "#FF00FF"

    // Sizes (logical pixels), durations (ms), weights, factors and easing control points.
    property real motionEasingStandardCx1
    property real motionEasingStandardCy1
    property real motionEasingStandardCx2
    property real motionEasingStandardCy2
    property real motionEasingDecelerateCx1
    property real motionEasingDecelerateCy1
    property real motionEasingDecelerateCx2
    property real motionEasingDecelerateCy2
    property real motionEasingAccelerateCx1
    property real motionEasingAccelerateCy1
    property real motionEasingAccelerateCx2
    property real motionEasingAccelerateCy2
    property real opacityItemDisabled
    property real opacityItemPanelListItemDisabled
    property real scaleAnimationViewStart
    property real scaleAnimationDialogStart
    property real scaleAnimationMessageCardStart
    property real sizeBorderControlVisualfocus
    property real sizeBorderButtonFlat
    property real sizeBorderInputBase
    property real sizeBorderInputFocused
    property real sizeBorderInputError
    property real sizeBorderBusyIndicator
    property real sizeBorderTalkingIndicatorCircleBase
    property real sizeBorderSelectionIndicator
    property real sizeBorderPanelBase
    property real sizeBorderPanelMenu
    property real sizeBorderPanelPopup
    property real sizeBorderPanelSidebarFloating
    property real sizeBorderListItemBase
    property real sizeBorderTooltipBase
    property real sizeFontXSmall
    property real sizeFontSmall
    property real sizeFontMedium
    property real sizeFontLarge
    property real sizeFontXLarge
    property real sizeFontXxLarge
    property real sizeFontXxxLarge
    property real sizeFontPanelVideoInitialsMax
    property real sizeFontVariantXSmall
    property real sizeFontVariantSmall
    property real sizeFontVariantMedium
    property real sizeFontVariantLarge
    property real sizeFontVariantXLarge
    property real sizeFontVariantXxLarge
    property real sizeFontVariantXxxLarge
    property real sizeHeightInputMedium
    property real sizeHeightInputLarge
    property real sizeHeightButtonXSmall
    property real sizeHeightButtonSmall
    property real sizeHeightButtonMedium
    property real sizeHeightButtonLarge
    property real sizeHeightButtonXLarge
    property real sizeHeightButtonXxLarge
    property real sizeHeightButtonXxxLarge
    property real sizeHeightSwitchXSmall
    property real sizeHeightSwitchSmall
    property real sizeHeightSwitchMedium
    property real sizeHeightSwitchHandleXSmall
    property real sizeHeightSwitchHandleSmall
    property real sizeHeightSwitchHandleMedium
    property real sizeHeightListItemXxxSmall
    property real sizeHeightListItemXxSmall
    property real sizeHeightListItemXSmall
    property real sizeHeightListItemSmall
    property real sizeHeightListItemMedium
    property real sizeHeightListItemLarge
    property real sizeHeightListItemDividerBase
    property real sizeHeightDividerBase
    property real sizeHeightChipSmall
    property real sizeHeightChipMedium
    property real sizeHeightDirectMessageTextFieldMedium
    property real sizeHeightTooltipMedium
    property real sizeHeightTalkingIndicatorCircleMedium
    property real sizeHeightTabIndicatorMedium
    property real sizeIconXSmall
    property real sizeIconSmall
    property real sizeIconMedium
    property real sizeIconLarge
    property real sizeIconXLarge
    property real sizeIconXxLarge
    property real sizeIconXxxLarge
    property real sizeIconEmptyStateBase
    property real sizeIconPanelVideoAvatarMax
    property real sizeRadiusXSmall
    property real sizeRadiusSmall
    property real sizeRadiusMedium
    property real sizeRadiusLarge
    property real sizeRadiusXLarge
    property real sizeRadiusXxLarge
    property real sizeRadiusXxxLarge
    property real sizeRadiusButtonXSmall
    property real sizeRadiusButtonSmall
    property real sizeRadiusButtonMedium
    property real sizeRadiusButtonLarge
    property real sizeRadiusButtonXLarge
    property real sizeRadiusButtonXxLarge
    property real sizeRadiusButtonXxxLarge
    property real sizeRadiusPanelBase
    property real sizeRadiusInputMedium
    property real sizeRadiusInputRound
    property real sizeRadiusControlVisualfocus
    property real sizeRadiusChipSmall
    property real sizeRadiusChipMedium
    property real sizeRadiusTooltipMedium
    property real sizeRadiusTalkingIndicatorCircleMedium
    property real sizeRadiusNotificationBadgeSmall
    property real sizeRadiusNotificationBadgeMedium
    property real sizeRadiusSwitchXSmall
    property real sizeRadiusSwitchSmall
    property real sizeRadiusSwitchMedium
    property real sizeRadiusSwitchHandleXSmall
    property real sizeRadiusSwitchHandleSmall
    property real sizeRadiusSwitchHandleMedium
    property real sizeRadiusVideoNameLabelFactorHeight
    property real sizeRadiusA11yControl
    property real sizeSpacingXxxSmall
    property real sizeSpacingXxSmall
    property real sizeSpacingXSmall
    property real sizeSpacingSmall
    property real sizeSpacingMedium
    property real sizeSpacingLarge
    property real sizeSpacingXLarge
    property real sizeExtrasSpacingExtra1
    property real sizeExtrasSpacingExtra2
    property real sizeExtrasSpacingExtra3
    property real sizeExtrasSpacingExtra4
    property real sizeExtrasSpacingExtra5
    property real sizeWidthListItemPrimarySmall
    property real sizeWidthButtonMinWidthXSmall
    property real sizeWidthButtonMinWidthSmall
    property real sizeWidthButtonMinWidthMedium
    property real sizeWidthButtonMinWidthLarge
    property real sizeWidthButtonMinWidthXLarge
    property real sizeWidthButtonMinWidthXxLarge
    property real sizeWidthButtonMinWidthXxxLarge
    property real sizeWidthContextMenuBase
    property real sizeWidthContextMenuXxSmall
    property real sizeWidthContextMenuXSmall
    property real sizeWidthContextMenuSmall
    property real sizeWidthContextMenuMedium
    property real sizeWidthContextMenuLarge
    property real sizeWidthContextMenuXLarge
    property real sizeWidthContextMenuXxLarge
    property real sizeWidthDialogSmall
    property real sizeWidthDialogMedium
    property real sizeWidthDialogLarge
    property real sizeWidthDialogXLarge
    property real sizeWidthDialogXxLarge
    property real sizeWidthMessageCardBase
    property real sizeWidthMessageCardMedium
    property real sizeWidthPopoverBase
    property real sizeWidthPopoverMedium
    property real sizeWidthNotificationBadgeSmall
    property real sizeWidthNotificationBadgeMedium
    property real sizeWidthDecorationNewVersionNotificationBackground
    property real sizeWidthSidebarStageMinimum
    property real sizeWidthSidebarStageBase
    property real sizeWidthSidebarStageMaximum
    property real sizeShadowXSmallHOffset
    property real sizeShadowXSmallVOffset
    property real sizeShadowXSmallBlur
    property real sizeShadowSmallHOffset
    property real sizeShadowSmallVOffset
    property real sizeShadowSmallBlur
    property real sizeShadowMediumHOffset
    property real sizeShadowMediumVOffset
    property real sizeShadowMediumBlur
    property real sizeShadowLargeHOffset
    property real sizeShadowLargeVOffset
    property real sizeShadowLargeBlur
    property real timeDurationXxxFast
    property real timeDurationXxFast
    property real timeDurationXFast
    property real timeDurationFast
    property real timeDurationNormal
    property real timeDurationSlow
    property real timeDurationTalkIndicator
    property real timeDurationPressAndHoldShort
    property real timeDelayTooltipBase
    property real timeDelayTooltipNormal
    property real weightFontLight
    property real weightFontNormal
    property real weightFontMedium
    property real weightFontBold
}
