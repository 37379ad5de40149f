// The call-audio routes: eight rows in order, none available or selected;
// names that follow the interface language; the automatic-connection switch
// and the switch requests.
#include "audio/communication_device_model.h"
#include "shell/translator_helper.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Checks a list model that owns eight fixed call-audio routes and turns choices into request
// signals. Its setters store a value and report a change only when it differs, while the request
// goes out on repeated calls too. The fixture loads both languages and installs English before a
// test builds the model, so that names start out in English and installing German later has
// something to change. The translators are fixture members and are taken out of the application
// before they are destroyed.
class CommunicationDeviceModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing translation
        // resource is not reported as eight wrong names.
        ASSERT_TRUE(english.load(":/corvane-en"));
        ASSERT_TRUE(german.load(":/corvane-de"));
        TranslatorHelper::installTranslator(&english);
    }
    void TearDown() override
    {
        // Only one test installs the German translator; removing one that is not installed just
        // returns false.
        QCoreApplication::removeTranslator(&german);
        QCoreApplication::removeTranslator(&english);
    }

    QTranslator english;
    QTranslator german;
};

} // namespace

TEST_F(CommunicationDeviceModelTest, EightRoutesInOrderNoneAvailable)
{
    CommunicationDeviceModel model;
    // Checks the model against Qt's item model rules and aborts the run on a violation.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 8);
    EXPECT_FALSE(model.isSupported());
    EXPECT_FALSE(model.autoConnectEnabled());
    EXPECT_EQ(model.selectedDevice(), nullptr);
    // The position in this table is the row, and the order matters to other code: the switch test
    // below takes the speaker from position 3.
    const struct {
        CommunicationDevice::Type type;
        const char* name;
    } expected[] = {
        { CommunicationDevice::DEFAULT, "Same as system" },
        { CommunicationDevice::BLUETOOTH, "Bluetooth" },
        { CommunicationDevice::EARPIECE, "Earpiece" },
        { CommunicationDevice::SPEAKER, "Speaker" },
        { CommunicationDevice::USB_DEVICE, "USB device" },
        { CommunicationDevice::USB_HEADSET, "USB headset" },
        { CommunicationDevice::WIRED_HEADSET, "Wired headset" },
        { CommunicationDevice::UNKNOWN, "Unknown device" },
    };
    for (int row = 0; row < 8; ++row) {
        auto* device = model.data(model.index(row, 0), Qt::UserRole + 1).value<CommunicationDevice*>();
        ASSERT_NE(device, nullptr) << row;
        EXPECT_EQ(device, model.get(row).value<CommunicationDevice*>());
        EXPECT_EQ(device->type(), expected[row].type) << row;
        EXPECT_EQ(device->name(), expected[row].name) << row;
        EXPECT_FALSE(device->available()) << row;
        // The model is the QObject parent, so the devices are deleted with it and a pointer must
        // not outlive it.
        EXPECT_EQ(device->parent(), &model);
    }
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_EQ(model.roleNames().values(), QList<QByteArray>({ "device" }));
}

TEST_F(CommunicationDeviceModelTest, NamesFollowTheLanguage)
{
    CommunicationDeviceModel model;
    // Signal spies are QObjects and cannot be copied or moved, hence the pointers. They are stored
    // in row order, so one index serves both lists.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (auto* device : model.devices())
        spies.push_back(std::make_unique<QSignalSpy>(device, &CommunicationDevice::nameChanged));
    // No event loop runs between this call and the checks, so the renaming has to happen inside
    // it.
    TranslatorHelper::installTranslator(&german);
    // From here on this array hides the translator member of the same name, so the install has to
    // stand above it.
    const char* german[] = { "Wie Systemeinstellung", "Bluetooth", "Ohrhörer", "Lautsprecher", "USB-Gerät",
        "USB-Headset", "Kabel-Headset", "Unbekanntes Gerät" };
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(model.devices()[row]->name(), QString::fromUtf8(german[row])) << row;
        // Bluetooth reads the same in both languages: no signal for it.
        const int expected = model.devices()[row]->type() == CommunicationDevice::BLUETOOTH ? 0 : 1;
        ASSERT_EQ(spies[std::size_t(row)]->count(), expected) << row;
        if (expected)
            EXPECT_EQ(spies[std::size_t(row)]->at(0).at(0).toString(), QString::fromUtf8(german[row]));
    }
}

TEST_F(CommunicationDeviceModelTest, AutoConnectAndSwitchRequests)
{
    CommunicationDeviceModel model;
    QSignalSpy changed(&model, &CommunicationDeviceModel::autoConnectEnabledChanged);
    QSignalSpy enable(&model, &CommunicationDeviceModel::requestEnableAutoConnect);
    model.setAutoConnectEnabled(true);
    model.setAutoConnectEnabled(true); // same value: only the request again
    EXPECT_TRUE(model.autoConnectEnabled());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed[0][0].toBool());
    ASSERT_EQ(enable.count(), 2);
    EXPECT_TRUE(enable[1][0].toBool());
    // Writing through the property system takes the same path as the setter: one more change and
    // one more request.
    EXPECT_TRUE(model.setProperty("autoConnectEnabled", false));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(enable.count(), 3);

    QSignalSpy selected(&model, &CommunicationDeviceModel::selectedDeviceChanged);
    QSignalSpy switchTo(&model, &CommunicationDeviceModel::requestSwitchToDeviceType);
    CommunicationDevice* speaker = model.devices()[3];
    model.switchToDevice(speaker);
    model.switchToDevice(speaker); // already selected: the request only
    EXPECT_EQ(model.selectedDevice(), speaker);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].value<CommunicationDevice*>(), speaker);
    ASSERT_EQ(switchTo.count(), 2);
    EXPECT_EQ(switchTo[1][0].value<CommunicationDevice::Type>(), CommunicationDevice::SPEAKER);
    model.setSelectedDevice(speaker);
    EXPECT_EQ(selected.count(), 1);
    model.switchToDevice(nullptr);
    // Still 2, which covers two things: a null device sends no request, and neither did
    // setSelectedDevice above, which only stores.
    EXPECT_EQ(switchTo.count(), 2);
    EXPECT_EQ(model.selectedDevice(), speaker);
}
