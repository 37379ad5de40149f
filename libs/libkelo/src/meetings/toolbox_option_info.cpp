/*
 * Writes an option record as one log line, with its style and type given by their enum names,
 * which come from Qt's meta-object data.
 */
#include "meetings/toolbox_option_info.h"

#include <QMetaEnum>

namespace {

// A number without an enumerator has no key: type 5 gives "Context", type 9 gives "invalid". The
// fallback keeps a null pointer out of the stream.
template <class E> const char* keyOf(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(value);
    return key ? key : "invalid";
}

} // namespace

std::ostream& operator<<(std::ostream& os, const ToolboxOptionInfo& info)
{
    return os << "ToolboxOptionInfo{id=" << info.id.toStdString() << ",icon=" << info.icon.toStdString()
              << ",text=" << info.text.toStdString() << ",style=" << keyOf(info.style)
              << ",enabled=" << (info.enabled ? "true" : "false") << ",external=" << (info.external ? "true" : "false")
              << ",checked=" << (info.checked ? "true" : "false") << ",type=" << keyOf(info.type)
              << ",sort=" << info.sort << "}";
}
