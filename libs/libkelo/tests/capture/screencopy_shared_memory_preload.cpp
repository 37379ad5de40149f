// Loaded into xdg-desktop-portal-wlr (LD_PRELOAD) by the tests' headless
// desktop. Version 0.7 of that portal starts a screen cast only when the
// compositor's screen copy offers a DMA-BUF format beside the shared-memory
// one, and a compositor without a GPU (sway's pixman renderer on the headless
// back end, as on a build machine) never offers one. This library announces,
// for each frame of the screen copy, the DMA-BUF format that matches the
// shared-memory one the compositor announced, just before the frame's
// buffer_done. The portal then offers the consumer both, and a consumer that
// asks for shared memory only (ours) gets shared memory: no DMA-BUF is ever
// allocated. Nothing else of the conversation is touched.
#include <dlfcn.h>
#include <mutex>
#include <cstdint>
#include <cstring>

struct wl_proxy;
extern "C" const char* wl_proxy_get_class(struct wl_proxy* proxy);

namespace {

// zwlr_screencopy_frame_v1's events, in the protocol's order (version 3).
struct FrameListener {
    void (*buffer)(void*, wl_proxy*, uint32_t format, uint32_t width, uint32_t height, uint32_t stride);
    void (*flags)(void*, wl_proxy*, uint32_t);
    void (*ready)(void*, wl_proxy*, uint32_t, uint32_t, uint32_t);
    void (*failed)(void*, wl_proxy*);
    void (*damage)(void*, wl_proxy*, uint32_t, uint32_t, uint32_t, uint32_t);
    void (*linuxDmabuf)(void*, wl_proxy*, uint32_t format, uint32_t width, uint32_t height);
    void (*bufferDone)(void*, wl_proxy*);
};

struct Frame {
    wl_proxy* proxy = nullptr;
    const FrameListener* original = nullptr;
    FrameListener wrapped {};
    uint32_t format = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool sawBuffer = false;
    bool sawDmabuf = false;
};

// The portal holds one frame per cast at a time; the oldest entry is reused.
constexpr int frameSlots = 64;
Frame frames[frameSlots];
int nextSlot = 0;
std::mutex lock;

Frame* find(wl_proxy* proxy)
{
    for (Frame& frame : frames)
        if (frame.proxy == proxy)
            return &frame;
    return nullptr;
}

// wl_shm's two formats of its own numbering; the others are DRM fourccs already.
uint32_t drmFormat(uint32_t shmFormat)
{
    if (shmFormat == 0)
        return 0x34325241; // 'AR24'
    if (shmFormat == 1)
        return 0x34325258; // 'XR24'
    return shmFormat;
}

void onBuffer(void* data, wl_proxy* proxy, uint32_t format, uint32_t width, uint32_t height, uint32_t stride)
{
    const FrameListener* original = nullptr;
    {
        std::lock_guard guard(lock);
        if (Frame* frame = find(proxy)) {
            frame->format = format;
            frame->width = width;
            frame->height = height;
            frame->sawBuffer = true;
            original = frame->original;
        }
    }
    if (original && original->buffer)
        original->buffer(data, proxy, format, width, height, stride);
}

void onLinuxDmabuf(void* data, wl_proxy* proxy, uint32_t format, uint32_t width, uint32_t height)
{
    const FrameListener* original = nullptr;
    {
        std::lock_guard guard(lock);
        if (Frame* frame = find(proxy)) {
            frame->sawDmabuf = true;
            original = frame->original;
        }
    }
    if (original && original->linuxDmabuf)
        original->linuxDmabuf(data, proxy, format, width, height);
}

void onBufferDone(void* data, wl_proxy* proxy)
{
    Frame copy;
    {
        std::lock_guard guard(lock);
        if (Frame* frame = find(proxy))
            copy = *frame;
    }
    if (!copy.original)
        return;
    if (copy.sawBuffer && !copy.sawDmabuf && copy.original->linuxDmabuf)
        copy.original->linuxDmabuf(data, proxy, drmFormat(copy.format), copy.width, copy.height);
    if (copy.original->bufferDone)
        copy.original->bufferDone(data, proxy);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int wl_proxy_add_listener(
    wl_proxy* proxy, void (**implementation)(void), void* data)
{
    using AddListener = int (*)(wl_proxy*, void (**)(void), void*);
    static const auto next = reinterpret_cast<AddListener>(dlsym(RTLD_NEXT, "wl_proxy_add_listener"));
    if (!next)
        return -1;
    if (std::strcmp(wl_proxy_get_class(proxy), "zwlr_screencopy_frame_v1") != 0)
        return next(proxy, implementation, data);
    FrameListener* wrapped = nullptr;
    {
        std::lock_guard guard(lock);
        Frame* frame = find(proxy);
        if (!frame) {
            frame = &frames[nextSlot];
            nextSlot = (nextSlot + 1) % frameSlots;
        }
        *frame = Frame {};
        frame->proxy = proxy;
        frame->original = reinterpret_cast<const FrameListener*>(implementation);
        frame->wrapped = *frame->original;
        frame->wrapped.buffer = onBuffer;
        frame->wrapped.linuxDmabuf = onLinuxDmabuf;
        frame->wrapped.bufferDone = onBufferDone;
        wrapped = &frame->wrapped;
    }
    return next(proxy, reinterpret_cast<void (**)(void)>(wrapped), data);
}
