// Background filter settings, the settings manager and what the installation
// offers for machine-learning processing.
#include "libkelo.h"
#include "log_capture.h"
#include "url_recorder.h"
#include "utils.h"
#include "video/filter/background_filter.h"
#include "video/filter/ml_background_filter_settings.h"
#include "video/filter/ml_background_filter_settings_manager.h"
#include "video/filter/ml_processing_info.h"
#include "video/filter/ort_library.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using Config = MLBackgroundFilterSettings::Config;

namespace {

// Differs from a default record in two fields, so attaching or dropping it is a visible change of
// the record.
Config enabledConfig()
{
    Config config;
    config.enabled = true;
    config.blurSize = 30;
    return config;
}

// Carries over only the two fields that enabledConfig() sets. A record with other fields changed
// would not come back equal from the object's config().
std::unique_ptr<MLBackgroundFilterSettings> settingsWith(const Config& config)
{
    auto settings = std::make_unique<MLBackgroundFilterSettings>();
    settings->setEnabled(config.enabled);
    settings->setBlurSize(config.blurSize);
    return settings;
}

} // namespace

// Walks the properties through the meta-object instead of naming them, so a newly added one is
// tested without further work here. For each it writes a different value, expects one signal with
// the complete record, then writes the same value again and expects silence.
TEST(MLBackgroundFilterSettings, EveryPropertyAnnouncesTheWholeRecord)
{
    MLBackgroundFilterSettings settings;
    const QMetaObject& meta = MLBackgroundFilterSettings::staticMetaObject;
    int count = 0;
    // Starting at propertyOffset() leaves out what QObject itself declares, such as objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        SCOPED_TRACE(property.name());
        ++count;
        QVariant changed;
        switch (property.userType()) {
        case QMetaType::Bool:
            changed = !property.read(&settings).toBool();
            break;
        case QMetaType::Int:
            // The step only has to lead to a value that differs and that the setter stores
            // unaltered: the update period goes from 1 to 8, which its lower limit of 1 does not
            // touch.
            changed = property.read(&settings).toInt() + 7;
            break;
        case QMetaType::Double:
            changed = property.read(&settings).toDouble() + 0.25;
            break;
        case QMetaType::QString:
            changed = QStringLiteral("/pictures/beach.jpg");
            break;
        // An enum property reports its own type id, not Int, and so lands here. The default is
        // MediaPipe, which makes SelfieSegmentation a change.
        default: // the model type
            changed = QVariant::fromValue(MLProcessingInfo::SelfieSegmentation);
            break;
        }
        // A new spy for each property, so the counts start from 0 and at(0) is the signal of this
        // write.
        QSignalSpy spy(&settings, &MLBackgroundFilterSettings::configChanged);
        ASSERT_TRUE(property.write(&settings, changed));
        ASSERT_EQ(spy.count(), 1);
        // The object is shared by the whole loop, so the record compared here also holds the
        // values written to the earlier properties.
        EXPECT_EQ(spy.at(0).at(0).value<Config>(), settings.config());
        EXPECT_EQ(property.read(&settings), changed);
        // The same value again is no change.
        property.write(&settings, changed);
        EXPECT_EQ(spy.count(), 1);
    }
    // Guards against properties being lost from the meta-object, which the loop alone would not
    // notice. Adding or removing a property means adjusting this number.
    EXPECT_EQ(count, 20);
    EXPECT_FALSE(settings.config() == Config {});
}

