/*
 * Turns input changes into timed refreshes, and refreshes and user requests into cached values
 * with change signals. The input setters store a value and emit a signal; those signals lead to
 * scheduleRefresh, which starts or stops the one timer, and its timeout runs requestSettings. The
 * methods that change a room or user setting check the inputs, make the backend call and touch the
 * cached copy only on success, except that the translation set is changed first and put back on
 * failure. The members are shared without a lock, so the slots have to run on the object's own
 * thread; only the stop flag is atomic.
 */
#include "meetings/transcription_service.h"

#include "backend/calls/transcription_service_calls.h"
#include "backend/grpc_exception.h"
#include "flog.h"

#include <algorithm>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr auto pollInterval = 5000ms;
constexpr auto pollIntervalWhileLive = 60000ms;
// Each further input change restarts the timer, so a burst ends in one refresh: a channel at 0 ms
// and a token at 200 ms give a single refresh at 1200 ms.
constexpr auto afterInputChange = 1000ms;

// Duplicates collapse and the order is lost, so two replies listing the same languages in a
// different order compare equal and announce nothing.
template <class Strings> QSet<QString> toSet(const Strings& strings)
{
    QSet<QString> set;
    set.reserve(int(strings.size()));
    for (const std::string& s : strings)
        set.insert(QString::fromStdString(s));
    return set;
}

} // namespace

// Wires the signals to the timer. Input changes wait a moment, while requestRefresh goes through a
// zero delay, so the fetch runs from the event loop and not inside the emitter's call.
TranscriptionService::TranscriptionService(QObject* parent)
    : QObject(parent)
    , m_refreshTimer(new QTimer(this))
{
    connect(this, &TranscriptionService::requestRefresh, this, [this] { scheduleRefresh(0ms); });
    // The four signals take no arguments, so their pointers have one type and fit in one list.
    // Switching the service off comes this way too: scheduleRefresh then finds m_enabled false and
    // stops the timer.
    for (auto signal : { &TranscriptionService::channelChanged, &TranscriptionService::tokenChanged,
             &TranscriptionService::selfUserIdChanged, &TranscriptionService::enabledChanged })
        connect(this, signal, this, [this] { scheduleRefresh(afterInputChange); });
    // A room change needs more than a refresh, since values of the previous room must not stay
    // visible until the first reply.
    connect(this, &TranscriptionService::roomIdChanged, this, &TranscriptionService::clearAndRefreshTimer);
    connect(m_refreshTimer, &QTimer::timeout, this, &TranscriptionService::requestSettings);
}

TranscriptionService::~TranscriptionService()
{
    FLOG_DEBUG << "transcription service destroyed" << flog::makeField("obj", this);
}

// Channels are compared by address, so handing in the same channel again neither logs nor delays a
// refresh that is already scheduled.
void TranscriptionService::setChannel(GrpcSharedChannel channel)
{
    if (channel.get() == m_channel.get())
        return;
    FLOG_INFO << "new grpc channel received" << flog::makeField("obj", this)
              << flog::makeField("channelPtr", static_cast<const void*>(channel.get()));
    m_channel = std::move(channel);
    emit channelChanged();
}

void TranscriptionService::setToken(QByteArray token)
{
    if (token == m_token)
        return;
    m_token = std::move(token);
    emit tokenChanged();
}

void TranscriptionService::setRoomId(QString roomId)
{
    if (roomId == m_roomId)
        return;
    m_roomId = std::move(roomId);
    emit roomIdChanged();
}

void TranscriptionService::setSelfUserId(QString selfUserId)
{
    if (selfUserId == m_selfUserId)
        return;
    m_selfUserId = std::move(selfUserId);
    emit selfUserIdChanged();
}

void TranscriptionService::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void TranscriptionService::setLiveServiceConnected(bool connected)
{
    if (connected == m_liveServiceConnected)
        return;
    m_liveServiceConnected = connected;
    // The order matters: this may start the timer with the long interval, and the refresh request
    // below then restarts it with 0 ms. The other way round, the immediate refresh would be pushed
    // back by 60 s.
    updateRefreshInterval();
    if (connected)
        emit requestRefresh();
}

// Starting a running timer replaces its interval and begins the wait anew, so the latest call
// decides when the next refresh comes. With any input missing the timer is stopped instead, and
// the next input change tries again.
void TranscriptionService::scheduleRefresh(std::chrono::milliseconds delay)
{
    if (m_enabled && m_channel && !m_token.isEmpty() && !m_roomId.isEmpty())
        m_refreshTimer->start(delay);
    else if (m_refreshTimer->isActive())
        m_refreshTimer->stop();
}

