/*
 * Lists the files of one folder that match the name filters, follows changes through a file system
 * watcher, and copies files into the folder or deletes them from it. The folder comes from
 * safePath(), which accepts resource paths and paths inside the data folder and returns an empty
 * string for others. Property changes and watcher events lead to updateFileList(), which compares
 * the old and new file sets and touches only the rows that differ. The proxy model on top sorts
 * and filters those rows by file name.
 */
#include "core/file_list_model.h"

#include "core/file_network_operations.h"
#include "flog.h"
#include "utils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QMimeDatabase>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Empty parts are dropped, so "*.png;;*.jpg;" gives two patterns.
QStringList splitNameFilter(const QString& nameFilter) { return nameFilter.split(u';', Qt::SkipEmptyParts); }

// True when |path| is |directory| itself or lies below it.
bool isInside(const QString& path, const QString& directory)
{
    // Without this check an empty directory would turn into the prefix "/" and match every
    // absolute path.
    if (directory.isEmpty())
        return false;
    // The slash is added only when missing, so that the directory "/" does not become the prefix
    // "//".
    return path == directory || path.startsWith(directory.endsWith(u'/') ? directory : directory + u'/');
}

// |path| with the symbolic links of its existing part resolved; the part that
// does not exist yet follows as written. Empty when a link leads nowhere.
QString resolvedPath(const QString& path)
{
    // Walks upwards until a part exists, collecting the missing names in rest. If /data links to
    // /mnt and /data/a does not exist, "/data/a/b" first moves "b" and then "a" into rest; /data
    // resolves to /mnt and the result is "/mnt/a/b".
    QString existing = QDir::cleanPath(path);
    QString rest;
    for (;;) {
        const QFileInfo info(existing);
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return QDir::cleanPath(rest.isEmpty() ? canonical : canonical + u'/' + rest);
        // A link without a canonical path points to nothing. Treating it as a missing name would
        // hide that its target may lie elsewhere, so the whole path is given up.
        if (info.isSymLink())
            return QString();
        const qsizetype slash = existing.lastIndexOf(u'/');
        // A relative path of which no part exists has no folder left to resolve and is returned
        // merely cleaned.
        if (slash < 0)
            return QDir::cleanPath(path);
        rest = rest.isEmpty() ? existing.mid(slash + 1) : existing.mid(slash + 1) + u'/' + rest;
        // For "/x" the slash is at 0 and left(0) would be empty, so the root is named explicitly;
        // it exists, which ends the loop.
        existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
    }
}

} // namespace

QString mimeTypeForNameFilter(const QString& pattern)
{
    // Builds a name that ends in the wanted extension: "png" and ".png" both become "*.png", and
    // "*.png" becomes "*.*.png", which has the same suffix. MatchExtension looks at the name
    // alone, so no such file needs to exist. An unknown extension yields the default type and thus
    // an empty result.
    QString fileName = pattern.startsWith(u'.') ? pattern : u'.' + pattern;
    fileName.prepend(u'*');
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QString() : type.name();
}

QString suffixForMimeType(const QString& mimeType)
{
    // The inverse direction, with the dot added: "image/png" gives ".png". Unknown types, the
    // default type and types without a suffix give an empty string.
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    if (!type.isValid() || type.isDefault() || type.preferredSuffix().isEmpty())
        return QString();
    return u'.' + type.preferredSuffix();
}

bool isResourcePath(const QString& path)
{
    return path.startsWith(QStringLiteral("qrc:/")) || path.startsWith(QStringLiteral(":/"));
}

// ---- FileListModel ----------------------------------------------------------

FileListModel::FileListModel(QObject* parent)
    : ItemModelBase(QStringLiteral("filepath"), parent)
    , m_watcher(this)
    , m_entries(this)
{
    // A new path goes to updateWatcher(), which lists the folder itself; the other properties
    // leave the path alone and need only a new listing.
    connect(this, &FileListModel::pathChanged, this, &FileListModel::updateWatcher);
    connect(this, &FileListModel::createPathChanged, this, &FileListModel::updateFileList);
    connect(this, &FileListModel::nameFilterChanged, this, &FileListModel::updateFileList);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileListModel::updateFileList);
}

void FileListModel::setCreatePath(bool createPath)
{
    if (createPath == m_createPath)
        return;
    m_createPath = createPath;
    emit createPathChanged();
}

void FileListModel::setNameFilter(const QString& nameFilter)
{
    if (nameFilter == m_nameFilter)
        return;
    m_nameFilter = nameFilter;
    emit nameFilterChanged();
}

void FileListModel::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    emit pathChanged();
}

