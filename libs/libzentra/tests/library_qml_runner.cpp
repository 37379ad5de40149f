// The library's Qt Quick Test runner: runs the tst_*.qml documents below
// QUICK_TEST_SOURCE_DIR after the library's start-up, each with an engine that
// finds the modules in the resources, in the build tree and in the test-only
// folder qml_modules, with the test module ZentraTest.
#include "qml_document.h"
#include "zentra.h"

#include <QApplication>
#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>
#include <dlfcn.h>
#include <QDir>
#include <QImage>
#include <QMargins>
#include <QMetaObject>
#include <QString>
#include <QtGlobal>
#include <qpa/qwindowsysteminterface.h>

// The singleton TestHelper of the test-only module ZentraTest: what the library's
// QML tests need and QML cannot do.
class TestHelper : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Qt.ApplicationSuspended, Hidden, Inactive or Active, delivered at once.
    Q_INVOKABLE void setApplicationState(int state)
    {
        QWindowSystemInterface::handleApplicationStateChanged<QWindowSystemInterface::SynchronousDelivery>(
            static_cast<Qt::ApplicationState>(state), true);
    }

    // The value of an environment variable of the test run (a run's expectations).
    Q_INVOKABLE QString environment(const QString& name) const { return qEnvironmentVariable(name.toUtf8().constData()); }

    // Sets the safe-area margins of |utils| (the engine's ZentraUtils) as the platform would.
    Q_INVOKABLE void setSafeAreaMargins(QObject* utils, int left, int top, int right, int bottom)
    {
        QMetaObject::invokeMethod(utils, "updateSafeAreaMargins", Q_ARG(QMargins, QMargins(left, top, right, bottom)));
    }

    // Where the screenshots of |document| go: a folder below CORVANE_SCREENSHOT_DIR
    // (which outlives the test's temporary folder), made when missing; empty
    // when the variable is not set.
    Q_INVOKABLE QString screenshotFolder(const QString& document) const
    {
        const QString base = qEnvironmentVariable("CORVANE_SCREENSHOT_DIR");
        if (base.isEmpty())
            return QString();
        const QString folder = QDir(base).filePath(document);
        QDir().mkpath(folder);
        return folder;
    }

    // Whether the two PNG files have the same size and no channel of any pixel
    // differs by more than |tolerance| (0 to 255).
    Q_INVOKABLE bool imagesMatch(const QString& path, const QString& referencePath, int tolerance) const
    {
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || reference.isNull() || image.size() != reference.size())
            return false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = image.pixel(x, y);
                const QRgb b = reference.pixel(x, y);
                if (qAbs(qRed(a) - qRed(b)) > tolerance || qAbs(qGreen(a) - qGreen(b)) > tolerance
                    || qAbs(qBlue(a) - qBlue(b)) > tolerance || qAbs(qAlpha(a) - qAlpha(b)) > tolerance)
                    return false;
            }
        }
        return true;
    }

    static void registerModule()
    {
        qmlRegisterSingletonType<TestHelper>("ZentraTest", 1, 0, "TestHelper",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new TestHelper; });
    }
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { zentra::initialize(); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        addLibraryImportPaths(*engine);
        engine->addImportPath(QStringLiteral(ZENTRA_TEST_QML_MODULES_DIR));
    }
};

int main(int argc, char** argv)
{
    // The software scene graph for logic tests; OpenGL where a test runs under Xvfb.
    if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QSG_RHI_BACKEND", "opengl");
        // Mesa's software driver stays loaded to the end, so that the leak check
        // still knows the allocations it keeps for the process (suppressed by name).
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    } else
        qputenv("QT_QUICK_BACKEND", "software");
    // Made here, before the runner would make a plain QGuiApplication: parts of the
    // library's windows are widgets.
    QApplication app(argc, argv);
    TestHelper::registerModule();
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "zentra_library", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "library_qml_runner.moc"