// Picks the polling pace from the live connection and restarts the timer only when it changes.
// m_refreshInterval begins at 0, which matches neither pace, so the first call takes effect in
// either state.
void TranscriptionService::updateRefreshInterval()
{
    const auto wanted = m_liveServiceConnected ? pollIntervalWhileLive : pollInterval;
    if (wanted == m_refreshInterval)
        return;
    m_refreshInterval = wanted;
    FLOG_DEBUG << "refresh interval changed" << flog::makeField("obj", this)
               << flog::makeField("refreshInterval", m_refreshInterval)
               << flog::makeField("liveServiceConnected", m_liveServiceConnected)
               << flog::makeField("available", m_available);
    scheduleRefresh(m_refreshInterval);
}

// The value setters emit only for what really changes, so moving between two rooms without
// transcription stays silent.
void TranscriptionService::clearAndRefreshTimer()
{
    setAvailableValue(false);
    setActiveValue(false);
    setOverrideAllowedValue(false);
    if (!m_translationLanguages.isEmpty()) {
        m_translationLanguages.clear();
        emit translationLanguagesChanged(m_translationLanguages);
    }
    scheduleRefresh(afterInputChange);
}

bool TranscriptionService::hasInputs(
    const char* channelMessage, const char* tokenMessage, const char* roomIdMessage) const
{
    // Stopping is an expected end and not a missing input, so it is refused without an error in
    // the log.
    if (m_stopping)
        return false;
    const char* missing = !m_channel ? channelMessage
        : m_token.isEmpty()          ? tokenMessage
        : m_roomId.isEmpty()         ? roomIdMessage
                                     : nullptr;
    if (missing)
        FLOG_ERROR << missing << flog::makeField("obj", this);
    return !missing;
}

// Runs both fetches one after the other on the calling thread and then sets the time of the next
// one. The early returns leave the timer as it is.
void TranscriptionService::requestSettings()
{
    if (m_stopping)
        return;
    if (!m_enabled) {
        FLOG_ERROR << "aborting request settings call due to service is not enabled" << flog::makeField("obj", this);
        return;
    }
    if (!hasInputs("aborting request settings call due to channel is nullptr",
            "aborting request settings call due to token is empty",
            "aborting request settings call due to room id is empty"))
        return;
    try {
        // The settings come first because fetchLanguages looks up the translations under the
        // room's spoken language stored here. If this call throws, the catalogue is not fetched in
        // this round; if the second throws, the settings already stored stay.
        fetchSettings();
        // requestStop may come from another thread while the first call is under way, so the flag
        // is read again before the second one starts.
        if (m_stopping)
            return;
        fetchLanguages();
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on transcription settings" << flog::makeField("obj", this));
    }
    // Without the live connection this turns the initial interval of 0 into 5 s on the first
    // refresh. While connected, setLiveServiceConnected has already chosen the pace.
    if (!m_liveServiceConnected)
        updateRefreshInterval();
    // The timer repeats, so one started with 0 ms or 1 s would keep firing at that rate; this
    // restart brings it to the polling pace. It is reached after a caught failure as well, which
    // makes the next poll the retry.
    scheduleRefresh(m_refreshInterval);
}

// Stores one settings reply through the value setters, so listeners hear only of differences. The
// call reports failure by exception before any value is touched.
void TranscriptionService::fetchSettings()
{
    FLOG_DEBUG << "fetching transcription settings" << flog::makeField("obj", this);
    const transcriptionService::GetSettingsRPC call(m_channel, m_token, m_roomId);
    const auto& reply = call.reply;
    setAvailableValue(reply.enabled());
    setActiveValue(reply.active());
    // The room language and the override flag must be stored before the user's language is worked
    // out, since the step below reads both.
    setRoomSpokenLanguageValue(QString::fromStdString(reply.spokenlanguage().default_()));
    setOverrideAllowedValue(reply.spokenlanguage().allowuseroverride());
    if (m_userSpokenLanguageOverrideAllowed) {
        // The room's language stands in for a user without an entry: with room language "en" and
        // an own entry "de" the result is "de", without the entry "en". When overrides are not
        // allowed, the user's value is left untouched.
        QString language = m_roomSpokenLanguage;
        const auto own = reply.usersettings().find(m_selfUserId.toStdString());
        if (own != reply.usersettings().end())
            language = QString::fromStdString(own->second.spokenlanguage());
        setUserSpokenLanguageValue(language);
    }
    setLanguageSet(
        m_translationLanguages, toSet(reply.languages()), &TranscriptionService::translationLanguagesChanged);
}

