// Runs the application singleton's documents against a real App: the client's
// Qt application object, the application object with a main document of the
// test's own, then the test documents in an engine of their own.
#include "app/app.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQuickTest>
#include <memory>

int main(int argc, char** argv)
{
    qputenv("CORVANE_AUDIO_BACKEND", "null");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString document = folder.filePath("Main.qml");
    QFile file(document);
    if (!file.open(QIODevice::WriteOnly) || file.write("import QtQuick\nWindow { width: 100; height: 100 }\n") <= 0)
        return 2;
    file.close();

    App::Options options;
    options.mainDocument = QUrl::fromLocalFile(document);
    options.core.commandLine = CommandLineOptions({ "corvane", "--autoacceptwelcome", "--skipportcheck", "--noupdate",
        "--credentialspersistor", "none" });
    auto app = std::make_unique<App>(application, std::move(options));
    const int failures = quick_test_main(argc, argv, "app_singleton", QUICK_TEST_SOURCE_DIR);
    // The orderly shutdown ends the event loop once every worker is done, as in the client.
    QTimer::singleShot(0, app.get(), &App::shutdown);
    QApplication::exec();
    app.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failures;
}
