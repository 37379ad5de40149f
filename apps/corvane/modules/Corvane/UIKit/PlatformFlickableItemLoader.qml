import QtQuick
import Zentra as Zentra

// The lazy loader of platform list rows (rooms, users). Rows are loaded only
// near the visible part of their list while the main window's feature access
// asks for it (companies with many rooms); otherwise, and while there is no
// feature access, every row is created at once, which keeps keyboard
// navigation and screen readers complete.
Zentra.FlickableItemLoader {
    enableViewportChecks: {
        const manager = typeof app !== "undefined" && app ? app.uiFeatureAccessManager : null;
        return !!manager && manager.optimizePlatformListItemLoading === true;
    }
}