int FileListModel::rowCount(const QModelIndex&) const { return m_entries.count(); }

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_entries.count())
        return QVariant();
    const QString& entry = m_entries.at(index.row());
    switch (role) {
    case FilePathRole:
        // ":/icons/a.svg" loses its first two characters and becomes "qrc:/icons/a.svg".
        return entry.startsWith(QStringLiteral(":/")) ? QStringLiteral("qrc:/") + entry.mid(2) : entry;
    case FileNameRole:
        // Relative to the folder of the last listing, not to m_path, so that rows keep their names
        // when a newly set path cannot be listed.
        return QDir(m_listedPath).relativeFilePath(entry);
    case PrefixedFullPathRole:
        if (entry.startsWith(QStringLiteral("qrc:/")) || entry.startsWith(QStringLiteral("file:/")))
            return entry;
        if (entry.startsWith(QStringLiteral(":/")))
            return QStringLiteral("qrc") + entry;
        return QStringLiteral("file://") + entry;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> FileListModel::roleNames() const
{
    return {
        { FilePathRole, "filepath" },
        { FileNameRole, "filename" },
        { PrefixedFullPathRole, "prefixedFullPath" },
    };
}

QString FileListModel::safePath() const
{
    if (isResourcePath(m_path))
        return utils::qrcUrlToResourcePath(m_path);
    const QString root = QDir::cleanPath(utils::dataPath());
    // Relative paths count from the data folder, and an empty path ends up as the data folder
    // itself.
    const QString cleaned = QDir::cleanPath(m_path);
    // Cleaning after the join resolves "../" that leads out of the root; the
    // root must then be followed by a separator, so that a sibling folder
    // whose name merely starts like the root is refused.
    const QString joined = QDir::cleanPath(QDir::isAbsolutePath(cleaned) ? cleaned : root + u'/' + cleaned);
    if (!isInside(joined, root))
        return QString();
    // A symbolic link inside the root may lead out of it: the real paths decide.
    const QString real = resolvedPath(joined);
    // Both sides are resolved because the data folder may itself be reached through a link. The
    // unresolved path is returned, so that the entries and the prefix test in deleteFile() share
    // one spelling.
    return isInside(real, resolvedPath(root)) ? joined : QString();
}

void FileListModel::updateWatcher()
{
    // The old watches go first, even if the new path is refused. removePaths() warns about an
    // empty list, hence the check.
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);

    const QString path = safePath();
    if (path.isEmpty()) {
        FLOG_DEBUG << "safePath is empty" << flog::makeField("obj", this);
        return;
    }
    // Listing comes before watching because it may create the folder when createPath is set.
    updateFileList();
    if (isResourcePath(path)) {
        FLOG_DEBUG << "path is pointing to resource" << flog::makeField("obj", this)
                   << flog::makeField("safePath", path);
        return;
    }
    // updateFileList() normally has added the watch already; this covers its returns before that
    // point.
    if (QDir(path).exists() && !m_watcher.directories().contains(path))
        m_watcher.addPath(path);
}

void FileListModel::updateFileList()
{
    const QString path = safePath();
    if (path.isEmpty()) {
        FLOG_DEBUG << "safePath is empty" << flog::makeField("obj", this);
        return;
    }
    QDir dir(path);
    if (m_createPath) {
        // Creates the folder along with missing parents. The result is not looked at here: a
        // folder that could not be created fails the isReadable() test below.
        dir.mkpath(QStringLiteral("."));
    } else if (!dir.exists()) {
        FLOG_DEBUG << "dir does not exist" << flog::makeField("obj", this)
                   << flog::makeField("dir", utils::scrubUserName(path));
        return;
    }
    if (!dir.isReadable()) {
        FLOG_DEBUG << "dir is not readable" << flog::makeField("obj", this)
                   << flog::makeField("dir", utils::scrubUserName(path));
        return;
    }
    // A folder created after the path was set (createPath assigned later) is
    // watched from now on, so that files copied into it appear.
    if (!isResourcePath(path) && !m_watcher.directories().contains(path))
        m_watcher.addPath(path);

    m_listedPath = path;
    // Sets make the comparison independent of order, which is also why the listing can be
    // unsorted.
    const QSet<QString> oldEntries(m_entries.values.cbegin(), m_entries.values.cend());
    QSet<QString> newEntries;
    const QStringList patterns = splitNameFilter(m_nameFilter);
    // entryList() takes an empty pattern list to mean every file, so without a name filter the
    // listing is skipped and the model stays empty.
    if (!patterns.isEmpty()) {
        // Name filters match regardless of letter case unless asked otherwise.
        const QString absolute = dir.absolutePath();
        for (const QString& name : dir.entryList(patterns, QDir::Files, QDir::Unsorted))
            newEntries.insert(absolute + u'/' + name);
    }
    // A watcher event that changes no matching file name, such as one for an unrelated file, ends
    // here.
    if (newEntries == oldEntries)
        return;

    // The row store announces each removal and insertion, so views keep
    // their state for the rows that stay.
    const int previousCount = m_entries.count();
    for (const QString& entry : oldEntries) {
        if (!newEntries.contains(entry))
            m_entries.removeValue(entry);
    }
    for (const QString& entry : std::as_const(newEntries)) {
        if (!oldEntries.contains(entry))
            m_entries.insert(entry, entry);
    }
    // Compares counts, not contents: going from {a, b} to {b, c} removes one row and inserts one,
    // and the size signal stays silent.
    if (m_entries.count() != previousCount)
        emit sizeChanged();
}

