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

    // Set, in the self user's subroom, no interpreter unless a VIP, no
    // spectator while the room admits spectators, not the self user unless the
    // only VIP or the only row, and a VIP while VIPs are present.
    function canBecomeSpeaker(user) {
        return user ? candidates.canBecomeSpeaker(user) : false;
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
            const user = candidates.userAt(i);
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

    // One row per participant of the model; what the logic keeps of each
    // eligible participant (importance, contributor state, the promotion,
    // contributor, cool-down and importance timers) lives there, made afresh
    // each time the participant becomes eligible.
    SpeakerCandidates {
        id: candidates

        activeContributorCooldownTime: internal.settings.activeContributorCooldownTime
        activeContributorThresholdTime: internal.settings.activeContributorThresholdTime
        decayFactor: internal.settings.decayFactor
        downstreamCutoffImportanceThreshold: internal.settings.downstreamCutoffImportanceThreshold
        excludeSpectators: app.spectatorUtilities ? app.spectatorUtilities.spectatorFeatureEnabledInRoom : false
        growthFactor: internal.settings.growthFactor
        importanceDeterminatorTimerInterval: internal.settings.importanceDeterminatorTimerInterval
        maxThresholdTime: internal.settings.maxThresholdTime
        minThresholdTime: internal.settings.minThresholdTime
        model: root.model
        objectName: "candidates"
        promotionTimerInterval: internal.settings.promotionTimerInterval
        vipModel: app.vipUserProxyModel

        onContributionsCreated: settleTimer.restart()
        // The enabler hangs below the logic's item, so that it counts only
        // while that item is visible. It lets go at once (the object goes with
        // the next event-loop turn).
        onDownstreamHoldChanged: contribution => {
            const enabler = contribution.downstreamEnabler;
            if (!contribution.holdsDownstream) {
                if (enabler) {
                    enabler.userMedia = null;
                    enabler.destroy();
                    contribution.downstreamEnabler = null;
                }
            } else if (!enabler) {
                const user = contribution.user;
                const made = downstreamEnablerComponent.createObject(root);
                made.userMedia = Qt.binding(() => user.videoFace);
                contribution.downstreamEnabler = made;
            }
        }
        onPromotionTick: (user, thresholdTime) => root.setProspect(user, thresholdTime)
        onTalkingStopped: user => root.unsetProspect(user)
    }

    Component {
        id: downstreamEnablerComponent

        UserVideoDownstreamEnabler {}
    }
}
