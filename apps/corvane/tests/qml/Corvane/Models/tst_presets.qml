import QtQuick
import QtTest
import Corvane.Models
import Corvane.Settings
import Corvane.Util
import CorvaneTest
import ruzazu

// The participant presets and the spectator counter against a fixture of users.
TestCase {
    id: testCase

    readonly property var users: [{
            "id": "self",
            "name": "Selma Self",
            "self": true,
            "audio": true,
            "video": true,
            "subroomId": "lobby"
        }, {
            "id": "anna",
            "name": "Anna",
            "audio": true,
            "video": true,
            "subroomId": "lobby"
        }, {
            "id": "bert",
            "name": "Bert",
            "audio": true,
            "video": true,
            "onBreak": true,
            "subroomId": "lobby"
        }, {
            "id": "spec",
            "name": "Carla Spectator",
            "handRaised": true,
            "subroomId": "lobby"
        }, {
            "id": "quiet",
            "name": "Dora Spectator",
            "subroomId": "lobby"
        }, {
            "id": "vip",
            "name": "Emil VIP",
            "vip": true,
            "audio": true,
            "video": true,
            "subroomId": "lobby"
        }, {
            "id": "other",
            "name": "Frida Elsewhere",
            "audio": true,
            "video": true,
            "subroomId": "group-2"
        }, {
            "id": "waiting",
            "name": "Gustav Waiting",
            "audio": true,
            "video": true,
            "inWaitingRoom": true,
            "subroomId": "lobby"
        }]

    function ids(model) {
        const result = [];
        for (let i = 0; i < model.size; ++i)
            result.push(model.get(i).id);
        return result.sort();
    }
    function init() {
        AppFixtures.setUsers(users);
        app.selfUser = App.userModel.self;
        app.currentRoom = null;
        app.settings.hideOnBreakUsers.value = false;
    }

    function test_presets_data() {
        return [{
                "tag": "base",
                "component": baseComponent,
                "expected": ["anna", "bert", "self", "vip"]
            }, {
                "tag": "base with raised-hand spectators",
                "component": raisedHandSpectatorsComponent,
                "expected": ["anna", "bert", "self", "spec", "vip"]
            }, {
                "tag": "with spectators",
                "component": withSpectatorsComponent,
                "expected": ["anna", "bert", "quiet", "self", "spec", "vip"]
            }, {
                "tag": "stage video",
                "component": stageVideoComponent,
                "expected": ["anna", "bert", "self", "vip"]
            }, {
                "tag": "VIP participants",
                "component": vipComponent,
                "expected": ["vip"]
            }, {
                "tag": "raised hands",
                "component": raisedHandsComponent,
                "expected": ["spec"]
            }, {
                "tag": "waiting",
                "component": waitingComponent,
                "expected": ["waiting"]
            }];
    }
    function test_presets(data) {
        const model = createTemporaryObject(data.component, testCase);
        verify(model);
        verify(AppFixtures.testModel(model));
        compare(ids(model), data.expected);
    }

    // "HideOnBreakUsers" drops users on break from the stage presets only.
    function test_hide_on_break_users() {
        const stage = createTemporaryObject(stageVideoComponent, testCase);
        const speaker = createTemporaryObject(speakerViewComponent, testCase);
        const base = createTemporaryObject(baseComponent, testCase);
        app.settings.hideOnBreakUsers.value = true;
        compare(ids(stage), ["anna", "self", "vip"]);
        compare(ids(speaker), ["anna", "self", "vip"]);
        compare(ids(base), ["anna", "bert", "self", "vip"]);
    }

    function test_spectator_counts_data() {
        return [{
                "tag": "room without spectators",
                "allow": false,
                "withoutSelf": 0
            }, {
                "tag": "room with spectators",
                "allow": true,
                "withoutSelf": 2
            }];
    }
    function test_spectator_counts(data) {
        const room = createTemporaryObject(roomComponent, testCase, {
            "allowSpectators": data.allow
        });
        app.currentRoom = room;
        const counter = createTemporaryObject(spectatorComponent, testCase);
        compare(counter.spectatorFeatureEnabledInRoom, data.allow);
        compare(counter.spectatorCountWithoutSelf, data.withoutSelf);
        compare(counter.spectatorCount, data.withoutSelf);
    }

    function test_reaction_pictures() {
        compare(AvailableReactionsModel.count, 6);
        compare(AvailableReactionsModel.getIconForType(UserReactionType.Clap), AvailableReactionsModel.get(0).iconAsset());
        compare(AvailableReactionsModel.get(5).translationKey(), "Party");
        TestHelper.startMessageCapture();
        const heart = AvailableReactionsModel.getIconForType(UserReactionType.Heart);
        compare(AvailableReactionsModel.getIconForType(42), heart);
        compare(AvailableReactionsModel.getIconForType(42), heart);
        compare(AvailableReactionsModel.getIconForType(43), heart);
        const warnings = TestHelper.takeMessages().filter(m => m.indexOf("unknown reaction type") >= 0);
        compare(warnings.length, 2, "one warning per type: " + warnings.join("\n"));
    }

    Item {
        id: app

        property QtObject currentRoom: null
        property QtObject selfUser: null
        property bool selfUserIsInWaitingRoom: false
        property DynSettingsApp settings: DynSettingsApp {}
    }
    // What the presets read of a room.
    Component {
        id: roomComponent

        QtObject {
            property bool allowSpectators: false
            property bool sortVideoGridAlphabetically: false
        }
    }
    Component {
        id: baseComponent

        UserProxyModelBase {}
    }
    Component {
        id: raisedHandSpectatorsComponent

        UserProxyModelBase {
            includeSpectatorsWithRaisedHand: true
        }
    }
    Component {
        id: withSpectatorsComponent

        UserProxyModelWithSpectators {}
    }
    Component {
        id: stageVideoComponent

        UserProxyModelStageVideo {}
    }
    Component {
        id: speakerViewComponent

        UserProxyModelSpeakerView {}
    }
    Component {
        id: vipComponent

        UserProxyModelVipParticipants {}
    }
    Component {
        id: raisedHandsComponent

        RaisedHandsProxyModelAll {}
    }
    Component {
        id: waitingComponent

        UserProxyModelWaitingAll {}
    }
    Component {
        id: spectatorComponent

        SpectatorUtilities {}
    }
}
