// Playback devices with a companion microphone: name split and similarity
// scores, virtual devices, ties, an empty microphone list, a plugged
// microphone making its speaker appear, configuration through the two models.
#include "audio/audio_device_model.h"
#include "audio/linked_audio_device_proxy_model.h"
#include "log_capture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>
#include <gtest/gtest.h>

namespace {

// The values are positional and must follow the member order of AudioDeviceInfo. The third and
// fifth stay false in these tests.
AudioDeviceInfo info(const QString& id, const QString& name, bool isDefault = false, bool likelyHeadset = false)
{
    return { id, name, false, isDefault, false, likelyHeadset };
}

// Collects names in row order, so comparing the list checks sorting as well as filtering. The
// display role holds a device pointer, not text, and a row without a device would be a null
// dereference here.
QStringList names(const QAbstractItemModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.data(model.index(row, 0), Qt::DisplayRole).value<AudioDevice*>()->name();
    return out;
}

// Members are destroyed in reverse order, so the tester goes before the proxy, and the proxy
// before the two models it reads. Keep the declarations in this order.
class LinkedDevicesTest : public ::testing::Test {
protected:
    AudioDeviceModel outputs { AudioDeviceType::Output, nullptr };
    AudioDeviceModel inputs { AudioDeviceType::Input, nullptr };
    LinkedAudioDeviceProxyModel proxy;
    // Watches the proxy's row signals through each fixture test and aborts the test program at the
    // first inconsistency, so a wrong insert or remove can show up as a crash and not as a failed
    // expectation.
    QAbstractItemModelTester tester { &proxy, QAbstractItemModelTester::FailureReportingMode::Fatal };

    // Gives the first device with this name, or null when there is none.
    AudioDevice* output(const QString& name)
    {
        for (auto* d : outputs.devices()) {
            if (d->name() == name)
                return d;
        }
        return nullptr;
    }
};

} // namespace

TEST(LinkedDeviceNames, Scores)
{
    using P = LinkedAudioDeviceProxyModel;
    const auto split = P::splitDeviceName("Microphone (USB Audio Device)");
    EXPECT_EQ(split.kind, "Microphone");
    EXPECT_EQ(split.core, "USB Audio Device");
    // The direction word must be followed directly by white space.
    EXPECT_TRUE(P::splitDeviceName("Speakers (USB Audio Device)").kind.isEmpty());
    // "Speakers" has an s right after the direction word, so nothing is split off and the full
    // name becomes the core.
    EXPECT_EQ(P::splitDeviceName("Speakers (USB Audio Device)").core, "Speakers (USB Audio Device)");

    // A score of -1 stands for "anything below 1". MARTHA and MARHTA share 6 letters with one
    // transposition: (1 + 1 + 5/6) / 3 = 17/18. DIXON and DICKSONX share 4 in order: (4/5 + 4/8 +
    // 1) / 3 = 0.7667. The matching window is half the longer length minus 1, so 0 for two letters
    // and -1 for one.
    const struct {
        const char* output;
        const char* input;
        double score;
    } cases[] = {
        { "Speaker (Jabra Link 380)", "Microphone (Jabra Link 380)", 1.0 },
        { "LAUTSPRECHER (Jabra Link 380)", "mikrofon (Jabra Link 380)", 1.0 },
        { "Speaker (Jabra Link 380)", "Microphone (jabra link 380)", -1 }, // cores compared case-sensitively
        { "Same", "Same", 1.0 }, { "", "", 0.0 }, { "", "Microphone", 0.0 }, { "MARTHA", "MARHTA", 17.0 / 18.0 },
        { "DIXON", "DICKSONX", 0.7666666666666666 }, { "ab", "ba", 0.0 }, // window 0: only equal positions match
        { "a", "b", 0.0 }, // window -1 matches nothing
    };
    for (const auto& c : cases) {
        const double score = P::nameScore(c.output, c.input);
        if (c.score >= 0)
            EXPECT_NEAR(score, c.score, 1e-9) << c.output << " / " << c.input;
        else
            EXPECT_LT(score, 1.0) << c.output << " / " << c.input;
    }
    // One character each: the window is -1 and nothing matches; equal names
    // are caught before the similarity.
    EXPECT_EQ(P::jaro("a", "a"), 0.0);
    EXPECT_EQ(P::nameScore("a", "a"), 1.0);
    // Very long names are compared by their first 256 characters.
    const QString longA = QString(300, 'x') + "A";
    // The names differ at character 301, beyond the part compared, so they count as equal.
    const QString longB = QString(300, 'x') + "B";
    EXPECT_DOUBLE_EQ(P::nameScore(longA, longB), 1.0);
    EXPECT_LT(P::nameScore(QString(10000, 'a'), QString(10000, 'b')), 0.1);
}

