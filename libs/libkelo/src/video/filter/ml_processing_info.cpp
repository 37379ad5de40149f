#include "video/filter/ml_processing_info.h"

#include "flog.h"
#include "video/filter/ort_utils.h"

#include <QMetaEnum>

MLProcessingInfo* MLProcessingInfo::instance()
{
    static MLProcessingInfo* info = new MLProcessingInfo;
    return info;
}

bool MLProcessingInfo::hardwareAccelerationAvailable() const
{
    const QStringList providers = OrtUtils::instance().availableExecutionProviders();
    FLOG_DEBUG << "Available ORT execution providers:" << providers;
    return providers.size() > 2;
}

QString MLProcessingInfo::modelName(ModelType modelType) const
{
    const char* key = QMetaEnum::fromType<ModelType>().valueToKey(modelType);
    return key ? QString::fromLatin1(key) : QStringLiteral("<invalid model type>");
}

QVariantList MLProcessingInfo::availableModels() const
{
    if (m_models.isEmpty()) {
        const QMetaEnum meta = QMetaEnum::fromType<ModelType>();
        for (int i = 0; i < meta.keyCount(); ++i)
            m_models << meta.value(i);
    }
    return m_models;
}
