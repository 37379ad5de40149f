import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The spectators of the room, the self user included when one.
NotificationChip {
    count: app.spectatorUtilities ? Math.max(0, app.spectatorUtilities.spectatorCount) : 0
    iconSource: Icons.iconRemoveRedEye
    sizeIcon: DesignTokens.sizeIconXSmall
    style: 3 // NotificationChip.Style.Danger
}
