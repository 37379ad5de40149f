import QtQml

// The style enumerations shared by the design system's controls.
QtObject {
    enum ButtonShape {
        Custom = 0,
        Base = 1,
        Chip = 2
    }
    enum ButtonType {
        Custom = 0,
        Base = 1,
        Accent = 2,
        Warning = 3,
        Danger = 4
    }
    enum Checkable {
        CheckBox = 0,
        RadioButton = 1
    }
    enum ListItem {
        Base = 0,
        Accordion = 1,
        Stage = 2
    }
}
