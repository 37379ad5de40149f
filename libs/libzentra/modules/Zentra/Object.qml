import QtQml

// The library's non-visual base object: the objects declared inside it (timers,
// connections, nested objects holding private state) are created with it and
// live as long as it does.
QtObject {
    default property list<QtObject> __data
}
