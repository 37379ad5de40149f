import QtQuick
import Corvane.Assets.Icons
import Corvane.UIKit

// The entry of the feature previews page.
ListItemEnterSubView {
    icon.name: Icons.iconLocalOffer
    objectName: "ListItemEnterSubViewFeaturePreviews"
    text: I18n.dTr("setting", "tr_feature_previews")
    width: parent ? parent.width : implicitWidth
}
