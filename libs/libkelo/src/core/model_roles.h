// Item-model roles shared by every model that offers row identifiers.
#pragma once

#include <Qt>

namespace ModelRoles {

enum Role {
    // The row's id text; models that take part in selections answer it.
    IdRole = Qt::UserRole + 1000,
};

} // namespace ModelRoles
