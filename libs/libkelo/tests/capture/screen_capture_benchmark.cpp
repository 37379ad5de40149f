// One screen capture tick (the root window read through shared memory, the
// picture converted to I420) against the two bare calls doing the same work
// on the same display: xcb_shm_get_image and libyuv's ARGBToI420. Run it under
// an X server with a 1920×1080 screen:
//   xvfb-run -a -s "-screen 0 1920x1080x24" screen_capture_benchmark
// It prints ours / reference from the medians; the tick's rate should be at
// least 0.9 of the bare calls' rate (a time ratio of at most 1.11).
#include "benchmark_ratios.h"
#include "capture/qt_screen_capture.h"

#include <QGuiApplication>
#include <libyuv.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {

void OursScreenTick(benchmark::State& state)
{
    QtScreenCapture capture(0, false, 0);
    VideoDataConverter converter;
    for (auto _ : state) {
        if (!capture.captureFrame(converter)) {
            state.SkipWithError("no picture");
            return;
        }
        benchmark::DoNotOptimize(converter);
    }
    state.counters["width"] = converter.size().width();
}

void BareShmGetImageAndConvert(benchmark::State& state)
{
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const int w = screen->width_in_pixels;
    const int h = screen->height_in_pixels;
    const std::size_t bytes = std::size_t(w) * std::size_t(h) * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* address = shmat(id, nullptr, 0);
    const uint32_t segment = xcb_generate_id(c);
    free(xcb_request_check(c, xcb_shm_attach_checked(c, segment, uint32_t(id), 0)));
    shmctl(id, IPC_RMID, nullptr);
    std::vector<uint8_t> yuv(std::size_t(w) * std::size_t(h) * 3 / 2);
    uint8_t* y = yuv.data();
    uint8_t* u = y + w * h;
    uint8_t* v = u + w * h / 4;
    for (auto _ : state) {
        free(xcb_shm_get_image_reply(c,
            xcb_shm_get_image(c, screen->root, 0, 0, uint16_t(w), uint16_t(h), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
                segment, 0),
            nullptr));
        libyuv::ARGBToI420(static_cast<const uint8_t*>(address), w * 4, y, w, u, w / 2, v, w / 2, w, h);
        benchmark::DoNotOptimize(yuv.data());
    }
    state.counters["width"] = w;
    xcb_shm_detach(c, segment);
    shmdt(address);
    xcb_disconnect(c);
}

BENCHMARK(OursScreenTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BareShmGetImageAndConvert)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return benchratio::run(
        argc, argv, { { "screen tick / bare shm get-image + ARGBToI420", "OursScreenTick", "BareShmGetImageAndConvert" } });
}
