pragma Singleton
import QtQml

// Searches of the item tree.
QtObject {
    // The nearest ancestor of |source| (never |source| itself) that has an own
    // property |propertyName|; null when none has, or without a source.
    function getParentWithProperty(source, propertyName) {
        if (!source || !propertyName)
            return null;
        for (let item = source.parent; item; item = item.parent) {
            if (item.hasOwnProperty(propertyName))
                return item;
        }
        return null;
    }
}
