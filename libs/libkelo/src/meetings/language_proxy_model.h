// A sorted view of one LanguageModel: codes ordered by their display name in
// the application's language, optionally with the codes of a second model (the
// priority model) first. With a priority model the view does not re-sort by
// itself: its owner sorts it again when the priority model changes.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"

#include <QPointer>
#include <QSet>
#include <QString>

class LanguageModel;

class LanguageProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT

public:
    explicit LanguageProxyModel(QObject* parent = nullptr);

    // Accepts a LanguageModel or null; refuses any other model and keeps the previous source.
    void setSourceModel(QAbstractItemModel* model) override;
    void setPriorityModel(LanguageModel* model);
    LanguageModel* priorityModel() const { return m_priorityModel; }

    // The name a code is shown and sorted under: its entry in the catalogue
    // (context "language", key "tr_" and the code), or the code itself.
    QString displayName(const QString& code) const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QPointer<LanguageModel> m_priorityModel;
    // Codes without a catalogue entry, reported once each.
    mutable QSet<QString> m_unknownCodes;
};
