// corvane-e2e-pointer: a pointer device on the seat of the harness's Wayland
// desktop. A headless compositor has no input devices, and a seat without a
// pointer gives its clients none; this program adds the compositor's virtual
// pointer to the seat and holds it until it is ended. The harness moves and
// clicks it through the compositor's own seat commands. Prints "pointer" once
// the device is there.
#include "virtual-pointer-client-protocol.h"

#include <wayland-client.h>

#include <poll.h>
#include <cstdio>
#include <cstring>

namespace {

zwlr_virtual_pointer_manager_v1* manager = nullptr;

void onGlobal(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void onGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener { onGlobal, onGlobalRemove };

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot connect to the Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!manager) {
        std::fprintf(stderr, "the compositor offers no virtual pointer\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, nullptr);
    wl_display_roundtrip(display);
    std::printf("pointer\n");
    std::fflush(stdout);
    // Held until the compositor goes or a signal ends the program.
    pollfd descriptor { wl_display_get_fd(display), POLLIN, 0 };
    while (poll(&descriptor, 1, -1) >= 0 && wl_display_dispatch(display) >= 0) {
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_disconnect(display);
    return 0;
}