TEST_F(LinkedDevicesTest, CompanionsAndTheFilteredList)
{
    LogCapture log;
    outputs.updateDeviceList({ info("default", "Default", true), info("jabra", "Speaker (Jabra Link 380)"),
        info("mbp", "MacBook Pro Speakers"), info("bh", "BlackHole 2ch"), info("hdmi", "LG HDMI") });
    inputs.updateDeviceList({ info("default", "Default", true), info("teams", "Microsoft Teams Audio"),
        info("jabra", "Microphone (Jabra Link 380)"), info("mbp", "MacBook Pro Microphone"),
        info("bh", "BlackHole 2ch") });
    proxy.setOutputDeviceModel(&outputs);
    // The models can be set one after the other; until both are there the list is empty, and
    // setting the second fills it.
    EXPECT_EQ(proxy.rowCount(), 0) << "no input model: every row rejected";
    proxy.setInputDeviceModel(&inputs);

    auto* jabra = output("Speaker (Jabra Link 380)");
    auto* mbp = output("MacBook Pro Speakers");
    auto* blackHole = output("BlackHole 2ch");
    EXPECT_EQ(proxy.getCompanionInputDevice(jabra)->name(), "Microphone (Jabra Link 380)");
    // BlackHole is in both lists under the same name, which would score 1.0, yet it gets no
    // companion because it is a virtual device.
    EXPECT_EQ(proxy.getCompanionInputDevice(blackHole), nullptr);
    EXPECT_EQ(proxy.getCompanionInputDevice(nullptr), nullptr);
    // Whole-name similarity above 0.7 pairs the two MacBook devices.
    const double mbpScore = LinkedAudioDeviceProxyModel::nameScore("MacBook Pro Speakers", "MacBook Pro Microphone");
    EXPECT_GT(mbpScore, 0.7);
    EXPECT_EQ(proxy.getCompanionInputDevice(mbp)->name(), "MacBook Pro Microphone");
    // The last record belongs to the MacBook lookup just above. Another lookup placed in between
    // could change what back() returns.
    const auto found = log.withMessage("companion device found");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.back().field("source"), "MacBook Pro Speakers");
    EXPECT_EQ(found.back().field("match"), "MacBook Pro Microphone");

    // Listed: the "Default" pair first; BlackHole never; HDMI excluded; no
    // input resembles it either.
    EXPECT_EQ(names(proxy), QStringList({ "Default", "MacBook Pro Speakers", "Speaker (Jabra Link 380)" }));

    // A virtual input is never chosen, however alike the names.
    AudioDeviceModel virtualOnly(AudioDeviceType::Input, nullptr);
    virtualOnly.updateDeviceList({ info("t", "Microsoft Teams Audio") });
    proxy.setInputDeviceModel(&virtualOnly);
    // This model is not the proxy's source: the lookup works on the device it is given and
    // searches the proxy's input model. The names are equal and there is no other input, so only
    // the rule on virtual devices explains the null.
    AudioDeviceModel teamsOut(AudioDeviceType::Output, nullptr);
    teamsOut.updateDeviceList({ info("t", "Microsoft Teams Audio") });
    EXPECT_EQ(proxy.getCompanionInputDevice(teamsOut.devices()[0]), nullptr);
}

TEST_F(LinkedDevicesTest, TiesOrderAndEmptyInputs)
{
    // Just the USB device is flagged as a likely headset. "Headset Speaker" has the word in its
    // name but not the flag, so it sorts with the rest.
    outputs.updateDeviceList({ info("h", "Headset Speaker", false, false), info("s", "Studio Display Speakers"),
        info("u", "USB Headset Speaker", false, true) });
    inputs.updateDeviceList({ info("1", "Headset Speaker"), info("2", "Headset Speaker"),
        info("3", "Studio Display Microphone"), info("4", "USB Headset Speaker") });
    proxy.setOutputDeviceModel(&outputs);
    proxy.setInputDeviceModel(&inputs);
    // Equal best scores: the earlier row wins.
    EXPECT_EQ(proxy.getCompanionInputDevice(output("Headset Speaker"))->id(), "1");
    // Likely headsets sort before the rest, then names in order.
    EXPECT_EQ(names(proxy), QStringList({ "USB Headset Speaker", "Headset Speaker", "Studio Display Speakers" }));

    // Capturing starts after the first filtering, so the three messages come from the switch to
    // the empty model, one for each output.
    LogCapture log;
    AudioDeviceModel empty(AudioDeviceType::Input, nullptr);
    proxy.setInputDeviceModel(&empty);
    EXPECT_EQ(proxy.rowCount(), 0);
    EXPECT_EQ(log.count("no companion device found"), 3u);
    QStringList sources;
    for (const auto& record : log.withMessage("no companion device found"))
        sources << QString::fromStdString(record.field("source"));
    // Sorted because the order in which the filter visits the rows is not under test.
    sources.sort();
    EXPECT_EQ(sources, QStringList({ "Headset Speaker", "Studio Display Speakers", "USB Headset Speaker" }));
}

