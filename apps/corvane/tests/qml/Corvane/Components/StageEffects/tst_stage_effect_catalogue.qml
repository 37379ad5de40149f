import QtQuick
import QtQuick.Particles
import QtTest
import Corvane.Components.StageEffects.Effects
import CorvaneTest

// The effects themselves: what one trigger emits and where, the confetti's
// layers, the fireworks' slots, throttle and burst sizes, and the pictures'
// turn, over the test's clock and random numbers.
Item {
    id: root

    height: 600
    width: 800

    TestEffectClock {
        id: testClock
    }
    Component {
        id: heartComponent

        RisingStageEffectHeart {
            anchors.fill: parent
            clock: testClock
        }
    }
    Component {
        id: thumbsComponent

        RisingStageEffectThumbsUp {
            anchors.fill: parent
            clock: testClock
        }
    }
    Component {
        id: confettiComponent

        FallingStageEffectConfetti {
            anchors.fill: parent
            clock: testClock
        }
    }
    Component {
        id: christmasComponent

        SpecialStageEffectChristmasMix {
            anchors.fill: parent
            clock: testClock
        }
    }
    Component {
        id: fireworksComponent

        ExplosionStageEffectSilvester {
            anchors.fill: parent
            clock: testClock
        }
    }
    Component {
        id: snowflakeComponent

        FallingStageEffectSnowflake {
            anchors.fill: parent
            clock: testClock
        }
    }
    // Hands the live particles of its groups to whoever listens, frame by
    // frame (wherever they fly).
    Component {
        id: liveCounterComponent

        Affector {
            height: 100000
            width: 100000
            x: -50000
            y: -50000
        }
    }
    // Collects what an emitter emits.
    Component {
        id: collectorComponent

        Connections {
            // When the last particles came (ms since the epoch, the real clock).
            property real lastAt: 0
            property var particles: []

            function onEmitParticles(list) {
                lastAt = Date.now();
                const copies = [];
                for (let i = 0; i < list.length; ++i)
                    copies.push({ x: list[i].initialX, y: list[i].initialY, vx: list[i].initialVX, vy: list[i].initialVY,
                                  rotation: list[i].rotation, rotationVelocity: list[i].rotationVelocity });
                particles = particles.concat(copies);
            }
        }
    }

    TestCase {
        id: testCase

        function init() {
            TestHelper.startMessageCapture();
            testClock.randoms = [];
            testClock.randomIndex = 0;
            testClock.time = 1800000000000;
        }
        function cleanup() {
            compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
        }

        function findIn(node, name) {
            if (!node)
                return null;
            if (node.objectName === name)
                return node;
            const kids = node.children || [];
            for (let i = 0; i < kids.length; ++i) {
                const found = findIn(kids[i], name);
                if (found)
                    return found;
            }
            return null;
        }
        function collect(emitter) {
            verify(emitter);
            return createTemporaryObject(collectorComponent, testCase, { target: emitter });
        }
        function fire(component) {
            const effect = createTemporaryObject(component, root);
            verify(effect);
            compare(effect.active, false);
            effect.trigger();
            verify(effect.item);
            return effect;
        }

        function test_heart_rises_fades_and_unloads() {
            const effect = createTemporaryObject(heartComponent, root);
            effect.active = true;
            const collector = collect(findIn(effect.item, "emitter heart"));
            effect.trigger();
            const painter = findIn(effect.item, "painter heart");
            compare(painter.entryEffect, ImageParticle.Fade);
            tryVerify(() => collector.particles.length > 0, 2000);
            wait(500); // past the 280 ms pulse
            const count = collector.particles.length;
            verify(count >= 10 && count <= 13, "about 11 hearts: " + count);
            for (const particle of collector.particles) {
                verify(particle.vy < 0, "rising: " + particle.vy);
                verify(particle.y >= root.height - 50 - 1, "from the bottom zone: " + particle.y);
                verify(particle.x >= root.width * 0.1 - 1 && particle.x <= root.width * 0.9 + 1, "in the zone: " + particle.x);
            }
            tryVerify(() => !effect.active, 5000);
            compare(effect.item, null);
        }

        function test_picture_turn_data() {
            return [
                { tag: "thumbs up", component: thumbsComponent, group: "thumbs_up", degrees: 1 },
                { tag: "heart", component: heartComponent, group: "heart", degrees: 5 }
            ];
        }
        function test_picture_turn(data) {
            const effect = createTemporaryObject(data.component, root);
            effect.active = true;
            const collector = collect(findIn(effect.item, "emitter " + data.group));
            effect.trigger();
            tryVerify(() => collector.particles.length >= 8, 2000);
            const limit = data.degrees * Math.PI / 180 + 1e-6;
            let largest = 0;
            for (const particle of collector.particles) {
                verify(Math.abs(particle.rotation) <= limit, "turn " + particle.rotation);
                verify(Math.abs(particle.rotationVelocity) <= limit * 4, "spin " + particle.rotationVelocity);
                largest = Math.max(largest, Math.abs(particle.rotation));
            }
            if (data.degrees > 1)
                verify(largest > Math.PI / 180, "some turned by more than a degree");
        }

        function test_confetti_layers() {
            testClock.randoms = [0, 0.9999, 0.5, 0.25];
            const effect = createTemporaryObject(confettiComponent, root);
            effect.active = true;
            const first = collect(findIn(effect.item, "emitter layer_1"));
            const second = collect(findIn(effect.item, "emitter layer_2"));
            effect.trigger();
            const durations = effect.item.lastPulseDurations;
            compare(durations, [672, 1176, 924, 798]);
            const tints = [];
            for (const name of ["layer_1", "layer_2", "layer_3", "layer_4"]) {
                const emitter = findIn(effect.item, "emitter " + name);
                verify(emitter.y + emitter.height <= -(emitter.size + emitter.sizeVariation + 250) + 1,
                       name + " starts out of sight: " + emitter.y);
                tints.push(String(findIn(effect.item, "painter " + name).color));
            }
            compare(tints, ["#ff1744", "#00e5ff", "#00ff88", "#ff6d00"]);
            wait(1600);
            verify(first.particles.length > 0 && second.particles.length > 0);
            for (const particle of first.particles)
                verify(particle.y < 0 && particle.vy > 0, "falling from above: " + particle.y);
            verify(second.lastAt - first.lastAt > 200, "the layers stop at different moments: "
                   + (second.lastAt - first.lastAt));
        }

        function test_christmas_shares() {
            const effect = fire(christmasComponent);
            const caps = [];
            for (const name of ["gift", "star", "ornament", "tree", "candycane", "peppermint", "snowflake", "leaf"]) {
                const emitter = findIn(effect.item, "emitter " + name);
                caps.push(emitter.maximumEmitted);
            }
            compare(caps, [151, 118, 97, 54, 43, 43, 21, 10]);
        }

        function emittersIn(node, found) {
            const list = found || [];
            if (!node)
                return list;
            // (A trail emitter follows another group, and has no cap of its own.)
            if (node.maximumEmitted !== undefined && node.group !== undefined && node.follow === undefined)
                list.push(node);
            const kids = node.children || [];
            for (let i = 0; i < kids.length; ++i)
                emittersIn(kids[i], list);
            return list;
        }

        // A moderator's client sending 100 triggers a second: each emitter's
        // live particles stay within its cap, the system keeps its emitters,
        // and the effect unloads after its last particle.
        function test_caps_hold_at_a_hundred_triggers_a_second_data() {
            return [
                { tag: "heart", component: heartComponent, caps: [120] },
                { tag: "thumbs up", component: thumbsComponent, caps: [120] },
                { tag: "snowflakes", component: snowflakeComponent, caps: [250] },
                { tag: "confetti", component: confettiComponent, caps: [780, 780, 780, 780] },
                { tag: "christmas mix", component: christmasComponent, caps: [151, 118, 97, 54, 43, 43, 21, 10] },
                { tag: "fireworks", component: fireworksComponent, caps: [200, 200, 200, 200, 200, 200, 200, 200, 200] }
            ];
        }
        function test_caps_hold_at_a_hundred_triggers_a_second(data) {
            testClock.randoms = [0];
            const effect = fire(data.component);
            const system = effect.item;
            const emitters = emittersIn(system);
            compare(emitters.map(e => e.maximumEmitted), data.caps);
            // (The counters go with the system when it unloads.)
            const most = emitters.map(() => 0);
            emitters.forEach((e, i) => {
                const counter = liveCounterComponent.createObject(system, { system: system, groups: [e.group] });
                counter.affectParticles.connect((particles, dt) => most[i] = Math.max(most[i], particles.length));
            });
            const started = Date.now();
            for (let i = 1; i < 100; ++i) {
                testClock.time += 10;
                effect.trigger();
                wait(Math.max(0, started + 10 * i - Date.now()));
            }
            verify(effect.item === system, "not reloaded");
            compare(system.fireCount, 100);
            compare(emittersIn(system).length, emitters.length);
            // Until the last particle died.
            tryVerify(() => !effect.active, 15000);
            verify(most.some(m => m > 0), "particles lived: " + most);
            for (let i = 0; i < emitters.length; ++i)
                verify(most[i] <= data.caps[i], "group " + i + ": " + most[i] + " live of a cap of " + data.caps[i]);
            // (The fireworks throttle's record.)
            TestHelper.takeMessages();
            TestHelper.startMessageCapture();
        }

        function test_fireworks_slots() {
            testClock.randoms = [0];
            const effect = fire(fireworksComponent);
            const system = effect.item;
            const slots = [system.lastBurst.slot];
            for (let i = 1; i < 4; ++i) {
                testClock.time += 1200;
                effect.trigger();
                slots.push(system.lastBurst.slot);
            }
            compare(slots, [0, 1, 2, 0]);
        }

        function test_fireworks_throttle_data() {
            return [
                { tag: "five within a second", triggers: 5, apart: 200 },
                { tag: "a hundred within a second", triggers: 100, apart: 10 }
            ];
        }
        function test_fireworks_throttle(data) {
            testClock.randoms = [0]; // a throttle of 1000 ms
            const effect = fire(fireworksComponent);
            const system = effect.item;
            const spy = createTemporaryObject(spyComponent, testCase, { target: system });
            for (let i = 1; i < data.triggers; ++i) {
                testClock.time += data.apart;
                effect.trigger();
            }
            compare(spy.count, 0, "one explosion at once");
            verify(system.explosionPending);
            verify(system.throttleTimer.running);
            tryCompare(spy, "count", 1, 2500);
            verify(!system.explosionPending);
            wait(1300);
            compare(spy.count, 1, "several early triggers make one pending explosion");
        }

        function test_fireworks_all_slots_busy() {
            testClock.randoms = [0];
            const effect = fire(fireworksComponent);
            const system = effect.item;
            testClock.time += 1000;
            effect.trigger();
            testClock.time += 1000;
            effect.trigger();
            compare(system.lastBurst.slot, 2);
            testClock.time += 500;
            effect.trigger();
            verify(system.explosionPending);
            tryVerify(() => !system.explosionPending, 2500);
            compare(system.lastBurst.slot, 2, "no slot was free");
            const messages = TestHelper.takeMessages();
            verify(messages.indexOf("debug: [ExplosionSilvester] all explosion slots busy") >= 0, messages.join("\n"));
            TestHelper.startMessageCapture();
        }

        function test_fireworks_burst_sizes_data() {
            return [
                { tag: "nearest", random: 0, stars: 62, sparks: 104, glows: 83 },
                { tag: "farthest", random: 0.999999, stars: 69, sparks: 119, glows: 92 }
            ];
        }
        function test_fireworks_burst_sizes(data) {
            testClock.randoms = [data.random];
            const effect = fire(fireworksComponent);
            const burst = effect.item.lastBurst;
            compare([burst.stars, burst.sparks, burst.glows], [data.stars, data.sparks, data.glows]);
            const slot = findIn(effect.item, "slot 0");
            verify(slot.x >= root.width * 0.1 - 1 && slot.x <= root.width * 0.9 + 1);
            verify(slot.y >= root.height * 0.1 - 1 && slot.y <= root.height * 0.7 + 1);
        }

        name: "StageEffectCatalogue"
        when: windowShown
    }
    Component {
        id: spyComponent

        SignalSpy {
            signalName: "lastBurstChanged"
        }
    }
}
