import QtQuick
import QtTest
import Corvane.Components.StageEffects
import CorvaneTest
import ruzazu

// The effects and a reaction particle as drawn (OpenGL under Xvfb): each
// picture is saved and must show particles over the plain stage.
EffectsTestApp {
    id: app

    height: 450
    width: 800

    Rectangle {
        id: stage

        anchors.fill: parent
        color: "#202020"

        StageParticleEffects {
            id: effects

            clock: testClock
        }
        StageUserReactionParticles {
            id: reactions

            clock: testClock
        }
    }
    TestEffectClock {
        id: testClock

        date: new Date(2027, 0, 2, 18, 0, 0)
    }
    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4

        ToolMenuChipStageLayout {
            id: layoutChip
        }
        ToolMenuChipStageEffect {
            id: effectChip

            active: true
            clock: testClock
        }
    }

    TestCase {
        id: testCase

        function init() {
            TestHelper.startMessageCapture();
            SettingsFiles.clear();
            app.settings.showUserReactionParticles.value = true;
            tryVerify(() => effects.status === Loader.Ready && reactions.status === Loader.Ready);
        }
        function cleanup() {
            // Each picture shows its own effect only.
            tryVerify(() => {
                const effectsShown = effects.item.effectContainer.children;
                for (let i = 0; i < effectsShown.length; ++i) {
                    if (effectsShown[i].active)
                        return false;
                }
                return true;
            }, 10000);
            MediaFixtures.clearUsers();
            compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
        }

        // The share of sampled points (every third pixel) that are not the stage's colour.
        function coverage(image) {
            let changed = 0;
            let total = 0;
            for (let y = 1; y < image.height; y += 3) {
                for (let x = 1; x < image.width; x += 3) {
                    total += 1;
                    if (!Qt.colorEqual(image.pixel(x, y), stage.color))
                        changed += 1;
                }
            }
            return changed / total;
        }
        function save(name) {
            waitForRendering(stage);
            const image = grabImage(stage);
            const folder = TestHelper.screenshotFolder("stage_effects");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            image.save(folder + "/" + name + ".png");
            return image;
        }

        function test_effect_picture_data() {
            return [
                { tag: "hearts", trigger: "\u2764\uFE0F", wait: 600, name: "effect_hearts", least: 0.01 },
                // (Small pieces, a few pixels each.)
                { tag: "confetti", trigger: "\uD83C\uDF89", wait: 900, name: "effect_confetti", least: 0.0003 },
                { tag: "fireworks", trigger: "\uD83C\uDF86", wait: 500, name: "effect_fireworks", least: 0.002 },
                { tag: "christmas", trigger: "\uD83C\uDF84", wait: 700, name: "effect_christmas", least: 0.005 },
                { tag: "logo", trigger: "corvane", wait: 700, name: "effect_logo", least: 0.005 }
            ];
        }
        function test_effect_picture(data) {
            verify(effects.item.triggerEffect(data.trigger));
            wait(data.wait);
            const image = save(data.name);
            const shown = coverage(image);
            verify(shown > data.least, data.name + ": " + shown);
        }

        function test_menu_picture_data() {
            return [
                { tag: "stage effects in winter", chip: effectChip, name: "menu_stage_effects" },
                { tag: "stage layout", chip: layoutChip, name: "menu_stage_layout" }
            ];
        }
        function test_menu_picture(data) {
            const chip = data.chip.item;
            mouseClick(chip);
            tryVerify(() => chip.menu.dialog && chip.menu.dialog.popup.opened);
            wait(400);
            waitForRendering(stage);
            const folder = TestHelper.screenshotFolder("stage_effects");
            verify(TestHelper.grabWindow(app.Window.window, folder + "/" + data.name + ".png"));
            compare(TestHelper.unnamedControls(chip.menu.dialog.popup.contentItem), [], data.name);
            chip.menu.close();
            tryVerify(() => !chip.menu.isOpen);
        }

        function test_reaction_picture() {
            MediaFixtures.updateUser({ id: "me", name: "Me", self: true, subroomId: "s1" });
            const names = ["Ada Lovelace", "<b>Grace</b>", "Linus"];
            const reactions = ["std:heart", "std:clap", "std:party"];
            for (let i = 0; i < names.length; ++i) {
                MediaFixtures.updateUser({ id: "p" + i, name: names[i], subroomId: "s1" });
                testClock.time += 1000;
                MediaFixtures.updateUser({ id: "p" + i, name: names[i], subroomId: "s1", reaction: reactions[i],
                                           reactionAt: testClock.time });
                wait(150);
            }
            wait(400);
            const image = save("reaction_particles");
            verify(coverage(image) > 0.002, "coverage " + coverage(image));
        }

        name: "StageEffectsPictures"
        when: windowShown
    }
}
