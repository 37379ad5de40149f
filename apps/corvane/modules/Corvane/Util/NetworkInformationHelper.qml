pragma Singleton
import QtQml
import Corvane.Util

// The operating system's network reachability facts as text, and as the map
// that analytics events attach.
QtObject {
    readonly property bool isBehindCaptivePortal: NetworkInformationBridge.isBehindCaptivePortal
    readonly property bool isMetered: NetworkInformationBridge.isMetered
    readonly property var netInfo: ({
            "NetworkInformation.Reachability": reachabilityString,
            "NetworkInformation.TransportMedium": transportMediumString,
            "NetworkInformation.isBehindCaptivePortal": isBehindCaptivePortal,
            "NetworkInformation.isMetered": isMetered
        })
    readonly property string reachabilityString: __reachabilityName(NetworkInformationBridge.reachability)
    readonly property string transportMediumString: __transportMediumName(NetworkInformationBridge.transportMedium)

    // Qt's Reachability values in order; anything else is "Unknown".
    function __reachabilityName(value) {
        const names = ["Unknown", "Disconnected", "Local", "Site", "Online"];
        return Number.isInteger(value) && value >= 0 && value < names.length ? names[value] : "Unknown";
    }
    // Qt's TransportMedium values in order; anything else is "Unknown".
    function __transportMediumName(value) {
        const names = ["Unknown", "Ethernet", "Cellular", "WiFi", "Bluetooth"];
        return Number.isInteger(value) && value >= 0 && value < names.length ? names[value] : "Unknown";
    }
}
