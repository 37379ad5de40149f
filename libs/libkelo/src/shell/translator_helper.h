// Application-wide notice that the user-interface language changed.
#pragma once

#include <QObject>

class QTranslator;

class TranslatorHelper : public QObject {
    Q_OBJECT

public:
    // Created on first use, without parent; destroyed at process exit.
    static TranslatorHelper* instance();

    // Installs |translator| into the application, then emits languageChanged().
    static void installTranslator(QTranslator* translator);

signals:
    void languageChanged();
};
