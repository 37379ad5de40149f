import QtQml

// Which sections of a list are collapsed. Every change replaces the list, so
// bindings that call isCollapsed() run again.
QtObject {
    id: root

    property var collapsedSections: []

    function clearCollapsed() {
        collapsedSections = [];
    }

    function isCollapsed(section: string): bool {
        return collapsedSections.indexOf(section) !== -1;
    }

    function toggleSection(section: string) {
        const sections = collapsedSections.slice();
        const index = sections.indexOf(section);
        if (index === -1)
            sections.push(section);
        else
            sections.splice(index, 1);
        collapsedSections = sections;
    }
}
