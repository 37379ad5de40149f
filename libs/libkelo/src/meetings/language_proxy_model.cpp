#include "meetings/language_proxy_model.h"

#include "flog.h"
#include "meetings/language_model.h"

#include <QCoreApplication>

LanguageProxyModel::LanguageProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
}

void LanguageProxyModel::setSourceModel(QAbstractItemModel* model)
{
    if (model && !qobject_cast<LanguageModel*>(model)) {
        FLOG_ERROR << "LanguageProxyModel only accepts LanguageModel as source" << flog::makeField("obj", this);
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(model);
}

void LanguageProxyModel::setPriorityModel(LanguageModel* model)
{
    m_priorityModel = model;
    setDynamicSortFilter(model == nullptr);
}

QString LanguageProxyModel::displayName(const QString& code) const
{
    const QByteArray key = "tr_" + code.toUtf8();
    const QString name = QCoreApplication::translate("language", key.constData());
    if (name != QString::fromUtf8(key))
        return name;
    if (!m_unknownCodes.contains(code)) {
        m_unknownCodes.insert(code);
        FLOG_WARNING << "unknown entry in language model" << flog::makeField("obj", this)
                     << flog::makeField("languageCode", code);
    }
    return code;
}

bool LanguageProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QString leftCode = sourceModel()->data(left, Qt::DisplayRole).toString();
    const QString rightCode = sourceModel()->data(right, Qt::DisplayRole).toString();
    if (m_priorityModel) {
        const bool leftFirst = m_priorityModel->contains(leftCode);
        if (leftFirst != m_priorityModel->contains(rightCode))
            return leftFirst;
    }
    return displayName(leftCode) < displayName(rightCode);
}
