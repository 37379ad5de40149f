import QtQuick
import Corvane.Components.StageEffects

// The effects' clock with the time, the random numbers and the date the test sets.
StageEffectClock {
    property var date: new Date(2026, 5, 15, 12, 0, 0)
    // Returned in turn; an empty list gives 0.5.
    property var randoms: []
    property int randomIndex: 0
    property real time: 1800000000000

    function localDate() {
        return new Date(date.getTime());
    }
    function now() {
        return time;
    }
    function random() {
        if (randoms.length === 0)
            return 0.5;
        const value = randoms[randomIndex % randoms.length];
        randomIndex += 1;
        return value;
    }
}
