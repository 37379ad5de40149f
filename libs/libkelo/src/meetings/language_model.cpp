#include "meetings/language_model.h"

#include "flog.h"

#include <QStringList>

LanguageModel::LanguageModel(QObject* parent)
    : ItemModelBase(QStringLiteral("language"), parent)
    , m_languages(this)
{
}

int LanguageModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_languages.count(); }

namespace {

// Roles whose value views take as text; Qt's other item roles (size hint,
// font, alignment, colours, check state ...) have types of their own.
bool isTextRole(int role)
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
    case Qt::StatusTipRole:
    case Qt::WhatsThisRole:
        return true;
    default:
        return role >= Qt::UserRole;
    }
}

} // namespace

QVariant LanguageModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_languages.count() || !isTextRole(role))
        return {};
    return m_languages.at(index.row());
}

bool LanguageModel::contains(const QString& language) const { return m_languages.index.contains(language); }

void LanguageModel::updateLanguages(const QSet<QString>& languages)
{
    const int countBefore = m_languages.count();
    QList<int> gone;
    for (int row = 0; row < countBefore; ++row) {
        if (!languages.contains(m_languages.at(row)))
            gone.append(row);
    }
    QStringList added;
    for (const QString& language : languages) {
        if (!m_languages.index.contains(language))
            added.append(language);
    }

    // Every removal shifts the rows after it up by one.
    int removed = 0;
    for (const int originalRow : std::as_const(gone)) {
        const int row = originalRow - removed++;
        beginChangeRows(true, row, row);
        m_languages.index.remove(m_languages.values.takeAt(row));
        endChangeRows(true);
    }

    int addedCount = 0;
    if (!added.isEmpty()) {
        const int first = m_languages.count();
        beginChangeRows(false, first, first + int(added.size()) - 1);
        for (const QString& language : std::as_const(added)) {
            m_languages.values.append(language);
            m_languages.index.insert(language, language);
        }
        addedCount = m_languages.count() - first;
        endChangeRows(false);
    }
    if (addedCount != added.size()) {
        FLOG_ERROR << "addItems failed" << flog::makeField("obj", this)
                   << flog::makeField("newLanguages", languages.size()) << flog::makeField("addedCount", addedCount);
    }
    if (m_languages.count() != countBefore)
        emit sizeChanged();
}
