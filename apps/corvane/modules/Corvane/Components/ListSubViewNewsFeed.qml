import QtQuick
import Corvane.UIKit

// "Discover what's new": the release notes.
ListSubView {
    objectName: "ListSubViewNewsFeed"
    title: I18n.dTr("update", "tr_discover_whats_new")

    ContentNewsFeed {}
}
