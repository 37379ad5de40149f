pragma Singleton
import QtQuick

// Stand-in: replaced by the real type later.
QtObject {
    property string fontFamily: Application.font.family
    property real fontScaleFactor: 1
}
