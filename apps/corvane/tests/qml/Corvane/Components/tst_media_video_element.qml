import QtQuick
import QtTest
import Corvane.Components
import CorvaneTest
import ruzazu

TestCase {
    id: testCase

    height: 600
    name: "MediaVideoElement"
    when: windowShown
    width: 800

    function test_load() {
        TestHelper.startMessageCapture();
        const element = createTemporaryObject(elementComponent, testCase.parent, {"width": 400, "height": 300});
        verify(element, elementComponent.errorString() + TestHelper.takeMessages().join("\n"));
        verify(element.busyIndicator.visible);
        const speaker = createTemporaryObject(speakerComponent, testCase.parent, {"width": 400, "height": 300});
        verify(speaker);
        const user = app.add("a", {"name": "Ann Lee"});
        speaker.assignedUser = user;
        wait(500);
        element.user = user;
        wait(100);
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
        MediaFixtures.clearUsers();
    }

    VideoTileAppStub {
        id: app
    }
    Component {
        id: elementComponent

        MediaVideoElement {}
    }
    Component {
        id: speakerComponent

        SpeakerVideo {}
    }
}
