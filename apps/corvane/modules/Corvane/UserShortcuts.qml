pragma Singleton
import QtQml
import Zentra
import "KeySequences.js" as KeySequences

// Every user shortcut of the client: the key sequences of each action, in
// Qt's portable notation (a text naming an unknown key is left out, with a
// warning). The control that carries out an action binds its
// entry; the keyboard-shortcut settings page lists them.
QtObject {
    readonly property list<string> cameraMenuToggle: KeySequences.known([ShortcutGlobals.modifier + "D", "F6"])
    readonly property list<string> coffeeBreakToggle: KeySequences.known([ShortcutGlobals.modifier + "B", "F8"])
    readonly property list<string> copyChatHistory: KeySequences.known([ShortcutGlobals.extModifier + "N"])
    readonly property list<string> exitRoom: KeySequences.known([ShortcutGlobals.modifier + "E"])
    readonly property list<string> interfaceSizeDecrease: KeySequences.known([ShortcutGlobals.modifier + "-"])
    readonly property list<string> interfaceSizeIncrease: KeySequences.known([ShortcutGlobals.modifier + "+"])
    readonly property list<string> languageToggle: KeySequences.known([ShortcutGlobals.extModifier + "L"])
    readonly property list<string> mediaShareMenuToggle: KeySequences.known([ShortcutGlobals.modifier + "S", "F7"])
    readonly property list<string> microphoneMuteToggle: KeySequences.known([ShortcutGlobals.modifier + "A", "F5"])
    readonly property list<string> miniWindowToggle: KeySequences.known([ShortcutGlobals.extModifier + "M"])
    readonly property list<string> raiseHandToggle: KeySequences.known([ShortcutGlobals.modifier + "Y", "F3"])
    readonly property list<string> readActiveSpeakerNameToggle: KeySequences.known([ShortcutGlobals.extModifier + "S"])
    readonly property list<string> regionShareWindowToggle: KeySequences.known([ShortcutGlobals.extModifier + "R"])
    readonly property list<string> searchToggle: KeySequences.known([ShortcutGlobals.modifier + "F", "F4"])
    readonly property list<string> sidebarFileShareToggle: KeySequences.known([ShortcutGlobals.modifier + "U", ShortcutGlobals.modifier + "7"])
    readonly property list<string> sidebarGroupChatToggle: KeySequences.known([ShortcutGlobals.modifier + "G", ShortcutGlobals.modifier + "2"])
    readonly property list<string> sidebarParticipantToggle: KeySequences.known([ShortcutGlobals.modifier + "P", ShortcutGlobals.modifier + "1"])
    readonly property list<string> sidebarRoomlistToggle: KeySequences.known([ShortcutGlobals.modifier + "J", ShortcutGlobals.modifier + "6"])
    readonly property list<string> sidebarSettingsToggle: KeySequences.known([ShortcutGlobals.modifier + "O", ShortcutGlobals.modifier + "5"])
    readonly property list<string> sidebarToolboxToggle: KeySequences.known([ShortcutGlobals.modifier + "K", ShortcutGlobals.modifier + "4"])
    readonly property list<string> sidebarTranscriptionToggle: KeySequences.known([ShortcutGlobals.modifier + "T", ShortcutGlobals.modifier + "3"])
    readonly property list<string> stageLayoutToggle: KeySequences.known([ShortcutGlobals.extModifier + "X"])
    readonly property list<string> themeToggle: KeySequences.known([ShortcutGlobals.extModifier + "T"])
    readonly property list<string> windowAdvancedSettings: KeySequences.known([ShortcutGlobals.modifier + ","])
    // Bound by every window of the UI library's window base, through ShortcutGlobals.
    readonly property list<string> windowFullScreenToggleSequence: KeySequences.known(Platform.osMacOS ? ["Meta+Ctrl+F"] : ["F11"])
    readonly property list<string> windowTopMostToggleSequence: KeySequences.known([ShortcutGlobals.devModifier + "F"])
}
