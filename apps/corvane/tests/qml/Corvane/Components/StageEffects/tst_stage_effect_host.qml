import QtQuick
import QtTest
import Corvane.Components.StageEffects
import CorvaneTest
import ruzazu

// The moderator's stage effects: which chat messages fire which effect, the
// sounds in developer mode, the update's logo, loading and unloading, over
// the test's clock and random numbers.
EffectsTestApp {
    id: app

    height: 600
    width: 800

    TestEffectClock {
        id: testClock
    }
    Component {
        id: hostComponent

        StageParticleEffects {
            clock: testClock
        }
    }
    Component {
        id: playSpy

        SignalSpy {
            signalName: "played"
        }
    }

    TestCase {
        id: testCase

        property var host: null
        property int messageId: 0

        function init() {
            TestHelper.startMessageCapture();
            SettingsFiles.clear();
            MediaFixtures.clearUsers();
            MediaFixtures.updateUser({ id: "me", name: "Me", self: true, subroomId: "s1" });
            MediaFixtures.updateUser({ id: "mod", name: "Moderator", subroomId: "s1", promote: true });
            MediaFixtures.updateUser({ id: "guest", name: "Guest", subroomId: "s1" });
            testClock.randoms = [];
            host = createTemporaryObject(hostComponent, app);
            verify(host);
            tryVerify(() => host.status === Loader.Ready);
        }
        function cleanup() {
            host = null;
            App.devMode = false;
            app.updateAvailable = false;
            MediaFixtures.clearUsers();
            compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
        }

        function effect(trigger) {
            const children = host.item.effectContainer.children;
            for (let i = 0; i < children.length; ++i) {
                if (children[i].triggerString === trigger)
                    return children[i];
            }
            return null;
        }
        function activeEffects() {
            const children = host.item.effectContainer.children;
            const result = [];
            for (let i = 0; i < children.length; ++i) {
                if (children[i].active)
                    result.push(children[i].triggerString);
            }
            return result;
        }
        function send(from, text, type) {
            messageId += 1;
            AppFixtures.addChatMessage({
                id: "m" + messageId,
                from: from,
                fromName: from,
                text: text,
                subroomId: "s1",
                type: type === undefined ? ChatMsgType.Invisible : type
            });
        }
        function spyOn(sound) {
            const spy = createTemporaryObject(playSpy, testCase, { target: sound });
            verify(spy.valid);
            return spy;
        }
        function allowSounds() {
            App.devMode = true;
            app.settingsDev.reactionSoundEffects.value = true;
            verify(host.item.allowSfx);
        }

        function test_catalogue_order() {
            compare(host.item.effectContainer.children.length, 13);
            const triggers = [];
            for (let i = 0; i < 13; ++i)
                triggers.push(host.item.effectContainer.children[i].triggerString);
            compare(triggers, ["\u2764\uFE0F", "\uD83D\uDC4D", "\uD83C\uDFC6", "\uD83D\uDC4F", "\uD83D\uDE02", "\uD83D\uDE32",
                               "\uD83C\uDF89", "\uD83C\uDF93", "corvane", "rividur", "\uD83C\uDF84", "\u2744\uFE0F",
                               "\uD83C\uDF86"]);
            compare(activeEffects(), [], "nothing is loaded before a trigger");
        }

        function test_moderator_confetti_with_sounds() {
            allowSounds();
            const applause = spyOn(host.item.applauseSounds[0]);
            const pop = spyOn(host.item.confettiPopSounds[0]);
            send("mod", "\uD83C\uDF89");
            compare(activeEffects(), ["\uD83C\uDF89"]);
            const confetti = effect("\uD83C\uDF89");
            compare(confetti.item.fireCount, 1);
            compare(applause.count, 1);
            compare(pop.count, 1);
            compare(host.item.applauseIndex, 1);
            compare(host.item.confettiPopIndex, 1);
            verify(host.item.confettiPopCooldownTimer.running);
            // The developer-only sounds are not shipped: the play rules run and nothing is heard.
            TestHelper.takeMessages();
            TestHelper.startMessageCapture();
        }

        function test_sounds_need_developer_mode_data() {
            return [
                { tag: "not developer mode", devMode: false, switchOn: true },
                { tag: "reaction sounds off", devMode: true, switchOn: false }
            ];
        }
        function test_sounds_need_developer_mode(data) {
            App.devMode = data.devMode;
            app.settingsDev.reactionSoundEffects.value = data.switchOn;
            const applause = spyOn(host.item.applauseSounds[0]);
            const pop = spyOn(host.item.confettiPopSounds[0]);
            send("mod", "\uD83C\uDF89");
            compare(activeEffects(), ["\uD83C\uDF89"], "the particles do not depend on the sounds");
            compare(applause.count + pop.count, 0);
            compare(host.item.applauseIndex, 0);
        }

        function test_nothing_fires_data() {
            return [
                { tag: "participant without promote", from: "guest", type: ChatMsgType.Invisible },
                { tag: "visible message of a moderator", from: "mod", type: ChatMsgType.RoomChat },
                { tag: "unknown sender", from: "nobody", type: ChatMsgType.Invisible }
            ];
        }
        function test_nothing_fires(data) {
            send(data.from, "\uD83C\uDF89", data.type);
            send(data.from, "corvane", data.type);
            compare(activeEffects(), []);
        }

        function test_unknown_trigger_data() {
            const longText = "x".repeat(5000);
            return [
                { tag: "unknown text", text: "party", logged: "party" },
                { tag: "5000 characters", text: longText, logged: longText.substring(0, 64) },
                { tag: "control characters", text: "\u0001\u0002\u001b[31m\u007f", logged: "\\u0001\\u0002\\u001b[31m\u007f" },
                { tag: "trailing blank", text: "\uD83C\uDF89 ", logged: "\uD83C\uDF89 " },
                { tag: "heart without variation selector", text: "\u2764", logged: "\u2764" }
            ];
        }
        function test_unknown_trigger(data) {
            send("mod", data.text);
            compare(activeEffects(), []);
            const messages = TestHelper.takeMessages().filter(message => !message.startsWith("debug"));
            compare(messages, ["warning: [StageParticleEffects] unknown effect trigger: \"" + data.logged + "\""]);
            TestHelper.startMessageCapture();
            compare(host.item.triggerEffect(data.text), false);
            TestHelper.takeMessages();
            TestHelper.startMessageCapture();
        }

        function test_update_plays_logo_locally() {
            allowSounds();
            const yay = spyOn(host.item.yaySound);
            app.updateAvailable = true;
            compare(activeEffects(), ["corvane"]);
            compare(yay.count, 1);
            app.updateAvailable = false;
            compare(effect("corvane").item.fireCount, 1, "only the change to available plays");
        }

        function test_second_trigger_refires_then_unloads() {
            send("mod", "\u2764\uFE0F");
            const heart = effect("\u2764\uFE0F");
            const system = heart.item;
            verify(system);
            wait(100);
            send("mod", "\u2764\uFE0F");
            verify(heart.item === system, "not reloaded");
            compare(system.fireCount, 2);
            // 280 ms of emission, 1.5 s of life.
            tryVerify(() => !heart.active, 5000);
            compare(heart.item, null);
            send("mod", "\u2764\uFE0F");
            verify(heart.item !== null);
            compare(heart.item.fireCount, 1, "a new system after unloading");
        }

        function test_confetti_pop_cooldown() {
            allowSounds();
            const pops = [spyOn(host.item.confettiPopSounds[0]), spyOn(host.item.confettiPopSounds[1])];
            send("mod", "\uD83C\uDF89");
            compare(host.item.confettiPopIndex, 1);
            wait(250); // past the sound's own 200 ms
            send("mod", "\uD83C\uDF89");
            compare(pops[0].count + pops[1].count, 1, "the second pop is skipped");
            compare(host.item.confettiPopIndex, 1, "the cursor stays");
            compare(effect("\uD83C\uDF89").item.fireCount, 2);
            host.item.confettiPopCooldownTimer.stop();
            host.item.playConfettiPopSfx();
            compare(pops[1].count, 1);
            compare(host.item.confettiPopIndex, 0);
            TestHelper.takeMessages();
            TestHelper.startMessageCapture();
        }

        function test_applause_cursor() {
            allowSounds();
            const spies = [spyOn(host.item.applauseSounds[0]), spyOn(host.item.applauseSounds[1]),
                           spyOn(host.item.applauseSounds[2])];
            for (let i = 0; i < 3; ++i)
                host.item.playApplauseSfx();
            compare([spies[0].count, spies[1].count, spies[2].count], [1, 1, 1]);
            compare(host.item.applauseIndex, 0, "back to the first");
            // (A sound refuses a second start within 200 ms of its last one.)
            wait(250);
            host.item.playApplauseSfx();
            compare([spies[0].count, spies[1].count, spies[2].count], [2, 1, 1]);
            compare(host.item.applauseIndex, 1);
            TestHelper.takeMessages();
            TestHelper.startMessageCapture();
        }

        function test_setting_off_unloads() {
            send("mod", "\u2764\uFE0F");
            app.settings.enableStageEffects.value = false;
            compare(host.status, Loader.Null);
            compare(host.item, null);
            send("mod", "\u2764\uFE0F");
            app.settings.enableStageEffects.value = true;
            tryVerify(() => host.status === Loader.Ready);
            compare(activeEffects(), []);
        }

        name: "StageEffectHost"
        when: windowShown
    }
}
