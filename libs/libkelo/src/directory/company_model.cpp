/*
 * Keeps one row object per company id and reconciles the rows with each full list given to
 * updateCompanyList. Records with a known id are written into the existing object, new ids get an
 * object owned by the model, and ids absent from the list lose both. A renamed company signals
 * onItemDataChanged, which finds the sender's row and announces it.
 */
#include "directory/company_model.h"

#include <QSet>
#include <algorithm>

CompanyModel::CompanyModel(QObject* parent)
    : ItemModelBase(QStringLiteral("company"), parent)
    , m_companies(this)
{
    Company::registerTextConversion();
}

CompanyModel::~CompanyModel()
{
    // The companies are children of this model and die later, in the QObject base destructor, so
    // their signals are cut while the model is still whole.
    for (Company* company : m_companies.items())
        disconnect(company, nullptr, this, nullptr);
}

int CompanyModel::rowCount(const QModelIndex&) const { return m_companies.size(); }

QVariant CompanyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isItemRole(role))
        return QVariant();
    return QVariant::fromValue(m_companies.at(index.row()));
}

Company* CompanyModel::getCompanyById(const QString& id) const { return m_companies.find(id); }

void CompanyModel::updateCompanyList(const QList<CompanyInfo>& companyInfos)
{
    QSet<QString> seen;
    QList<Company*> created;
    for (const CompanyInfo& info : companyInfos) {
        seen.insert(info.id);
        if (Company* company = m_companies.find(info.id)) {
            company->setCompanyInfo(info);
            continue;
        }
        // A second record of a new id updates the company made for the first.
        const auto earlier
            = std::find_if(created.cbegin(), created.cend(), [&info](const Company* c) { return c->id() == info.id; });
        if (earlier != created.cend()) {
            (*earlier)->setCompanyInfo(info);
            continue;
        }
        auto* company = new Company(info, this);
        connect(company, &Company::displayNameChanged, this, &CompanyModel::onItemDataChanged);
        created.append(company);
    }

    // With rows A and B and a list of B, C, C, seen holds B and C: A goes, B stays in place and
    // one C is appended.
    QStringList gone;
    for (const QString& id : m_companies.keys()) {
        if (!seen.contains(id))
            gone.append(id);
    }
    const QList<Company*> removed = m_companies.removeItems(gone);
    for (Company* company : removed) {
        disconnect(company, nullptr, this, nullptr);
        company->deleteLater();
    }
    m_companies.addItems(created, [](const Company* c) { return c->id(); });
    if (!removed.isEmpty() || !created.isEmpty())
        emit sizeChanged();
}

void CompanyModel::onItemDataChanged()
{
    auto* company = qobject_cast<Company*>(sender());
    // A new company is connected before it joins m_companies, so a rename by a duplicate record
    // can arrive here early; it has no row to announce yet.
    if (!company || m_companies.find(company->id()) != company)
        return;
    const int row = m_companies.rowOf(company);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 0), {});
}
