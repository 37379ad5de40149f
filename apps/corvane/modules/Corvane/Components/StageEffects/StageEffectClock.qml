import QtQml

// The current time, the random numbers and the local date that the stage
// effects, the reaction particles and the effect menu go by, in one place.
QtObject {
    // The local date and time now.
    function localDate() {
        return new Date();
    }
    // Milliseconds since the epoch.
    function now() {
        return Date.now();
    }
    // Uniform in [0, 1).
    function random() {
        return Math.random();
    }
    // Uniform in [from, to).
    function uniform(from, to) {
        return from + (to - from) * random();
    }
}
