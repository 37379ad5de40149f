// The user interface's sound element: a file name, a player made on the first
// play through the device manager, and play, stop and volume passed on to it.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class AudioDeviceManager;
class AudioPlayerBase;

class SoundPlayback : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)
    Q_PROPERTY(AudioDeviceManager* manager READ manager WRITE setManager NOTIFY managerChanged)
    Q_PROPERTY(bool looped READ looped WRITE setLooped NOTIFY loopedChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)

public:
    explicit SoundPlayback(QObject* parent = nullptr);
    ~SoundPlayback() override;

    QString filename() const { return m_filename; }
    void setFilename(const QString& filename);
    AudioDeviceManager* manager() const { return m_manager; }
    void setManager(AudioDeviceManager* manager);
    bool looped() const { return m_looped; }
    void setLooped(bool looped);
    bool isPlaying() const;
    double volume() const { return m_volume; }
    void setVolume(double volume);
    // The player made by the first successful play; null before.
    AudioPlayerBase* player() const { return m_player.get(); }

public slots:
    void play();
    void stop();

signals:
    void filenameChanged();
    void managerChanged();
    void loopedChanged();
    void volumeChanged();

private:
    QString m_filename;
    AudioDeviceManager* m_manager = nullptr;
    bool m_looped = false;
    float m_volume = 1.0f;
    std::unique_ptr<AudioPlayerBase> m_player;
};
