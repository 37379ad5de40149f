import QtQuick
import QtTest
import Corvane
import Corvane.Components
import Corvane.Models
import Corvane.Util
import CorvaneTest
import ruzazu

// The speaker choice over real participants of App.userModel in the speaker
// view's list, with the times of the speaker view settings shortened.
TestCase {
    id: testCase

    property var logic: null

    name: "SpeakerViewLogic"
    when: windowShown

    // A participant record (see MediaFixtures.updateUser) under |id|, also its name, which sorts the list.
    function add(id, fields) {
        return MediaFixtures.updateUser(Object.assign({
                                                          "id": id,
                                                          "name": id
                                                      }, fields || {}));
    }

    // The per-participant state the logic keeps for |user| (null while not eligible).
    function contributionOf(user) {
        return findChild(logic, "candidates").contributionOf(user);
    }

    function init() {
        App.featureManager.allowDownstreamCutOff = true;
        TestHelper.startMessageCapture();
    }

    function cleanup() {
        logic = null;
        MediaFixtures.clearUsers();
        App.featureManager.allowDownstreamCutOff = false;
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function makeLogic() {
        // In the window's visible content (the test case itself is hidden):
        // the downstream enablers count only while visible.
        logic = createTemporaryObject(logicComponent, testCase.parent, {
                                          "model": speakerModel
                                      });
        return logic;
    }

    function speakerId() {
        return logic.speaker ? logic.speaker.id : "";
    }

    // Each row: participants in list order (the self user "0-self" first), what
    // happens then, and the speaker it ends with ("" for none).
    function test_choice(data) {
        const users = {};
        for (const record of data.users)
            users[record.id] = add(record.id, record);
        makeLogic();
        tryCompare(testCase, "currentSpeaker", data.first, 3000);
        if (data.then) {
            data.then(users);
            tryCompare(testCase, "currentSpeaker", data.speaker, 3000);
        }
        // Settled: it stays so.
        wait(400);
        compare(speakerId(), data.then ? data.speaker : data.first);
        compare(TestHelper.unnamedControls(logic), []);
    }

    function test_choice_data() {
        const self = {
            "id": "0-self",
            "self": true
        };
        const away = {
            "state": UserState.OnBreak
        };
        return [{
                "tag": "empty model",
                "users": [],
                "first": ""
            }, {
                "tag": "the self user alone",
                "users": [self],
                "first": "0-self"
            }, {
                "tag": "the self user as the only VIP",
                "users": [Object.assign({
                                            "vip": true
                                        }, self), {
                        "id": "b"
                    }],
                "first": "0-self"
            }, {
                "tag": "a VIP arriving",
                "users": [self, {
                        "id": "b"
                    }, {
                        "id": "c"
                    }],
                "first": "b",
                "then": () => add("d", {
                                      "vip": true
                                  }),
                "speaker": "d"
            }, {
                "tag": "a speaker on a break replaced by a score of 0",
                "users": [self, {
                        "id": "b"
                    }, Object.assign({
                                         "id": "c"
                                     }, away)],
                "first": "b",
                "then": () => add("b", away),
                "speaker": "c"
            }, {
                "tag": "a speaker on a break alone stays",
                "users": [self, {
                        "id": "b"
                    }],
                "first": "b",
                "then": () => add("b", away),
                "speaker": "b"
            }, {
                "tag": "a speaker moving to another subroom",
                "users": [self, {
                        "id": "b"
                    }, {
                        "id": "c"
                    }],
                "first": "b",
                "then": () => add("b", {
                                      "subroomId": "other"
                                  }),
                "speaker": "c"
            }, {
                "tag": "a speaker leaving the room",
                "users": [self, {
                        "id": "b"
                    }, {
                        "id": "c"
                    }],
                "first": "b",
                "then": () => MediaFixtures.userLeft("b"),
                "speaker": "c"
            }, {
                "tag": "equal scores decided by row order",
                "users": [self, {
                        "id": "c"
                    }, {
                        "id": "b"
                    }],
                "first": "b"
            }, {
                "tag": "a higher score wins over row order",
                "users": [self, {
                        "id": "b",
                        "videoAllowed": false
                    }, {
                        "id": "c"
                    }],
                "first": "c"
            }, {
                "tag": "the self user and a non-VIP interpreter",
                "users": [self, {
                        "id": "b",
                        "interpreter": true
                    }],
                "first": ""
            }, {
                "tag": "a VIP interpreter",
                "users": [self, {
                        "id": "b",
                        "interpreter": true,
                        "vip": true
                    }],
                "first": "b"
            }, {
                "tag": "a talker is promoted after the hold time",
                "users": [self, {
                        "id": "b"
                    }, {
                        "id": "c"
                    }],
                "first": "b",
                "then": users => MediaFixtures.setTalking(users["c"], true),
                "speaker": "c"
            }, {
                "tag": "everybody left a spectator",
                "users": [self, {
                        "id": "b"
                    }],
                "first": "b",
                "then": () => add("b", {
                                      "spectator": true
                                  }),
                "speaker": "0-self"
            }];
    }

    // A prospect who leaves (the subroom, or the room) before the hold time
    // ends is not promoted, and nothing is left that fires for them.
    function test_prospect_leaving(data) {
        add("0-self", {
                "self": true
            });
        add("b");
        const c = add("c");
        makeLogic();
        tryCompare(testCase, "currentSpeaker", "b", 3000);
        MediaFixtures.setTalking(c, true);
        // The first promotion tick makes the talker the prospect at once.
        wait(0);
        data.leave();
        wait(3 * app.speakerViewSettings.maxThresholdTime);
        compare(speakerId(), "b");
    }

    function test_prospect_leaving_data() {
        return [{
                "tag": "to another subroom",
                "leave": () => add("c", {
                                       "subroomId": "other"
                                   })
            }, {
                "tag": "the room",
                "leave": () => MediaFixtures.userLeft("c")
            }];
    }

    // Importance of a silent participant from 0.5, and of a contributor at the
    // maximum who falls silent; the camera downstream is held while it is
    // above the threshold.
    function test_importance(data) {
        add("0-self", {
                "self": true
            });
        const b = add("b", {
                          "camera": true
                      });
        makeLogic();
        const contribution = contributionOf(b);
        verify(contribution);
        verify(b.videoFace);
        contribution.importance = data.start;
        const values = [];
        const held = [];
        const watcher = createTemporaryObject(importanceWatcher, testCase, {
                                                  "target": contribution,
                                                  "values": values,
                                                  "held": held,
                                                  "media": b.videoFace
                                              });
        compare(MediaFixtures.fetchCount(b.videoFace), data.start > 0.5 ? 1 : 0);
        tryVerify(() => watcher.values.length >= data.update, 10000);
        const value = watcher.values[data.update - 1];
        fuzzyCompare(value, data.value, 0.0005);
        verify(data.update < 2 || watcher.values[data.update - 2] > data.below, "updated past " + data.below + " earlier");
        verify(value <= data.below);
        if (data.stops) {
            wait(5 * app.speakerViewSettings.importanceDeterminatorTimerInterval);
            compare(watcher.values.length, data.update);
        }
        // The downstream count follows the threshold of 0.5.
        tryVerify(() => watcher.held.length >= data.update, 3000);
        for (let i = 0; i < data.update; ++i)
            compare(watcher.held[i], watcher.values[i] > 0.5 ? 1 : 0, "update " + (i + 1));
    }

    function test_importance_data() {
        return [{
                "tag": "silent from 0.5",
                "start": 0.5,
                "update": 32,
                "value": 0.5 * Math.pow(0.95, 32),
                "below": 0.1,
                "stops": true
            }, {
                "tag": "contributor at 1 falls silent",
                "start": 1,
                "update": 14,
                "value": Math.pow(0.95, 14),
                "below": 0.5,
                "stops": false
            }];
    }

    // A cough shorter than the contributor time: no contributor, and the
    // importance decays while it lasts; talking on past it makes one, and the
    // importance grows.
    function test_cough() {
        add("0-self", {
                "self": true
            });
        const b = add("b");
        makeLogic();
        const contribution = contributionOf(b);
        const settings = app.speakerViewSettings;
        MediaFixtures.setTalking(b, true);
        wait(settings.activeContributorThresholdTime / 2);
        MediaFixtures.setTalking(b, false);
        verify(!contribution.activeContributor);
        verify(contribution.importance < 0.5, contribution.importance);
        wait(settings.activeContributorThresholdTime);
        verify(!contribution.activeContributor);
        MediaFixtures.setTalking(b, true);
        tryVerify(() => contribution.activeContributor, 3000);
        const before = contribution.importance;
        tryVerify(() => contribution.importance > before, 3000);
        MediaFixtures.setTalking(b, false);
        tryVerify(() => !contribution.activeContributor, 3000);
    }

    // An open camera downstream adds one to the score. With the process's
    // stream manager a camera medium gets its decoder while a count is held
    // on its downstream, here while its owner's importance is above the
    // threshold. Then the one with the decoder wins over the earlier row.
    function test_camera_downstream_score() {
        MediaFixtures.startStreamManager();
        add("0-self", {
                "self": true
            });
        add("a");
        const b = add("b");
        const c = add("c", {
                          "camera": true
                      });
        makeLogic();
        tryCompare(testCase, "currentSpeaker", "a", 3000);
        compare(logic.getUserScore(c), logic.getUserScore(b));
        contributionOf(c).importance = 1;
        tryVerify(() => c.videoFace.videoDecoder !== null, 5000);
        compare(logic.getUserScore(c), logic.getUserScore(b) + 1);
        MediaFixtures.userLeft("a");
        tryCompare(testCase, "currentSpeaker", "c", 3000);
        logic = null;
        MediaFixtures.clearUsers();
        verify(MediaFixtures.stopStreamManager());
    }

    // Replacing the list while timers run, an empty list, 2000 rows.
    function test_bad_input() {
        add("0-self", {
                "self": true
            });
        const b = add("b");
        add("c");
        makeLogic();
        tryCompare(testCase, "currentSpeaker", "b", 3000);
        MediaFixtures.setTalking(b, true);
        logic.model = otherModel;
        wait(0);
        logic.model = null;
        wait(300);
        logic.model = speakerModel;
        tryVerify(() => logic.speaker !== null, 3000);
        MediaFixtures.clearUsers();
        tryCompare(testCase, "currentSpeaker", "", 3000);
        add("0-self", {
                "self": true
            });
        for (let i = 0; i < 2000; ++i)
            add("u" + String(i).padStart(4, "0"));
        tryCompare(testCase, "currentSpeaker", "u0000", 10000);
        MediaFixtures.setTalking(App.userModel.getUserById("u1999"), true);
        tryCompare(testCase, "currentSpeaker", "u1999", 10000);
    }

    readonly property string currentSpeaker: logic && logic.speaker ? logic.speaker.id : ""

    AppStub {
        id: app

        readonly property var currentRoom: ({
                "allowSpectators": true,
                "raiseHands": true,
                "sortVideoGridAlphabetically": true
            })
        readonly property var selfUser: App.userModel.self
        readonly property bool selfUserIsInWaitingRoom: false
        readonly property var settings: null
        readonly property SpeakerViewSettings speakerViewSettings: SpeakerViewSettings {
            activeContributorCooldownTime: 600
            activeContributorThresholdTime: 300
            importanceDeterminatorTimerInterval: 20
            maxThresholdTime: 150
            minThresholdTime: 120
            promotionTimerInterval: 100
        }
        readonly property SpectatorUtilities spectatorUtilities: SpectatorUtilities {}
        readonly property UserProxyModel vipUserProxyModel: UserProxyModelVipParticipants {}
    }

    UserProxyModelSpeakerView {
        id: speakerModel
    }
    UserProxyModelSpeakerView {
        id: otherModel
    }
    Component {
        id: logicComponent

        SpeakerViewLogic {}
    }
    Component {
        id: importanceWatcher

        Connections {
            property var held: []
            property UserMedia media: null
            property var values: []

            // The count once the bindings that follow the update have run.
            function onImportanceChanged() {
                const index = values.length;
                values.push(target.importance);
                Qt.callLater(() => held[index] = MediaFixtures.fetchCount(media));
            }
        }
    }
}
