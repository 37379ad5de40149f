import QtQml
import ruzazu

// The VIP participants.
UserProxyModelBase {
    filterFlagsUserAttribute: UserProxyModel.FilterFlagsUserAttributeVIP
}
