/*
 * Filters a playback device model down to the devices for which findCompanion() finds a recording
 * device in a second model. Names are compared by nameScore(), which first looks for equal
 * bracketed parts and otherwise falls back on the Jaro similarity. The playback model is the
 * proxy's real source, while the recording model is only watched: when its rows come or go, the
 * filter is run again. Both models have to be set before any row is accepted.
 */
#include "audio/linked_audio_device_proxy_model.h"

#include "flog.h"

#include <QRegularExpression>
#include <vector>

namespace {

// Names longer than this are compared by their start only: the similarity
// costs the product of the two lengths.
constexpr qsizetype maxComparedLength = 256;
// A score has to be above this value; exactly 0.7 is no match.
constexpr double minimumScore = 0.7;

AudioDevice* deviceAt(const QAbstractItemModel* model, int row)
{
    return model->data(model->index(row, 0), Qt::DisplayRole).value<AudioDevice*>();
}

} // namespace

LinkedAudioDeviceProxyModel::LinkedAudioDeviceProxyModel(QObject* parent)
    : AudioDeviceProxyModel(parent)
{
    // Listens to the proxy's own rows, not the source's, so the signal also goes out when a new
    // recording device lets an existing playback device through the filter.
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row) {
            if (auto* device = data(index(row, 0), Qt::DisplayRole).value<AudioDevice*>())
                emit outputDeviceAdded(device);
        }
    });
}

// Matched anywhere in a name by isExcludedDevice(), so a short word here rules out every device
// whose name contains it.
const QStringList& LinkedAudioDeviceProxyModel::virtualDeviceKeywords()
{
    static const QStringList words { "audio hijack", "blackhole", "hdmi", "ishowu", "loopback", "microsoft teams",
        "monitor of ", "pulseaudio", "s/pdif", "soundflower", "spdif", "stereomix", "vb-cable", "virtual",
        "voicemeeter", "what u hear", "zoomaudiodevice" };
    return words;
}

const QStringList& LinkedAudioDeviceProxyModel::deviceDirectionKeywords()
{
    // These words are joined unescaped into the pattern of splitDeviceName(), so a new one must
    // not contain regular expression characters.
    static const QStringList words { "lautsprecher", "microphone", "mikrofon", "speaker" };
    return words;
}

AudioDeviceModel* LinkedAudioDeviceProxyModel::outputDeviceModel() const
{
    // Null when no source is set or the source is of another type.
    return qobject_cast<AudioDeviceModel*>(sourceModel());
}

void LinkedAudioDeviceProxyModel::setOutputDeviceModel(AudioDeviceModel* model)
{
    // Calls the base class by name, because this class's own setSourceModel() refuses.
    AudioDeviceProxyModel::setSourceModel(model);
    emit outputDeviceModelChanged();
}

