import QtQuick

// A document the engine cannot create: its root names a type that does not exist.
NoSuchType {
}
