// Counts, over any participant list, the participants whose audio downstream
// is connected and those whose audio downstream failed. Only rows that
// arrive while a source is attached are counted.
#pragma once

#include <QIdentityProxyModel>
#include <QSet>

class User;

class UserModelAudioInfo : public QIdentityProxyModel {
    Q_OBJECT
    Q_PROPERTY(int connectedCount READ connectedCount NOTIFY connectedCountChanged)
    Q_PROPERTY(int audioErrorCount READ audioErrorCount NOTIFY audioErrorCountChanged)

public:
    explicit UserModelAudioInfo(QObject* parent = nullptr);
    ~UserModelAudioInfo() override;

    int connectedCount() const { return static_cast<int>(m_connected.size()); }
    int audioErrorCount() const { return static_cast<int>(m_errors.size()); }

signals:
    void connectedCountChanged(int connectedCount);
    void audioErrorCountChanged(int audioErrorCount);

private:
    User* userAt(int row) const;
    void onRowsInserted(int first, int last);
    void onRowsAboutToBeRemoved(int first, int last);
    void onAudioDownstreamStateChanged(User* user);
    void emitCounts();

    QSet<User*> m_connected;
    QSet<User*> m_errors;
};
