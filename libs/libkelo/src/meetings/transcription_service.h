// Keeps a copy of the joined room's live transcription and translation
// settings and of the language catalogue. Lives on "TranscriptionServiceThread":
// polls the transcription service (every 5 s, every 60 s while the live
// room-events stream is connected), carries out the changes the user asks
// for and announces every value it learns. Changes are requests the backend
// authorises; a refused or failed one leaves the copy as it was. Failures
// reach the log only.
#pragma once

#include "backend/grpc_shared_channel.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <atomic>
#include <chrono>

class TranscriptionService : public QObject {
    Q_OBJECT

public:
    explicit TranscriptionService(QObject* parent = nullptr);
    ~TranscriptionService() override;

    // From any thread, as the service is about to go: no further backend call starts.
    void requestStop() { m_stopping = true; }

    // For tests on the service's thread.
    QTimer* refreshTimer() const { return m_refreshTimer; }
    std::chrono::milliseconds refreshInterval() const { return m_refreshInterval; }
    bool available() const { return m_available; }
    bool active() const { return m_active; }
    bool userSpokenLanguageOverrideAllowed() const { return m_userSpokenLanguageOverrideAllowed; }
    const QString& roomSpokenLanguage() const { return m_roomSpokenLanguage; }
    const QString& userSpokenLanguage() const { return m_userSpokenLanguage; }
    const QSet<QString>& translationLanguages() const { return m_translationLanguages; }
    const QSet<QString>& allTranslationLanguages() const { return m_allTranslationLanguages; }
    const QSet<QString>& transcriptionLanguages() const { return m_transcriptionLanguages; }

signals:
    // Input as well as output: whoever emits it gets a refresh at once.
    void requestRefresh();
    void channelChanged();
    void tokenChanged();
    void roomIdChanged();
    void selfUserIdChanged();
    void availableChanged(bool enabled);
    void activeChanged(bool active);
    void userSpokenLanguageOverrideAllowedChanged(bool allowed);
    void roomSpokenLanguageChanged(QString language);
    void userSpokenLanguageChanged(QString language);
    void translationLanguagesChanged(QSet<QString> languages);
    void allTranslationLanguagesChanged(QSet<QString> languages);
    void transcriptionLanguagesChanged(QSet<QString> languages);
    void enabledChanged();

public slots:
    void setChannel(GrpcSharedChannel channel);
    void setToken(QByteArray token);
    void setRoomId(QString roomId);
    void setSelfUserId(QString selfUserId);
    // The room connection is up; polling runs only then.
    void setEnabled(bool enabled);
    void setLiveServiceConnected(bool connected);
    void setActive(bool active);
    void setAvailable(bool available);
    void setTranslationLanguages(QSet<QString> languages);
    void addTranslationLanguage(QString language);
    void removeTranslationLanguage(QString language);
    void setUserSpokenLanguageOverrideAllowed(bool allowed);
    void setRoomSpokenLanguage(QString language);
    void setUserSpokenLanguage(QString language);
    // One refresh: the settings, then the language catalogue.
    void requestSettings();
    // A new room: forgets the room's flags and translation languages, refreshes in 1 s.
    void clearAndRefreshTimer();

private:
    // Logs the first missing input of |operation| (channel, token, room id); true when none is missing.
    bool hasInputs(const char* channelMessage, const char* tokenMessage, const char* roomIdMessage) const;
    void scheduleRefresh(std::chrono::milliseconds delay);
    void updateRefreshInterval();
    void fetchSettings();
    void fetchLanguages();
    void setAvailableValue(bool available);
    void setActiveValue(bool active);
    void setOverrideAllowedValue(bool allowed);
    void setRoomSpokenLanguageValue(const QString& language);
    void setUserSpokenLanguageValue(const QString& language);
    void setLanguageSet(
        QSet<QString>& stored, QSet<QString> languages, void (TranscriptionService::*changed)(QSet<QString>));
    // Sends the whole translation set; true when the backend took it.
    bool updateTranslationLanguages();

    GrpcSharedChannel m_channel;
    QByteArray m_token;
    QString m_roomId;
    QString m_selfUserId;
    bool m_active = false;
    bool m_available = false;
    bool m_userSpokenLanguageOverrideAllowed = false;
    bool m_liveServiceConnected = false;
    bool m_enabled = false;
    QString m_roomSpokenLanguage;
    QString m_userSpokenLanguage;
    QSet<QString> m_transcriptionLanguages;
    QSet<QString> m_translationLanguages;
    QSet<QString> m_allTranslationLanguages;
    QTimer* m_refreshTimer;
    std::chrono::milliseconds m_refreshInterval { 0 };
    std::atomic<bool> m_stopping { false };
};
