// The companies of the signed-in user, one Company per id, updated in place.
// New companies go to the end; the proxy orders them by name.
#pragma once

#include "core/item_model_base.h"
#include "directory/company.h"
#include "directory/keyed_item_list.h"

#include <QList>

class CompanyModel : public ItemModelBase {
    Q_OBJECT

public:
    explicit CompanyModel(QObject* parent = nullptr);
    ~CompanyModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    Q_INVOKABLE Company* getCompanyById(const QString& id) const;

public slots:
    // Makes the rows match |companyInfos|.
    void updateCompanyList(const QList<CompanyInfo>& companyInfos);
    void onItemDataChanged();

private:
    KeyedItemList<Company> m_companies;
};
