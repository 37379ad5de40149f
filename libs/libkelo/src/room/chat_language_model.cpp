/*
 * Keeps the languages twice: a list that gives the row order and a map by code for the duplicate
 * check and the name lookup. Both are changed together between the begin and end notices, so that
 * they agree whenever a view reads the model. The first available language is derived from row 0
 * and is refreshed only after the rows have changed.
 */
#include "room/chat_language_model.h"

#include "directory/keyed_item_list.h"

#include <QHash>

namespace {

// The display names of the transcription languages the service offers.
const QHash<QString, QString>& languageNames()
{
    // Built on the first call and shared by every later one.
    static const QHash<QString, QString> names {
        { QStringLiteral("en"), QStringLiteral("English") },
        { QStringLiteral("de"), QStringLiteral("Deutsch") },
        { QStringLiteral("cs"), QStringLiteral("Čeština") },
        { QStringLiteral("el"), QStringLiteral("Ελληνικά") },
        { QStringLiteral("es"), QStringLiteral("Español") },
        { QStringLiteral("fr"), QStringLiteral("Français") },
        { QStringLiteral("it"), QStringLiteral("Italiano") },
        { QStringLiteral("ru"), QStringLiteral("Russian") },
        { QStringLiteral("tr"), QStringLiteral("Türkçe") },
    };
    return names;
}

} // namespace

ChatLanguageModel::ChatLanguageModel(QObject* parent)
    : ItemModelBase(QStringLiteral("language"), parent)
{
}

ChatLanguageModel::~ChatLanguageModel() = default;

int ChatLanguageModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ChatLanguageModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isItemRole(role))
        return QVariant();
    // value() yields a default entry for a row past the end, so such a row reads as empty strings
    // and a false flag.
    const Entry entry = m_rows.value(index.row());
    switch (role) {
    case LanguageCodeRole:
        return entry.code;
    case TranslationRole:
        return entry.translation;
    default:
        return entry.name;
    }
}

QHash<int, QByteArray> ChatLanguageModel::roleNames() const
{
    // The base names are kept and the three own roles are added to them.
    QHash<int, QByteArray> names = ItemModelBase::roleNames();
    names.insert(LanguageCodeRole, "languageCode");
    names.insert(LanguageNameRole, "languageName");
    names.insert(TranslationRole, "translation");
    return names;
}

QString ChatLanguageModel::getLanguageName(const QString& code) const { return m_index.value(code).name; }

void ChatLanguageModel::addLanguage(const QString& language, bool translation)
{
    if (language.isEmpty())
        return;
    // A code already listed keeps its first entry, even when it arrives again with the other
    // translation flag.
    if (!m_index.contains(language)) {
        // A code without a known name is listed under the code itself: "nl" gets the name "nl".
        const Entry entry { language, languageNames().value(language, language), translation };
        const int row = int(m_rows.size());
        beginChangeRows(false, row, row);
        m_rows.append(entry);
        m_index.insert(language, entry);
        endChangeRows(false);
        emit sizeChanged();
    }
    // New rows go to the end, so row 0 stays the same until the list is cleared, and a refresh is
    // needed only while no first language is set.
    if (m_firstAvailableLanguage.isEmpty())
        refreshFirstAvailableLanguage();
}

void ChatLanguageModel::clearLanguages()
{
    if (!m_rows.isEmpty()) {
        // The row range includes both ends: three languages give 0 to 2. An empty list must not
        // get here, as its range would end at -1.
        beginChangeRows(true, 0, int(m_rows.size()) - 1);
        m_index.clear();
        m_rows.clear();
        endChangeRows(true);
        emit sizeChanged();
    }
    refreshFirstAvailableLanguage();
}

void ChatLanguageModel::refreshFirstAvailableLanguage()
{
    // Without rows this gives an empty string, which resets the property after clearing. The
    // signal is emitted only when the value differs.
    const QString first = data(index(0), LanguageCodeRole).toString();
    if (first == m_firstAvailableLanguage)
        return;
    m_firstAvailableLanguage = first;
    emit firstAvailableLanguageChanged();
}
