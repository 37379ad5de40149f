import QtQuick
import Zentra
import Zentra.Utils
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The voice activation wizard: the user reads a sentence aloud while the
// wizard samples the input level, then it derives the threshold from the
// samples. A failed analysis is repeated once with a second sentence; a
// failed run never writes the threshold.
Column {
    id: root

    readonly property real allowedMaxVADLevel: 1
    readonly property real allowedMinVADLevel: 0.1
    readonly property int averageSpeakingRate: 500
    readonly property string calibrationText: retryCount > 0 ? I18n.dTr("help", "tr_vad_wizard_calibration_text_2")
                                                             : I18n.dTr("help", "tr_vad_wizard_calibration_text_1")
    readonly property real decibelDynamicsThreshold: 0.23
    readonly property real highMedianThreshold: 0.98
    readonly property bool inProgress: samplingTimer.running
    readonly property int lowDecibelDynamicsCountThreshold: 6
    readonly property real lowMedianThreshold: 0.3
    readonly property int maxRetryCount: 1
    readonly property int minSampleCount: 20
    readonly property real minSNR: 0.1
    readonly property real resultMultiplicationFactorHighDynamics: 0.5
    readonly property real resultMultiplicationFactorLowDynamics: 0.8
    // The time given to read the sentence aloud, in ms.
    readonly property int samplingTime: Math.round(calibrationText.length / averageSpeakingRate * 1000 * 60 * samplingTimeFactor)
    // Tests shorten the run with it.
    property real samplingTimeFactor: 1

    property string adaptationLog: ""
    property bool hasFinished: false
    property bool hasStarted: false
    property int resultDecibelDynamicsCount: 0
    property bool resultLowDecibelDynamics: false
    property real resultSNR: 0
    property int retryCount: 0
    property bool runWasSuccessful: false
    // The samples in the order they came, over both attempts of a run.
    property var samples: []

    readonly property alias feedbackText: feedbackTextItem
    readonly property alias runButton: runButtonItem

    function start(repetition = false) {
        if (repetition) {
            retryCount += 1;
        } else {
            hasStarted = true;
            retryCount = 0;
            samples = [];
        }
        hasFinished = false;
        runWasSuccessful = false;
        resultSNR = 0;
        resultDecibelDynamicsCount = 0;
        resultLowDecibelDynamics = false;
        internal.log("start VAD adaptation", { "averageSpeakingRate": averageSpeakingRate, "samplingTime": samplingTime,
                                               "repetition": repetition });
        samplingTimer.interval = Math.max(samplingTime, 1);
        samplingTimer.restart();
        feedbackTextItem.forceActiveFocus();
    }
    function stop() {
        samplingTimer.stop();
        hasStarted = false;
    }
    // Adds one level (0 … 1) to the samples; a value that is not a number is
    // no sample, others are kept within 0 … 1.
    function addSample(level) {
        if (!Number.isFinite(level))
            return;
        samples.push(Math.min(Math.max(level, 0), 1));
    }
    // The analysis of |list| (levels in arrival order): null below the
    // minimum count, else the figures the result is made of.
    function analyse(list) {
        const n = list.length;
        if (n < minSampleCount)
            return null;
        let dynamics = 0;
        for (let t = 1; t < n; ++t) {
            if (Math.abs(list[t] - list[t - 1]) > decibelDynamicsThreshold)
                ++dynamics;
        }
        const sorted = list.slice().sort((a, b) => b - a);
        const median = n % 2 === 0 ? (sorted[n / 2 - 1] + sorted[n / 2]) / 2 : sorted[(n - 1) / 2];
        const k = Math.ceil(n * 0.5);
        let top = 0;
        for (let i = 0; i < k; ++i)
            top += sorted[i];
        let lower = 0;
        for (let i = k; i < n; ++i)
            lower += sorted[i];
        const topAverage = top / k;
        const lowerAverage = n - k > 0 ? lower / (n - k) : 0;
        const lowDynamics = dynamics <= lowDecibelDynamicsCountThreshold || median > highMedianThreshold;
        const factor = lowDynamics ? resultMultiplicationFactorLowDynamics : resultMultiplicationFactorHighDynamics;
        const level = Math.min(Math.max(topAverage * factor, allowedMinVADLevel), allowedMaxVADLevel);
        return {
            "dynamics": dynamics,
            "median": median,
            "topCount": k,
            "lowerCount": n - k,
            "topAverage": topAverage,
            "lowerAverage": lowerAverage,
            "lowDynamics": lowDynamics,
            "factor": factor,
            "level": level,
            "snr": topAverage - lowerAverage
        };
    }

    spacing: DesignTokens.sizeSpacingXxSmall
    width: parent ? parent.width : 0

    Component.onDestruction: stop()
    onEnabledChanged: {
        if (!enabled)
            stop();
    }
    onHeightChanged: scrollHelper.requestScrollTo()
    onVisibleChanged: {
        if (!visible)
            stop();
    }

    QtObject {
        id: internal

        readonly property real tolerance: 1e-6
        readonly property bool logging: App.devMode && !(App.appInfo && App.appInfo.buildEnv === BuildEnv.ProductionInsider)

        function log(step, values) {
            if (!logging)
                return;
            const line = "[VadWizard] " + step + (values !== undefined ? " " + JSON.stringify(values) : "");
            console.info(line);
            root.adaptationLog += line + "\n";
        }
        function fail(reason) {
            log("failure", { "reason": reason });
            if (root.retryCount < root.maxRetryCount)
                root.start(true);
            else
                finish();
        }
        function finish() {
            root.stop();
            root.hasFinished = true;
            if (logging) {
                clipboardText.text = root.adaptationLog;
                clipboardText.selectAll();
                clipboardText.copy();
            }
        }
        function sampleTimeOver() {
            log("samples", root.samples);
            const result = root.analyse(root.samples);
            if (!result) {
                fail("too few samples");
                return;
            }
            log("analysis", result);
            log("strategy", { "lowDynamics": result.lowDynamics, "factor": result.factor });
            root.resultDecibelDynamicsCount = result.dynamics;
            root.resultLowDecibelDynamics = result.lowDynamics;
            root.resultSNR = result.snr;
            // Both bounds hold for success; the levels are single-precision
            // numbers, so a bound is met within a millionth.
            if (result.median < root.lowMedianThreshold - internal.tolerance) {
                fail("median below " + root.lowMedianThreshold);
                return;
            }
            if (result.snr < root.minSNR - internal.tolerance) {
                fail("signal-to-noise below " + root.minSNR);
                return;
            }
            const stored = result.level * App.audioDeviceManager.vadLevelMaximum;
            log("result", { "level": stored });
            if (app.settingsAudioInputDevice && Number.isFinite(stored))
                app.settingsAudioInputDevice.levelVAD.value = stored;
            root.runWasSuccessful = true;
            finish();
        }
    }
    Timer {
        id: samplingTimer

        repeat: false

        onTriggered: internal.sampleTimeOver()
    }
    Connections {
        function onDecibelChanged() {
            const manager = App.audioDeviceManager;
            root.addSample(manager.vadLevelMaximum > 0 ? Math.min(manager.decibel / manager.vadLevelMaximum, 1) : NaN);
        }
        function onInputDeviceChanged() {
            if (root.hasStarted)
                root.stop();
        }

        enabled: root.inProgress
        target: App.audioDeviceManager
    }
    DecibelUpdateEnabler {
        active: root.inProgress
    }
    Loader {
        active: root.hasStarted

        sourceComponent: AudioTestModeEnabler {}
    }
    ScrollToHelper {
        id: scrollHelper

        target: root
    }
    TextEdit {
        id: clipboardText

        visible: false
    }

    ListItemAccordionTwoLine {
        boldLabel: root.inProgress
        displayPrimaryPreferred: true
        objectName: "ListItemVadWizard row"
        text: I18n.dTr("control", "tr_vad_wizard")
        width: parent.width

        primary.children: IconListItem {
            anchors.horizontalCenter: parent.horizontalCenter
            color: root.inProgress ? DesignTokens.colorIconPrimary : DesignTokens.colorIconSecondary
            name: Icons.iconAutoAwesome
        }
        secondary.children: ButtonAccent {
            id: runButtonItem

            anchors.verticalCenter: parent.verticalCenter
            busy: root.inProgress
            objectName: "ListItemVadWizard run"
            text: I18n.dTr("control", "tr_vad_wizard_run")

            onClicked: {
                if (root.inProgress)
                    root.stop();
                else
                    root.start();
            }
        }
    }
    Rectangle {
        border.color: DesignTokens.colorBorderListItemBase
        border.width: 1
        color: "transparent"
        height: visible ? feedbackTextItem.implicitHeight + 2 * DesignTokens.sizeSpacingSmall : 0
        objectName: "ListItemVadWizard feedback"
        radius: DesignTokens.sizeRadiusMedium
        visible: root.inProgress || root.hasFinished
        width: parent.width - 2 * DesignTokens.sizeSpacingXSmall
        x: DesignTokens.sizeSpacingXSmall

        RichText {
            id: feedbackTextItem

            // "adaptation_in_progress", "adaptation_failed",
            // "adaptation_incomplete" or "adaptation_succeeded".
            readonly property string feedbackState: root.inProgress ? "adaptation_in_progress"
                                                   : !root.runWasSuccessful ? "adaptation_failed"
                                                   : root.resultSNR < 0.2 ? "adaptation_incomplete" : "adaptation_succeeded"

            activeFocusOnTab: true
            anchors.left: parent.left
            anchors.margins: DesignTokens.sizeSpacingSmall
            anchors.right: parent.right
            anchors.top: parent.top
            size: DesignTokens.sizeFontSmall
            text: {
                const paragraph = "<br><br>";
                const rerun = paragraph + I18n.dTr("help", "tr_vad_wizard_hint_rerun");
                const noiseHint = paragraph + I18n.dTr("device", "tr_help_voice_activation_level_hint_nc");
                switch (feedbackState) {
                case "adaptation_in_progress":
                    return I18n.dTr("help", "tr_vad_wizard_read_out_aloud") + paragraph + root.calibrationText;
                case "adaptation_failed":
                    return I18n.dTr("help", "tr_vad_wizard_result_adjustment_needed") + rerun + noiseHint;
                case "adaptation_incomplete":
                    return I18n.dTr("help", "tr_vad_wizard_result_low_snr") + rerun + noiseHint;
                default:
                    return I18n.dTr("help", "tr_vad_wizard_result_good") + paragraph
                            + I18n.dTr("device", "tr_help_voice_activation_level_hint_distance") + noiseHint;
                }
            }
            wrapMode: Text.Wrap
        }
    }
}
