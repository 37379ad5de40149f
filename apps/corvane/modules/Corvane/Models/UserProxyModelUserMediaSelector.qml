import QtQml
import ruzazu

// Everybody sharing a screen, spectators included.
UserProxyModelBase {
    filterFlagsUserAttribute: UserProxyModel.FilterFlagsUserAttributeScreensharing
    includeSpectators: true
}
