import QtQml
import ruzazu

// The waiting users who are neither administrator nor moderator.
UserProxyModelWaitingAll {
    filterFlagsUserType: UserProxyModel.FilterFlagsUserTypeWaitingNonAdmin
}
