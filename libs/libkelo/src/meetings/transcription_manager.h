// The main-thread face of live transcription and translation. The user
// interface reads the room's transcription state and language lists here and
// writes its choices; a write becomes a request to the transcription service
// on "TranscriptionServiceThread", and the property changes only when the
// service confirms the value. The translation language the user reads is a
// local choice; "-" stands for the untranslated transcription.
#pragma once

#include "backend/grpc_shared_channel.h"
#include "core/shutdown_handler.h"
#include "meetings/language_model.h"
#include "meetings/language_proxy_model.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>

// A declaration is enough for the pointer held here; code that calls into the service has to
// include its header.
class TranscriptionService;

// Model properties hand out pointers that stay the same for the manager's lifetime. Those marked
// CONSTANT rely on the model's own row signals for updates; those with a NOTIFY signal are also
// announced again when the set of switched-on translation languages changes, so that bindings on
// them are re-evaluated.
class TranscriptionManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool serviceAvailable READ serviceAvailable WRITE setServiceAvailable NOTIFY serviceAvailableChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool userSpokenLanguageOverrideAllowed READ userSpokenLanguageOverrideAllowed WRITE
            setUserSpokenLanguageOverrideAllowed NOTIFY userSpokenLanguageOverrideAllowedChanged)
    Q_PROPERTY(
        QString roomSpokenLanguage READ roomSpokenLanguage WRITE setRoomSpokenLanguage NOTIFY roomSpokenLanguageChanged)
    Q_PROPERTY(
        QString userSpokenLanguage READ userSpokenLanguage WRITE setUserSpokenLanguage NOTIFY userSpokenLanguageChanged)
    Q_PROPERTY(LanguageModel* languageModel READ languageModel CONSTANT)
    Q_PROPERTY(LanguageProxyModel* languageProxyModel READ languageProxyModel CONSTANT)
    Q_PROPERTY(LanguageProxyModel* languageProxyModelSorted READ languageProxyModelSorted NOTIFY
            languageProxyModelSortedChanged)
    Q_PROPERTY(
        LanguageModel* translationLanguageModel READ translationLanguageModel NOTIFY translationLanguageModelChanged)
    Q_PROPERTY(LanguageProxyModel* translationLanguageProxyModel READ translationLanguageProxyModel NOTIFY
            translationLanguageProxyModelChanged)
    Q_PROPERTY(LanguageModel* allTranslationLanguageModel READ allTranslationLanguageModel CONSTANT)
    Q_PROPERTY(LanguageProxyModel* allTranslationLanguageProxyModel READ allTranslationLanguageProxyModel CONSTANT)
    Q_PROPERTY(LanguageProxyModel* allTranslationLanguageProxyModelSorted READ allTranslationLanguageProxyModelSorted
            NOTIFY allTranslationLanguageProxyModelSortedChanged)
    Q_PROPERTY(QString translationLanguage READ translationLanguage WRITE setTranslationLanguage NOTIFY
            translationLanguageChanged)
    Q_PROPERTY(QString transcriptionOnlyCode READ transcriptionOnlyCodeText CONSTANT)

public:
    // The code that stands for the transcription itself, untranslated.
    static const QString transcriptionOnlyCode;

    // Creates the service, connects it and moves it to its thread, so requests can be made as soon
    // as the constructor returns.
    explicit TranscriptionManager(ShutdownRegistry* registry, QObject* parent = nullptr);
    ~TranscriptionManager() override;

    // The transcriptionOnlyCode property reads through this function, which gives the interface
    // the code without repeating the literal.
    static const QString& transcriptionOnlyCodeText() { return transcriptionOnlyCode; }
    // The getters return cached members and do not ask the service. Until its first answer the
    // flags are false and the spoken languages empty. They take no lock, so they belong on the
    // manager's thread.
    bool serviceAvailable() const { return m_serviceAvailable; }
    bool active() const { return m_active; }
    bool userSpokenLanguageOverrideAllowed() const { return m_userSpokenLanguageOverrideAllowed; }
    const QString& roomSpokenLanguage() const { return m_roomSpokenLanguage; }
    const QString& userSpokenLanguage() const { return m_userSpokenLanguage; }
    const QString& translationLanguage() const { return m_translationLanguage; }
    // The models are members of the manager: callers must not delete them or keep the pointers
    // beyond its lifetime.
    LanguageModel* languageModel() { return &m_languageModel; }
    LanguageProxyModel* languageProxyModel() { return &m_languageProxyModel; }
    LanguageProxyModel* languageProxyModelSorted() { return &m_languageProxyModelSorted; }
    LanguageModel* translationLanguageModel() { return &m_translationLanguageModel; }
    LanguageProxyModel* translationLanguageProxyModel() { return &m_translationLanguageProxyModel; }
    LanguageModel* allTranslationLanguageModel() { return &m_allTranslationLanguageModel; }
    LanguageProxyModel* allTranslationLanguageProxyModel() { return &m_allTranslationLanguageProxyModel; }
    LanguageProxyModel* allTranslationLanguageProxyModelSorted() { return &m_allTranslationLanguageProxyModelSorted; }
    // The service on its worker thread, for tests; null once shutdown began.
    TranscriptionService* service() const { return m_service; }

    // Requests: the properties follow once the service confirms.
    void setServiceAvailable(bool serviceAvailable);
    // Does nothing when the value equals the confirmed one; otherwise the new value is only
    // requested. With active false, setActive(true) leaves active() false until the service
    // reports true. The three setters below follow the same rule.
    void setActive(bool active);
    void setUserSpokenLanguageOverrideAllowed(bool allowed);
    void setRoomSpokenLanguage(const QString& language);
    void setUserSpokenLanguage(const QString& language);
    // Local: a switched-on translation language or the transcription-only code.
    void setTranslationLanguage(const QString& language);

