import QtQml

// Participants and spectators.
UserProxyModelBase {
    includeSpectators: true
}
