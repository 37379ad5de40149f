import QtQuick
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The file-sharing settings group, still without settings.
Object {}
