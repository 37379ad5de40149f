import QtQuick
import Corvane.Util
import ruzazu

// Chooses the speaker among the participants of |model|: a talker becomes the
// speaker after a hold time that shortens the more they have contributed; a
// speaker who goes away or may no longer be shown is replaced; while VIPs are
// present only VIPs take turns. Recent contributors keep their camera
// downstream open so that a switch to them shows a picture at once. Only the
// eligible participants carry timers.
Item {
    id: root

    property UserProxyModel model: null
    readonly property User speaker: internal.speaker

    function canBecomeActiveSpeaker(user) {
        return canBecomeSpeaker(user) && user.state === UserState.Connected;
    }

    function canBecomeSpeaker(user) {
        if (!user || !user.inSameSubroom)
            return false;
        if (user.interpreter && !user.vip)
            return false;
        if (user.spectator && app.spectatorUtilities.spectatorFeatureEnabledInRoom)
            return false;
        const vipCount = app.vipUserProxyModel ? app.vipUserProxyModel.size : 0;
        if (user.self && !(user.vip && vipCount === 1) && !(root.model && root.model.size === 1))
            return false;
        return vipCount < 1 || user.vip;
    }

    function ensureValidSpeakerIsOnStage() {
        if (!canBecomeActiveSpeaker(internal.speaker))
            promoteSpeakerFromParticipants();
    }

    // The first eligible row with the highest score; the current speaker stays
    // only while no other row is eligible.
    function getNextSpeaker() {
        let candidate = internal.speaker;
        let candidateScore = getUserScore(candidate);
        const count = candidates.count;
        for (let i = 0; i < count; ++i) {
            const delegate = candidates.itemAt(i);
            if (!delegate)
                continue;
            const user = delegate.user;
            if (!canBecomeSpeaker(user))
                continue;
            if (candidate === internal.speaker) {
                candidate = null;
                candidateScore = -1;
            }
            const score = getUserScore(user);
            if (score > candidateScore) {
                candidate = user;
                candidateScore = score;
            }
        }
        return candidate;
    }

    function getUserScore(user) {
        if (!user)
            return -1;
        if (user.state !== UserState.Connected)
            return 0;
        let score = 2;
        if (user.talking)
            score += 4;
        if (user.vip)
            score += 1;
        if (user.videoAllowed)
            score += 1;
        if (user.videoFace && user.videoFace.videoDecoder)
            score += 1;
        return score;
    }

    function promoteSpeakerFromParticipants() {
        internal.speaker = getNextSpeaker();
    }

    function setProspect(user, threshold) {
        if (user === internal.prospect || user === internal.speaker)
            return;
        internal.prospectThresholdTime = threshold;
        internal.prospect = user;
    }

    function unsetProspect(user) {
        if (internal.prospect === user)
            internal.prospect = null;
    }

    QtObject {
        id: internal

        property User prospect: null
        property int prospectThresholdTime: 0
        readonly property SpeakerViewSettings settings: app.speakerViewSettings
        property User speaker: null

        // A participant object that goes away clears these properties too.
        onProspectChanged: {
            if (prospect) {
                prospectPromotionTimer.interval = prospectThresholdTime;
                prospectPromotionTimer.restart();
            } else {
                prospectPromotionTimer.stop();
            }
        }
        onSpeakerChanged: {
            if (!speaker)
                root.promoteSpeakerFromParticipants();
        }
    }

    Timer {
        id: prospectPromotionTimer

        onTriggered: {
            const prospect = internal.prospect;
            if (root.canBecomeSpeaker(prospect))
                internal.speaker = prospect;
            internal.prospect = null;
        }
    }

    // Settles the choice once the eligible participants' delegates exist.
    Timer {
        id: settleTimer

        interval: 100

        onTriggered: root.ensureValidSpeakerIsOnStage()
    }

    Connections {
        function onSizeChanged() {
            root.ensureValidSpeakerIsOnStage();
        }

        target: app.vipUserProxyModel
    }

    Connections {
        function onSizeChanged(size) {
            if (size < 1)
                internal.speaker = null;
        }

        function onUserAdded() {
            root.ensureValidSpeakerIsOnStage();
        }

        target: root.model
    }

    Connections {
        function onInSameSubroomChanged() {
            if (!internal.speaker.inSameSubroom)
                internal.speaker = null;
        }

        function onSpectatorChanged() {
            if (internal.speaker.spectator && app.spectatorUtilities.spectatorFeatureEnabledInRoom)
                internal.speaker = null;
        }

        function onStateChanged() {
            root.ensureValidSpeakerIsOnStage();
        }

        function onVipChanged() {
            if (internal.speaker.interpreter && !internal.speaker.vip)
                internal.speaker = null;
        }

        target: internal.speaker
    }

    Repeater {
        id: candidates

        model: root.model

        delegate: Loader {
            id: candidate

            required property User user

            active: root.canBecomeSpeaker(user)

            // What the logic keeps of an eligible participant; made afresh
            // each time the participant becomes eligible. (No item of its own:
            // the downstream enabler it makes hangs below the logic's item.)
            sourceComponent: QtObject {
                id: contribution

                property bool activeContributor: false
                // The enabler that holds the camera downstream, while it is to be held.
                property Item downstreamEnabler: null
                readonly property bool holdsDownstream: candidate.user.videoFace !== null
                                                        && importance > internal.settings.downstreamCutoffImportanceThreshold
                property real importance: 0.5
                readonly property bool talking: candidate.user.talking
                readonly property int thresholdTime: Math.trunc(internal.settings.maxThresholdTime + importance
                                                                * (internal.settings.minThresholdTime
                                                                   - internal.settings.maxThresholdTime))

                readonly property Timer promotionTimer: Timer {
                    interval: internal.settings.promotionTimerInterval
                    repeat: true
                    running: contribution.talking
                    triggeredOnStart: true

                    onTriggered: root.setProspect(candidate.user, contribution.thresholdTime)
                }

                readonly property Timer activeContributorTimer: Timer {
                    interval: internal.settings.activeContributorThresholdTime

                    onTriggered: contribution.activeContributor = true
                }

                readonly property Timer cooldownTimer: Timer {
                    interval: internal.settings.activeContributorCooldownTime

                    onTriggered: contribution.activeContributor = false
                }

                readonly property Timer importanceTimer: Timer {
                    // At or below this a silent participant's importance stays put.
                    readonly property real promotionImportanceTimerMin: 0.1

                    interval: internal.settings.importanceDeterminatorTimerInterval
                    repeat: true
                    running: contribution.talking || contribution.importance > promotionImportanceTimerMin

                    onTriggered: {
                        if (contribution.talking && contribution.activeContributor)
                            contribution.importance = Math.min(contribution.importance
                                                               * (1 + internal.settings.growthFactor), 1);
                        else
                            contribution.importance = Math.max(contribution.importance
                                                               * (1 - internal.settings.decayFactor), 0);
                    }
                }

                function releaseDownstream() {
                    if (!downstreamEnabler)
                        return;
                    // (The count goes at once; the object with the next event-loop turn.)
                    downstreamEnabler.userMedia = null;
                    downstreamEnabler.destroy();
                    downstreamEnabler = null;
                }

                function talkingStarted() {
                    cooldownTimer.stop();
                    activeContributorTimer.restart();
                }

                function updateDownstream() {
                    if (!holdsDownstream) {
                        releaseDownstream();
                    } else if (!downstreamEnabler) {
                        // Below the logic's item, so that it counts only while that item is visible.
                        downstreamEnabler = downstreamEnablerComponent.createObject(root);
                        downstreamEnabler.userMedia = Qt.binding(() => candidate.user.videoFace);
                    }
                }

                Component.onCompleted: {
                    if (talking)
                        talkingStarted();
                    updateDownstream();
                    settleTimer.restart();
                }
                Component.onDestruction: releaseDownstream()
                onHoldsDownstreamChanged: updateDownstream()
                onTalkingChanged: {
                    if (talking) {
                        talkingStarted();
                        return;
                    }
                    activeContributorTimer.stop();
                    if (activeContributor)
                        cooldownTimer.restart();
                    root.unsetProspect(candidate.user);
                }
            }
        }
    }

    Component {
        id: downstreamEnablerComponent

        UserVideoDownstreamEnabler {}
    }
}
