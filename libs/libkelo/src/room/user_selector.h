// One selected participant of a participant filter. By default it selects
// the first row on its own while the filter fills up: for a short window
// after a batch made the filter non-empty, every insertion selects the first
// row again, since the ordering may have put someone else there.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class User;
class UserProxyModel;

class UserSelector : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("room/user.h")
    Q_MOC_INCLUDE("room/user_proxy_model.h")
    Q_PROPERTY(bool autoSelectUser READ autoSelectUser WRITE setAutoSelectUser NOTIFY autoSelectUserChanged)
    Q_PROPERTY(User* selectedUser READ selectedUser NOTIFY selectedUserChanged)
    Q_PROPERTY(UserProxyModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    static constexpr int autoSelectWindowMs = 1000;

    explicit UserSelector(QObject* parent = nullptr);
    ~UserSelector() override;

    bool autoSelectUser() const { return m_autoSelectUser; }
    void setAutoSelectUser(bool autoSelectUser);
    User* selectedUser() const { return m_selectedUser; }
    UserProxyModel* model() const { return m_model; }
    void setModel(UserProxyModel* model);

    // The auto-select window (single shot); running while insertions select the first row.
    QTimer* autoSelectTimer() { return &m_timer; }

    Q_INVOKABLE int firstNonSelfIndex() const;
    Q_INVOKABLE void deselectUser();

signals:
    void autoSelectUserChanged();
    void selectedUserChanged();
    void modelChanged();

public slots:
    void selectIndex(int index = 0);
    void selectUser(User* user);

private:
    void onRowsAboutToBeRemoved(int first, int last);
    void onRowsRemoved();
    void onRowsAboutToBeInserted();
    void onRowsInserted();
    User* userAt(int row) const;

    bool m_autoSelectUser = true;
    QPointer<User> m_selectedUser;
    QPointer<UserProxyModel> m_model;
    QTimer m_timer;
};
