// Counts the listed participants who record or live-stream the stage, and
// announces when such a capture starts or stops. Takes a participant model
// as its source.
#pragma once

#include "room/user_proxy_model.h"

#include <QPointer>
#include <QSet>

class StageCaptureProxyModel : public UserProxyModel {
    Q_OBJECT
    Q_PROPERTY(int recordingUsersCount READ recordingUsersCount NOTIFY recordingUsersCountChanged)
    Q_PROPERTY(int streamingUsersCount READ streamingUsersCount NOTIFY streamingUsersCountChanged)
    Q_PROPERTY(bool hasActiveCapture READ hasActiveCapture NOTIFY hasActiveCaptureChanged)

public:
    explicit StageCaptureProxyModel(QObject* parent = nullptr);
    ~StageCaptureProxyModel() override;

    // Takes a UserModel (or null); refuses any other model and keeps the current one.
    void setSourceModel(QAbstractItemModel* model) override;

    int recordingUsersCount() const { return m_recordingCount; }
    int streamingUsersCount() const { return m_streamingCount; }
    bool hasActiveCapture() const { return m_recordingCount > 0 || m_streamingCount > 0; }

signals:
    void recordingUsersCountChanged();
    void streamingUsersCountChanged();
    void hasActiveCaptureChanged();
    void recordingStarted();
    void recordingStopped();
    void streamingStarted();
    void streamingStopped();
    void recordingStartedByUser(User* user);
    void recordingStoppedByUser(User* user);
    void streamingStartedByUser(User* user);
    void streamingStoppedByUser(User* user);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    enum class Capture { Recording, Streaming };

    void takeRows(int first, int last);
    void releaseRows(int first, int last);
    void take(User* user);
    void release(User* user);
    // Forgets every participant and both counts, without stop announcements.
    void forgetAll();
    void onStateChanged(User* user, Capture capture);
    void count(User* user, Capture capture);
    void uncount(User* user, Capture capture);

    // The participants of the rows, each with the captures counted for it.
    struct Tracked {
        QPointer<User> user;
        bool recording = false;
        bool streaming = false;
    };
    QList<Tracked> m_tracked;
    int m_recordingCount = 0;
    int m_streamingCount = 0;
    bool m_hasSource = false;
    bool m_settingSource = false;
};
