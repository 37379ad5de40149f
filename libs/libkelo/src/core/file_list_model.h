// One directory's files for QML: a folder inside the data root (created on
// demand) or a built-in resource folder, kept current while the folder
// changes. Files handed over by the user can be copied into the folder and
// listed files deleted. The proxy filters by a piece of the file name and
// sorts by file name.
#pragma once

#include "core/item_model_base.h"
#include "core/model_string_list.h"
#include "core/sort_filter_proxy_model_with_size.h"

#include <QFileSystemWatcher>
#include <QString>

// The MIME type name of a name filter pattern ("*.png" and "png" give
// "image/png"), by extension only; empty when the database knows none.
QString mimeTypeForNameFilter(const QString& pattern);
// The preferred file-name suffix of a MIME type with a dot in front
// ("image/png" gives ".png"); empty for unknown types and types without one.
QString suffixForMimeType(const QString& mimeType);
// True for texts beginning with "qrc:/" or ":/".
bool isResourcePath(const QString& path);

class FileListModel : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(bool createPath READ createPath WRITE setCreatePath NOTIFY createPathChanged)
    Q_PROPERTY(QString nameFilter READ nameFilter WRITE setNameFilter NOTIFY nameFilterChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)

public:
    enum Roles {
        FilePathRole = Qt::DisplayRole,
        FileNameRole = Qt::UserRole + 1,
        PrefixedFullPathRole,
    };
    Q_ENUM(Roles)

    explicit FileListModel(QObject* parent = nullptr);

    bool createPath() const { return m_createPath; }
    void setCreatePath(bool createPath);
    QString nameFilter() const { return m_nameFilter; }
    void setNameFilter(const QString& nameFilter);
    QString path() const { return m_path; }
    void setPath(const QString& path);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Copies |sourcePath| (a path, a file URL, a data URL or an HTTP(S) URL)
    // into the folder when its type matches the name filter. With |async| the
    // copy runs in the background and true is returned at once.
    Q_INVOKABLE bool copyFileToPath(
        const QString& sourcePath, bool hashName, bool overwriteExisting, bool addTimestamp, bool async);
    // Deletes a listed file, given by its "filename" role value.
    Q_INVOKABLE bool deleteFile(const QString& fileName);

public slots:
    void updateWatcher();
    void updateFileList();

signals:
    void createPathChanged();
    void nameFilterChanged();
    void pathChanged();

private:
    // The folder the model works on; empty when the path is not acceptable.
    QString safePath() const;

    bool m_createPath = false;
    QString m_nameFilter;
    QString m_path;
    // The folder the entries were last listed from.
    QString m_listedPath;
    QFileSystemWatcher m_watcher;
    ModelStringList m_entries;
};

class FileListProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT
    Q_PROPERTY(QString filterString READ filterString WRITE setFilterString NOTIFY filterStringChanged)

public:
    explicit FileListProxyModel(QObject* parent = nullptr);

    QString filterString() const { return m_filterString; }
    void setFilterString(const QString& filterString);

signals:
    void filterStringChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_filterString;
};
