import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The round button that closes a panel or dialog.
ButtonRound {
    icon.name: Icons.iconClose
    text: I18n.dTr("control", "tr_close")
}