TEST(MLBackgroundFilterSettings, DefaultsAndSetterRules)
{
    MLBackgroundFilterSettings settings;
    const Config defaults;
    EXPECT_EQ(settings.config(), defaults);
    EXPECT_FALSE(defaults.enabled);
    EXPECT_EQ(defaults.modelType, MLProcessingInfo::MediaPipe);
    EXPECT_EQ(defaults.minMaskValue, 115);
    EXPECT_EQ(defaults.temporalSmoothing, 0.3);

    QSignalSpy spy(&settings, &MLBackgroundFilterSettings::configChanged);
    // One setter call and the number of signals it must cause. The rows share one settings object
    // and run in order, so a row starts from the value the row before it left.
    struct Row {
        const char* what;
        std::function<void()> set;
        int emitted;
    };
    // The period is limited before it is compared: 0 and -5 become 1, equal to the stored 1, and
    // stay silent. After 4 has been stored, the same 0 becomes 1 and is a change. The smoothing is
    // compared with a tolerance, so 0.3 + 1e-15 counts as 0.3, while a NaN equals nothing, itself
    // included, and signals both times.
    const Row rows[] = {
        { "period 1 to 0 stays 1", [&] { settings.setMaskUpdatePeriod(0); }, 0 },
        { "period -5 stays 1", [&] { settings.setMaskUpdatePeriod(-5); }, 0 },
        { "period 4", [&] { settings.setMaskUpdatePeriod(4); }, 1 },
        { "period 0 stores 1", [&] { settings.setMaskUpdatePeriod(0); }, 1 },
        { "smoothing within rounding noise", [&] { settings.setTemporalSmoothing(0.3 + 1e-15); }, 0 },
        { "enabled unchanged", [&] { settings.setEnabled(false); }, 0 },
        { "smoothing not a number", [&] { settings.setTemporalSmoothing(std::nan("")); }, 1 },
        { "not a number is never equal", [&] { settings.setTemporalSmoothing(std::nan("")); }, 1 },
        { "path by its characters", [&] { settings.setBackgroundImagePath(QStringLiteral("a.png")); }, 1 },
        { "same path", [&] { settings.setBackgroundImagePath(QStringLiteral("a.png")); }, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        spy.clear();
        row.set();
        EXPECT_EQ(spy.count(), row.emitted);
    }
    // The last period row passed 0, which is stored as the limit 1.
    EXPECT_EQ(settings.maskUpdatePeriod(), 1);
    EXPECT_TRUE(std::isnan(settings.temporalSmoothing()));
    Config withNan;
    // Equality of records follows that of their fields: a single NaN makes a record unequal even
    // to itself, so comparing it with its own copy reports a change.
    withNan.temporalSmoothing = std::nan("");
    EXPECT_FALSE(withNan == withNan);
}

TEST(MLBackgroundFilterSettingsManager, SingleInstance)
{
    LogCapture capture;
    // Needs a program state without a manager. A test that let one live on would break this one.
    EXPECT_EQ(MLBackgroundFilterSettingsManager::instance(), nullptr);
    EXPECT_TRUE(capture.contains(flog::ERRO, "no MLBackgroundFilterSettingsManager instantiated"));
    {
        MLBackgroundFilterSettingsManager manager;
        EXPECT_EQ(MLBackgroundFilterSettingsManager::instance(), &manager);
        try {
            // The constructor has to throw before it takes over the registration. The destructor
            // of an object whose constructor threw does not run, so the first manager must still
            // be registered afterwards.
            MLBackgroundFilterSettingsManager second;
            ADD_FAILURE() << "a second manager was made";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "can only have a single instance of MLBackgroundFilterSettingsManager");
        }
        EXPECT_EQ(MLBackgroundFilterSettingsManager::instance(), &manager);
    }
    // Withdrawn with the manager: no dangling instance.
    capture.clear();
    EXPECT_EQ(MLBackgroundFilterSettingsManager::instance(), nullptr);
    // The capture was cleared just before, so the one record belongs to the look-up after the
    // manager's end.
    EXPECT_EQ(capture.count("no MLBackgroundFilterSettingsManager instantiated"), 1u);
}

