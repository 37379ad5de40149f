// Device rows and lists: lookups with fallback ids, merging enumerated lists
// into stable rows, default and preferred devices, the sorted view.
#include "audio/audio_device.h"
#include "audio/audio_device_model.h"
#include "audio/audio_device_proxy_model.h"

#include "log_capture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringListModel>
#include <gtest/gtest.h>

namespace {

// Fills the struct by position, so the argument order has to match its fields; `headset` goes in
// twice and sets the last two flags together, `isLikelyHeadset` among them.
AudioDeviceInfo info(const QString& id, const QString& name, bool systemDefault = false, bool isDefault = false,
    bool headset = false)
{
    return { id, name, systemDefault, isDefault, headset, headset };
}

class AudioDeviceModelTest : public ::testing::Test {
protected:
    // Declared before the tester, so the model is built first and destroyed last, and the tester
    // never watches a dead model.
    AudioDeviceModel model { AudioDeviceType::Output, nullptr };
    // Checks the row signals of each update in the background and aborts the run at the first
    // inconsistency, even where a test asserts nothing about rows.
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };

    QStringList rowIds() const
    {
        QStringList out;
        for (auto* d : model.devices())
            out << d->id();
        return out;
    }
};

} // namespace

TEST_F(AudioDeviceModelTest, UpdateKeepsObjectsAndRows)
{
    QSignalSpy empty(&model, &AudioDeviceModel::emptyChanged);
    QSignalSpy defaultChanged(&model, &AudioDeviceModel::defaultDeviceChanged);
    QSignalSpy removed(&model, &AudioDeviceModel::deviceRemoved);
    // Two different flags are in play: "default" is marked as the default entry, "a" as the system
    // default. `defaultDevice()` follows the second and `preferredDevice()` the first, and the
    // entry is mapped to the system default's row.
    model.updateDeviceList({ info("default", "Default", false, true), info("a", "Alpha", true), info("b", "Beta") });
    EXPECT_EQ(rowIds(), QStringList({ "default", "a", "b" }));
    EXPECT_EQ(empty.count(), 1);
    AudioDevice* alpha = model.devices()[1];
    AudioDevice* defaultEntry = model.devices()[0];
    EXPECT_EQ(model.defaultDevice(), alpha);
    EXPECT_EQ(model.preferredDevice(), defaultEntry);
    EXPECT_EQ(defaultEntry->mappedDevice(), alpha);
    EXPECT_EQ(alpha->mappedDevice(), alpha);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::UserRole).value<AudioDevice*>(), alpha);
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());

    // Beta changes its id, Alpha goes, Gamma comes, the default moves to Beta.
    LogCapture log;
    // Beta matches no row by id, so the name lookup finds its old object and the row takes over
    // the id "b2". Only Gamma needs a new object, hence the single creation message below.
    model.updateDeviceList({ info("default", "Default", false, true), info("b2", "Beta", true), info("c", "Gamma") });
    EXPECT_EQ(rowIds(), QStringList({ "default", "b2", "c" }));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][0].value<AudioDevice*>(), alpha);
    AudioDevice* beta = model.devices()[1];
    EXPECT_EQ(beta->fallbackId(), "b2") << "found by name under the new id";
    EXPECT_EQ(log.count("setting device fallback id"), 1u);
    EXPECT_EQ(log.count("creating new audio device"), 1u);
    EXPECT_EQ(log.withMessage("removing audio device").at(0).field("type"), "output");
    EXPECT_EQ(model.defaultDevice(), beta);
    EXPECT_EQ(defaultEntry->mappedDevice(), beta);
    // Once from no default to Alpha, once from Alpha to Beta.
    EXPECT_EQ(defaultChanged.count(), 2);

    // The alpha object is deleted later, after the receivers ran.
    QPointer<AudioDevice> gone(alpha);
    // No event loop runs in this test, so the pending deletion has to be delivered by hand. Until
    // here the Alpha pointer is still valid, which the comparison with the signal argument relies
    // on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    // An empty list removes everything.
    model.updateDeviceList({});
    EXPECT_TRUE(model.empty());
    EXPECT_EQ(model.defaultDevice(), nullptr);
    // Alpha from the second update plus the three rows cleared here. `emptyChanged` stands at two
    // because the update in between left the list filled.
    EXPECT_EQ(removed.count(), 4);
    EXPECT_EQ(empty.count(), 2);
    EXPECT_EQ(defaultChanged.count(), 3);
}

