import QtQuick

// One device the developer device simulator can pretend to be.
Item {
    enum DevicePlatform {
        DevicePlatformIOS = 0,
        DevicePlatformAndroid = 1,
        DevicePlatformWasm = 2
    }
    enum DeviceType {
        DeviceTypePhone = 0,
        DeviceTypeTablet = 1,
        DeviceTypeDesktop = 2
    }

    property string displayName: ""
    // The UI library's device name for its safe-area simulator.
    property string name: ""
    property int platform: DeviceCentralDevice.DevicePlatformIOS
    property int type: DeviceCentralDevice.DeviceTypePhone
    property size screenSize: Qt.size(0, 0)
    // The development pictures are not shipped: these stay empty.
    property url previewImage: ""
    property url frameImage0: ""
    property url frameImage90: ""
}
