import QtQuick
import "../xvfb"

// The rounded corners at a device pixel ratio of 2 (this folder runs with
// QT_SCALE_FACTOR=2; see CornerSeamTest.qml).
CornerSeamTest {
    expectedRatio: 2
    pictureName: "corner_seam_2x"
}
