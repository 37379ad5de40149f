// The room's shared files, one FileShareEntry per row in the order they
// arrived. Sorting, filtering and grouping belong to FileShareProxyModel.
#pragma once

#include "core/item_model_base.h"
#include "core/model_roles.h"
#include "fileshare/file_share_entry.h"
#include "fileshare/file_share_info.h"

#include <QList>
#include <QMap>
#include <QStringList>

class FileShareModel : public ItemModelBase {
    Q_OBJECT

public:
    // The section texts a proxy groups by; "*" for every file shown in the lobby.
    enum Roles {
        SubroomIdRole = Qt::UserRole + 10,
        CreatedByUserNameRole = Qt::UserRole + 11,
        FileTypeRole = Qt::UserRole + 12,
    };

    explicit FileShareModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE FileShareEntry* getEntryById(const QString& id) const;
    Q_INVOKABLE void markFileIdsAsSeen(const QStringList& fileIds);

public slots:
    // Updates known files in place and appends new ones; never removes.
    void updateFiles(QList<FileShareInfo> updatedFiles);
    // Removes the rows of these ids in runs, the highest run first.
    void removeFiles(QStringList ids);
    // The file's name; a null string for an id the model does not hold.
    QString fileName(QString id) const;
    void onItemDataChanged();
    void onSectionDataChanged();

signals:
    void fileEntryAdded(FileShareEntry* entry);

private:
    void entryChanged(QObject* sender, const QList<int>& roles);

    QList<FileShareEntry*> m_rows;
    QMap<QString, FileShareEntry*> m_index;
};
