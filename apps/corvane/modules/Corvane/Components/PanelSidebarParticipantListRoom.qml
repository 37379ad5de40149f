import QtQuick
import Corvane.UIKit

// The participants of the current room, every subroom a group (the lobby
// first): the first sub-panel of the current-room panel.
PanelSidebarParticipantListBase {
    model: typeof app !== "undefined" && app ? app.subroomProxyModel : null
    title: I18n.dTr("panel", "tr_participant_list")
}
