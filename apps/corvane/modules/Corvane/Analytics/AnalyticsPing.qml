import QtQuick
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// Sends nothing.
Object {}
