// The languages heard in the transcription since the list was last cleared,
// in the order they first appeared, each with its display name and whether
// its first line was a translation.
#pragma once

#include "core/item_model_base.h"

#include <QList>
#include <QMap>
#include <QString>

class ChatLanguageModel : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(QString firstAvailableLanguage READ firstAvailableLanguage NOTIFY firstAvailableLanguageChanged)

public:
    enum Roles { LanguageCodeRole = Qt::UserRole + 1, LanguageNameRole, TranslationRole };

    explicit ChatLanguageModel(QObject* parent = nullptr);
    ~ChatLanguageModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The code (LanguageCodeRole), the translation flag (TranslationRole) or
    // the name (display, edit and the other user roles); an empty entry past
    // the end. Qt's other roles have typed meanings in its views.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QString& firstAvailableLanguage() const { return m_firstAvailableLanguage; }
    // The name listed for |code|; empty when the code is not listed.
    Q_INVOKABLE QString getLanguageName(const QString& code) const;

public slots:
    void addLanguage(const QString& language, bool translation);
    void clearLanguages();

signals:
    void firstAvailableLanguageChanged();

private:
    struct Entry {
        QString code;
        QString name;
        bool translation = false;
    };

    void refreshFirstAvailableLanguage();

    QList<Entry> m_rows;
    QMap<QString, Entry> m_index;
    QString m_firstAvailableLanguage;
};
