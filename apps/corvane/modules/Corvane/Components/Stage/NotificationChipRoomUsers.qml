import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The participants of the room.
NotificationChip {
    count: app.userProxyModel ? Math.max(0, app.userProxyModel.size) : 0
    iconSource: Icons.iconPerson
    sizeIcon: DesignTokens.sizeIconXSmall
    style: 0 // NotificationChip.Style.Default
}
