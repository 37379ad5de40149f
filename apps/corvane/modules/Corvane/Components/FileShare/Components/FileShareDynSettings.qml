import QtQml
import Corvane.UIKit as UIKit
import ruzazu

// The file-sharing panel's choices, kept in "feature_settings_fileshare.ini":
// sort and group keys of both lists, whether participant files are narrowed to
// the current sub-room, and the upload speed limit in bytes per second (0: no
// limit). A value outside the enumerations is read as it stands; the panel's
// rules for "any other value" apply to it.
UIKit.Object {
    id: root

    readonly property alias moderatorGroupKey: moderatorGroupKeySetting
    readonly property alias moderatorSortKey: moderatorSortKeySetting
    readonly property alias participantFilterByCurrentSubroom: participantFilterByCurrentSubroomSetting
    readonly property alias participantGroupKey: participantGroupKeySetting
    readonly property alias participantSortKey: participantSortKeySetting
    readonly property alias uploadSpeedLimit: uploadSpeedLimitSetting

    DynSettings {
        filename: "feature_settings_fileshare.ini"

        Setting {
            id: moderatorSortKeySetting

            key: "ModeratorSortKey"
            type: Setting.Int
            defaultValue: FileShareProxyModel.ByDate
        }
        Setting {
            id: moderatorGroupKeySetting

            key: "ModeratorGroupKey"
            type: Setting.Int
            defaultValue: FileShareProxyModel.GroupByUploader
        }
        Setting {
            id: participantSortKeySetting

            key: "ParticipantSortKey"
            type: Setting.Int
            defaultValue: FileShareProxyModel.ByDate
        }
        Setting {
            id: participantGroupKeySetting

            key: "ParticipantGroupKey"
            type: Setting.Int
            defaultValue: FileShareProxyModel.GroupByUploader
        }
        Setting {
            id: participantFilterByCurrentSubroomSetting

            key: "ParticipantFilterByCurrentSubroom"
            type: Setting.Bool
            defaultValue: true
        }
        Setting {
            id: uploadSpeedLimitSetting

            key: "UploadSpeedLimit"
            type: Setting.Int
            defaultValue: 3145728
        }
    }
}
