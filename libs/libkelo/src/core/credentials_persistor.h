// A store of credentials under text keys. Stores answer a request through
// requestedData(), with an empty text when nothing is stored under the key or
// the store cannot be read; a store may answer within requestData() or later.
#pragma once

#include <QObject>
#include <QString>

class CredentialsPersistor : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Emits storeSuccessful() once the data is stored.
    virtual void storeData(const QString& key, const QString& data) = 0;
    virtual void requestData(const QString& key) = 0;
    virtual void removeData(const QString& key) = 0;
    // Forgets the running request, so that its answer is not delivered.
    virtual void cancel() = 0;

signals:
    void requestedData(QString key, QString data);
    void storeSuccessful();
};