bool FileListModel::copyFileToPath(
    const QString& sourcePath, bool hashName, bool overwriteExisting, bool addTimestamp, bool async)
{
    const QString path = safePath();
    if (isResourcePath(path)) {
        FLOG_ERROR << "cannot copy to resource paths" << flog::makeField("obj", this)
                   << flog::makeField("sourcePath", utils::scrubUserName(sourcePath)) << flog::makeField("path", path);
        return false;
    }
    // The name filters also decide which types may be copied in, as MIME types derived from their
    // extensions.
    QStringList allowed;
    for (const QString& pattern : splitNameFilter(m_nameFilter))
        allowed.append(mimeTypeForNameFilter(pattern));

    fileNetworkOperations::copyFileOptions options;
    options.hashName = hashName;
    options.overwriteExisting = overwriteExisting;
    // Year first and seconds last, so prefixed names sort by time; copies made within the same
    // second get the same prefix.
    options.namePrefix
        = addTimestamp ? QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_")) : QString();
    options.allowedMimeTypes = allowed;

    // QtConcurrent::run() copies its arguments, so path and options may go out of scope while the
    // copy is still running.
    QFuture<bool> copy = QtConcurrent::run(
        QThreadPool::globalInstance(), &fileNetworkOperations::copyFileToPath, path, sourcePath, options);
    // Here true means only that the copy was started; its outcome is not reported to the caller.
    // Dropping the QFuture neither waits for the task nor cancels it.
    if (async)
        return true;
    // Blocks the calling thread until the pool has finished the copy.
    return copy.result();
}

bool FileListModel::deleteFile(const QString& fileName)
{
    const QString path = safePath();
    if (path.isEmpty()) {
        FLOG_WARNING << "cannot delete file: invalid path" << flog::makeField("obj", this)
                     << flog::makeField("safePath", path)
                     << flog::makeField("fileName", utils::scrubUserName(fileName));
        return false;
    }
    if (isResourcePath(m_path)) {
        FLOG_WARNING << "cannot delete file from resource paths" << flog::makeField("obj", this)
                     << flog::makeField("path", m_path);
        return false;
    }
    const QString fullPath = QDir::isAbsolutePath(fileName) ? fileName : path + u'/' + fileName;
    // A comparison of text only: "x/../b" passes it. The lookup in the model below then demands
    // the exact spelling of a listed entry, which is the folder plus a plain file name.
    if (!fullPath.startsWith(path + u'/')) {
        FLOG_WARNING << "cannot delete file outside of managed directory" << flog::makeField("obj", this)
                     << flog::makeField("fullPath", utils::scrubUserName(fullPath));
        return false;
    }
    if (!m_entries.values.contains(fullPath)) {
        FLOG_WARNING << "file not found in model" << flog::makeField("obj", this)
                     << flog::makeField("fileName", utils::scrubUserName(fileName))
                     << flog::makeField("fullPath", utils::scrubUserName(fullPath));
        return false;
    }
    QFile file(fullPath);
    if (!file.remove()) {
        FLOG_WARNING << "failed to delete file" << flog::makeField("obj", this)
                     << flog::makeField("fileName", utils::scrubUserName(fileName))
                     << flog::makeField("fullPath", utils::scrubUserName(fullPath))
                     << flog::makeField("errorString", file.errorString());
        return false;
    }
    // Removes the row at once instead of waiting for the watcher, whose later event then finds
    // equal sets and changes nothing.
    updateFileList();
    return true;
}

// ---- FileListProxyModel -----------------------------------------------------

FileListProxyModel::FileListProxyModel(QObject* parent)
    : SortFilterProxyModelWithSize(parent)
{
    // A proxy keeps the source order until sort() names a column; the dynamic setting then keeps
    // rows in place as the source gains and loses files.
    sort(0, sortOrder());
    setDynamicSortFilter(true);
}

void FileListProxyModel::setFilterString(const QString& filterString)
{
    if (filterString == m_filterString)
        return;
    m_filterString = filterString;
    // Filters the rows again before the signal, so that handlers see the new result.
    invalidateFilter();
    emit filterStringChanged();
}

bool FileListProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_filterString.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    // The text is searched literally anywhere in the name, ignoring case: "PNG" finds "a.png",
    // while "*.png" is not treated as a wildcard.
    return index.data(FileListModel::FileNameRole).toString().contains(m_filterString, Qt::CaseInsensitive);
}

bool FileListProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant leftName = left.data(FileListModel::FileNameRole);
    const QVariant rightName = right.data(FileListModel::FileNameRole);
    // If either name is missing, neither row is less than the other, so the sort treats them as
    // equal.
    if (!leftName.isValid() || !rightName.isValid())
        return false;
    return utils::localeAwareCompare(leftName.toString(), rightName.toString()) < 0;
}
