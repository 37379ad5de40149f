import QtQuick

// The rounded corners at a device pixel ratio of 1 (see CornerSeamTest.qml).
CornerSeamTest {
    pictureName: "corner_seam_1x"
}
