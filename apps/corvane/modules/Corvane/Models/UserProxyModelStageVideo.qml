import QtQml
import ruzazu

// The stage's participants: without those on break while the setting
// "HideOnBreakUsers" is on; by name where the room asks for it, else by appearance.
UserProxyModelBase {
    filterFlagsUserAttribute: app.settings && app.settings.hideOnBreakUsers.value
                              ? UserProxyModel.FilterFlagsUserAttributeIsNotOnBreak
                              : UserProxyModel.FilterFlagsUserAttributeNone
    sortType: app.currentRoom && app.currentRoom.sortVideoGridAlphabetically ? UserProxyModel.SortName
                                                                           : UserProxyModel.SortStageAppearanceTime
}