// With no flag set in any list, the first row serves as both the default and the preferred device.
TEST_F(AudioDeviceModelTest, WithoutAnyDefaultTheLongestListedDeviceIsDefault)
{
    model.updateDeviceList({ info("a", "Alpha"), info("b", "Beta") });
    // Gamma is listed first but ends up second: a device that stays keeps its place, and a new one
    // is appended behind it. Alpha goes, so Beta moves up to row 0 and becomes the default.
    model.updateDeviceList({ info("c", "Gamma"), info("b", "Beta") });
    EXPECT_EQ(rowIds(), QStringList({ "b", "c" }));
    EXPECT_EQ(model.defaultDevice()->id(), "b");
    EXPECT_EQ(model.preferredDevice()->id(), "b");
}

TEST_F(AudioDeviceModelTest, DefaultEntryNoLongerDefaultMapsBackToItself)
{
    model.updateDeviceList({ info("default", "Default", false, true), info("a", "Alpha", true) });
    AudioDevice* entry = model.devices()[0];
    ASSERT_EQ(entry->mappedDevice()->id(), "a");
    QSignalSpy mapped(entry, &AudioDevice::mappedDeviceChanged);
    // The entry loses its default flag while the system default stays the same. Its mapping has to
    // be dropped, which emits one signal, and the preferred device falls back to the system
    // default "a".
    model.updateDeviceList({ info("default", "Default"), info("a", "Alpha", true) });
    EXPECT_EQ(entry->mappedDevice(), entry);
    EXPECT_FALSE(entry->isDefault());
    EXPECT_EQ(mapped.count(), 1);
    EXPECT_EQ(model.preferredDevice()->id(), "a");
}

// `findDevice` tries id and name together, then the id alone, then the name alone. It also writes
// to the row it finds: a match by name stores the requested id as the fallback id, and an id match
// leaves it empty here.
TEST_F(AudioDeviceModelTest, FindDeviceCases)
{
    AudioDeviceModel rows(AudioDeviceType::Input, nullptr);
    rows.updateDeviceList({ info("x", "One"), info("y", "Two") });
    rows.updateDeviceList({ info("x", "One"), info("y", "Two"), info("q", "Four") });
    auto* one = rows.devices()[0];
    auto* two = rows.devices()[1];
    // Changing the id on the object bypasses the list merge, which gives the duplicate id the
    // first two cases need.
    two->setId("x"); // two devices with the same id now
    struct Case {
        const char* id;
        const char* name;
        AudioDevice* expected;
        const char* fallback;
    };
    const Case cases[] = {
        { "x", "One", one, "" },      // exact beats the later id match
        { "x", "Other", two, "" },    // the last id match wins
        { "stored", "Four", rows.devices()[2], "stored" }, // name match under an old id
        { "", "Two", two, "" },        // empty id: by name, fallback emptied
        { "none", "Nobody", nullptr, "" },
    };
    // The cases share the same rows, so a fallback id stored by one lookup is still there for the
    // next; keep that in mind when adding or reordering cases.
    for (const auto& c : cases) {
        AudioDevice* found = rows.findDevice(c.id, c.name);
        EXPECT_EQ(found, c.expected) << c.id << " " << c.name;
        if (found)
            EXPECT_EQ(found->fallbackId(), c.fallback) << c.id << " " << c.name;
    }
}

