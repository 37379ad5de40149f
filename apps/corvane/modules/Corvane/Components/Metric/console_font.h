// The font of the diagnostics console: the system's fixed-pitch font.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ConsoleFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The family of the system's fixed-pitch font (DejaVu Sans Mono on Debian).
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    explicit ConsoleFont(QObject* parent = nullptr);

    QString family() const { return m_family; }

private:
    QString m_family;
};
