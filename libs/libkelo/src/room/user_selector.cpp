/*
 * Keeps one selected participant in step with the rows of a filter model. A removal is handled in
 * two halves: the selection is dropped while the rows can still be read, and a replacement is
 * picked once they are gone. An insertion is too: a timer starts while the model is still empty,
 * and as long as it runs, arriving rows select row 0. The handlers change the selection through
 * selectUser and deselectUser, which signal only a real change.
 */
#include "room/user_selector.h"

#include "flog.h"
#include "room/user.h"
#include "room/user_proxy_model.h"

UserSelector::UserSelector(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(autoSelectWindowMs);
}

UserSelector::~UserSelector() = default;

void UserSelector::setAutoSelectUser(bool autoSelectUser)
{
    if (autoSelectUser == m_autoSelectUser)
        return;
    m_autoSelectUser = autoSelectUser;
    emit autoSelectUserChanged();
}

void UserSelector::setModel(UserProxyModel* model)
{
    if (model == m_model)
        return;
    // This cuts the lambda as well, since it was connected with this object as its context. A
    // model already destroyed reads as null here and took its connections along.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    emit modelChanged();
    if (!model)
        return;
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { onRowsAboutToBeRemoved(first, last); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, &UserSelector::onRowsRemoved);
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &UserSelector::onRowsAboutToBeInserted);
    connect(model, &QAbstractItemModel::rowsInserted, this, &UserSelector::onRowsInserted);
}

int UserSelector::firstNonSelfIndex() const
{
    if (!m_model)
        return -1;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const User* user = userAt(row);
        if (user && !user->isSelf())
            return row;
    }
    return -1;
}

void UserSelector::deselectUser()
{
    if (!m_selectedUser)
        return;
    m_selectedUser = nullptr;
    emit selectedUserChanged();
}

void UserSelector::selectIndex(int index)
{
    if (!m_model) {
        FLOG_ERROR << "cannot select user by index on a null model" << flog::makeField("obj", this);
        return;
    }
    const int size = m_model->rowCount();
    // A bad index is logged and leaves the selection as it was.
    if (index < 0 || index >= size) {
        FLOG_ERROR << "cannot select user because index is invalid" << flog::makeField("obj", this)
                   << flog::makeField("index", index) << flog::makeField("modelSize", size);
        return;
    }
    selectUser(userAt(index));
}

void UserSelector::selectUser(User* user)
{
    if (user == m_selectedUser)
        return;
    m_selectedUser = user;
    emit selectedUserChanged();
}

void UserSelector::onRowsAboutToBeRemoved(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        if (userAt(row) == m_selectedUser) {
            deselectUser();
            return;
        }
    }
}

void UserSelector::onRowsRemoved()
{
    if (m_autoSelectUser && !m_selectedUser && m_model->rowCount() > 0)
        selectIndex(0);
}

void UserSelector::onRowsAboutToBeInserted()
{
    // The new rows are not counted yet, so zero means this batch fills an empty model. Starting
    // here has the window open when onRowsInserted runs for the same batch; another batch 400 ms
    // later selects row 0 again, one after 1200 ms does not.
    if (m_model->rowCount() == 0)
        m_timer.start();
}

void UserSelector::onRowsInserted()
{
    if (m_autoSelectUser && m_timer.isActive())
        selectIndex(0);
}

User* UserSelector::userAt(int row) const { return m_model->index(row, 0).data(Qt::DisplayRole).value<User*>(); }
