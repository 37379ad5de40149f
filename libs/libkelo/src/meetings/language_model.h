// Language codes ("de-DE" ...) as the rows of a list model, for the language
// choices of live transcription and translation. Each code is one row; the
// role "language" answers the code (as do the other text roles and the
// custom ones).
#pragma once

#include "core/item_model_base.h"
#include "core/model_string_list.h"

#include <QSet>
#include <QString>

class LanguageModel : public ItemModelBase {
    Q_OBJECT

public:
    explicit LanguageModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    Q_INVOKABLE bool contains(const QString& language) const;

public slots:
    // Makes the rows the given set: codes no longer in it are removed one row
    // at a time, then the new codes are appended in one insertion. Rows that
    // stay keep their order.
    void updateLanguages(const QSet<QString>& languages);

private:
    ModelStringList m_languages;
};