void LinkedAudioDeviceProxyModel::setInputDeviceModel(AudioDeviceModel* model)
{
    if (model == m_inputDeviceModel)
        return;
    // Drops the old model's connections first, so that its row changes no longer run the filter.
    if (m_inputDeviceModel)
        disconnect(m_inputDeviceModel, nullptr, this, nullptr);
    m_inputDeviceModel = model;
    if (model) {
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { invalidateFilter(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { invalidateFilter(); });
    }
    emit inputDeviceModelChanged();
    invalidateFilter();
}

void LinkedAudioDeviceProxyModel::setSourceModel(QAbstractItemModel*)
{
    FLOG_ERROR << "sourceModel is not supported! Use outputDeviceModel and inputDeviceModel to configure this proxy "
                  "model."
               << flog::makeField("obj", static_cast<const QObject*>(this));
}

bool LinkedAudioDeviceProxyModel::isExcludedDevice(const AudioDevice* device)
{
    // A null device is not reported as excluded; the callers in this class test for null
    // themselves.
    if (!device)
        return false;
    const QString name = device->name();
    for (const QString& word : virtualDeviceKeywords()) {
        if (name.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Splits "Speaker (USB Audio)" into the kind "Speaker" and the core "USB Audio". A name without
// this form gets an empty kind and is its own core, which nameScore() uses to tell the two cases
// apart.
LinkedAudioDeviceProxyModel::DeviceNameParts LinkedAudioDeviceProxyModel::splitDeviceName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral("(") + deviceDirectionKeywords().join(QLatin1Char('|')) + QStringLiteral(")\\s+\\(([^\\)]+)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return { QString(), name };
    return { match.captured(1), match.captured(2) };
}

// Averages three shares: matched characters in each name, and matches that are in the same order.
// For "ABCD" and "ABDC" the window is 1, all 4 characters match and 2 are out of order, so t is 1
// and the result is (1 + 1 + 3/4) / 3, about 0.92.
double LinkedAudioDeviceProxyModel::jaro(const QString& a, const QString& b)
{
    const qsizetype la = a.size();
    const qsizetype lb = b.size();
    if (la == 0 || lb == 0)
        return 0.0;
    const qsizetype window = std::max(la, lb) / 2 - 1;
    std::vector<bool> matchedA(std::size_t(la), false);
    std::vector<bool> matchedB(std::size_t(lb), false);
    qsizetype matches = 0;
    for (qsizetype i = 0; i < la; ++i) {
        const qsizetype from = std::max<qsizetype>(0, i - window);
        const qsizetype to = std::min(lb - 1, i + window);
        for (qsizetype j = from; j <= to; ++j) {
            // A character of b can be matched once, so repeated letters in a do not all count
            // against the same one.
            if (!matchedB[std::size_t(j)] && a.at(i) == b.at(j)) {
                matchedA[std::size_t(i)] = true;
                matchedB[std::size_t(j)] = true;
                ++matches;
                break;
            }
        }
    }
    if (matches == 0)
        return 0.0;
    qsizetype halfTranspositions = 0;
    qsizetype j = 0;
    for (qsizetype i = 0; i < la; ++i) {
        if (!matchedA[std::size_t(i)])
            continue;
        // Stays inside b because both sides have the same number of matched characters.
        while (!matchedB[std::size_t(j)])
            ++j;
        if (a.at(i) != b.at(j))
            ++halfTranspositions;
        ++j;
    }
    const double m = double(matches);
    const double t = double(halfTranspositions) / 2.0;
    return (m / double(la) + m / double(lb) + (m - t) / m) / 3.0;
}

double LinkedAudioDeviceProxyModel::nameScore(const QString& outputName, const QString& inputName)
{
    const QString output = outputName.left(maxComparedLength);
    const QString input = inputName.left(maxComparedLength);
    const DeviceNameParts o = splitDeviceName(output);
    const DeviceNameParts i = splitDeviceName(input);
    // Both names need a direction word here, but not the same one: "Speaker (USB Audio)" and
    // "Microphone (USB Audio)" score 1.0, although their full names differ.
    if (!o.kind.isEmpty() && !i.kind.isEmpty() && o.core == i.core)
        return 1.0;
    // Comes before the equality test, so two empty names score 0 and not 1.
    if (output.isEmpty() || input.isEmpty())
        return 0.0;
    if (output == input)
        return 1.0;
    return jaro(output, input);
}

// Compares the playback device with each usable recording device and returns the best match, or
// null. The filter calls this for each playback row, so its cost grows with the product of the two
// device counts.
AudioDevice* LinkedAudioDeviceProxyModel::findCompanion(AudioDevice* output) const
{
    if (!output || !m_inputDeviceModel)
        return nullptr;
    double best = 0.0;
    AudioDevice* result = nullptr;
    for (int row = 0; row < m_inputDeviceModel->rowCount(); ++row) {
        AudioDevice* input = deviceAt(m_inputDeviceModel, row);
        if (!input || isExcludedDevice(input))
            continue;
        double score = nameScore(output->name(), input->name());
        if (score <= minimumScore)
            score = 0.0;
        // The strict comparison lets the earlier row win a tie and keeps scores that were cut to 0
        // from being chosen.
        if (score > best) {
            best = score;
            result = input;
        }
    }
    if (result) {
        FLOG_DEBUG << "companion device found" << flog::makeField("obj", static_cast<const QObject*>(this))
                   << flog::makeField("score", best) << flog::makeField("source", output->name())
                   << flog::makeField("match", result->name());
    } else {
        FLOG_DEBUG << "no companion device found" << flog::makeField("obj", static_cast<const QObject*>(this))
                   << flog::makeField("source", output->name());
    }
    return result;
}

// The keyword check on the playback device itself is made in filterAcceptsRow(), so this may also
// answer for a device the proxy does not list.
AudioDevice* LinkedAudioDeviceProxyModel::getCompanionInputDevice(AudioDevice* audioDevice)
{
    return findCompanion(audioDevice);
}

bool LinkedAudioDeviceProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!m_inputDeviceModel || !sourceModel())
        return false;
    AudioDevice* device
        = sourceModel()->data(sourceModel()->index(sourceRow, 0, sourceParent), Qt::DisplayRole).value<AudioDevice*>();
    if (!device || isExcludedDevice(device))
        return false;
    return findCompanion(device) != nullptr;
}

// Puts the default device first, then likely headsets, and leaves the remaining order to the base
// class, as it does when either row holds no device.
bool LinkedAudioDeviceProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    auto* l = sourceModel()->data(left, Qt::DisplayRole).value<AudioDevice*>();
    auto* r = sourceModel()->data(right, Qt::DisplayRole).value<AudioDevice*>();
    if (l && r) {
        if (l->isDefault() != r->isDefault())
            return l->isDefault();
        if (l->isLikelyHeadset() != r->isLikelyHeadset())
            return l->isLikelyHeadset();
    }
    return AudioDeviceProxyModel::lessThan(left, right);
}
