import QtQuick
import Corvane.Util

// While the first network check runs: the central busy indicator only.
AppStateBusyIndicatorEnabler {}