TEST_F(LinkedDevicesTest, PluggedMicrophoneMakesItsSpeakerAppear)
{
    outputs.updateDeviceList({ info("jabra", "Speaker (Jabra Link 380)"), info("x", "Office Speakers") });
    inputs.updateDeviceList({ info("m", "Built-in Microphone") });
    proxy.setOutputDeviceModel(&outputs);
    proxy.setInputDeviceModel(&inputs);
    // "Built-in Microphone" is not close enough to either speaker name, so neither is listed.
    EXPECT_EQ(proxy.rowCount(), 0);
    QSignalSpy added(&proxy, &LinkedAudioDeviceProxyModel::outputDeviceAdded);
    // The output list does not change here. The speaker's row appears because its microphone did,
    // and the proxy reports it as an added output device all the same.
    inputs.updateDeviceList({ info("m", "Built-in Microphone"), info("jm", "Microphone (Jabra Link 380)") });
    EXPECT_EQ(names(proxy), QStringList({ "Speaker (Jabra Link 380)" }));
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added[0][0].value<AudioDevice*>()->name(), "Speaker (Jabra Link 380)");
    // The microphone goes: so does its speaker.
    inputs.updateDeviceList({ info("m", "Built-in Microphone") });
    EXPECT_EQ(proxy.rowCount(), 0);
    // A plugged speaker whose microphone is already there appears too.
    inputs.updateDeviceList({ info("m", "Built-in Microphone"), info("jm", "Microphone (Jabra Link 380)") });
    // Bringing the microphone back can signal the Jabra speaker again, so the spy is emptied to
    // count just the output update that follows.
    added.clear();
    // The new output has the same name as an input already present, which scores 1.0. The check
    // afterwards uses the id, since the name would not tell the two devices apart.
    outputs.updateDeviceList(
        { info("jabra", "Speaker (Jabra Link 380)"), info("x", "Office Speakers"), info("bm", "Built-in Microphone") });
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added[0][0].value<AudioDevice*>()->id(), "bm");
}

TEST_F(LinkedDevicesTest, ConfigurationThroughTheTwoModels)
{
    QSignalSpy outputChanged(&proxy, &LinkedAudioDeviceProxyModel::outputDeviceModelChanged);
    QSignalSpy inputChanged(&proxy, &LinkedAudioDeviceProxyModel::inputDeviceModelChanged);
    proxy.setOutputDeviceModel(&outputs);
    proxy.setOutputDeviceModel(&outputs);
    EXPECT_EQ(outputChanged.count(), 2) << "writing the output model again re-emits";
    EXPECT_EQ(proxy.outputDeviceModel(), &outputs);
    proxy.setInputDeviceModel(&inputs);
    proxy.setInputDeviceModel(&inputs);
    EXPECT_EQ(inputChanged.count(), 1) << "writing the same input model does nothing";

    LogCapture log;
    QStringListModel other;
    // The call leaves the output model in place as the source and logs an error. The capture
    // starts after the setters ran, so the one message comes from this call.
    proxy.setSourceModel(&other);
    EXPECT_EQ(proxy.sourceModel(), &outputs);
    EXPECT_EQ(log.count("sourceModel is not supported! Use outputDeviceModel and inputDeviceModel to configure this "
                        "proxy model."),
        1u);

    // The old input model no longer drives the filter.
    AudioDeviceModel other2(AudioDeviceType::Input, nullptr);
    proxy.setInputDeviceModel(&other2);
    // Both names have the core "A" and would pair up if the replaced input model were still used,
    // so zero rows show that it was let go.
    outputs.updateDeviceList({ info("a", "Speaker (A)") });
    inputs.updateDeviceList({ info("b", "Microphone (A)") });
    EXPECT_EQ(proxy.rowCount(), 0);
    // Setting the model again is enough to bring the row back: its present devices are read
    // without a new update of the list.
    proxy.setInputDeviceModel(&inputs);
    EXPECT_EQ(proxy.rowCount(), 1);
}
