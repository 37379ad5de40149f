// One shared file as the user interface reads it: the file's record, whether
// it is new to this user, and a signal for each field that can change.
#pragma once

#include "fileshare/file_share_info.h"

#include <QObject>
#include <QString>

class FileShareEntry : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString createdByUserId READ createdByUserId CONSTANT)
    Q_PROPERTY(QString createdByUserName READ createdByUserName CONSTANT)
    Q_PROPERTY(qint64 fileUploadedAt READ fileUploadedAt CONSTANT)
    Q_PROPERTY(FileShareFileType::Enum fileType READ fileType CONSTANT)
    Q_PROPERTY(qint64 fileSizeBytes READ fileSizeBytes CONSTANT)
    Q_PROPERTY(FileShareCategory::Enum category READ category CONSTANT)
    Q_PROPERTY(QString sha256Checksum READ sha256Checksum CONSTANT)
    Q_PROPERTY(QString filename READ filename NOTIFY filenameChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QString subroomId READ subroomId NOTIFY subroomIdChanged)
    Q_PROPERTY(bool displayedInLobby READ displayedInLobby NOTIFY displayedInLobbyChanged)
    Q_PROPERTY(FileShareAccessLevel::Enum accessLevel READ accessLevel NOTIFY accessLevelChanged)
    Q_PROPERTY(bool canDownload READ canDownload NOTIFY permissionsChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY permissionsChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY isNewChanged)

public:
    FileShareEntry(const FileShareInfo& info, QObject* parent);

    const FileShareInfo& info() const { return m_info; }
    QString id() const { return m_info.id; }
    QString createdByUserId() const { return m_info.createdByUserId; }
    QString createdByUserName() const { return m_info.createdByUserName; }
    qint64 fileUploadedAt() const { return m_info.createdAt; }
    FileShareFileType::Enum fileType() const { return m_info.fileType; }
    qint64 fileSizeBytes() const { return m_info.fileSizeBytes; }
    FileShareCategory::Enum category() const { return m_info.category; }
    QString sha256Checksum() const { return m_info.sha256Checksum; }
    QString filename() const { return m_info.filename; }
    QString description() const { return m_info.description; }
    QString subroomId() const { return m_info.subroomId; }
    bool displayedInLobby() const { return m_info.displayedInLobby; }
    FileShareAccessLevel::Enum accessLevel() const { return m_info.accessLevel; }
    bool canDownload() const { return m_info.canDownload; }
    bool canDelete() const { return m_info.canDelete; }
    bool isNew() const { return m_isNew; }

    // Takes the changeable fields of a newer record of the same file, one
    // after the other, each announced before the next is compared. The id,
    // uploader, time, type, size, category and checksum stay as first given.
    void update(const FileShareInfo& info);
    void setIsNew(bool isNew);

    Q_INVOKABLE void markAsSeen();

signals:
    void filenameChanged();
    void descriptionChanged();
    void subroomIdChanged();
    void displayedInLobbyChanged();
    void accessLevelChanged();
    void permissionsChanged();
    void isNewChanged();

private:
    FileShareInfo m_info;
    bool m_isNew = false;
};
