import QtQml

// The stage layouts: the values of the stage-layout settings and of the main
// window's active layout. The window chooses WaitingRoom itself; it is never stored.
QtObject {
    enum Layout {
        GalleryView,
        SpeakerView,
        WaitingRoom
    }
}
