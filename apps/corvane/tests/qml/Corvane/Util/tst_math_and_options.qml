import QtQuick
import QtTest
import Corvane.Util
import CorvaneTest
import ruzazu

// The math singleton, the option lists and the cache of the own directory entry.
TestCase {
    id: testCase

    function test_daily_unique_id() {
        const day = new Date(2026, 11, 28, 9, 0);
        const evening = new Date(2026, 11, 28, 23, 59);
        const nextDay = new Date(2026, 11, 29, 0, 1);
        const source = "abcdefghijklmnopqrstuvwxyz0123456789";
        const id = MathHelper.generateDailyUniqueId(source, 12, day);
        compare(id.length, 12);
        compare(MathHelper.generateDailyUniqueId(source, 12, evening), id);
        verify(MathHelper.generateDailyUniqueId(source, 12, nextDay) !== id);
        compare(MathHelper.generateDailyUniqueId("", 12, day), "");
        compare(MathHelper.generateDailyUniqueId(source, 0, day).length, 10);
        // The generator as written out for one step: seed 20261228.
        const seed = (20261228 * 9301 + 49297) % 233280;
        compare(MathHelper.generateDailyUniqueId(source, 1, day), source.charAt(Math.floor(seed / 233280 * source.length)));
    }

    function test_functions_data() {
        return [{
                "tag": "clamp below",
                "value": MathHelper.clamp(-3, 0, 10),
                "expected": 0
            }, {
                "tag": "clamp above",
                "value": MathHelper.clamp(13, 0, 10),
                "expected": 10
            }, {
                "tag": "lerp",
                "value": MathHelper.lerp(2, 4, 0.25),
                "expected": 2.5
            }, {
                "tag": "mapToRange unclamped",
                "value": MathHelper.mapToRange(15, 0, 10, 0, 100),
                "expected": 150
            }, {
                "tag": "normalize",
                "value": MathHelper.normalize(5, 0, 20),
                "expected": 0.25
            }, {
                "tag": "smoothstep middle",
                "value": MathHelper.smoothstep(0, 1, 0.5),
                "expected": 0.5
            }, {
                "tag": "smoothstep clamped",
                "value": MathHelper.smoothstep(0, 1, 2),
                "expected": 1
            }, {
                "tag": "degrees",
                "value": MathHelper.radiansToDegrees(MathHelper.degreesToRadians(90)),
                "expected": 90
            }, {
                "tag": "distance",
                "value": MathHelper.distance(0, 0, 3, 4),
                "expected": 5
            }];
    }
    function test_functions(data) {
        fuzzyCompare(data.value, data.expected, 1e-9);
    }

    function test_random_integer_stays_below_max() {
        const seen = {};
        for (let i = 0; i < 10000; ++i) {
            const value = MathHelper.getRndInteger(1, 8);
            verify(value >= 1 && value < 8, "drew " + value);
            seen[value] = true;
        }
        compare(Object.keys(seen).length, 7);
        verify(/^[0-9A-Z]{10}$/.test(MathHelper.generatePseudoRandomId()));
    }

    function test_user_colours() {
        const pair = MathHelper.getUserColorPair("user-42");
        compare(MathHelper.getUserColorPair("user-42"), pair);
        // The blue entry: a seed whose hash is a multiple of 7 ("" hashes to 0).
        compare(MathHelper.getUserColorPair(""), {
            "bg": "#ebf4fa",
            "fg": "#0370c1"
        });
        verify(/^#[0-9a-f]{6}$/.test(pair.bg));
    }

    function test_option_lists() {
        const chat = createTemporaryObject(chatComponent, testCase);
        const interfaceScales = createTemporaryObject(interfaceComponent, testCase);
        const levels = createTemporaryObject(levelsComponent, testCase);
        const languages = createTemporaryObject(languagesComponent, testCase);
        const negative = [];
        for (let i = 0; i < chat.count; ++i) {
            if (chat.get(i).value < 0)
                negative.push(chat.get(i).getName());
        }
        compare(negative, ["Automatic"]);
        compare(interfaceScales.count, 4);
        compare(interfaceScales.get(0).getName(), "Default");
        compare(interfaceScales.get(3).value, 1.5);
        compare(levels.get(0).style(), NotificationLevelModel.Off);
        compare(levels.get(1).name(), "Discreet");
        compare(languages.get(1).code, "de");
        compare(languages.get(1).name(), "Deutsch");
    }

    // The cache keeps the last values while the entry is briefly gone.
    function test_platform_self_user_info() {
        AppFixtures.setPlatformSelfUser({
            "id": "me",
            "name": "Mia Muster",
            "email": "mia@corvane.example",
            "initials": "MM",
            "city": "Köln"
        });
        const info = createTemporaryObject(selfUserComponent, testCase);
        compare(info.name, "Mia Muster");
        compare(info.email, "mia@corvane.example");
        AppFixtures.setPlatformSelfUser({});
        tryCompare(App.platformManager.userModel, "selfUser", null);
        compare(info.name, "Mia Muster");
        compare(info.city, "Köln");
        AppFixtures.setPlatformSelfUser({
            "id": "me",
            "name": "Mia Neu",
            "email": "mia@corvane.example"
        });
        compare(info.name, "Mia Neu");
    }

    function test_layout_constants() {
        const gallery = createTemporaryObject(galleryComponent, testCase);
        const speaker = createTemporaryObject(speakerComponent, testCase);
        compare(StageLayout.WaitingRoom, 2);
        compare(gallery.mediaSplitLayoutLeftMaxWidth, 500);
        compare(speaker.maxFaceVideoThumbVideoCount, -1);
        compare(speaker.minThresholdTime, 1200);
    }

    Component {
        id: chatComponent

        FontScaleModelChat {}
    }
    Component {
        id: interfaceComponent

        FontScaleModelInterface {}
    }
    Component {
        id: levelsComponent

        NotificationLevelModel {}
    }
    Component {
        id: languagesComponent

        UILanguageModel {}
    }
    Component {
        id: selfUserComponent

        PlatformSelfUserInfo {}
    }
    Component {
        id: galleryComponent

        GalleryViewSettings {}
    }
    Component {
        id: speakerComponent

        SpeakerViewSettings {}
    }
}
