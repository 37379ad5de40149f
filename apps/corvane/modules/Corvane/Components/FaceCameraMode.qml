import QtQuick

// The three choices of the face camera: on for everyone, on for VIP
// participants only, off.
Item {
    enum FaceCameraModeEnum {
        CameraOn = 0,
        CameraToVIPOnly = 1,
        CameraOff = 2
    }
}
