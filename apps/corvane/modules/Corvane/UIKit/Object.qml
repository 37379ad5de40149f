import Zentra as Zentra

// A non-visual object that keeps its children: the root of settings groups and controllers.
Zentra.Object {
}
