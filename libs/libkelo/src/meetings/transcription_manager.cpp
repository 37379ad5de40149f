/*
 * Relays between the user interface and a transcription service that lives on its own thread.
 * Setters emit signals that are connected to the service's slots; the service's answers come back
 * through fromService, update the cached value and emit the property's notification. Language sets
 * go straight into the models, whose row signals then re-sort the prioritised lists and guard the
 * chosen translation language. On shutdown, or at the latest on destruction, m_service is set to
 * null and the service is deleted through its own thread.
 */
#include "meetings/transcription_manager.h"

#include "flog.h"
#include "meetings/transcription_service.h"
#include "room/chat_msg_info.h"
#include "utils.h"

#include <QThread>
#include <type_traits>

// The chat views filter by the same code.
const QString TranscriptionManager::transcriptionOnlyCode { transcriptionOnlyLanguageCode };

// Using this as the context object makes the lambda run on the manager's thread, so receivers may
// touch members and models without locking. The signal has to carry exactly one argument, which is
// taken by copy.
template <class Signal, class Receiver> void TranscriptionManager::fromService(Signal signal, Receiver receiver)
{
    // What the service announced before the shutdown request but arrives after it is dropped.
    connect(m_service, signal, this, [this, receiver](auto value) {
        if (!m_service)
            return;
        // The choice is made at compile time: a pointer to a member function needs this to be
        // called, while a lambda is called directly. The other branch is not compiled for that
        // receiver.
        if constexpr (std::is_member_function_pointer_v<Receiver>)
            (this->*receiver)(value);
        else
            receiver(value);
    });
}

