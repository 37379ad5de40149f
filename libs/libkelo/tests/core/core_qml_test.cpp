// Runs the QML documents of this folder with the core types registered.
#include "libkelo.h"

#include <QObject>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { libkelo::registerAllTypes(); }
};

QUICK_TEST_MAIN_WITH_SETUP(core_qml, Setup)

#include "core_qml_test.moc"
