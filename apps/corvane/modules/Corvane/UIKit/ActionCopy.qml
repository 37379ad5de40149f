import QtQuick
import QtQuick.Controls as QQC
import Corvane.UIKit

// The context-menu entry that copies.
QQC.Action {
    text: I18n.dTr("control", "tr_copy")
}