signals:
    // Connected straight to the service's requestRefresh, so emitting it is all that is needed to
    // pass the request on.
    void requestRefresh();
    // Carry the session's data to the service: the setters of the same names emit them, and no
    // property uses them for notification.
    void channelChanged(GrpcSharedChannel channel);
    void tokenChanged(QByteArray token);
    void roomIdChanged(QString roomId);
    void selfUserIdChanged(QString selfUserId);
    // Property notifications carry no value; readers call the getter, which already returns the
    // new one.
    void serviceAvailableChanged();
    void activeChanged();
    void languageProxyModelSortedChanged();
    void userSpokenLanguageOverrideAllowedChanged();
    void roomSpokenLanguageChanged();
    void userSpokenLanguageChanged();
    void translationLanguageModelChanged();
    void translationLanguageProxyModelChanged();
    void allTranslationLanguageProxyModelSortedChanged();
    // Goes to the service's setEnabled and carries the value given to setEnabled here; the manager
    // keeps no enabled state of its own.
    void enabledChanged(bool connected);
    // Signals that start with request go towards the service. The confirmed value comes back
    // through an on...Changed slot, which emits the matching notification without that prefix.
    void requestActiveChange(bool active);
    void requestServiceAvailableChange(bool serviceAvailable);
    void requestUserSpokenLanguageOverrideAllowedChange(bool allowed);
    void requestRoomSpokenLanguageChange(QString language);
    void requestUserSpokenLanguageChange(QString language);
    void translationLanguageChanged();
    void requestTranslationLanguagesChanged(QSet<QString> languages);
    // Adds a single language, whereas requestTranslationLanguagesChanged hands over a whole set.
    // The service's answer to either is a set, which is passed to the translation model.
    void requestAddTranslationLanguage(QString language);
    void requestRemoveTranslationLanguage(QString language);
    // Forwarded to the service's setLiveServiceConnected; no setter here emits it, so it is
    // emitted or connected to from outside.
    void liveServiceConnectedChanged(bool connected);

public slots:
    void setChannel(GrpcSharedChannel channel);
    void setToken(QByteArray token);
    void setSelfUserId(QString selfUserId);
    void setRoomId(QString roomId);
    void setEnabled(bool enabled);
    // Like the add and remove slots below, leaves the translation model alone; the model changes
    // when the service announces its set.
    void setTranslationLanguages(QSet<QString> languages);
    void addTranslationLanguage(QString language);
    void removeTranslationLanguage(QString language);
    // Receives the service's answer, as do the four slots below. Calling one directly changes the
    // cached value without the service knowing of it.
    void onServiceAvailableChanged(bool available);
    void onActiveChanged(bool active);
    void onUserSpokenLanguageOverrideAllowedChanged(bool allowed);
    void onRoomSpokenLanguageChanged(QString language);
    void onUserSpokenLanguageChanged(QString language);
    // The range includes both ends, as in Qt's rowsAboutToBeRemoved.
    void onTranslationsAboutToBeRemoved(const QModelIndex& parent, int first, int last);

private:
    // Serves insertions and removals alike, since both alter which languages the sorted lists rank
    // first.
    void onTranslationRowsChanged();
    // Connects a service signal to |receiver| for as long as the service is in use.
    template <class Signal, class Receiver> void fromService(Signal signal, Receiver receiver);

    // Declared before m_service and the models, so it is constructed before them and destroyed
    // after them; the destructor can still pass its address on.
    ShutdownMonitor m_monitor;
    // Lives on its own thread; only handed signals and deletion. Null once shutdown began.
    TranscriptionService* m_service;
    // This and the confirmed values below are written only by the on...Changed slots. The setters
    // compare against them, so writing one elsewhere would suppress a request the service still
    // needs.
    QString m_roomSpokenLanguage;
    QString m_userSpokenLanguage;
    // The starting value also counts in the comparison: a first report of false equals it and
    // emits nothing.
    bool m_serviceAvailable = false;
    bool m_active = false;
    bool m_userSpokenLanguageOverrideAllowed = false;
    // Holds the transcription-only code or a language that was in m_translationLanguageModel when
    // it was set; the removal handler restores the code when that row goes. The service is not
    // told of this choice.
    QString m_translationLanguage;
    // Each source model is declared before the proxies built on it, so it is constructed first and
    // outlives them on destruction. Keep that order when adding a model.
    LanguageModel m_languageModel;
    LanguageProxyModel m_languageProxyModel;
    LanguageProxyModel m_languageProxyModelSorted;
    // The switched-on translation languages. Besides feeding its own proxy, it decides which
    // values setTranslationLanguage accepts and sets the priority in both sorted proxies.
    LanguageModel m_translationLanguageModel;
    LanguageProxyModel m_translationLanguageProxyModel;
    LanguageModel m_allTranslationLanguageModel;
    LanguageProxyModel m_allTranslationLanguageProxyModel;
    LanguageProxyModel m_allTranslationLanguageProxyModelSorted;
};
