import QtQuick
import QtTest
import Corvane.Components
import Corvane.Components.Stage.SpeakerView
import Corvane.Models
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The thumbnail strip of the speaker view over real participants, its
// geometry, lazy video requests and paging; the layout control; the media
// preview header.
TestCase {
    id: testCase

    name: "SpeakerViewParts"
    when: windowShown
    width: 1000
    height: 400

    readonly property real spacing: DesignTokens.sizeSpacingXxSmall

    function init() {
        MediaFixtures.clearUsers();
        TestHelper.startMessageCapture();
    }

    function cleanup() {
        app.reset();
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    // |count| participants with cameras, named so that the list keeps their order.
    function addUsers(count, fields) {
        const users = [];
        for (let i = 0; i < count; ++i)
            users.push(app.add("u" + String(i).padStart(4, "0"), fields));
        tryVerify(() => participants.size === count, 3000, "participants: " + participants.size);
        return users;
    }

    // A strip of its automatic height, or of the height given.
    function makeRow(properties) {
        const fixed = properties && properties.height !== undefined;
        const row = createTemporaryObject(fixed ? fixedRowComponent : rowComponent, testCase.parent, Object.assign({
                                                                                                                 "model": participants
                                                                                                             }, properties || {}));
        verify(row);
        return row;
    }

    function list(row) {
        return row.listView;
    }

    function button(row, which) {
        return app.findNamed(row, "SpeakerViewThumbRow page " + which);
    }

    // The index of the leftmost thumbnail shown.
    function leftmost(row) {
        const step = row.height * 4 / 3 + spacing;
        return Math.round((list(row).contentX - list(row).originX) / step);
    }

    function test_empty_model_gives_height_0() {
        const row = makeRow({
                                "width": 600
                            });
        compare(row.implicitHeight, 0);
        addUsers(1);
        tryVerify(() => row.implicitHeight > 0);
    }

    // The automatic height for n thumbnails at 4:3 in |width|, within its bounds.
    function test_automatic_height_data() {
        return [{
                "tag": "two in 600 fill the width up to the maximum",
                "count": 2,
                "width": 600,
                "expected": 200
            }, {
                "tag": "six in 600",
                "count": 6,
                "width": 600,
                "expected": (600 - 5 * DesignTokens.sizeSpacingXxSmall) / (4 / 3 * 6)
            }, {
                "tag": "40 in 600 keep the minimum",
                "count": 40,
                "width": 600,
                "expected": 32
            }, {
                "tag": "maxThumbCount 13 computes the width for 13",
                "count": 20,
                "width": 2000,
                "maxThumbCount": 13,
                "minHeight": 64,
                "expected": Math.max(((64 * 4 / 3 + DesignTokens.sizeSpacingXxSmall) * 13 - DesignTokens.sizeSpacingXxSmall
                                      - DesignTokens.sizeSpacingXxSmall * 19) / (4 / 3 * 20), 64)
            }, {
                "tag": "a row 0 wide",
                "count": 3,
                "width": 0,
                "expected": 32
            }];
    }

    function test_automatic_height(data) {
        addUsers(data.count);
        const row = makeRow({
                                "width": data.width,
                                "maxThumbCount": data.maxThumbCount || -1,
                                "minHeight": data.minHeight || 32
                            });
        tryVerify(() => Math.abs(row.implicitHeight - data.expected) < 0.01, 3000, row.implicitHeight + " vs " + data.expected);
    }

    function test_max_thumb_count_13_computes_13_thumbnails() {
        // 13 of minimum height fit the width computed for them exactly.
        addUsers(13);
        const a = 4 / 3;
        const row = makeRow({
                                "width": 3000,
                                "maxThumbCount": 13,
                                "minHeight": 64,
                                "maxAutoHeight": 500
                            });
        tryVerify(() => Math.abs(row.implicitHeight - 64) < 0.01, 3000, String(row.implicitHeight));
        row.maxThumbCount = -1;
        tryVerify(() => row.implicitHeight > 64 + 10);
    }

    // 20 thumbnails of which 5 fit: right makes the sixth leftmost, left returns.
    function test_paging() {
        addUsers(20);
        const step = 80 + spacing;
        const row = makeRow({
                                "height": 60,
                                "width": 5 * step - spacing
                            });
        compare(list(row).width, row.width);
        verify(list(row).interactive);
        compare(leftmost(row), 0);
        verify(!button(row, "left").enabled);
        verify(button(row, "right").enabled);
        row.page(1);
        compare(leftmost(row), 5);
        verify(button(row, "left").enabled);
        row.page(0);
        compare(leftmost(row), 0);
        // The last page stops at the end.
        for (let i = 0; i < 5; ++i)
            row.page(1);
        verify(list(row).atXEnd);
        compare(leftmost(row), 15);
        verify(!button(row, "right").enabled);
    }

    function test_paging_left_from_a_partly_hidden_thumbnail_moves_one_fewer() {
        addUsers(20);
        const step = 80 + spacing;
        const row = makeRow({
                                "height": 60,
                                "width": 5 * step - spacing
                            });
        list(row).contentX = list(row).originX + 6 * step + 10;
        row.page(0);
        // Six was partly out: it becomes the last of the new page (2..6).
        compare(list(row).contentX - list(row).originX, 2 * step);
    }

    function test_paging_does_nothing_when_everything_fits() {
        addUsers(3);
        const row = makeRow({
                                "height": 60,
                                "width": 600
                            });
        verify(!list(row).interactive);
        row.page(1);
        compare(list(row).contentX - list(row).originX, 0);
        verify(!button(row, "left").enabled);
        verify(!button(row, "right").enabled);
    }

    function test_center_false_hugs_the_right_edge() {
        addUsers(3);
        const row = makeRow({
                                "height": 60,
                                "width": 600
                            });
        const contentWidth = 3 * 80 + 2 * spacing;
        compare(list(row).width, contentWidth);
        compare(list(row).x, (600 - contentWidth) / 2);
        row.center = false;
        compare(list(row).x + list(row).width, 600);
    }

    // Only the cells in view request their video; paging moves the requests.
    function test_only_visible_thumbnails_hold_downstreams() {
        App.featureManager.allowDownstreamCutOff = true;
        const users = addUsers(20, {
                                   "camera": true
                               });
        const step = 80 + spacing;
        const row = makeRow({
                                "height": 60,
                                "width": 5 * step - spacing
                            });
        const held = () => users.map(user => MediaFixtures.fetchCount(user.videoFace) > 0 ? 1 : 0);
        const expect = first => users.map((user, i) => i >= first && i < first + 5 ? 1 : 0);
        tryVerify(() => JSON.stringify(held()) === JSON.stringify(expect(0)), 3000, JSON.stringify(held()));
        row.page(1);
        tryVerify(() => JSON.stringify(held()) === JSON.stringify(expect(5)), 3000, JSON.stringify(held()));
        row.destroy();
        tryVerify(() => held().every(count => count === 0), 3000);
        App.featureManager.allowDownstreamCutOff = false;
    }

    function test_a_thousand_participants_request_only_the_visible_cells() {
        App.featureManager.allowDownstreamCutOff = true;
        const users = addUsers(1000, {
                                   "camera": true
                               });
        const row = makeRow({
                                "height": 60,
                                "width": 900
                            });
        const visibleCells = Math.ceil(900 / (80 + spacing));
        tryVerify(() => users.filter(user => MediaFixtures.fetchCount(user.videoFace) > 0).length === visibleCells, 5000);
        App.featureManager.allowDownstreamCutOff = false;
    }

    function test_a_strip_0_high_or_0_wide_requests_nothing_data() {
        return [{
                "tag": "0 high",
                "height": 0,
                "width": 600
            }, {
                "tag": "0 wide",
                "height": 60,
                "width": 0
            }];
    }

    function test_a_strip_0_high_or_0_wide_requests_nothing(data) {
        App.featureManager.allowDownstreamCutOff = true;
        const users = addUsers(30, {
                                   "camera": true
                               });
        const row = makeRow({
                                "height": data.height,
                                "width": data.width
                            });
        wait(200);
        compare(users.filter(user => MediaFixtures.fetchCount(user.videoFace) > 0).length, 0);
        row.page(1);
        row.page(0);
        compare(list(row).contentX - list(row).originX, 0);
        App.featureManager.allowDownstreamCutOff = false;
    }

    function test_arrow_keys_page() {
        addUsers(20);
        const step = 80 + spacing;
        const row = makeRow({
                                "height": 60,
                                "width": 5 * step - spacing
                            });
        row.paginationControls.forceActiveFocus(Qt.TabFocusReason);
        verify(row.paginationControls.activeFocus);
        keyClick(Qt.Key_Right);
        compare(leftmost(row), 5);
        keyClick(Qt.Key_Left);
        compare(leftmost(row), 0);
    }

    function test_page_buttons_show_while_hovered_and_are_named() {
        addUsers(20);
        const step = 80 + spacing;
        const row = makeRow({
                                "height": 60,
                                "width": 5 * step - spacing
                            });
        const right = button(row, "right");
        compare(right.opacity, 0);
        mouseMove(row, row.width / 2, row.height / 2);
        tryCompare(right, "opacity", 1);
        compare(TestHelper.accessibleName(right), "Page right");
        compare(TestHelper.accessibleName(button(row, "left")), "Page left");
        compare(TestHelper.unnamedControls(row), []);
        mouseClick(right);
        compare(leftmost(row), 5);
        mouseMove(testCase, testCase.width - 1, testCase.height - 1);
    }

    function test_name_labels_data() {
        return [{
                "tag": "all on",
                "labels": true,
                "participants": true,
                "vips": true,
                "plain": true,
                "vip": true
            }, {
                "tag": "participants off keeps the VIP's",
                "labels": true,
                "participants": false,
                "vips": true,
                "plain": false,
                "vip": true
            }, {
                "tag": "VIP labels off",
                "labels": true,
                "participants": false,
                "vips": false,
                "plain": false,
                "vip": false
            }];
    }

    function test_name_labels(data) {
        app.add("a");
        app.add("b", {
                    "vip": true
                });
        tryCompare(participants, "size", 2, 3000);
        const row = makeRow({
                                "height": 60,
                                "width": 600,
                                "enableNameLabels": data.labels,
                                "enableParticipantNameLabels": data.participants,
                                "enableVIPNameLabels": data.vips
                            });
        const thumbOf = id => {
            for (let i = 0; i < 2; ++i) {
                const thumb = app.findNamed(row, "SpeakerViewThumbRow thumb " + i);
                if (thumb && thumb.user && thumb.user.id === id)
                    return thumb;
            }
            return null;
        };
        tryVerify(() => thumbOf("a") && thumbOf("b"));
        compare(thumbOf("a").enableNameLabel, data.plain);
        compare(thumbOf("b").enableNameLabel, data.vip);
    }

    function test_media_preview_header_gives_way() {
        const header = createTemporaryObject(headerComponent, testCase.parent, {
                                                 "width": 400
                                             });
        const label = app.findNamed(header, "MediaPreviewHeader label");
        compare(label.text, "Shared content");
        verify(label.visible);
        header.width = 40;
        compare(header.state, "dense");
        verify(!label.visible);
    }

    // The split layout's grip (a stand-in): the offset from the press, in the
    // order press, moves, release; a double click resets.
    function test_resize_grip_signals() {
        const grip = createTemporaryObject(gripComponent, testCase.parent, {
                                               "x": 100,
                                               "width": 8,
                                               "height": 200
                                           });
        const events = [];
        grip.start.connect(() => events.push("start"));
        grip.resize.connect(offset => events.push(offset));
        grip.stopped.connect(() => events.push("stopped"));
        grip.reset.connect(() => events.push("reset"));
        // The grip measures the pointer's screen position, as the hand moves it.
        const moveTo = (x, y) => {
            const point = grip.mapToGlobal(x, y);
            TestHelper.setCursorPos(Math.round(point.x), Math.round(point.y));
            mouseMove(grip, x, y, -1, Qt.LeftButton);
        };
        moveTo(4, 100);
        mousePress(grip, 4, 100);
        verify(grip.resizing);
        moveTo(34, 105);
        moveTo(4, 90);
        mouseRelease(grip, 4, 90);
        verify(!grip.resizing);
        compare(events, ["start", 30, 0, "stopped"]);
        events.length = 0;
        mouseDoubleClickSequence(grip, 4, 100);
        verify(events.indexOf("reset") >= 0);
        verify(!grip.resizing);
    }

    StageTestApp {
        id: app
    }
    Component {
        id: gripComponent

        ResizeGrip {}
    }
    UserProxyModelStageVideo {
        id: participants
    }
    Component {
        id: rowComponent

        SpeakerViewThumbRow {
            height: implicitHeight
        }
    }
    Component {
        id: fixedRowComponent

        SpeakerViewThumbRow {}
    }
    Component {
        id: headerComponent

        MediaPreviewHeader {}
    }
}
