/*
 * Makes the filter classes known to QML under fixed names, as a shared instance, a creatable type
 * or a refer-only type.
 */
#include "video/filter/filter_types.h"

#include "core/qml_registration.h"
#include "video/filter/ml_background_filter_settings.h"
#include "video/filter/ml_background_filter_settings_manager.h"
#include "video/filter/ml_processing_info.h"

namespace libkelo {

void registerFilterTypes()
{
    qml::singleton<MLProcessingInfo>("MLProcessingInfo", &MLProcessingInfo::instance);
    qml::creatable<MLBackgroundFilterSettings>("MLBackgroundFilterSettings");
    qml::uncreatable<MLBackgroundFilterSettingsManager>("MLBackgroundFilterSettingsManager");

    // Queued signals copy arguments through their meta type.
    qml::metaType<MLBackgroundFilterSettings::Config>("MLBackgroundFilterSettings::Config");
}

} // namespace libkelo
