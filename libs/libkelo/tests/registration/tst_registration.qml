import QtQuick
import QtTest
import ruzazu 1.0

TestCase {
    id: testCase
    name: "Registration"

    // A type that QML may name but not create.
    property RefCounter counter: null

    function test_uncreatableTypeFailsWithTheSharedText() {
        try {
            Qt.createQmlObject("import ruzazu 1.0; RefCounter {}", testCase, "uncreatable");
            fail("RefCounter was created");
        } catch (error) {
            verify(error.qmlErrors.length > 0);
            compare(error.qmlErrors[0].message, "Provided by the dark side");
        }
    }

    function test_singletonsAnswer() {
        verify(MLProcessingInfo !== null);
        compare(MLProcessingInfo.modelName(MLProcessingInfo.MediaPipe), "MediaPipe");
        compare(ReactionRegistry.toReactionId(UserReactionType.Wow), "std:wow");
    }

    function test_enumsOfRegisteredTypesResolve() {
        compare(Setting.Int, 2);
        compare(TwoWayBinding.RightTarget, 1);
        compare(PopoutWindow.BorderBottomRight, 10);
        compare(Updater.Failed, 6);
        compare(DeployChannel.Insider, 3);
    }
}
