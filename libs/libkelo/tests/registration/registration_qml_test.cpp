// Runs the registration documents of this folder with every type registered.
#include "libkelo.h"

#include <QObject>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { libkelo::registerAllTypes(); }
};

QUICK_TEST_MAIN_WITH_SETUP(registration_qml, Setup)

#include "registration_qml_test.moc"
