import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Corvane
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Models
import CorvaneTest
import ruzazu

// The raised-hand badge with its place in the queue and the reaction badge,
// over real participants of App.userModel.
TestCase {
    id: testCase

    name: "HandAndReactionBadges"
    when: windowShown

    function add(id, fields) {
        return MediaFixtures.updateUser(Object.assign({
                                                          "id": id,
                                                          "name": id
                                                      }, fields || {}));
    }

    function hand(user) {
        return createTemporaryObject(handComponent, testCase.parent, {
                                         "user": user
                                     });
    }

    function numberOf(badge) {
        const text = findChild(badge, "queueNumber");
        return text.visible ? text.text : "";
    }

    function cursorOf(badge) {
        for (let i = 0; i < badge.data.length; ++i) {
            if (badge.data[i].cursorShape !== undefined)
                return badge.data[i].cursorShape;
        }
        return -1;
    }

    function init() {
        TestHelper.startMessageCapture();
    }

    function cleanup() {
        MediaFixtures.clearUsers();
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function test_queue_of_two() {
        add("0-self", {
                "self": true
            });
        const b = add("b", {
                          "hand": UserHandState.Raised
                      });
        const c = add("c", {
                          "hand": UserHandState.Raised
                      });
        const first = hand(b);
        const second = hand(c);
        compare([numberOf(first), numberOf(second)], ["1", "2"]);
        verify(first.isNextInQueue && !second.isNextInQueue);
        const wave = createTemporaryObject(rotationWatcher, testCase, {
                                               "target": second
                                           });
        // The wave of its entrance first.
        tryVerify(() => wave.lowest < -10 && second.rotation === 0, 10000);
        wave.lowest = 0;
        add("b", {
                "hand": UserHandState.Lowered
            });
        compare(numberOf(second), "");
        verify(second.isNextInQueue && !second.hasQueue);
        // It waves again, as the first in the queue.
        tryVerify(() => wave.lowest < -10, 10000);
        tryCompare(second, "rotation", 0, 10000);
    }

    // Positions from 10 up are centred; one-digit ones sit a little to the
    // left; an absent participant shows no number. No number leaves the badge.
    function test_positions() {
        add("0-self", {
                "self": true
            });
        const users = [];
        for (let i = 1; i <= 100; ++i)
            users.push(add("u" + String(i).padStart(3, "0"), {
                               "hand": UserHandState.Raised
                           }));
        const outside = add("v", {
                                "hand": UserHandState.Lowered
                            });
        const rows = [[users[8], "9", -0.08], [users[9], "10", 0], [users[99], "100", 0], [outside, "", 0]];
        for (const row of rows) {
            const badge = hand(row[0]);
            compare(numberOf(badge), row[1]);
            const text = findChild(badge, "queueNumber");
            fuzzyCompare(text.anchors.horizontalCenterOffset, row[2] * badge.size, 0.001);
            verify(text.contentWidth < badge.size, row[1] + ": " + text.contentWidth);
        }
    }

    // Only a moderator is offered to lower a hand: tooltip, accessible name,
    // pointing hand. A tap asks the room; the badge goes when the record comes
    // back lowered.
    function test_lowering(data) {
        add("0-self", {
                "self": true,
                "promote": data.moderator
            });
        const b = add("b", {
                          "hand": UserHandState.Raised
                      });
        const badge = hand(b);
        compare(badge.QQC.ToolTip.text, "Lower hand");
        compare(TestHelper.accessibleName(badge), data.moderator ? "Lower hand" : "");
        compare(cursorOf(badge), data.moderator ? Qt.PointingHandCursor : Qt.ArrowCursor);
        requests.clear();
        mouseMove(badge, badge.width / 2, badge.height / 2);
        tryCompare(badge.QQC.ToolTip, "visible", data.moderator, 5000);
        mouseClick(badge);
        compare(requests.count, data.moderator ? 1 : 0);
        if (!data.moderator)
            return;
        const request = requests.signalArguments[0];
        compare([request[0], request[1]], ["b", UserHandState.Lowered]);
        const gone = createTemporaryObject(exitSpy, testCase, {
                                               "target": badge
                                           });
        rowWatcher.badge = badge;
        add("b", {
                "hand": UserHandState.Lowered
            });
        gone.wait(10000);
        compare(badge.opacity, 0);
        rowWatcher.badge = null;
    }

    function test_lowering_data() {
        return [{
                "tag": "moderator",
                "moderator": true
            }, {
                "tag": "participant",
                "moderator": false
            }];
    }

    // A hand state outside the enumeration shows no number and offers nothing.
    function test_unknown_hand_state() {
        add("0-self", {
                "self": true,
                "promote": true
            });
        const b = add("b", {
                          "hand": 7
                      });
        const badge = hand(b);
        compare(numberOf(badge), "");
        compare(badge.queuePosition, -1);
        compare(TestHelper.accessibleName(badge), "");
    }

    function test_reaction_fade_and_return() {
        const badge = createTemporaryObject(reactionComponent, testCase.parent, {
                                                "reaction": {
                                                    "type": UserReactionType.Clap,
                                                    "timestamp": 1
                                                }
                                            });
        compare(badge.emojiIcon, EmojiIcons.assetApplause);
        compare(TestHelper.accessibleName(badge), "Reactions");
        compare(TestHelper.accessibleRole(badge), 0x28); // QAccessible::Graphic
        tryCompare(badge, "opacity", 1, 10000);
        // The reaction ends: the picture stays while it fades.
        badge.reaction = null;
        badge.startExitAnimation();
        compare(badge.emojiIcon, EmojiIcons.assetApplause);
        tryVerify(() => badge.opacity < 0.9, 10000);
        compare(badge.emojiIcon, EmojiIcons.assetApplause);
        // A new one during the fade brings it back with its picture.
        badge.reaction = {
            "type": UserReactionType.Laugh,
            "timestamp": 2
        };
        verify(!badge.__exiting);
        compare(badge.emojiIcon, EmojiIcons.assetJoy);
        tryCompare(badge, "opacity", 1, 10000);
    }

    function test_unknown_reaction_type() {
        const badge = createTemporaryObject(reactionComponent, testCase.parent, {
                                                "reaction": {
                                                    "type": 99,
                                                    "timestamp": 1
                                                }
                                            });
        compare(badge.emojiIcon, EmojiIcons.assetLove);
        const messages = TestHelper.takeMessages();
        verify(messages.some(message => message.indexOf("unknown reaction type: 99") >= 0), messages);
        TestHelper.startMessageCapture();
    }

    function test_accessibility_walk() {
        add("0-self", {
                "self": true,
                "promote": true
            });
        const b = add("b", {
                          "hand": UserHandState.Raised
                      });
        const badge = hand(b);
        const reaction = createTemporaryObject(reactionComponent, testCase.parent, {
                                                   "reaction": null
                                               });
        compare(TestHelper.unnamedControls(badge), []);
        compare(TestHelper.unnamedControls(reaction), []);
    }

    AppStub {
        id: app

        readonly property var currentRoom: ({
                "raiseHands": true
            })
        readonly property var helpers: Helpers {}
        readonly property RaisedHandsProxyModel raisedHandsProxyModelAll: RaisedHandsProxyModelAll {}
        readonly property var selfUser: App.userModel.self
        readonly property bool selfUserIsInWaitingRoom: false
    }

    SignalSpy {
        id: requests

        signalName: "requestHandStateChange"
        target: App.userModel
    }

    // What the tile's indicator row does: the badge leaves once the hand is down.
    Connections {
        id: rowWatcher

        property var badge: null

        function onHandStateChanged() {
            if (rowWatcher.badge.user.handState !== UserHandState.Raised)
                rowWatcher.badge.startExitAnimation();
        }

        target: badge ? badge.user : null
    }
    Component {
        id: handComponent

        ReactionHandRaise {
            size: 48
        }
    }
    Component {
        id: reactionComponent

        ReactionIndicator {
            size: 48
        }
    }
    Component {
        id: rotationWatcher

        Connections {
            property real lowest: 0

            function onRotationChanged() {
                lowest = Math.min(lowest, target.rotation);
            }
        }
    }
    Component {
        id: exitSpy

        SignalSpy {
            signalName: "exitAnimationFinished"
        }
    }
}
