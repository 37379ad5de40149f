// Participants for the tests of the participant lists: records made in one
// expression, the ids a list shows, and a plain list model of participants
// that inserts and removes rows in batches.
#pragma once

#include "log_capture.h"
#include "room/user.h"
#include "room/user_info.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace lists {

inline UserInfo person(const QString& id, const QString& name, const std::function<void(UserInfo&)>& edit = {})
{
    UserInfo info;
    info.id = id;
    info.name = name;
    info.audio = true;
    info.state = UserState::Connected;
    if (edit)
        edit(info);
    return info;
}

// The participant ids a list shows, top to bottom.
inline QStringList idsOf(const QAbstractItemModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto* user = model.index(row, 0).data(Qt::DisplayRole).value<User*>();
        ids << (user ? user->id() : QStringLiteral("?"));
    }
    return ids;
}

inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Rows of participants it does not own; batches go in and out in one step.
class UserListModel : public QAbstractListModel {
public:
    UserListModel() { User::registerTextConversion(); }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_users.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Every item role answers the participant, as the participant model does.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role < Qt::UserRole))
            return {};
        return QVariant::fromValue(m_users.at(index.row()));
    }
    void append(const QList<User*>& users)
    {
        const int first = int(m_users.size());
        beginInsertRows({}, first, first + int(users.size()) - 1);
        m_users << users;
        endInsertRows();
    }
    void remove(int first, int last)
    {
        beginRemoveRows({}, first, last);
        m_users.remove(first, last - first + 1);
        endRemoveRows();
    }
    void reset(const QList<User*>& users)
    {
        beginResetModel();
        m_users = users;
        endResetModel();
    }
    // Announces a change of the participant's row.
    void changed(User* user)
    {
        const int row = int(m_users.indexOf(user));
        emit dataChanged(index(row), index(row));
    }

private:
    QList<User*> m_users;
};

// Installs the English catalogue once for the whole test program.
inline bool useEnglishCatalogue()
{
    static QTranslator* const translator = [] {
        auto* english = new QTranslator;
        if (english->load(QStringLiteral(":/corvane-en")))
            QCoreApplication::installTranslator(english);
        return english;
    }();
    return !translator->isEmpty();
}

// Participants of the test's own, shown by a plain list model, under a fixed
// locale so that name orders are the same everywhere.
class ParticipantsTest : public ::testing::Test {
protected:
    ParticipantsTest()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        LogCapture::instance().clear();
    }
    ~ParticipantsTest() override { QLocale::setDefault(QLocale::c()); }

    // A participant of the test, not yet listed, with its announced streams.
    User* make(const UserInfo& info, const QList<MediaStreamInfo>& streams = {})
    {
        users.push_back(std::make_unique<User>(info, streams));
        return users.back().get();
    }
    // A participant of the test, listed at the end.
    User* add(const UserInfo& info, const QList<MediaStreamInfo>& streams = {})
    {
        User* user = make(info, streams);
        source.append({ user });
        return user;
    }
    // Applies |edit| to the participant's record and announces the row's change.
    void update(User* user, const std::function<void(UserInfo&)>& edit)
    {
        UserInfo info = user->userInfo();
        edit(info);
        user->setUserInfo(info);
        source.changed(user);
    }

    std::vector<std::unique_ptr<User>> users;
    UserListModel source;
};

} // namespace lists
