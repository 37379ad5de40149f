// A QML view of the room's files: filters a FileShareModel (or another proxy
// of this kind) by any combination of criteria, orders the rows so that each
// section stays together, lobby files first, and collapses sections to the
// one row that a list needs to draw the section's header.
#pragma once

#include "core/sort_filter_proxy_model_with_size.h"
#include "fileshare/file_share_info.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

class FileShareEntry;

// Rows and entries remain those of the source; this class decides which of them show and in what
// order. The properties can be set in any order, before or after the source, because
// filterAcceptsRow and lessThan read the current members whenever the base class asks.
class FileShareProxyModel : public SortFilterProxyModelWithSize {
    Q_OBJECT

public:
    // The direction belongs to the key: date and size run downwards, newest and largest first,
    // while names run upwards.
    enum SortKey : int { ByDate = 0, ByName = 1, BySize = 2 };
    Q_ENUM(SortKey)
    enum GroupKey : int { GroupBySubroom = 0, GroupByUploader = 1, GroupByFileType = 2 };
    // The group key chooses both the first sort criterion outside the lobby and the role whose
    // text names a row's section. The names in collapsedSections must therefore be of the same
    // kind: subroom ids, uploader names or file type values.
    Q_ENUM(GroupKey)
    enum FilePermission : int { PermissionCanDownload = 0, PermissionCanDelete = 1 };
    // Listed together in filterFilePermissions, these are alternatives: with both listed, a file
    // that can be downloaded but not deleted still passes.
    Q_ENUM(FilePermission)

private:
    // The setters notify after a real change only, so two-way bindings in QML settle instead of
    // looping.
    Q_PROPERTY(SortKey sortKey READ sortKey WRITE setSortKey NOTIFY sortKeyChanged)
    Q_PROPERTY(GroupKey groupKey READ groupKey WRITE setGroupKey NOTIFY groupKeyChanged)
    Q_PROPERTY(QList<FileShareCategory::Enum> filterCategories READ filterCategories WRITE setFilterCategories NOTIFY
            filterCategoriesChanged)
    Q_PROPERTY(QString filterCreatedByUserName READ filterCreatedByUserName WRITE setFilterCreatedByUserName NOTIFY
            filterCreatedByUserNameChanged)
    Q_PROPERTY(QList<FileShareFileType::Enum> filterFileTypes READ filterFileTypes WRITE setFilterFileTypes NOTIFY
            filterFileTypesChanged)
    Q_PROPERTY(
        QStringList filterSubroomIds READ filterSubroomIds WRITE setFilterSubroomIds NOTIFY filterSubroomIdsChanged)
    Q_PROPERTY(QStringList filterFileIds READ filterFileIds WRITE setFilterFileIds NOTIFY filterFileIdsChanged)
    Q_PROPERTY(QList<FilePermission> filterFilePermissions READ filterFilePermissions WRITE setFilterFilePermissions
            NOTIFY filterFilePermissionsChanged)
    Q_PROPERTY(QList<FileShareAccessLevel::Enum> filterAccessLevels READ filterAccessLevels WRITE setFilterAccessLevels
            NOTIFY filterAccessLevelsChanged)
    Q_PROPERTY(
        QStringList sortedSubroomIds READ sortedSubroomIds WRITE setSortedSubroomIds NOTIFY sortedSubroomIdsChanged)
    Q_PROPERTY(bool filterShowOnlyNewFiles READ filterShowOnlyNewFiles WRITE setFilterShowOnlyNewFiles NOTIFY
            filterShowOnlyNewFilesChanged)
    Q_PROPERTY(bool filterDisplayedInLobby READ filterDisplayedInLobby WRITE setFilterDisplayedInLobby NOTIFY
            filterDisplayedInLobbyChanged)
    Q_PROPERTY(QString filterFilename READ filterFilename WRITE setFilterFilename NOTIFY filterFilenameChanged)
    Q_PROPERTY(
        QStringList collapsedSections READ collapsedSections WRITE setCollapsedSections NOTIFY collapsedSectionsChanged)

public:
    explicit FileShareProxyModel(QObject* parent = nullptr);

    // Takes a FileShareModel, a FileShareProxyModel or none; refuses others.
    void setSourceModel(QAbstractItemModel* source) override;

    // The getters return by value, so editing a returned list changes nothing here; it has to go
    // back through its setter.
    SortKey sortKey() const { return m_sortKey; }
    GroupKey groupKey() const { return m_groupKey; }
    QList<FileShareCategory::Enum> filterCategories() const { return m_filterCategories; }
    QString filterCreatedByUserName() const { return m_filterCreatedByUserName; }
    QList<FileShareFileType::Enum> filterFileTypes() const { return m_filterFileTypes; }
    QStringList filterSubroomIds() const { return m_filterSubroomIds; }
    QStringList filterFileIds() const { return m_filterFileIds; }
    QList<FilePermission> filterFilePermissions() const { return m_filterFilePermissions; }
    QList<FileShareAccessLevel::Enum> filterAccessLevels() const { return m_filterAccessLevels; }
    QStringList sortedSubroomIds() const { return m_sortedSubroomIds; }
    bool filterShowOnlyNewFiles() const { return m_filterShowOnlyNewFiles; }
    bool filterDisplayedInLobby() const { return m_filterDisplayedInLobby; }
    QString filterFilename() const { return m_filterFilename; }
    QStringList collapsedSections() const { return m_collapsedSections; }

