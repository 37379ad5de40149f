import QtQuick
import QtTest
import Corvane.Components.StageEffects
import CorvaneTest
import ruzazu

// The participants' reaction particles: the back-off per participant, the
// subroom, the settings, bad participant data and the records' lifetime,
// over the test's clock.
EffectsTestApp {
    id: app

    height: 600
    width: 800

    TestEffectClock {
        id: testClock
    }
    Component {
        id: hostComponent

        StageUserReactionParticles {
            clock: testClock
        }
    }

    TestCase {
        id: testCase

        property var host: null

        function init() {
            TestHelper.startMessageCapture();
            SettingsFiles.clear();
            MediaFixtures.clearUsers();
            MediaFixtures.updateUser({ id: "me", name: "Me", self: true, subroomId: "s1" });
            app.settings.showUserReactionParticles.value = true;
            testClock.time = 1800000000000;
            host = createTemporaryObject(hostComponent, app);
            verify(host);
            tryVerify(() => host.status === Loader.Ready);
        }
        function cleanup() {
            host = null;
            MediaFixtures.clearUsers();
            compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
        }

        function emitter(type) {
            return host.item._emitterMap[type];
        }
        function emitted(type) {
            const e = emitter(type);
            return e && e.item ? e.item.emittedCount : 0;
        }
        // A reaction of |id| now (the clock's time), through the room's update.
        function react(id, reaction, subroomId) {
            MediaFixtures.updateUser({ id: id, name: "User " + id, subroomId: subroomId || "s1",
                                       reaction: reaction || "std:heart", reactionAt: testClock.time });
        }
        // A participant as handleUserReaction reads one.
        function fakeUser(id, name, type) {
            return {
                id: id,
                name: name,
                hasActiveReaction: true,
                inSameSubroom: true,
                activeReaction: { type: type }
            };
        }

        function test_one_emitter_per_reaction_type() {
            const types = Object.keys(host.item._emitterMap).map(Number).sort();
            compare(types, [UserReactionType.Clap, UserReactionType.ThumbsUp, UserReactionType.Heart,
                            UserReactionType.Laugh, UserReactionType.Wow, UserReactionType.Party]);
            for (const type of types)
                compare(emitter(type).active, false, "loaded only when used");
            const zone = host.item.emissionZone;
            compare(zone.width, app.width * 0.3);
            compare(zone.height, 50);
            compare(zone.y + zone.height, app.height);
        }

        function test_reaction_shows_and_unloads() {
            MediaFixtures.updateUser({ id: "p1", name: "Ada", subroomId: "s1" });
            react("p1", "std:heart");
            const heart = emitter(UserReactionType.Heart);
            verify(heart.active);
            compare(emitted(UserReactionType.Heart), 1);
            compare(heart.item.pendingUserName, "User p1");
            compare(heart.item.pendingUserId, "p1");
            compare(emitted(UserReactionType.Clap), 0);
            // A 3.6 s life.
            tryVerify(() => !heart.active, 8000);
        }

        // Times in ms after the first reaction; whether each shows, and the cool-down after it.
        function test_backoff_data() {
            return [
                { tag: "200 ms apart", steps: [[0, true, 500], [200, false, 1000]] },
                { tag: "doubling while too fast", steps: [[0, true, 500], [100, false, 1000], [400, false, 2000],
                                                          [1500, false, 4000], [3000, false, 8000]] },
                { tag: "slow enough after a drop", steps: [[0, true, 500], [200, false, 1000], [1000, true, 1000],
                                                           [1600, false, 2000]] },
                { tag: "quiet for more than 5 s", steps: [[0, true, 500], [200, false, 1000], [5201, true, 500],
                                                          [5800, true, 500]] },
                { tag: "exactly 5 s is not quiet", steps: [[0, true, 500], [300, false, 1000], [600, false, 2000],
                                                           [5000, true, 2000], [6000, false, 4000]] }
            ];
        }
        function test_backoff(data) {
            const start = testClock.time;
            let shown = 0;
            for (const [at, shows, cooldown] of data.steps) {
                testClock.time = start + at;
                host.item.handleUserReaction(fakeUser("p1", "Ada", UserReactionType.Heart));
                if (shows)
                    shown += 1;
                compare(emitted(UserReactionType.Heart), shown, "at " + at);
                compare(host.item.backoffOf("p1").cooldown, cooldown, "at " + at);
            }
        }

        function test_backoff_never_exceeds_limit() {
            for (let i = 0; i < 40; ++i) {
                testClock.time += 10;
                host.item.handleUserReaction(fakeUser("p1", "Ada", UserReactionType.Clap));
            }
            compare(host.item.backoffOf("p1").cooldown, 30000);
            compare(emitted(UserReactionType.Clap), 1);
        }

        function test_other_subroom_shows_nothing() {
            MediaFixtures.updateUser({ id: "p2", name: "Bob", subroomId: "s2" });
            react("p2", "std:heart", "s2");
            compare(emitted(UserReactionType.Heart), 0);
            compare(host.item.backoffOf("p2"), undefined);
        }

        function test_bad_data_data() {
            return [
                { tag: "empty name", user: fakeUser("p1", "", UserReactionType.Heart),
                  warning: "warning: [user-reaction] invalid user data, name or id is empty" },
                { tag: "empty id", user: fakeUser("", "Ada", UserReactionType.Heart),
                  warning: "warning: [user-reaction] invalid user data, name or id is empty" },
                { tag: "unknown type", user: fakeUser("p1", "Ada", 42),
                  warning: "warning: [user-reaction] unknown reaction type: 42" }
            ];
        }
        function test_bad_data(data) {
            host.item.handleUserReaction(data.user);
            compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), [data.warning]);
            TestHelper.startMessageCapture();
            for (const type of Object.keys(host.item._emitterMap))
                compare(emitted(type), 0);
        }

        function test_setting_off_shows_nothing() {
            app.settings.showUserReactionParticles.value = false;
            compare(host.status, Loader.Null);
            MediaFixtures.updateUser({ id: "p1", name: "Ada", subroomId: "s1" });
            react("p1");
            app.settings.showUserReactionParticles.value = true;
            tryVerify(() => host.status === Loader.Ready);
            compare(emitted(UserReactionType.Heart), 0);
            app.settings.enableStageEffects.value = false;
            compare(host.status, Loader.Null, "the effects' switch turns them off too");
        }

        function test_record_removed_when_participant_leaves() {
            MediaFixtures.updateUser({ id: "p1", name: "Ada", subroomId: "s1" });
            MediaFixtures.updateUser({ id: "p2", name: "Bob", subroomId: "s1" });
            react("p1");
            react("p2", "std:clap");
            verify(host.item.backoffOf("p1") !== undefined);
            verify(host.item.backoffOf("p2") !== undefined);
            MediaFixtures.userLeft("p1");
            tryVerify(() => host.item.backoffOf("p1") === undefined);
            verify(host.item.backoffOf("p2") !== undefined);
        }

        // A thousand participants reacting once each, with every reaction.
        function test_many_participants() {
            const count = 1000;
            const reactions = [["std:clap", UserReactionType.Clap], ["std:thumbs_up", UserReactionType.ThumbsUp],
                               ["std:heart", UserReactionType.Heart], ["std:laugh", UserReactionType.Laugh],
                               ["std:wow", UserReactionType.Wow], ["std:party", UserReactionType.Party]];
            for (let i = 0; i < count; ++i)
                MediaFixtures.updateUser({ id: "u" + i, name: "User " + i, subroomId: "s1" });
            for (let i = 0; i < count; ++i)
                react("u" + i, reactions[i % reactions.length][0]);
            compare(Object.keys(host.item._userBackoff).length, count);
            compare(reactions.map(r => emitted(r[1])), [167, 167, 167, 167, 166, 166]);
            compare(Object.keys(host.item._emitterMap).length, 6, "one emitter per type");
            for (let i = 0; i < count; ++i)
                MediaFixtures.userLeft("u" + i);
            tryVerify(() => Object.keys(host.item._userBackoff).length === 0, 10000);
        }

        name: "UserReactionParticles"
        when: windowShown
    }
}
