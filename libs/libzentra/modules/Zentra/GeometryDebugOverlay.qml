import Zentra

// A debug rectangle over its parent, shown while layout bounds are switched on.
DebugRectangle {
    show: ZentraDebug.debugLayoutBounds
}
