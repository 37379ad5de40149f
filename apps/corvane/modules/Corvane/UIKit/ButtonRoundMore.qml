import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The round button that opens more options.
ButtonRound {
    icon.name: Icons.iconMoreVert
    text: I18n.dTr("control", "tr_more_options")
}
