// A named group of notifications, declared by the view or component that
// raises them: when the context is destroyed, its notifications go with it.
#pragma once

#include <QObject>
#include <QString>

class NotificationContext : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool display READ display WRITE setDisplay NOTIFY displayChanged)

public:
    explicit NotificationContext(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    bool display() const { return m_display; }
    void setDisplay(bool display);

signals:
    void nameChanged();
    void displayChanged();

private:
    QString m_name;
    bool m_display = true;
};