// Refreshes what can be chosen, as opposed to what is chosen: the transcription languages and the
// translation targets offered for the room's spoken language.
void TranscriptionService::fetchLanguages()
{
    FLOG_DEBUG << "fetching transcription languages" << flog::makeField("obj", this);
    const transcriptionService::LanguagesRPC call(m_channel, m_token, m_roomId);
    const auto& reply = call.reply;
    setLanguageSet(
        m_transcriptionLanguages, toSet(reply.transcription()), &TranscriptionService::transcriptionLanguagesChanged);

    // The room's spoken language, else the entry with the smallest key: the
    // map's order on the wire does not survive parsing.
    const auto& translations = reply.translations();
    auto source = translations.find(m_roomSpokenLanguage.toStdString());
    // With keys "fr", "de" and "en" and a room language "it", the loop settles on "de". The end
    // check comes first in the condition, so the first entry is taken without reading through an
    // end iterator.
    if (source == translations.end()) {
        for (auto it = translations.begin(); it != translations.end(); ++it) {
            if (source == translations.end() || it->first < source->first)
                source = it;
        }
    }
    // An empty map leaves nothing to choose from, so the stored targets are emptied too.
    setLanguageSet(m_allTranslationLanguages,
        source == translations.end() ? QSet<QString>() : toSet(source->second.languages()),
        &TranscriptionService::allTranslationLanguagesChanged);
}

// Like the value setters below, it is used both by polls and after accepted requests. The
// comparison keeps the poll that follows a successful request from announcing the same value
// twice.
void TranscriptionService::setAvailableValue(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    emit availableChanged(available);
}

void TranscriptionService::setActiveValue(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged(active);
}

void TranscriptionService::setOverrideAllowedValue(bool allowed)
{
    if (allowed == m_userSpokenLanguageOverrideAllowed)
        return;
    m_userSpokenLanguageOverrideAllowed = allowed;
    emit userSpokenLanguageOverrideAllowedChanged(allowed);
}

void TranscriptionService::setRoomSpokenLanguageValue(const QString& language)
{
    if (language == m_roomSpokenLanguage)
        return;
    m_roomSpokenLanguage = language;
    emit roomSpokenLanguageChanged(language);
}

void TranscriptionService::setUserSpokenLanguageValue(const QString& language)
{
    if (language == m_userSpokenLanguage)
        return;
    m_userSpokenLanguage = language;
    emit userSpokenLanguageChanged(language);
}

// Does for the language sets what the value setters do for single values. The caller passes the
// member to overwrite and the signal that belongs to it; the two must match, as nothing here
// checks that.
void TranscriptionService::setLanguageSet(
    QSet<QString>& stored, QSet<QString> languages, void (TranscriptionService::*changed)(QSet<QString>))
{
    if (languages == stored)
        return;
    stored = std::move(languages);
    emit(this->*changed)(stored);
}

// Compares with the cached value, so a request for the state already known makes no call.
void TranscriptionService::setActive(bool active)
{
    if (active == m_active)
        return;
    if (!hasInputs("aborting set active call due to channel is nullptr",
            "aborting set active call due to token is empty", "aborting set active call due to room id is empty"))
        return;
    try {
        // The object makes the request while it is constructed and throws on failure, so reaching
        // the line after the try block means that the backend accepted the change.
        const transcriptionService::SetActiveRPC call(m_channel, m_token, m_roomId, active);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on transcription set active call" << flog::makeField("obj", this));
        return;
    }
    setActiveValue(active);
}

void TranscriptionService::setAvailable(bool available)
{
    if (available == m_available)
        return;
    if (!hasInputs("aborting setAvailable call due to channel is nullptr",
            "aborting setAvailable call due to token is empty", "aborting setAvailable call due to room id is empty"))
        return;
    try {
        const transcriptionService::SetStatusRPC call(m_channel, m_token, m_roomId, available);
    } catch (const GRPCException& e) {
        e.appendLogFields(
            FLOG_WARNING << "exception on transcription setAvailable call" << flog::makeField("obj", this));
        return;
    }
    setAvailableValue(available);
    // Fetches at once, so that the other settings and the catalogue follow the switch without
    // waiting for the next poll.
    requestSettings();
}

// Sends m_translationLanguages as it stands, so callers change the member first and undo that
// change when this returns false.
bool TranscriptionService::updateTranslationLanguages()
{
    if (!hasInputs("aborting setTranslationLanguages call due to channel is nullptr",
            "aborting setTranslationLanguages call due to token is empty",
            "aborting setTranslationLanguages call due to room id is empty"))
        return false;
    try {
        const transcriptionService::SetTranslationRPC call(m_channel, m_token, m_roomId, m_translationLanguages);
    } catch (const GRPCException& e) {
        e.appendLogFields(
            FLOG_WARNING << "exception on transcription setTranslationLanguages call" << flog::makeField("obj", this));
        return false;
    }
    // Emitted directly: the member already holds the new set, so a comparison as in setLanguageSet
    // would find no difference.
    emit translationLanguagesChanged(m_translationLanguages);
    return true;
}

