import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The round button that leads back to the previous page.
ButtonRound {
    icon.name: Icons.iconChevronLeft
    text: I18n.dTr("control", "tr_go_back")
}
