#include "keys/key_event_tap.h"

#include "keys/x11_key_event_tap.h"

KeyEventTap::~KeyEventTap() = default;

std::unique_ptr<KeyEventTap> KeyEventTap::createDefault(Kinds kinds, Handler handler, QString* error)
{
    return X11KeyEventTap::create(kinds, std::move(handler), error);
}
