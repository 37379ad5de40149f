import QtQuick
import QtTest
import Zentra

// Every type of the views and rows, created through "import Zentra" alone.
Item {
    id: root

    ZentraWindow {
        id: window

        height: 600
        visible: true
        width: 800
    }

    TestCase {
        name: "Types"
        when: windowShown

        function test_everyTypeIsCreated_data() {
            return ["FlickableHelper", "Flickable", "ListView", "BaseListItem", "ListItemSingleLine", "ListItemTwoLine",
                    "ListItemColumn", "ColumnSection"].map(type => ({ tag: type, type: type }));
        }

        function test_everyTypeIsCreated(data) {
            const object = Qt.createQmlObject("import Zentra\n" + data.type + " {}", window.contentItem);
            verify(object !== null);
            object.destroy();
        }
    }
}
