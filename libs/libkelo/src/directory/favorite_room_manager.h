// The rooms the user marked as favourites, kept across launches under the
// key "FavoriteRooms" of a settings file of their own.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class DynSettings;
class Setting;

class FavoriteRoomManager : public QObject {
    Q_OBJECT

public:
    FavoriteRoomManager(const QString& fileName, QObject* parent);
    ~FavoriteRoomManager() override;

    bool isFavorite(const QString& roomId) const;
    // Appends or removes |roomId| (every occurrence) and stores the list.
    void setFavorite(const QString& roomId, bool favorite);

private:
    void reloadIndex();

    DynSettings* m_settings;
    Setting* m_favoriteRooms;
    // The stored ids, for look-ups in constant time.
    QSet<QString> m_index;
};
