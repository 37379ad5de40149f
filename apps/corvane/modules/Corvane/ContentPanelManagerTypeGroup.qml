import QtQml

// One group of side-panel contents that share a panel with tabs, and the
// content of the group that was shown last.
QtObject {
    enum ContentPanelGroups {
        Attendees,
        Transcription,
        FileShare
    }

    // ContentPanelManager.ContentPanel values.
    property list<int> items: []
    // The last shown content of the group; -1 while none was.
    property int lastVisibleContentType: -1

    function containsContentType(contentType) {
        for (let i = 0; i < items.length; ++i) {
            if (items[i] === contentType)
                return true;
        }
        return false;
    }

    function getFirstContentType() {
        return items.length > 0 ? items[0] : -1;
    }

    function getLastSelectedContentType() {
        return lastVisibleContentType >= 0 ? lastVisibleContentType : getFirstContentType();
    }
}
