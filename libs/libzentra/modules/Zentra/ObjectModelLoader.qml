import QtQuick
import QtQml.Models

// Creates an object model from a component when its owner switches it on,
// asynchronously by default. |model| is null while the creation runs and
// after the loader is switched off again, which destroys the model.
Loader {
    id: root

    readonly property ObjectModel model: status === Loader.Ready ? item as ObjectModel : null
    property Component sourceModel

    active: false
    asynchronous: true
    sourceComponent: sourceModel

    onStatusChanged: {
        // The component's own errors are printed by the engine; this line says
        // which loader gave up, so the owner can be found.
        if (status === Loader.Error)
            console.warn("ObjectModelLoader: the model could not be created", root, root.parent);
    }
}
