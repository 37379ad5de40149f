/*
 * Answers what machine-learning support this installation has. Availability depends on two library
 * files being readable; the result is kept in m_available, and a test override is checked before
 * it. The model list and names come from Qt's meta-object data for ModelType, so a new enumerator
 * appears in both without changes here. Execution providers are queried afresh on each call.
 */
#include "video/filter/ml_processing_info.h"

#include "flog.h"
#include "video/filter/background_filter.h"
#include "video/filter/ort_library.h"
#include "video/filter/ort_utils.h"

#include <QFileInfo>
#include <QMetaEnum>

namespace {

bool readableFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    // isFile() follows symbolic links, so a link to a library file passes, while a directory
    // doesn't.
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

MLProcessingInfo* MLProcessingInfo::instance()
{
    static MLProcessingInfo* info = new MLProcessingInfo;
    return info;
}

bool MLProcessingInfo::mlProcessingAvailable() const
{
    if (m_availableForTesting)
        return *m_availableForTesting;
    // A negative result is cached as well: libraries installed while the program runs are noticed
    // only after a restart.
    if (!m_available) {
        const QString filter = BackgroundFilter::libraryPath();
        const QString runtime = OrtLibrary::path();
        m_available = readableFile(filter) && readableFile(runtime);
        if (*m_available) {
            FLOG_INFO << "machine-learning processing is available" << flog::makeField("filter", filter)
                      << flog::makeField("runtime", runtime);
        } else {
            FLOG_WARNING << "machine-learning processing is not available: the filter or its runtime is missing"
                      << flog::makeField("filter", filter) << flog::makeField("runtime", runtime);
        }
    }
    return *m_available;
}

void MLProcessingInfo::setMlProcessingAvailableForTesting(std::optional<bool> available)
{
    // Read before the override changes, which may trigger the real look-up. The signal follows the
    // effective answer: if the look-up gave false, setting true emits, and nullopt after that
    // emits again, but setting false at the start emits nothing.
    const bool before = mlProcessingAvailable();
    m_availableForTesting = available;
    if (mlProcessingAvailable() != before)
        emit mlProcessingAvailableChanged();
}

bool MLProcessingInfo::hardwareAccelerationAvailable() const
{
    const QStringList providers = OrtUtils::instance().availableExecutionProviders();
    FLOG_DEBUG << "Available ORT execution providers:" << providers;
    // Judged by count, not by name: two providers give false, three give true.
    return providers.size() > 2;
}

QString MLProcessingInfo::modelName(ModelType modelType) const
{
    // valueToKey() returns null for a number without an enumerator: 1 gives "MediaPipe", 2 the
    // fallback text.
    const char* key = QMetaEnum::fromType<ModelType>().valueToKey(modelType);
    return key ? QString::fromLatin1(key) : QStringLiteral("<invalid model type>");
}

QVariantList MLProcessingInfo::availableModels() const
{
    // Filled on the first call, in declaration order and as plain ints: 0, then 1.
    if (m_models.isEmpty()) {
        const QMetaEnum meta = QMetaEnum::fromType<ModelType>();
        for (int i = 0; i < meta.keyCount(); ++i)
            m_models << meta.value(i);
    }
    return m_models;
}
