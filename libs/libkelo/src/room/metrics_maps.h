// The tag and field maps of a metric's sample point.
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <string>

// Tag name to tag value, ordered by name.
using TagMap = QMap<QString, QString>;
// Field name to value, ordered by name.
using FieldMap = QMap<QString, QVariant>;

namespace metrics {

// "[{name:value},{name:value}]" in name order; "[]" for no tags.
std::string tagMapText(const TagMap& tags);

} // namespace metrics
