/*
 * Sorts companies by display name in locale order, and takes only a CompanyModel as source because
 * the comparison reads the display role as a Company pointer.
 */
#include "directory/company_proxy_model.h"

#include "directory/company.h"
#include "directory/company_model.h"
#include "flog.h"
#include "utils.h"

CompanyProxyModel::CompanyProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
}

CompanyProxyModel::~CompanyProxyModel() = default;

void CompanyProxyModel::setSourceModel(QAbstractItemModel* model)
{
    if (!qobject_cast<CompanyModel*>(model)) {
        FLOG_ERROR << "CompanyProxyModel only accepts CompanyModel as source" << flog::makeField("obj", this);
        return;
    }
    SortFilterProxyModelWithSize::setSourceModel(model);
}

bool CompanyProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* l = left.data(Qt::DisplayRole).value<Company*>();
    const auto* r = right.data(Qt::DisplayRole).value<Company*>();
    // A row without a company sorts last: company against null gives true, the reverse false, and
    // two nulls count as equal.
    if (!l || !r)
        return l && !r;
    return utils::localeAwareCompare(l->displayName(), r->displayName()) < 0;
}
