import QtQuick
import QtTest
import ruzazu 1.0

TestCase {
    id: testCase
    name: "DynSettingsMap"

    Component {
        id: mapComponent
        DynSettingsMap {
            config: DynSettingsMapConfig {
                filename: "qml_volumes.ini"
                type: Setting.Int
                defaultValue: 0
            }
        }
    }

    Component {
        id: readerComponent
        DynSettings {
            filename: "qml_volumes.ini"
            property alias alice: aliceSetting
            Setting {
                id: aliceSetting
                key: "alice"
                type: Setting.Int
                defaultValue: 0
            }
        }
    }

    SignalSpy {
        id: valueSpy
        signalName: "valueChanged"
    }

    function test_valuesPerKeyArePersisted() {
        let map = createTemporaryObject(mapComponent, testCase);
        verify(map.ready);
        compare(map.acceptsValues, false);
        compare(map.value, 0);
        map.key = "alice";
        verify(map.acceptsValues);
        compare(map.value, 0);
        valueSpy.target = map;
        valueSpy.clear();
        map.value = 7;
        compare(map.value, 7);
        compare(valueSpy.count, 1);
        map.key = "bob";
        compare(map.value, 0, "a new key starts at the default");
        map.key = "alice";
        compare(map.value, 7);

        // A text is not an int: refused, nothing changes.
        map.value = "eight";
        compare(map.value, 7);
        map.key = "";
        compare(map.acceptsValues, false);
        compare(map.value, 0);
        map.destroy(); // the group saves at once
        wait(0);
        let reader = createTemporaryObject(readerComponent, testCase);
        compare(reader.alice.value, 7, "the value of alice reached the file");
        let again = createTemporaryObject(mapComponent, testCase);
        again.key = "alice";
        compare(again.value, 7, "a new map loads every stored key");
    }

    // The usual pairing: a control shows the stored value of the selected
    // key and writes it back.
    Component {
        id: boundComponent
        Item {
            property alias map: boundMap
            property alias control: control
            DynSettingsMap {
                id: boundMap
                key: "carol"
                config: DynSettingsMapConfig {
                    filename: "qml_levels.ini"
                    type: Setting.Double
                    defaultValue: 0.5
                }
            }
            QtObject {
                id: control
                property real value: 0
            }
            TwoWayBinding {
                leftTarget: boundMap
                leftProperty: "value"
                rightTarget: control
                rightProperty: "value"
            }
        }
    }

    function test_mapWithTwoWayBinding() {
        let item = createTemporaryObject(boundComponent, testCase);
        compare(item.control.value, 0.5, "the control shows the stored default");
        item.control.value = 0.25;
        compare(item.map.value, 0.25, "the control writes the map");
        item.map.key = "dave";
        compare(item.control.value, 0.5, "another key shows its own value");
    }
}