// The service is created without a parent because Qt does not move an object with a parent to
// another thread; deleting it is therefore this class's task. The models do get this as parent,
// yet as members they are destroyed before the QObject base deletes its children, so they are not
// deleted twice.
TranscriptionManager::TranscriptionManager(ShutdownRegistry* registry, QObject* parent)
    : QObject(parent)
    , m_monitor(registry, this)
    , m_service(new TranscriptionService)
    , m_translationLanguage(transcriptionOnlyCode)
    , m_languageModel(this)
    , m_languageProxyModel(this)
    , m_languageProxyModelSorted(this)
    , m_translationLanguageModel(this)
    , m_translationLanguageProxyModel(this)
    , m_allTranslationLanguageModel(this)
    , m_allTranslationLanguageProxyModel(this)
    , m_allTranslationLanguageProxyModelSorted(this)
{
    TranscriptionService* service = m_service;
    // The null check makes a repeated shutdown request harmless: the first one takes the pointer,
    // later ones return.
    connect(&m_monitor, &ShutdownMonitor::shutdownRequested, this, [this] {
        if (!m_service)
            return;
        // A direct call from the manager's thread, not a queued one, so it does not wait until the
        // service's event loop is free. It has to come before the pointer is given up for
        // deletion.
        m_service->requestStop();
        // Setting m_service to null in the same step makes fromService drop answers still queued
        // and keeps the destructor from deleting the service a second time.
        utils::deleteInItsThread(std::exchange(m_service, nullptr), { this });
    });
    // Requests travel to the service from here on. Qt picks direct or queued delivery at each
    // emit, so connections made before the move become queued once the service lives on its own
    // thread. They end by themselves when the service is destroyed, which is why the setters need
    // no null check.
    connect(this, &TranscriptionManager::channelChanged, service, &TranscriptionService::setChannel);
    connect(this, &TranscriptionManager::tokenChanged, service, &TranscriptionService::setToken);
    connect(this, &TranscriptionManager::roomIdChanged, service, &TranscriptionService::setRoomId);
    connect(this, &TranscriptionManager::selfUserIdChanged, service, &TranscriptionService::setSelfUserId);
    connect(this, &TranscriptionManager::requestActiveChange, service, &TranscriptionService::setActive);
    connect(this, &TranscriptionManager::requestServiceAvailableChange, service, &TranscriptionService::setAvailable);
    connect(this, &TranscriptionManager::requestUserSpokenLanguageOverrideAllowedChange, service,
        &TranscriptionService::setUserSpokenLanguageOverrideAllowed);
    connect(this, &TranscriptionManager::requestRoomSpokenLanguageChange, service,
        &TranscriptionService::setRoomSpokenLanguage);
    connect(this, &TranscriptionManager::requestUserSpokenLanguageChange, service,
        &TranscriptionService::setUserSpokenLanguage);
    connect(this, &TranscriptionManager::requestTranslationLanguagesChanged, service,
        &TranscriptionService::setTranslationLanguages);
    connect(this, &TranscriptionManager::requestAddTranslationLanguage, service,
        &TranscriptionService::addTranslationLanguage);
    connect(this, &TranscriptionManager::requestRemoveTranslationLanguage, service,
        &TranscriptionService::removeTranslationLanguage);
    connect(this, &TranscriptionManager::enabledChanged, service, &TranscriptionService::setEnabled);
    connect(this, &TranscriptionManager::requestRefresh, service, &TranscriptionService::requestRefresh);
    connect(this, &TranscriptionManager::liveServiceConnectedChanged, service,
        &TranscriptionService::setLiveServiceConnected);

    // Answers from the service. Scalar values pass through handlers that compare them with the
    // cached value; the three language sets replace the contents of their models directly.
    fromService(&TranscriptionService::availableChanged, &TranscriptionManager::onServiceAvailableChanged);
    fromService(&TranscriptionService::activeChanged, &TranscriptionManager::onActiveChanged);
    fromService(&TranscriptionService::userSpokenLanguageOverrideAllowedChanged,
        &TranscriptionManager::onUserSpokenLanguageOverrideAllowedChanged);
    fromService(&TranscriptionService::roomSpokenLanguageChanged, &TranscriptionManager::onRoomSpokenLanguageChanged);
    fromService(&TranscriptionService::userSpokenLanguageChanged, &TranscriptionManager::onUserSpokenLanguageChanged);
    fromService(&TranscriptionService::translationLanguagesChanged,
        [this](const QSet<QString>& languages) { m_translationLanguageModel.updateLanguages(languages); });
    fromService(&TranscriptionService::allTranslationLanguagesChanged,
        [this](const QSet<QString>& languages) { m_allTranslationLanguageModel.updateLanguages(languages); });
    fromService(&TranscriptionService::transcriptionLanguagesChanged,
        [this](const QSet<QString>& languages) { m_languageModel.updateLanguages(languages); });

    // Has to run before the removal, while the rows can still be read; after rowsRemoved the
    // removed languages could no longer be compared with the chosen one.
    connect(&m_translationLanguageModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        &TranscriptionManager::onTranslationsAboutToBeRemoved);
    connect(&m_translationLanguageModel, &QAbstractItemModel::rowsInserted, this,
        &TranscriptionManager::onTranslationRowsChanged, Qt::DirectConnection);
    connect(&m_translationLanguageModel, &QAbstractItemModel::rowsRemoved, this,
        &TranscriptionManager::onTranslationRowsChanged, Qt::DirectConnection);

    // Two source models feed a plain and a sorted proxy each. Both sorted proxies use the
    // switched-on translation languages as their priority model, so a change there affects their
    // order although their own source did not change.
    m_languageProxyModel.setSourceModel(&m_languageModel);
    m_languageProxyModelSorted.setSourceModel(&m_languageModel);
    m_translationLanguageProxyModel.setSourceModel(&m_translationLanguageModel);
    m_allTranslationLanguageProxyModel.setSourceModel(&m_allTranslationLanguageModel);
    m_allTranslationLanguageProxyModelSorted.setSourceModel(&m_allTranslationLanguageModel);
    m_languageProxyModelSorted.setPriorityModel(&m_translationLanguageModel);
    m_allTranslationLanguageProxyModelSorted.setPriorityModel(&m_translationLanguageModel);

    m_monitor.addObject(service);
    // Comes after all the wiring, so nothing the service emits from its own thread can precede the
    // connections.
    utils::moveToNewThread(service, QStringLiteral("TranscriptionServiceThread"), QThread::InheritPriority);
    FLOG_DEBUG << "created transcription manager" << flog::makeField("obj", this);
}

TranscriptionManager::~TranscriptionManager()
{
    // Without a shutdown the service still goes, through its own thread.
    if (m_service)
        utils::deleteInItsThread(std::exchange(m_service, nullptr), { this, &m_monitor });
}

// These setters keep no copy and compare nothing: each call is passed on, even with an unchanged
// value. Calls made on one thread reach the service in the order they were made.
void TranscriptionManager::setChannel(GrpcSharedChannel channel) { emit channelChanged(channel); }
void TranscriptionManager::setToken(QByteArray token) { emit tokenChanged(token); }
void TranscriptionManager::setSelfUserId(QString selfUserId) { emit selfUserIdChanged(selfUserId); }
void TranscriptionManager::setRoomId(QString roomId) { emit roomIdChanged(roomId); }
void TranscriptionManager::setEnabled(bool enabled) { emit enabledChanged(enabled); }

void TranscriptionManager::setTranslationLanguages(QSet<QString> languages)
{
    emit requestTranslationLanguagesChanged(languages);
}