void TranscriptionService::setTranslationLanguages(QSet<QString> languages)
{
    if (languages == m_translationLanguages)
        return;
    // The old set is kept aside for the way back. Listeners hear nothing of a failed attempt,
    // because the signal is emitted only on success.
    QSet<QString> previous = std::exchange(m_translationLanguages, std::move(languages));
    if (!updateTranslationLanguages())
        m_translationLanguages = std::move(previous);
}

void TranscriptionService::addTranslationLanguage(QString language)
{
    // Remembers whether the language was there before, so that a failure undoes only a real
    // addition. From {de}, a failed add of "fr" gives {de} again, and a failed add of "de" must
    // not remove it.
    const bool present = m_translationLanguages.contains(language);
    m_translationLanguages.insert(language);
    if (!updateTranslationLanguages() && !present)
        m_translationLanguages.remove(language);
}

void TranscriptionService::removeTranslationLanguage(QString language)
{
    // Removing a language that is not in the set ends here without a call, so the insert below
    // restores only what was really taken out.
    if (!m_translationLanguages.remove(language))
        return;
    if (!updateTranslationLanguages())
        m_translationLanguages.insert(language);
}

// The override flag and the room's spoken language travel in one request, so changing one means
// sending the current value of the other along.
void TranscriptionService::setUserSpokenLanguageOverrideAllowed(bool allowed)
{
    if (allowed == m_userSpokenLanguageOverrideAllowed)
        return;
    if (!hasInputs("aborting user spoken language call due to channel is nullptr",
            "aborting set user spoken language override call due to token is empty",
            "aborting set user spoken language override call due to room id is empty"))
        return;
    // The request would carry an empty room language, so it is refused until a refresh or
    // setRoomSpokenLanguage has supplied one.
    if (m_roomSpokenLanguage.isEmpty()) {
        FLOG_ERROR << "aborting set user spoken language override call due to room spoken language is empty"
                   << flog::makeField("obj", this);
        return;
    }
    try {
        const transcriptionService::SetRoomSpokenLanguageRPC call(
            m_channel, m_token, m_roomId, allowed, m_roomSpokenLanguage);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "exception on transcription set user spoken language override call"
                                       << flog::makeField("obj", this));
        return;
    }
    setOverrideAllowedValue(allowed);
}

// Counterpart of the method above: sends the new language with the cached override flag. A user
// without an own entry gets the new language at the next refresh, if overrides are allowed.
void TranscriptionService::setRoomSpokenLanguage(QString language)
{
    if (language == m_roomSpokenLanguage)
        return;
    if (!hasInputs("aborting room spoken call due to channel is nullptr",
            "aborting set room spoken language call due to token is empty",
            "aborting set room spoken language call due to room id is empty"))
        return;
    try {
        const transcriptionService::SetRoomSpokenLanguageRPC call(
            m_channel, m_token, m_roomId, m_userSpokenLanguageOverrideAllowed, language);
    } catch (const GRPCException& e) {
        e.appendLogFields(
            FLOG_WARNING << "exception on transcription set room spoken language call" << flog::makeField("obj", this));
        return;
    }
    setRoomSpokenLanguageValue(language);
}

void TranscriptionService::setUserSpokenLanguage(QString language)
{
    if (language == m_userSpokenLanguage)
        return;
    if (!hasInputs("aborting setUserSpokenLanguage call due to channel is nullptr",
            "aborting setUserSpokenLanguage call due to token is empty",
            "aborting setUserSpokenLanguage call due to room id is empty"))
        return;
    // The setting is stored per user, and fetchSettings looks it up under the same id. Polling
    // works without an id, so hasInputs does not cover it.
    if (m_selfUserId.isEmpty()) {
        FLOG_ERROR << "aborting setUserSpokenLanguage call due to user id is empty" << flog::makeField("obj", this);
        return;
    }
    try {
        const transcriptionService::SetUserSpokenLanguageRPC call(m_channel, m_token, m_roomId, m_selfUserId, language);
    } catch (const GRPCException& e) {
        e.appendLogFields(
            FLOG_WARNING << "exception on transcription setUserSpokenLanguage call" << flog::makeField("obj", this));
        return;
    }
    setUserSpokenLanguageValue(language);
}