    void setSortKey(SortKey key);
    void setGroupKey(GroupKey key);
    void setFilterCategories(const QList<FileShareCategory::Enum>& categories);
    void setFilterCreatedByUserName(const QString& name);
    void setFilterFileTypes(const QList<FileShareFileType::Enum>& types);
    void setFilterSubroomIds(const QStringList& ids);
    void setFilterFileIds(const QStringList& ids);
    void setFilterFilePermissions(const QList<FilePermission>& permissions);
    void setFilterAccessLevels(const QList<FileShareAccessLevel::Enum>& levels);
    // Gives the order of the subrooms and takes effect with GroupBySubroom alone. It hides
    // nothing: files of subrooms that are not listed come after the listed ones.
    void setSortedSubroomIds(const QStringList& ids);
    void setFilterShowOnlyNewFiles(bool only);
    // False means no filtering by this criterion; it does not select the files that are absent
    // from the lobby.
    void setFilterDisplayedInLobby(bool only);
    void setFilterFilename(const QString& filter);
    // The names are compared exactly, case included. A collapsed section keeps one row if at least
    // one of its files passes the other filters, and none otherwise.
    void setCollapsedSections(const QStringList& sections);

signals:
    void sortKeyChanged();
    void groupKeyChanged();
    void filterCategoriesChanged();
    void filterCreatedByUserNameChanged();
    void filterFileTypesChanged();
    void filterSubroomIdsChanged();
    void filterFileIdsChanged();
    void filterFilePermissionsChanged();
    void filterAccessLevelsChanged();
    void sortedSubroomIdsChanged();
    void filterShowOnlyNewFilesChanged();
    void filterDisplayedInLobbyChanged();
    void filterFilenameChanged();
    void collapsedSectionsChanged();
    // Just before rows leave this proxy, once per contiguous range, with the
    // ids of those rows in row order.
    void filesRemoved(QStringList fileIds);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    // The base class passes indexes of the source model, so the data must be read from the source
    // and not from this proxy.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // Filter tests the rows again; SortAndFilter also sorts them again. A new property that
    // entryLessThan reads needs the latter, or the rows would keep their old order.
    enum class Change { Filter, SortAndFilter };
    // Defined in the .cpp file, so it can be instantiated there alone.
    template <class T> void assign(T& member, const T& value, void (FileShareProxyModel::*changed)(), Change change);

    FileShareEntry* entryOfSourceRow(int sourceRow) const;
    bool matchesFilters(const FileShareEntry* entry) const;
    QString sectionOfSourceRow(int sourceRow) const;
    // Compares entries rather than indexes, so that sorting and the choice of representatives
    // share one order.
    bool entryLessThan(const FileShareEntry* left, const FileShareEntry* right) const;
    // Const because the const filterAcceptsRow calls it; it writes to the mutable members below.
    void updateSectionRepresentatives() const;
    void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);

    SortKey m_sortKey = ByDate;
    GroupKey m_groupKey = GroupByUploader;
    QList<FileShareCategory::Enum> m_filterCategories;
    QString m_filterCreatedByUserName;
    QList<FileShareFileType::Enum> m_filterFileTypes;
    QStringList m_filterSubroomIds;
    QStringList m_filterFileIds;
    QList<FilePermission> m_filterFilePermissions;
    QList<FileShareAccessLevel::Enum> m_filterAccessLevels;
    QStringList m_sortedSubroomIds;
    bool m_filterShowOnlyNewFiles = false;
    bool m_filterDisplayedInLobby = false;
    // Kept as entered, for the getter and for noticing a change; the filter reads m_filterWords
    // instead.
    QString m_filterFilename;
    // Derived from m_filterFilename, so the two must change together.
    QStringList m_filterWords;
    QStringList m_collapsedSections;
    // The content of m_collapsedSections in a form that is quick to search, since filterAcceptsRow
    // looks into it for the rows it tests. It must change together with that list.
    QSet<QString> m_collapsedSectionSet;
    // Worked out lazily, at the first filter test in a collapsed section.
    mutable QMap<QString, int> m_sectionRepresentatives;
    // The map above leads from section text to a source row, not a proxy row. The flag starts out
    // true so that the first use fills the map, and assign sets it again because criteria,
    // grouping and sort key all influence the choice.
    mutable bool m_sectionRepresentativesDirty = true;
};
