import QtQuick
import QtTest

TestCase {
    name: "popout_windows"
}
