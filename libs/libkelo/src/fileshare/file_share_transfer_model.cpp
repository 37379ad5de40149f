/*
 * Keeps the transfer records and tells views about each change. The add slots build a record and
 * hand it to append; the update slots look it up by id, change one value and report the row
 * through rowChanged. Each record is reachable twice, through m_rows for its position and through
 * m_index for its id, and both must always hold the same set. m_index owns the records, so a
 * record leaves both containers before it is deleted.
 */
#include "fileshare/file_share_transfer_model.h"

#include "core/mime_type_for_suffix.h"
#include "core/model_roles.h"
#include "fileshare/file_share_service_helpers.h"
#include "flog.h"

#include <QDateTime>
#include <algorithm>

namespace {

// The name after the last separator; the name itself when it has none. Not a
// URL: "#", "?" and "%20" are part of a file name.
QString lastSegment(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

} // namespace

FileShareTransferModel::FileShareTransferModel(QObject* parent)
    : ItemModelBase(QStringLiteral("fileName"), parent)
{
}

// Deletes through m_index alone; m_rows holds the same pointers, and deleting through both would
// free each record twice.
FileShareTransferModel::~FileShareTransferModel() { qDeleteAll(m_index); }

// The list is flat: a valid parent is itself a row and has no children.
int FileShareTransferModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FileShareTransferModel::data(const QModelIndex& index, int role) const
{
    // Qt's own typed roles (size hints, fonts, colours) get nothing, as views expect.
    const bool qtTypedRole = role < Qt::UserRole && role != Qt::DisplayRole && role != Qt::EditRole;
    if (qtTypedRole || !index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const Entry* entry = m_rows.at(index.row());
    if (!entry)
        return QVariant();
    // Enum values are stored as int and cast back here, so that QML and views receive the enum
    // type. Display and edit roles, and any custom role without a case, fall to the default and
    // get the file name.
    switch (role) {
    case IdRole:
    case ModelRoles::IdRole:
        return entry->id;
    case TransferTypeRole:
        return QVariant::fromValue(static_cast<TransferType>(entry->transferType));
    case FilePathRole:
        return entry->filePath;
    case StartDateRole:
        return qlonglong(entry->startDate);
    case FileTypeRole:
        return QVariant::fromValue(static_cast<FileShareFileType::Enum>(entry->fileType));
    case StatusRole:
        return QVariant::fromValue(static_cast<FileShareTransferStatus::Enum>(entry->status));
    case ProgressRole:
        return entry->progress;
    case FileSizeBytesRole:
        return qlonglong(entry->fileSizeBytes);
    case CategoryRole:
        return QVariant::fromValue(static_cast<FileShareCategory::Enum>(entry->category));
    case CanOpenInFolderRole:
        return true;
    case CreatedByUserNameRole:
        return entry->createdByUserName;
    default:
        return entry->fileName;
    }
}

// Two role numbers share the name "id", the model's own and the common one from ModelRoles. data()
// answers both with the same value, so it doesn't matter which of them a lookup by name finds.
QHash<int, QByteArray> FileShareTransferModel::roleNames() const
{
    QHash<int, QByteArray> roles = ItemModelBase::roleNames();
    roles.insert(IdRole, "id");
    roles.insert(TransferTypeRole, "transferType");
    roles.insert(FilePathRole, "filePath");
    roles.insert(StartDateRole, "startDate");
    roles.insert(FileTypeRole, "fileType");
    roles.insert(StatusRole, "status");
    roles.insert(ProgressRole, "progress");
    roles.insert(FileSizeBytesRole, "fileSizeBytes");
    roles.insert(CategoryRole, "category");
    roles.insert(CanOpenInFolderRole, "canOpenInFolder");
    roles.insert(CreatedByUserNameRole, "createdByUserName");
    roles.insert(ModelRoles::IdRole, "id");
    return roles;
}

// |status| stays untouched when the result is false.
bool FileShareTransferModel::transferStatus(int id, FileShareTransferStatus::Enum& status) const
{
    const Entry* entry = m_index.value(id, nullptr);
    if (!entry)
        return false;
    status = static_cast<FileShareTransferStatus::Enum>(entry->status);
    return true;
}

// QMap keeps its keys sorted, so no sort is needed; the order may differ from the row order.
QList<int> FileShareTransferModel::sortedIds() const { return m_index.keys(); }

void FileShareTransferModel::addDownloadEntry(int id, FileShareInfo fileInfo, QString filePath)
{
    FLOG_DEBUG << "addDownloadEntry" << flog::makeField("obj", this) << flog::makeField("id", id);
    // An id must be unique: inserting it again would replace the pointer in m_index while m_rows
    // kept the old record, which nothing would then delete.
    if (m_index.contains(id)) {
        FLOG_ERROR << "download entry already exists, ignoring" << flog::makeField("obj", this)
                   << flog::makeField("id", id) << flog::makeField("fileInfo.id", fileInfo.id)
                   << flog::makeField("fileInfo.filename", fileInfo.filename) << flog::makeField("filePath", filePath);
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = id;
    entry->transferType = Download;
    entry->startDate = QDateTime::currentMSecsSinceEpoch();
    entry->filePath = filePath;
    // A bare name passes through unchanged, while "/tmp/a.pdf" gives "a.pdf". Status and progress
    // keep the record's defaults, Queued and 0.
    entry->fileName = lastSegment(filePath);
    entry->createdByUserName = fileInfo.createdByUserName;
    entry->fileType = fileInfo.fileType;
    entry->fileSizeBytes = fileInfo.fileSizeBytes;
    entry->category = fileInfo.category;
    append(std::move(entry));
}

// An upload has no file record yet, so its type is worked out from the name; filePath and
// createdByUserName stay empty.
void FileShareTransferModel::addUploadEntry(
    int id, QString fileName, qlonglong fileSizeBytes, FileShareCategory::Enum category)
{
    if (m_index.contains(id)) {
        FLOG_ERROR << "upload entry already exists, ignoring" << flog::makeField("obj", this)
                   << flog::makeField("id", id) << flog::makeField("fileName", fileName)
                   << flog::makeField("fileSizeBytes", qint64(fileSizeBytes)) << flog::makeField("category", category);
        return;
    }
    FLOG_DEBUG << "adding new upload entry" << flog::makeField("obj", this) << flog::makeField("id", id)
               << flog::makeField("fileName", fileName) << flog::makeField("category", category)
               << flog::makeField("fileSizeBytes", qint64(fileSizeBytes));

    // Stays Unknown when the name has no dot, ends in one, or has a suffix without a known MIME
    // type.
    FileShareFileType::Enum fileType = FileShareFileType::Unknown;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1);
    if (!suffix.isEmpty()) {
        const QString mimeType = mimeTypeForSuffix(suffix);
        // The empty name switches off the extension rule of classifyFileType, so the MIME type
        // alone decides.
        if (!mimeType.isEmpty())
            fileType = classifyFileType(mimeType, QString());
    }

    auto entry = std::make_unique<Entry>();
    entry->id = id;
    entry->transferType = Upload;
    entry->startDate = QDateTime::currentMSecsSinceEpoch();
    entry->fileName = fileName;
    entry->fileType = fileType;
    entry->fileSizeBytes = fileSizeBytes;
    entry->category = category;
    append(std::move(entry));
}

void FileShareTransferModel::append(std::unique_ptr<Entry> entry)
{
    // The new row's number is the size before the insertion, and views must be told of it before
    // m_rows grows.
    const int row = int(m_rows.size());
    beginChangeRows(false, row, row);
    m_rows.append(entry.get());
    m_index.insert(entry->id, entry.get());
    // Given up only once both containers hold the pointer; entry->id is still read through it in
    // the line before. From here on m_index is the owner.
    entry.release();
    endChangeRows(false);
    emit sizeChanged();
}

// Finds the row by a linear search, because removals shift row numbers and the record doesn't
// store its own. The empty role list tells views that any role may have changed.
void FileShareTransferModel::rowChanged(const Entry* entry)
{
    const int row = int(m_rows.indexOf(const_cast<Entry*>(entry)));
    if (row < 0)
        return;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {});
}

// An unknown id is ignored, so a late report for a removed transfer does no harm. An equal value
// emits nothing, which spares views and counters needless work. The value is stored as given,
// without a range check.
void FileShareTransferModel::updateProgress(int id, int progress)
{
    Entry* entry = m_index.value(id, nullptr);
    if (!entry || entry->progress == progress)
        return;
    entry->progress = progress;
    rowChanged(entry);
}

// Leaves progress alone: a row can be Finished with a progress below 100.
void FileShareTransferModel::updateStatus(int id, FileShareTransferStatus::Enum newStatus)
{
    Entry* entry = m_index.value(id, nullptr);
    if (!entry || entry->status == newStatus)
        return;
    entry->status = newStatus;
    rowChanged(entry);
}

void FileShareTransferModel::updateFilepath(int id, QString filepath)
{
    Entry* entry = m_index.value(id, nullptr);
    if (!entry || entry->filePath == filepath)
        return;
    entry->filePath = filepath;
    // The shown name follows the path, so a download saved as "/home/a/report (1).pdf" is then
    // listed as "report (1).pdf".
    const QString name = lastSegment(filepath);
    if (name != entry->fileName)
        entry->fileName = name;
    rowChanged(entry);
}

// Removes the rows in contiguous blocks, each with its own begin and end call, working from the
// bottom up so that the row numbers collected above stay valid. With rows 1, 2 and 5 to remove,
// the first block is 5 to 5 and the second 1 to 2. Ids without a row are ignored.
void FileShareTransferModel::removeEntries(QSet<int> ids)
{
    QList<int> rows;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (ids.contains(m_rows.at(row)->id))
            rows.append(row);
    }
    if (rows.isEmpty())
        return;
    // removeAll emits sizeChanged itself, hence the return.
    if (rows.size() == m_rows.size()) {
        removeAll();
        return;
    }
    QList<Entry*> removed;
    int end = int(rows.size()) - 1;
    while (end >= 0) {
        int begin = end;
        // Extends the block upwards while the row numbers are consecutive.
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        const int first = rows.at(begin);
        const int last = rows.at(end);
        beginChangeRows(true, first, last);
        // Goes from the last row to the first, since takeAt moves the rows behind it up by one.
        for (int row = last; row >= first; --row) {
            Entry* entry = m_rows.takeAt(row);
            m_index.remove(entry->id);
            removed.append(entry);
        }
        endChangeRows(true);
        end = begin - 1;
    }
    // The records are freed after the last block is reported, when neither container refers to
    // them, and sizeChanged is sent once for all blocks.
    qDeleteAll(removed);
    emit sizeChanged();
}

void FileShareTransferModel::removeAll()
{
    if (m_rows.isEmpty())
        return;
    beginChangeRows(true, 0, int(m_rows.size()) - 1);
    // Copied before the clear, because m_index holds the only owning pointers.
    const QList<Entry*> removed = m_index.values();
    m_rows.clear();
    m_index.clear();
    endChangeRows(true);
    qDeleteAll(removed);
    emit sizeChanged();
}
