import QtQuick
import ruzazu

// The root page of one file's menu; deleting follows the file's right.
FileShareMenuContextBase {
    property FileShareEntry fileEntry: null

    canDelete: !!fileEntry && fileEntry.canDelete
}
