import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.UIKit

// Switches a room list between its list and tree layout; icon and text name
// the layout a click switches to.
ButtonRound {
    id: root

    property var setting: null

    readonly property bool _isList: !!setting && setting.value === LayoutTypes.List

    flat: true
    icon.name: _isList ? Icons.iconFileTree : Icons.iconList
    text: _isList ? I18n.dTr("control", "tr_tree_layout") : I18n.dTr("control", "tr_list_layout")
    visible: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureRoomListTreeViewAvailable === true

    onClicked: {
        if (setting)
            setting.value = LayoutTypes.toggle(setting.value, LayoutTypes.List, LayoutTypes.Tree);
    }
}