void TranscriptionManager::addTranslationLanguage(QString language) { emit requestAddTranslationLanguage(language); }

void TranscriptionManager::removeTranslationLanguage(QString language)
{
    emit requestRemoveTranslationLanguage(language);
}

// Sent without a comparison, unlike the setters below; serviceAvailable still changes only in
// onServiceAvailableChanged.
void TranscriptionManager::setServiceAvailable(bool serviceAvailable)
{
    emit requestServiceAvailableChange(serviceAvailable);
}

void TranscriptionManager::setActive(bool active)
{
    // Compared with the last value the service confirmed. m_active is not touched here, so a
    // reader sees the old value until onActiveChanged runs.
    if (active != m_active)
        emit requestActiveChange(active);
}

void TranscriptionManager::setUserSpokenLanguageOverrideAllowed(bool allowed)
{
    if (allowed != m_userSpokenLanguageOverrideAllowed)
        emit requestUserSpokenLanguageOverrideAllowedChange(allowed);
}

void TranscriptionManager::setRoomSpokenLanguage(const QString& language)
{
    if (language != m_roomSpokenLanguage)
        emit requestRoomSpokenLanguageChange(language);
}

void TranscriptionManager::setUserSpokenLanguage(const QString& language)
{
    if (language != m_userSpokenLanguage)
        emit requestUserSpokenLanguageChange(language);
}

void TranscriptionManager::setTranslationLanguage(const QString& language)
{
    // The transcription-only code is tested first because it is accepted without being in the
    // model. A language just passed to addTranslationLanguage is refused until the service's
    // answer has put it into the model.
    if (language != transcriptionOnlyCode && !m_translationLanguageModel.contains(language)) {
        FLOG_ERROR << "cannot set translation language because it does not exist in model and it is not the "
                      "transcription-only code"
                   << flog::makeField("obj", this) << flog::makeField("language", language);
        return;
    }
    m_translationLanguage = language;
    // Emitted even when the same language is set again, as there is no comparison here.
    emit translationLanguageChanged();
}

// Runs on an answer from the service. Returning on an equal value keeps repeated reports from
// notifying the property's readers; the member is set before the signal, so they read the new
// value. The four handlers below work the same way.
void TranscriptionManager::onServiceAvailableChanged(bool available)
{
    if (available == m_serviceAvailable)
        return;
    m_serviceAvailable = available;
    emit serviceAvailableChanged();
}

void TranscriptionManager::onActiveChanged(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}

void TranscriptionManager::onUserSpokenLanguageOverrideAllowedChanged(bool allowed)
{
    if (allowed == m_userSpokenLanguageOverrideAllowed)
        return;
    m_userSpokenLanguageOverrideAllowed = allowed;
    emit userSpokenLanguageOverrideAllowedChanged();
}

void TranscriptionManager::onRoomSpokenLanguageChanged(QString language)
{
    if (language == m_roomSpokenLanguage)
        return;
    m_roomSpokenLanguage = std::move(language);
    emit roomSpokenLanguageChanged();
}

void TranscriptionManager::onUserSpokenLanguageChanged(QString language)
{
    if (language == m_userSpokenLanguage)
        return;
    m_userSpokenLanguage = std::move(language);
    emit userSpokenLanguageChanged();
}

// Keeps the chosen translation language from outliving its row. With "fr" chosen and rows 0 to 1
// holding "de" and "fr", row 0 does not match, row 1 does, and the choice falls back to the
// transcription-only code.
void TranscriptionManager::onTranslationsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent);
    if (m_translationLanguage == transcriptionOnlyCode || first > last)
        return;
    for (int row = first; row <= last; ++row) {
        if (m_translationLanguageModel.index(row, 0).data().toString() == m_translationLanguage) {
            // Passes the check in setTranslationLanguage whatever the model holds, since the code
            // is exempt from it.
            setTranslationLanguage(transcriptionOnlyCode);
            return;
        }
    }
}

// Runs directly inside the model's row signal. The model pointers stay the same; the signals only
// make property readers evaluate them again.
void TranscriptionManager::onTranslationRowsChanged()
{
    emit translationLanguageModelChanged();
    emit translationLanguageProxyModelChanged();
    emit allTranslationLanguageProxyModelSortedChanged();
    emit languageProxyModelSortedChanged();
    // Both proxies rank by the translation languages, which have just changed, so they are sorted
    // again explicitly.
    m_allTranslationLanguageProxyModelSorted.sort(0, Qt::AscendingOrder);
    m_languageProxyModelSorted.sort(0, Qt::AscendingOrder);
}
