// Small shared functions of the base library.
#pragma once

#include <QString>

namespace utils {

// Keeps the first half of the host's characters and replaces the rest with
// asterisks; the length is unchanged.
QString maskHost(const QString& host);

} // namespace utils