// Each row sets up a state with prepare, then performs one step with act. Two signals are told
// apart: settingsConfigChanged follows the contents of the record, settingsChanged follows which
// object is assigned.
TEST(MLBackgroundFilterSettingsManager, AttachingAndDetachingSettings)
{
    // The functions receive the manager, an object set up with enabledConfig() and an object with
    // the defaults. The objects come as references to their owning pointers, so that a row can
    // destroy one.
    struct Row {
        const char* what;
        std::function<void(MLBackgroundFilterSettingsManager&, std::unique_ptr<MLBackgroundFilterSettings>&,
            std::unique_ptr<MLBackgroundFilterSettings>&)>
            prepare;
        std::function<void(MLBackgroundFilterSettingsManager&, std::unique_ptr<MLBackgroundFilterSettings>&,
            std::unique_ptr<MLBackgroundFilterSettings>&)>
            act;
        int configChanged;
        int settingsChanged;
        // Whether the manager's current record is enabled after act; only the set-up object's
        // record is.
        bool enabledAfter;
    };
    using M = MLBackgroundFilterSettingsManager;
    using S = std::unique_ptr<MLBackgroundFilterSettings>;
    const auto none = [](M&, S&, S&) {};
    // The two counts are independent. Replacing an attached default object by null changes the
    // object but not the record, which gives 0 and 1. Changing the blur size of the attached
    // object gives 1 and 0. Destroying the attached set-up object returns the record to the
    // defaults with one config signal, but gives no settingsChanged, as nobody assigned anything.
    const Row rows[] = {
        { "attach a set-up object", none, [](M& m, S& a, S&) { m.setSettings(a.get()); }, 1, 1, true },
        { "attach the same object again", [](M& m, S& a, S&) { m.setSettings(a.get()); },
            [](M& m, S& a, S&) { m.setSettings(a.get()); }, 0, 0, true },
        { "null with nothing attached", none, [](M& m, S&, S&) { m.setSettings(nullptr); }, 0, 0, false },
        { "null with an object attached", [](M& m, S& a, S&) { m.setSettings(a.get()); },
            [](M& m, S&, S&) { m.setSettings(nullptr); }, 1, 1, false },
        { "null with a default object attached", [](M& m, S&, S& d) { m.setSettings(d.get()); },
            [](M& m, S&, S&) { m.setSettings(nullptr); }, 0, 1, false },
        { "attach an object equal to the current record", none, [](M& m, S&, S& d) { m.setSettings(d.get()); }, 0, 1,
            false },
        { "switch between objects", [](M& m, S& a, S&) { m.setSettings(a.get()); },
            [](M& m, S&, S& d) { m.setSettings(d.get()); }, 1, 1, false },
        { "a change of the attached object", [](M& m, S& a, S&) { m.setSettings(a.get()); },
            [](M&, S& a, S&) { a->setBlurSize(60); }, 1, 0, true },
        { "a change of a detached object",
            [](M& m, S& a, S& d) {
                // Attaching the second object must cut the connection to the first, so the later
                // blur change of the first goes unheard.
                m.setSettings(a.get());
                m.setSettings(d.get());
            },
            [](M&, S& a, S&) { a->setBlurSize(60); }, 0, 0, false },
        { "the attached object is destroyed", [](M& m, S& a, S&) { m.setSettings(a.get()); },
            [](M&, S& a, S&) { a.reset(); }, 1, 0, false },
        { "the attached default object is destroyed", [](M& m, S&, S& d) { m.setSettings(d.get()); },
            [](M&, S&, S& d) { d.reset(); }, 0, 0, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Made anew for each row and gone at its end, as only one manager may exist at a time.
        // Declared before the settings objects, it also outlives them.
        MLBackgroundFilterSettingsManager manager;
        S enabled = settingsWith(enabledConfig());
        S defaults = std::make_unique<MLBackgroundFilterSettings>();
        row.prepare(manager, enabled, defaults);
        // The spies are created after prepare, so signals from the set-up are not counted.
        QSignalSpy configSpy(&manager, &MLBackgroundFilterSettingsManager::settingsConfigChanged);
        QSignalSpy settingsSpy(&manager, &MLBackgroundFilterSettingsManager::settingsChanged);
        row.act(manager, enabled, defaults);
        EXPECT_EQ(configSpy.count(), row.configChanged);
        EXPECT_EQ(settingsSpy.count(), row.settingsChanged);
        EXPECT_EQ(manager.settingsConfig().enabled, row.enabledAfter);
        // A signal must carry the state that the manager itself reports afterwards, not the one
        // before the step.
        if (!configSpy.isEmpty()) {
            EXPECT_EQ(configSpy.last().at(0).value<Config>(), manager.settingsConfig());
        }
    }
}

TEST(MLBackgroundFilterSettingsManager, DestroyedSettingsReadAsNull)
{
    MLBackgroundFilterSettingsManager manager;
    auto settings = settingsWith(enabledConfig());
    manager.setSettings(settings.get());
    EXPECT_EQ(manager.settings(), settings.get());
    settings.reset();
    // The manager does not own the object. It must notice the destruction by itself, as nothing
    // was assigned, and must not hand out the old address.
    EXPECT_EQ(manager.settings(), nullptr);
    EXPECT_EQ(manager.settingsConfig(), Config {});
    // Null is then what is attached: assigning it again changes nothing.
    QSignalSpy settingsSpy(&manager, &MLBackgroundFilterSettingsManager::settingsChanged);
    manager.setSettings(nullptr);
    EXPECT_EQ(settingsSpy.count(), 0);
}

TEST(MLBackgroundFilterSettingsManager, RecordReachesAnotherThreadAsACopy)
{
    libkelo::registerAllTypes();
    MLBackgroundFilterSettingsManager manager;
    QThread thread;
    thread.setObjectName(QStringLiteral("CameraHandlerThread"));
    QObject receiver;
    // A queued call runs in the thread the receiver lives in, which is what takes the record
    // across.
    receiver.moveToThread(&thread);
    // Written on the thread, read here: the pointer is atomic, the record is read after the join.
    Config received;
    // Set after the record has been stored, so a non-null value tells the waiting test that the
    // call has arrived.
    std::atomic<QThread*> receivedOn { nullptr };
    QObject::connect(
        &manager, &MLBackgroundFilterSettingsManager::settingsConfigChanged, &receiver,
        [&](const Config& config) {
            received = config;
            receivedOn = QThread::currentThread();
        },
        Qt::QueuedConnection);
    thread.start();
    // The record is set directly here, with no settings object attached.
    manager.setSettingsConfig(enabledConfig());
    manager.setSettingsConfig(enabledConfig()); // unchanged: not sent again
    // Generous: under the thread sanitizer the first hand-over between two threads waits
    // seconds while its reports are matched against the suppressions.
    EXPECT_TRUE(QTest::qWaitFor([&] { return receivedOn.load() != nullptr; }, 30000));
    // quit() ends the thread's event loop; without it wait() would not return. Only after the join
    // does the test read the plain record.
    thread.quit();
    thread.wait();
    EXPECT_EQ(receivedOn.load(), &thread);
    EXPECT_EQ(received, enabledConfig());
}

TEST(MLBackgroundFilterSettingsManager, UseJSProcessingAndScriptContent)
{
    MLBackgroundFilterSettingsManager manager;
    QSignalSpy spy(&manager, &MLBackgroundFilterSettingsManager::useJSProcessingChanged);
    // False is already the initial value. Of the three calls only the change to true gives a
    // signal.
    manager.setUseJSProcessing(false);
    manager.setUseJSProcessing(true);
    manager.setUseJSProcessing(true);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_TRUE(manager.jsContent().isEmpty());
}

TEST(MLBackgroundFilterSettingsManager, ScriptFileIsWrittenAndShownByItsFolder)
{
    MLBackgroundFilterSettingsManager manager;
    const QString path = MLBackgroundFilterSettingsManager::jsFilePath();
    EXPECT_EQ(path, QDir(utils::dataPath()).filePath("corvane_imgproc.js"));
    // The save opens a file inside this folder, so the folder has to exist whatever ran before.
    QDir().mkpath(utils::dataPath());

    testsupport::UrlRecorder recorder;
    // Sends file URLs to the recorder's open slot, so the test sees what would be opened and no
    // file manager starts.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");

    // Nothing to show yet.
    QFile::remove(path);
    // Without a script file the call must do nothing, even though the folder exists.
    manager.openJSFile();
    EXPECT_TRUE(recorder.urls.isEmpty());

    // The longer text goes first: if the second save did not cut the file off, its tail would
    // remain behind the short text. Both contain characters beyond ASCII, so the byte comparison
    // also fixes the encoding as UTF-8.
    manager.saveContentToJSFile(QStringLiteral("function composeImage() { return \"żółw\"; }\n"));
    manager.saveContentToJSFile(QStringLiteral("// short ✓\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QStringLiteral("// short ✓\n").toUtf8());

    // The folder is opened, never the script: the desktop might run it.
    manager.openJSFile();
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls[0], QUrl::fromLocalFile(utils::dataPath()));
    // The handler refers to a recorder that ends with this test, so it has to be withdrawn before
    // that.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST(MLBackgroundFilterSettingsManager, UnwritableDataFolderDropsTheContent)
{
    MLBackgroundFilterSettingsManager manager;
    const QString root = utils::dataPath();
    // A file where the data folder should be: nothing can be created inside.
    QDir(root).removeRecursively();
    // Removing the data folder leaves its parent to chance, and the blocking file needs the parent
    // to exist.
    QDir().mkpath(QFileInfo(root).absolutePath());
    {
        // The inner scope closes the file again. It stays on disk, empty, and occupies the
        // folder's name.
        QFile blocker(root);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    LogCapture capture;
    manager.saveContentToJSFile(QStringLiteral("lost"));
    const auto lines = capture.withMessage("failed to open js file for writing");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, flog::ERRO);
    EXPECT_EQ(lines[0].field("filePath"), MLBackgroundFilterSettingsManager::jsFilePath().toStdString());
    EXPECT_FALSE(QFileInfo(MLBackgroundFilterSettingsManager::jsFilePath()).exists());
    // Clears the way for tests that need a folder at this path.
    QFile::remove(root);
}

TEST(MLProcessingInfo, ModelsAndAvailability)
{
    MLProcessingInfo* info = MLProcessingInfo::instance();
    EXPECT_EQ(info, MLProcessingInfo::instance());
    // The values are those of the model enum. Asking twice shows that the list is not extended
    // with every call.
    EXPECT_EQ(info->availableModels(), (QVariantList { 0, 1 }));
    EXPECT_EQ(info->availableModels(), (QVariantList { 0, 1 }));
    EXPECT_EQ(info->modelName(MLProcessingInfo::SelfieSegmentation), "SelfieSegmentation");
    EXPECT_EQ(info->modelName(MLProcessingInfo::MediaPipe), "MediaPipe");
    // 7 lies outside the enum. The name must then be a readable placeholder rather than an empty
    // text or a crash.
    EXPECT_EQ(info->modelName(static_cast<MLProcessingInfo::ModelType>(7)), "<invalid model type>");

    // This runtime lists one provider: no hardware acceleration.
    LogCapture capture;
    EXPECT_FALSE(info->hardwareAccelerationAvailable());
    // The closing bracket right after the name is part of the comparison: a second provider in the
    // list would make this fail.
    EXPECT_TRUE(capture.contains(flog::DEBU, "Available ORT execution providers:[CPUExecutionProvider]"));
}

// Available exactly while both libraries lie where they are opened from; the
// test answer overrides the look-up, notifies and returns to it.
TEST(MLProcessingInfo, AvailableWhereTheFilterAndItsRuntimeLie)
{
    MLProcessingInfo* info = MLProcessingInfo::instance();
    // The expectation is taken from the disk, so the test holds both where the libraries are
    // installed and where they are not.
    const bool filesThere = QFileInfo(BackgroundFilter::libraryPath()).isFile() && QFileInfo(OrtLibrary::path()).isFile();
    EXPECT_EQ(info->mlProcessingAvailable(), filesThere);

    QSignalSpy changed(info, &MLProcessingInfo::mlProcessingAvailableChanged);
    // The opposite of the real answer, so the override is visible in either case. Repeating it
    // must not signal again.
    info->setMlProcessingAvailableForTesting(!filesThere);
    EXPECT_EQ(info->mlProcessingAvailable(), !filesThere);
    info->setMlProcessingAvailableForTesting(!filesThere);
    EXPECT_EQ(changed.size(), 1);
    // Dropping the override turns the answer back, which is the second change. It is also needed
    // because the instance is shared with other tests.
    info->setMlProcessingAvailableForTesting(std::nullopt);
    EXPECT_EQ(info->mlProcessingAvailable(), filesThere);
    EXPECT_EQ(changed.size(), 2);
}

TEST(MLProcessingInfo, QmlSeesTheFilterTypes)
{
    // Makes the import of ruzazu 1.0 below resolvable; without it the component would not be
    // created.
    libkelo::registerAllTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import ruzazu 1.0
        QtObject {
            property MLBackgroundFilterSettings preset: MLBackgroundFilterSettings { enabled: true; blurSize: 30 }
            property var models: MLProcessingInfo.availableModels()
            property string name: MLProcessingInfo.modelName(MLProcessingInfo.MediaPipe)
            property bool available: MLProcessingInfo.mlProcessingAvailable
        })",
        QUrl(QStringLiteral("qrc:/filter_types.qml")));
    // create() leaves the object to its caller. Declared after the engine, it is destroyed before
    // the engine.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    auto* preset = object->property("preset").value<MLBackgroundFilterSettings*>();
    ASSERT_NE(preset, nullptr);
    EXPECT_TRUE(preset->enabled());
    EXPECT_EQ(preset->blurSize(), 30);
    EXPECT_EQ(object->property("models").toList().size(), 2);
    EXPECT_EQ(object->property("name").toString(), "MediaPipe");
    // Compared with the answer in C++ instead of a fixed value, as it depends on the installed
    // libraries.
    EXPECT_EQ(object->property("available").toBool(), MLProcessingInfo::instance()->mlProcessingAvailable());
}