TEST_F(AudioDeviceModelTest, LikelyHeadsets)
{
    // Only the third entry comes in with its flag set, and marking must not clear it. The others
    // start unset, so a true result there comes from the marking itself.
    QList<AudioDeviceInfo> list = { info("a", "Jabra Evolve 65"), info("b", "Built-in Speakers"),
        info("c", "USB Audio", false, false, true), info("d", "Logitech G PRO"), info("e", "HyperX Cloud") };
    AudioDeviceModel::markLikelyHeadsets(list);
    EXPECT_TRUE(list[0].isLikelyHeadset);
    EXPECT_FALSE(list[1].isLikelyHeadset);
    EXPECT_TRUE(list[2].isLikelyHeadset);
    EXPECT_TRUE(list[3].isLikelyHeadset);
    EXPECT_TRUE(list[4].isLikelyHeadset);
    // Pins the size of the keyword list; adding or removing a keyword means changing this number
    // too.
    EXPECT_EQ(AudioDeviceModel::headsetKeywords().size(), 23);
}

TEST_F(AudioDeviceModelTest, LogForm)
{
    AudioDevice device("id1", "Speakers", false, false, false, nullptr);
    EXPECT_EQ(flog::makeField("device", &device).value, "[id=id1,name=Speakers]");
    device.setFallbackId("old");
    const AudioDevice* constant = &device;
    // The fallback id appears in the log only once it is set, between id and name. The const
    // pointer checks that both pointer kinds are formatted alike.
    EXPECT_EQ(flog::makeField("device", constant).value, "[id=id1,fallbackId=old,name=Speakers]");
    AudioDevice* none = nullptr;
    EXPECT_EQ(flog::makeField("device", none).value, "nullptr");
}

TEST_F(AudioDeviceModelTest, SettersSignalOnlyChanges)
{
    AudioDevice device("id", "Name", false, false, false, nullptr);
    QSignalSpy name(&device, &AudioDevice::nameChanged);
    QSignalSpy mapped(&device, &AudioDevice::mappedDeviceChanged);
    device.setName("Name");
    device.setName("Other");
    // The device is unmapped already, so this is no change. While unmapped, `mappedDevice()`
    // returns the device itself, not null, as the last check shows.
    device.setMappedDevice(nullptr);
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(mapped.count(), 0);
    AudioDevice other("o", "O", false, false, false, nullptr);
    device.setMappedDevice(&other);
    device.setMappedDevice(nullptr);
    EXPECT_EQ(mapped.count(), 2);
    EXPECT_EQ(device.mappedDevice(), &device);
}

TEST_F(AudioDeviceModelTest, ProxyPutsTheDefaultEntryFirstThenByName)
{
    AudioDeviceProxyModel proxy;
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The source is attached while still empty, so the order checked below has to come from
    // sorting rows as they arrive.
    proxy.setSourceModel(&model);
    // "Zeta Default" would be last by name, and its id is plain "z"; the default flag alone brings
    // it to the front.
    model.updateDeviceList({ info("b", "Beta"), info("z", "Zeta Default", false, true), info("a", "Alpha"),
        info("c", "Gamma") });
    QStringList order;
    for (int i = 0; i < proxy.rowCount(); ++i)
        order << proxy.get(i).value<AudioDevice*>()->name();
    EXPECT_EQ(order, QStringList({ "Zeta Default", "Alpha", "Beta", "Gamma" }));
    EXPECT_EQ(proxy.size(), 4);

    // Only device models are accepted.
    LogCapture log;
    QStringListModel other;
    // A refused source leaves the previous one attached, whereas null is accepted and detaches it.
    proxy.setSourceModel(&other);
    EXPECT_EQ(proxy.sourceModel(), &model);
    EXPECT_EQ(log.count("AudioDeviceProxyModel only accepts AudioDeviceModel as source"), 1u);
    proxy.setSourceModel(nullptr);
    EXPECT_EQ(proxy.sourceModel(), nullptr);
}
