import QtQuick
import QtQuick.Controls as QQC

// Stand-in: replaced by the real type later.
QQC.ToolTip {
}
