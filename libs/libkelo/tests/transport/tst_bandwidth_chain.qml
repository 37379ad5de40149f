import QtQuick
import QtTest
import ruzazu 1.0

// The face camera's chain: the level its bandwidth profile prescribes, a
// meter whose target is that level's bitrate, and a selector that caps the
// level by the meter's selected bitrate.
TestCase {
    id: testCase
    name: "BandwidthChain"

    BandwidthSettingsSelector {
        id: bandwidthSelector
        manager: bandwidthManager
        profile: "default.webcam"
        quality: "normal"
        participantCount: 1
    }

    BandwidthMeter {
        id: meter
        targetBitrate: bandwidthSelector.encoderSettings.bitrate
    }

    EncoderSettingsSelector {
        id: encoderSelector
        manager: bandwidthManager
        targetEncoderSettings: bandwidthSelector.encoderSettings
        maxBitrate: meter.selectedBitrate
    }

    function test_cappedBitrateFollowsTheMeter() {
        compare(bandwidthSelector.encoderSettings.bitrate, 960000)
        compare(meter.targetBitrate, 960000)
        // The meter first saw the fallback level and climbs from there; a
        // reset selects the target at once.
        meter.reset()
        compare(meter.selectedBitrate, 960000)
        compare(encoderSelector.encoderSettings.bitrate, 960000)

        // Trouble on the stream: after a reset the first downgrade comes at once.
        meter.streamQuality = 60
        meter.determineAction() // the next tick of the running meter
        verify(meter.saturated)
        compare(meter.selectedBitrate, 720000)
        compare(encoderSelector.encoderSettings.bitrate, 661333)
        compare(encoderSelector.encoderSettings.index, 13)

        // More participants: a lower target, which the meter takes at once.
        bandwidthSelector.participantCount = 13
        compare(meter.targetBitrate, 240000)
        compare(meter.selectedBitrate, 240000)
        compare(encoderSelector.encoderSettings.bitrate, 240000)

        // Without the meter the target itself.
        meter.enabled = false
        encoderSelector.enabled = false
        compare(encoderSelector.encoderSettings, bandwidthSelector.encoderSettings)
        compare(BandwidthManager.Reduced, 2)
        compare(StreamQuality.HighQuality, 2)
        compare(StreamContent.Audio, 3)
    }
}
