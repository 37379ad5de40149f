import QtQml

// Width limits of the gallery view's split layout, in pixels.
QtObject {
    readonly property int mediaSplitLayoutLeftMaxWidth: 500
    readonly property int mediaSplitLayoutLeftMinWidth: 160
    readonly property int mediaSplitLayoutLeftPhoneWidth: 200
    readonly property int mediaSplitLayoutLeftTabletWidth: 280
}
