// The library's Qt Quick Test runner: runs the tst_*.qml documents below
// QUICK_TEST_SOURCE_DIR after the library's start-up, each with an engine that
// finds the modules in the resources and in the build tree.
#include "qml_document.h"
#include "zentra.h"

#include <QApplication>
#include <QObject>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { zentra::initialize(); }

    void qmlEngineAvailable(QQmlEngine* engine) { addLibraryImportPaths(*engine); }
};

int main(int argc, char** argv)
{
    // Made here, before the runner would make a plain QGuiApplication: parts of the
    // library's windows are widgets.
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "zentra_library", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "library_qml_test.moc"
