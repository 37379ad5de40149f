/*
 * Turns a tag map into log text in one pass, putting a comma before every entry except the first.
 */
#include "room/metrics_maps.h"

namespace metrics {

std::string tagMapText(const TagMap& tags)
{
    std::string text = "[";
    bool first = true;
    for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
        if (!first)
            text += ',';
        first = false;
        text += '{' + it.key().toStdString() + ':' + it.value().toStdString() + '}';
    }
    return text + ']';
}

} // namespace metrics
