"""A live stream started from the interface to a local RTMP server: nginx with
its RTMP module on a loopback port records what it receives as FLV. The
capture chip's menu, the live stream page, the custom server's URL and a key,
the consent, a few seconds of streaming, then the chip's stop. nginx recorded
H.264 and AAC, the platform saw the stream ACTIVE and then INACTIVE, and the
key is in neither the client's log nor its settings files."""

import os
import socket
import time

import corvane_e2e
import e2e_steps

ROOM = "Studio"
CHIP = "Recording & Streaming"
KEY = "e2e-stream-key-7f3a9c"
MODULE = "/usr/lib/nginx/modules/ngx_rtmp_module.so"

CONFIGURATION = """load_module %(module)s;
daemon off;
master_process off;
worker_processes 1;
pid %(folder)s/nginx.pid;
error_log %(folder)s/error.log info;
events { worker_connections 64; }
rtmp {
    server {
        listen 127.0.0.1:%(port)d;
        application live {
            live on;
            record all;
            record_path %(folder)s/recorded;
        }
    }
}
"""


def listening(port):
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
        probe.settimeout(0.5)
        return probe.connect_ex(("127.0.0.1", port)) == 0


def start_rtmp_server(h):
    """nginx in the foreground with a configuration of its own in the test's folder; its port. A port
    taken between its choice and nginx's start makes nginx end: another port is tried."""
    folder = os.path.join(h.folder, "nginx")
    os.makedirs(os.path.join(folder, "recorded"), exist_ok=True)
    for attempt in range(10):
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as chooser:
            chooser.bind(("127.0.0.1", 0))
            port = chooser.getsockname()[1]
        with open(os.path.join(folder, "nginx.conf"), "w", encoding="utf-8") as file:
            file.write(CONFIGURATION % {"module": MODULE, "folder": folder, "port": port})
        process = h._spawn("nginx-%d" % attempt, ["nginx", "-p", folder + "/", "-c", os.path.join(folder, "nginx.conf"),
                                                  "-e", os.path.join(folder, "error.log")])
        deadline = time.monotonic() + 15
        while process.poll() is None and not listening(port) and time.monotonic() < deadline:
            time.sleep(0.05)
        if process.poll() is None and listening(port):
            h.log("nginx listens on 127.0.0.1:%d" % port)
            return folder, port
        process.kill()
        process.wait(5)
    raise corvane_e2e.StepFailed("nginx found no free port")


def recordings(folder):
    recorded = os.path.join(folder, "recorded")
    return sorted(os.path.join(recorded, name) for name in os.listdir(recorded) if name.endswith(".flv"))


def captures(h):
    return [c for c in h.records().get("stageCaptures", []) if c.get("room") == "studio"]


def click_named(h, name, what):
    """Clicks the middle of the showing object |name|, whatever its role (text fields among them)."""
    def placed():
        x, y, width, height = e2e_steps.named(h, name, what).extents
        return (x, y, width, height) if width > 0 and height > 0 else None
    x, y, width, height = h.wait_until(placed, what)
    h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2)
    h._xdotool("click", "1")


def files_holding(top, text):
    """The files below |top| whose bytes hold |text|."""
    found = []
    for folder, _, names in os.walk(top):
        for name in names:
            path = os.path.join(folder, name)
            try:
                with open(path, "rb") as file:
                    if text.encode() in file.read():
                        found.append(path)
            except OSError:
                pass
    return found


with corvane_e2e.Harness() as h:
    h.start_sound()
    h.start_accessibility_bus()
    h.start_window_manager()
    h.start_platform()
    e2e_steps.seed_capture_settings(h)
    server, port = start_rtmp_server(h)
    url = "rtmp://127.0.0.1:%d/live" % port
    h.start_client()

    with h.step("the client joins the room of three participants sending video"):
        e2e_steps.join_stage_with_video(h, ROOM)

    with h.step("the live stream page takes the custom server's URL and the key"):
        h.click("push button", CHIP)
        click_named(h, "Open: Start Live Stream", "the live stream entry")
        click_named(h, "Stream to Custom Server", "the custom server's choice")
        click_named(h, "Server URL", "the server's URL field")
        h.press("ctrl+a", "BackSpace")
        h.type_text(url)
        click_named(h, "Stream key", "the stream key field")
        h.type_text("  " + KEY + " ")
        h.screenshot("1-live-stream-page")

    with h.step("the start asks for the consent, and nginx receives the stream"):
        # (The page's title reads the same: the start is the lowest of the two.)
        starts = h.wait_until(lambda: [o for o in h.accessible_objects() if o.name == "Start Live Stream"
                                       and "showing" in o.states] or None, "the live stream's start")
        x, y, width, height = max(starts, key=lambda o: o.extents[1]).extents
        h._xdotool("mousemove", "--sync", x + width // 2, y + height // 2)
        h._xdotool("click", "1")
        h.click("check box", "I acknowledge my responsibility for recording consent")
        h.click("push button", "Continue")
        h.wait_until(lambda: any(c.get("streaming") == "ACTIVE" for c in captures(h)), "the stream ACTIVE on the platform",
                     timeout=60)
        # nginx names the file after the key the client published with: trimmed, as typed inside the blanks.
        flv = h.wait_until(lambda: next((p for p in recordings(server) if os.path.getsize(p) > 50000), None),
                           "nginx recording the stream into %s/recorded" % server, timeout=60)
        h.log("nginx records %s" % flv)
        assert os.path.basename(flv) == KEY + ".flv", flv
        h.screenshot("2-streaming")

    with h.step("the chip's stop ends the stream"):
        if not any(o.name == "Stop Live Stream" and "showing" in o.states for o in h.accessible_objects()):
            h.click("push button", CHIP)
        h.click("push button", "Stop Live Stream")
        h.wait_until(lambda: any(c.get("streaming") == "INACTIVE" for c in captures(h)[1:]),
                     "the stream INACTIVE on the platform", timeout=60)
        # nginx closes the file when the publisher goes: its size then stays.
        def closed():
            before = os.path.getsize(flv)
            time.sleep(1.0)
            return os.path.getsize(flv) == before
        h.wait_until(closed, "nginx closing %s" % flv, timeout=30)
        h.log("platform: %s" % captures(h))

    with h.step("nginx recorded H.264 and AAC"):
        info = e2e_steps.probe_media(flv)
        codecs = sorted((s["codec_type"], s["codec_name"]) for s in info["streams"])
        h.log("streams %s, %s s" % (codecs, info.get("format", {}).get("duration")))
        assert ("audio", "aac") in codecs and ("video", "h264") in codecs, codecs
        colours = e2e_steps.frame_colours(h, flv, 1)
        assert colours > 50, "the streamed frame shows no tiles (%d colours)" % colours

    with h.step("Escape closes the menu, the client leaves and ends; the key is in no log and no settings file"):
        # Escape closes the menu on its first page.
        h.find("push button", "Start Local Recording")
        h.press("Escape")
        h.wait_gone("push button", "Start Local Recording")
        e2e_steps.leave_and_close(h)
        holding = files_holding(os.path.join(h.runtime, "client"), KEY)
        log = os.path.join(h.folder, "client.log")
        with open(log, "rb") as file:
            if KEY.encode() in file.read():
                holding.append(log)
        assert not holding, "the stream key is written in %s" % holding
