"""The end-to-end harness: the real client (corvane-testtrust) against the local
test platform, inside the test's own Xvfb display and session bus.

A test script reads like a user's steps:

    import corvane_e2e

    with corvane_e2e.Harness() as h:
        h.start()
        h.wait_for_view("Login")
        h.click("push button", "Sign in")
        h.wait_for_view("Home")
        h.screenshot("home")

The harness starts, in this order, and ends in reverse order by the process ids
it holds: a PulseAudio server (corvane-e2e-pulse: the null sink "null", a
microphone fed with a sine), the AT-SPI bus, optionally openbox, the platform
(corvane-testplatform with the test's scenario and a control socket) and the
client. The harness is the subreaper of everything it starts, so that a
process a child leaves behind is seen and ended too; a process still running at
the end fails the test.

When a step fails, the logs stay in the test's folder (client.log,
platform.log, pulse.log, ...), one last picture is grabbed (failure.png) and
failure.txt says which step failed and why.

The test's folder comes from CORVANE_E2E_ARTEFACTS; corvane_add_e2e_test in
cmake/CorvaneTesting.cmake sets it and the other CORVANE_E2E_* variables. While
another run of the same test holds that folder (a repeat count runs several at
once), a run takes a folder of its own beside it, "<folder>-run<N>".
"""

import contextlib
import ctypes
import ctypes.util
import faulthandler
import fcntl
import json
import math
import os
import re
import shlex
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback

# How long a client of the address-sanitizer build under load may take.
DEFAULT_TIMEOUT = 90.0
SKIP_EXIT_CODE = 77


class StepFailed(Exception):
    """A step of the test did not come true within its time-out."""


class Gone(StepFailed):
    """An object left the client's accessible tree while the harness read it (a view
    closed, a busy indicator went). Waits ask again; a step that meets it elsewhere
    fails naming the object."""


class OutOfTime(BaseException):
    """The test's time limit came, or the harness was asked to end. Not an Exception: a handler for
    errors of a call (``except Exception``, in the harness or a script) must not swallow it, since the
    alarm that raises it interrupts whatever Python code runs."""


class Skip(Exception):
    """The test cannot run on this machine (for example: no PulseAudio daemon may run)."""


# The client's accessibility bridge answers on its interface thread, which under the address sanitizer
# on a busy machine is held for seconds at a time (a view being made). The accessibility library's own
# bound on a call is 800 ms, past which the call fails as an object that has gone would; a call bounded
# at 30 s still ends well within a step's time-out.
ACCESSIBILITY_CALL_TIMEOUT_MS = 30000
_accessibility_calls_bounded = False


def _bound_accessibility_calls():
    global _accessibility_calls_bounded
    if not _accessibility_calls_bounded:
        import pyatspi  # noqa: F401 (chooses the library's version for the import below)
        from gi.repository import Atspi
        Atspi.set_timeout(ACCESSIBILITY_CALL_TIMEOUT_MS, ACCESSIBILITY_CALL_TIMEOUT_MS)
        _accessibility_calls_bounded = True


def _gone_errors():
    """What the accessibility library raises for an object that has left the tree: no
    interface any more (NotImplementedError), or an error of the D-Bus call (GLib.Error)."""
    from gi.repository import GLib
    return (NotImplementedError, GLib.Error)


class _Wait:
    """One wait under way: what it waits for, its deadline, and the whole reads of the client's accessible tree
    made inside it. A wait whose time-out falls within a read says whether earlier reads were whole: an object
    that never came is then told apart from a tree that could not be read."""

    def __init__(self, what, deadline):
        self.what = what
        self.deadline = deadline
        self.whole_reads = 0
        self.last_objects = 0

    def read(self, objects):
        self.whole_reads += 1
        self.last_objects = objects

    def reads(self):
        if self.whole_reads == 0:
            return ""
        return " (%d whole reads of the client's accessible tree, the last with %d objects)" % (
            self.whole_reads, self.last_objects)

    def ended_in_a_read(self, objects):
        if self.whole_reads:
            return "%s did not come by the wait's time-out%s" % (self.what, self.reads())
        return ("%s did not come: the client's accessible tree was not read once whole by the wait's time-out"
                " (%d objects read)" % (self.what, objects))


class Accessible:
    """One object of the client's accessible tree, as the harness read it."""

    def __init__(self, node, path):
        self._node = node
        self.path = path
        self.role = node.getRoleName()
        self.name = node.name or ""
        self.description = node.description or ""

    def _label(self):
        return "the %s %s" % (self.role, repr(self.name) if self.name else "without a name")

    @property
    def states(self):
        """The object's state names; {"defunct"} once it has left the tree."""
        import pyatspi
        try:
            return {pyatspi.stateToString(state) for state in self._node.getState().getStates()}
        except _gone_errors():
            return {"defunct"}

    @property
    def gone(self):
        """Whether the object has left the client's accessible tree."""
        return "defunct" in self.states

    @property
    def extents(self):
        """(x, y, width, height) on the screen; Gone once the object has left the tree."""
        import pyatspi
        try:
            box = self._node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        except _gone_errors() as error:
            raise Gone("%s left the accessible tree before its place on the screen was read (%s)" %
                       (self._label(), str(error) or type(error).__name__))
        return (box.x, box.y, box.width, box.height)

    def text(self):
        """The object's text, for text fields and labels ("" without one, or once gone)."""
        try:
            text = self._node.queryText()
            return text.getText(0, text.characterCount)
        except _gone_errors():
            return ""

    def window(self):
        """The top-level object that holds this one (a child of the application: its window), or None once
        gone."""
        try:
            node = self._node
            while True:
                parent = node.parent
                if parent is None:
                    return None
                if parent.getRoleName() == "application":
                    return Accessible(node, "/" + node.getRoleName())
                node = parent
        except _gone_errors():
            return None

    def describe(self):
        name = repr(self.name) if self.name else "without a name"
        details = " (%s)" % self.description if self.description else ""
        try:
            where = "at %s" % (self.extents,)
        except Gone:
            where = "gone"
        return "%s %s%s %s, %s" % (self.role, name, details, where, self.path)


def _own_folder(folder):
    """The test's folder and the lock that holds it for this run; while another run of the same test
    holds it, the first free "<folder>-run<N>" beside it, so that runs at once never mix their logs
    and pictures. The lock goes with the harness's process."""
    os.makedirs(os.path.dirname(folder) or ".", exist_ok=True)
    number = 0
    while True:
        candidate = folder if number == 0 else "%s-run%d" % (folder, number)
        lock = open(candidate + ".lock", "w")
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return candidate, lock
        except OSError:
            lock.close()
            number += 1


class Harness:
    """One end-to-end run: its processes, its folder and what a script can do."""

    def __init__(self):
        environment = os.environ
        self.name = environment.get("CORVANE_E2E_NAME", "e2e")
        self.folder, self._folder_lock = _own_folder(environment["CORVANE_E2E_ARTEFACTS"])
        self.scenario_file = environment["CORVANE_E2E_SCENARIO"]
        self.document = environment.get("CORVANE_E2E_DOCUMENT") or None
        self.window_manager = environment.get("CORVANE_E2E_WINDOW_MANAGER") or None
        self.client_program = environment["CORVANE_E2E_CLIENT"]
        self.platform_program = environment["CORVANE_E2E_PLATFORM"]
        self.pulse_program = environment["CORVANE_E2E_PULSE"]
        self.grab_program = environment["CORVANE_E2E_GRAB"]
        self.runtime = environment["XDG_RUNTIME_DIR"]
        # "wayland": the harness makes a Wayland desktop of its own (see start_wayland_desktop) where other
        # runs have Xvfb.
        self.display_server = environment.get("CORVANE_E2E_DISPLAY_SERVER") or "x11"
        self.screencopy_preload = environment.get("CORVANE_E2E_SCREENCOPY_PRELOAD")
        self.pointer_program = environment.get("CORVANE_E2E_POINTER")
        self.proxy_program = environment.get("CORVANE_E2E_PROXY")
        self.drag_program = environment.get("CORVANE_E2E_DRAG")
        self._drag_sources = 0
        self.wayland_display = None
        self.sway_socket = None
        self._sway_runtime = None
        self._name_holder = None
        with open(self.scenario_file, encoding="utf-8") as file:
            self.scenario = json.load(file)
        self.pulse_server = None
        self.platform_ready = None
        self.failure = None
        self.leftovers = []
        self._processes = []  # (label, Popen), in the order started
        self._foreign = []  # (label, pid): processes a child started that the harness ends as well
        self._log_files = []
        self._client = None
        self._client_exit = None
        self._link_starts = 0
        self._step = None
        self._wait = None  # the innermost wait under way (_Wait)
        self._started_at = time.monotonic()

    # -- the run -----------------------------------------------------------------------

    def __enter__(self):
        os.makedirs(self.folder, exist_ok=True)
        for entry in os.listdir(self.folder):
            path = os.path.join(self.folder, entry)
            if os.path.isfile(path):
                os.remove(path)
        # Orphans of the processes started here come to the harness, not to init.
        libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        PR_SET_CHILD_SUBREAPER = 36
        libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        # The test fails, and ends what it started, before ctest's time limit
        # would end the harness alone; so does a SIGTERM.
        limit = int(os.environ.get("CORVANE_E2E_TIME_LIMIT", "300"))
        signal.signal(signal.SIGALRM, _out_of_time)
        signal.alarm(max(limit - 30, 10))
        # A call blocked in C never lets the alarm's handler run: the watchdog then ends the run itself.
        self._watchdog = threading.Timer(max(limit - 20, 15), self._blocked)
        self._watchdog.daemon = True
        self._watchdog.start()
        signal.signal(signal.SIGTERM, _terminated)
        self.log("test %s in %s" % (self.name, self.folder))
        return self

    def _blocked(self):
        """The watchdog: where the harness is blocked into blocked.txt, the picture, every process ended."""
        with open(os.path.join(self.folder, "blocked.txt"), "w", encoding="utf-8") as file:
            file.write("the harness was blocked at the time limit (step \"%s\"):\n" % self._step)
            file.flush()
            faulthandler.dump_traceback(file)
            # The C call it is blocked in (an accessibility call, say): the harness's own native stacks.
            try:
                stacks = subprocess.run(["gdb", "-p", str(os.getpid()), "-batch", "-ex", "thread apply all bt 30"],
                                        capture_output=True, text=True, timeout=12).stdout
            except (OSError, subprocess.TimeoutExpired) as error:
                stacks = "no native stacks: %r\n" % error
            file.write("\nnative stacks of the harness:\n" + stacks)
        self.failure = "step \"%s\" blocked until the time limit (see blocked.txt)" % self._step
        with contextlib.suppress(Exception):
            self._grab(os.path.join(self.folder, "failure.png"))
        self._write("failure.txt", self.failure + "\nlast picture: failure.png\n")
        self.log("FAILED: " + self.failure)
        self._end_everything()
        self._check_nothing_left()
        os._exit(1)

    def __exit__(self, kind, error, trace):
        signal.alarm(0)
        self._watchdog.cancel()
        if error is not None and not isinstance(error, Skip):
            self._report_failure(error, trace)
        self._end_everything()
        self.leftovers = self._check_nothing_left()
        if self.leftovers and self.failure is None:
            self.failure = "processes left behind: " + ", ".join(self.leftovers)
            self._write("failure.txt", self.failure + "\n")
        self.log("ended after %.1f s" % (time.monotonic() - self._started_at))
        if isinstance(error, Skip):
            print("skipped: %s" % error, flush=True)
            sys.exit(SKIP_EXIT_CODE)
        if error is None and self.leftovers:
            raise StepFailed(self.failure)
        return False

    def log(self, text):
        print("[e2e %6.1f s] %s" % (time.monotonic() - self._started_at, text), flush=True)

    @contextlib.contextmanager
    def step(self, text):
        """Names the step that runs inside: a failure names it, and the log shows its time."""
        self._step = text
        started = time.monotonic()
        self.log("step: " + text)
        yield
        self.log("step done in %.1f s: %s" % (time.monotonic() - started, text))
        self._step = None

    def start(self, arguments=(), sine=1000.0, samples=None, account=0, environment=None, welcome=False,
              options=None, password=True):
        """Starts sound, accessibility bus, window manager, platform and client.

        |sine| is the microphone's tone in Hz; |samples| (a list of floats, mono
        at 48 kHz) replaces it. The client signs in as the scenario's account
        number |account| (its e-mail and password reach App.username and
        App.password); |arguments| are added to its command line. See
        start_client for |welcome|, |options| and |password|.
        """
        self.start_sound(sine=sine, samples=samples)
        self.start_accessibility_bus()
        if self.wayland:
            self.start_wayland_desktop()
        elif self.window_manager:
            self.start_window_manager()
        self.start_platform()
        self.start_client(arguments=arguments, account=account, environment=environment, welcome=welcome,
                          options=options, password=password)

    def _spawn(self, label, command, environment=None, log_name=None):
        log = open(os.path.join(self.folder, log_name or label + ".log"), "wb")
        self._log_files.append(log)
        env = dict(os.environ)
        env.update(environment or {})
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                   env=env, cwd=self.folder, preexec_fn=_end_with_the_harness)
        self._processes.append((label, process))
        self.log("started %s (pid %d)" % (label, process.pid))
        return process

    def _wait_for_line(self, label, process, log_name, pattern, timeout):
        deadline = time.monotonic() + timeout
        path = os.path.join(self.folder, log_name)
        while True:
            with open(path, encoding="utf-8", errors="replace") as file:
                for line in file:
                    match = re.match(pattern, line)
                    if match:
                        return match
            if process.poll() is not None:
                return None
            if time.monotonic() > deadline:
                raise StepFailed("%s did not start within %.0f s (see %s)" % (label, timeout, log_name))
            time.sleep(0.05)

    def start_sound(self, sine=1000.0, samples=None):
        command = [self.pulse_program]
        if samples is not None:
            path = os.path.join(self.folder, "microphone.f32")
            with open(path, "wb") as file:
                file.write(struct.pack("<%df" % len(samples), *samples))
            command += ["--samples", path]
        else:
            command += ["--sine", str(sine)]
        process = self._spawn("pulse", command)
        match = self._wait_for_line("the sound server", process, "pulse.log", r"^(pulse|skip:) (.*)$", 30)
        if match is None:
            process.wait()
            with open(os.path.join(self.folder, "pulse.log"), encoding="utf-8", errors="replace") as file:
                raise StepFailed("the sound server ended at start: " + file.read().strip())
        if match.group(1) == "skip:":
            process.wait()
            raise Skip(match.group(2))
        details = json.loads(match.group(2))
        self.pulse_server = details["server"]
        self._foreign.append(("pulseaudio", details["daemon"]))

    def start_accessibility_bus(self):
        launcher = "/usr/libexec/at-spi-bus-launcher"
        process = self._spawn("at-spi-bus", [launcher, "--launch-immediately"])
        # The launcher owns org.a11y.Bus on the session bus once it is ready. The
        # question goes to the bus itself: asking org.a11y.Bus would have the bus
        # start a launcher of its own.
        def owned():
            answer = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                     "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                     "string:org.a11y.Bus"], capture_output=True, text=True)
            return answer.returncode == 0 and "boolean true" in answer.stdout
        self._wait_for_start("the AT-SPI bus launcher", process, owned)

    def start_window_manager(self):
        if self.window_manager != "openbox":
            raise StepFailed("unknown window manager " + self.window_manager)
        marker = os.path.join(self.runtime, "openbox.started")
        # openbox runs the --startup command once it manages the screen.
        process = self._spawn("openbox", ["openbox", "--sm-disable", "--startup", "touch " + marker])
        self._wait_for_start("openbox", process, lambda: os.path.exists(marker))
        # openbox reloads its key bindings at the first key the display sends after it started: it lets go of
        # every key it binds and takes them again, and a key that comes in between reaches the focused window
        # instead (Alt+F4 then left the window open, once in ten loaded runs). A key it binds to nothing goes
        # first; openbox handles what the display sends it in order, so once it has answered a request sent
        # after that key, its bindings are taken again.
        self._xdotool("key", "Shift_L")
        with _X11() as x11:
            if not x11.window_manager_answers(timeout=20):
                raise StepFailed("openbox did not answer a request for a window's frame within 20 s")

    def _wait_for_start(self, label, process, ready, timeout=20):
        deadline = time.monotonic() + timeout
        while not ready():
            if process.poll() is not None:
                raise StepFailed("%s ended at start with %d (see its log)" % (label, process.returncode))
            if time.monotonic() > deadline:
                raise StepFailed("%s was not ready within %.0f s" % (label, timeout))
            time.sleep(0.05)

    # -- the Wayland desktop --------------------------------------------------------------

    @property
    def wayland(self):
        return self.display_server == "wayland"

    def _wayland_environment(self):
        return {"WAYLAND_DISPLAY": self.wayland_display, "XDG_SESSION_TYPE": "wayland",
                "XDG_CURRENT_DESKTOP": "sway", "DISPLAY": ""}

    def start_wayland_desktop(self, size=(1280, 1024)):
        """sway on its headless back end with one output HEADLESS-1 of |size| (run as nobody when the harness
        is root: sway refuses root), PipeWire with WirePlumber, and the desktop portal with its wlroots back
        end, set to share that output without asking."""
        for program in ("sway", "swaymsg", "grim", "pipewire", "wireplumber", "setpriv"):
            if shutil.which(program) is None:
                raise Skip("%s is not installed" % program)
        if not self.screencopy_preload or not os.path.exists(self.screencopy_preload):
            raise StepFailed("no screen-copy library for the portal (CORVANE_E2E_SCREENCOPY_PRELOAD)")
        # A folder nobody may enter, outside the test's own (which only its user may).
        self._sway_runtime = tempfile.mkdtemp(prefix="corvane-sway.")
        config = os.path.join(self._sway_runtime, "sway.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write("output HEADLESS-1 resolution %dx%d position 0 0\ndefault_border none\n"
                       "focus_follows_mouse no\n" % size)
        command = ["sway", "-c", config]
        if os.geteuid() == 0:
            import pwd
            nobody = pwd.getpwnam("nobody")
            for path in (self._sway_runtime, config):
                os.chown(path, nobody.pw_uid, nobody.pw_gid)
            command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--pdeathsig", "TERM"] + command
        process = self._spawn("sway", command, environment={
            "XDG_RUNTIME_DIR": self._sway_runtime, "HOME": self._sway_runtime, "WLR_BACKENDS": "headless",
            "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1", "DISPLAY": "", "WAYLAND_DISPLAY": ""})

        def sockets():
            names = os.listdir(self._sway_runtime)
            displays = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            if displays and ipc:
                self.wayland_display = os.path.join(self._sway_runtime, displays[0])
                self.sway_socket = os.path.join(self._sway_runtime, ipc[0])
                return True
            return False
        self._wait_for_start("sway", process, sockets)
        self._wait_for_start("sway's output", process,
                             lambda: "HEADLESS-1" in self.swaymsg("-t", "get_outputs", check=False))
        # A headless seat has no pointer until a device joins it.
        process = self._spawn("pointer", [self.pointer_program], environment=self._wayland_environment())
        if self._wait_for_line("the pointer device", process, "pointer.log", r"^pointer$", 30) is None:
            raise StepFailed("the pointer device ended at start with %s (see pointer.log)" % process.wait())
        self._wait_for_start("the seat's pointer", process,
                             lambda: '"capabilities": 0' not in self.swaymsg("-t", "get_seats", check=False))

        pipewire_config = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wayland", "pipewire.conf")
        process = self._spawn("pipewire", ["pipewire", "-c", pipewire_config])
        self._wait_for_start("pipewire", process, lambda: os.path.exists(os.path.join(self.runtime, "pipewire-0")))
        self._spawn("wireplumber", ["wireplumber"])

        portal_config = os.path.join(self.runtime, "portal-wlr.conf")
        with open(portal_config, "w", encoding="utf-8") as file:
            file.write("[screencast]\nchooser_type=none\noutput_name=HEADLESS-1\n")
        desktop = self._wayland_environment()
        process = self._spawn("portal-wlr", ["/usr/libexec/xdg-desktop-portal-wlr", "-r", "-l", "DEBUG", "-c",
                                             portal_config],
                              environment=dict(desktop, LD_PRELOAD=self.screencopy_preload))
        self._wait_for_start("the portal's wlroots back end", process,
                             lambda: self._bus_name_owned("org.freedesktop.impl.portal.desktop.wlr"))
        # The document portal and the secret service, which the portal asks for at its start, are not wanted:
        # the first would mount a file system in the test's runtime folder. A connection of the harness owns
        # their names, so that the bus starts neither; calls to them fail at once.
        self._name_holder = _hold_bus_names("org.freedesktop.portal.Documents", "org.freedesktop.secrets")
        process = self._spawn("portal", ["/usr/libexec/xdg-desktop-portal", "-r"], environment=desktop)
        self._wait_for_start("the desktop portal", process,
                             lambda: self._bus_name_owned("org.freedesktop.portal.Desktop"))

    @staticmethod
    def _bus_name_owned(name):
        answer = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
                                capture_output=True, text=True)
        return answer.returncode == 0 and "boolean true" in answer.stdout

    def swaymsg(self, *arguments, check=True):
        """Runs swaymsg against the test's sway; its output."""
        result = subprocess.run(["swaymsg", "-s", self.sway_socket] + [str(a) for a in arguments],
                                capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise StepFailed("swaymsg %s failed: %s" % (" ".join(map(str, arguments)),
                                                         (result.stderr or result.stdout).strip()))
        return result.stdout

    def portal_log(self):
        """What the portal's wlroots back end logged so far."""
        with open(os.path.join(self.folder, "portal-wlr.log"), encoding="utf-8", errors="replace") as file:
            return file.read()

    def _no_keys_on_wayland(self):
        if self.wayland:
            raise StepFailed("the Wayland desktop of the harness has no keyboard to type with")

    def start_platform(self):
        self.trust_file = os.path.join(self.runtime, "trust.json")
        self.control_socket = os.path.join(self.runtime, "platform-control.sock")
        self.report_file = os.path.join(self.folder, "platform-report.json")
        command = [self.platform_program, "--scenario", self.scenario_file, "--trust-file", self.trust_file,
                   "--control", self.control_socket, "--report", self.report_file]
        process = self._spawn("platform", command, environment=self._no_proxy())
        match = self._wait_for_line("the platform", process, "platform.log", r"^ready (\{.*\})$", 60)
        if match is None:
            raise StepFailed("the platform ended at start with %s (see platform.log)" % process.wait())
        self.platform_ready = json.loads(match.group(1))

    def start_proxy(self, user, password):
        """Starts an HTTP CONNECT proxy on 127.0.0.1 that asks for |user| and |password| (Basic) and tunnels to
        loopback targets only; returns its port. What it was asked is in proxy.log once the harness ends it."""
        if not self.proxy_program:
            raise StepFailed("no proxy program (CORVANE_E2E_PROXY)")
        process = self._spawn("proxy", [self.proxy_program, "--user", user, "--password", password],
                              environment=self._no_proxy())
        match = self._wait_for_line("the proxy", process, "proxy.log", r"^proxy (\{.*\})$", 30)
        if match is None:
            raise StepFailed("the proxy ended at start with %s (see proxy.log)" % process.wait())
        return json.loads(match.group(1))["port"]

    def start_client(self, arguments=(), account=0, environment=None, welcome=False, options=None, password=True):
        """Starts the client (again: in the same folders) as the account number |account|.

        With |welcome| the client shows its welcome view as at a first start
        (no --autoacceptwelcome). |options| replaces the harness's own options
        entirely (the account's e-mail is then the caller's to give); without
        |password| the password stays with the test, for a user to type.
        """
        account = self.scenario["accounts"][account]
        folders = {}
        for variable in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            path = os.path.join(self.runtime, "client", variable.lower())
            os.makedirs(path, mode=0o700, exist_ok=True)
            folders[variable] = path
        env = self._no_proxy()
        env.update(folders)
        env.update({
            # The desktop's opener is ours: it writes what it was asked to open to
            # opened.txt in the test's folder and ends.
            "PATH": self._desktop_opener() + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
            "CORVANE_TEST_TRUST_FILE": self.trust_file,
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "PULSE_SERVER": self.pulse_server,
            # The client's leaks are not looked for here: LeakSanitizer would need the
            # full unwinding of every allocation to tell Mesa's from ours, and that
            # deadlocks in llvmpipe's compiled code (see corvane_add_e2e_test). The
            # component tests look for them. A quarantine of freed memory of 64 MB, not
            # 256: eight clients of a parallel run held 2 GB in it, and a machine out of
            # memory stalls every test on it.
            "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=0:quarantine_size_mb=64",
        })
        if password:
            # The password through the environment: other users can read a command line.
            env["RUZAZU_PASSWORD"] = account["password"]
        if self.document:
            env["CORVANE_TEST_MAIN_DOCUMENT"] = self.document
        if self.wayland:
            env.update(self._wayland_environment())
            env["QT_QPA_PLATFORM"] = "wayland"
        env.update(environment or {})
        if options is None:
            options = ["--skipportcheck", "--noupdate"] + ([] if welcome else ["--autoacceptwelcome"]) + [
                "--credentialspersistor", "none", "--username", account["email"]]
        command = [self.client_program] + list(options) + list(arguments)
        self._client = self._spawn("client", command, environment=env)

    def _desktop_opener(self):
        """A folder holding the stand-in for xdg-open that the client's PATH finds first."""
        folder = os.path.join(self.folder, "bin")
        os.makedirs(folder, exist_ok=True)
        script = os.path.join(folder, "xdg-open")
        record = os.path.join(self.folder, "opened.txt")
        with open(script, "w", encoding="utf-8") as file:
            file.write("#!/bin/sh\nprintf '%%s\\n' \"$*\" >> %s\n" % shlex.quote(record))
        os.chmod(script, 0o755)
        return folder

    def opened(self):
        """What the client asked the desktop to open (xdg-open's arguments), one entry each."""
        path = os.path.join(self.folder, "opened.txt")
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8", errors="replace") as file:
            return [line.rstrip("\n") for line in file if line.strip()]

    def open_link(self, url, timeout=DEFAULT_TIMEOUT):
        """Opens a launch URL as the desktop does while the client runs: a later start of the
        client with --url, which hands the URL to the running client and ends; its exit code."""
        env = self._no_proxy()
        env.update({"CORVANE_TEST_TRUST_FILE": self.trust_file, "QT_QPA_PLATFORM": "xcb",
                    "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=0"})
        for variable in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            env[variable] = os.path.join(self.runtime, "client", variable.lower())
        self._link_starts += 1
        label = "link-start-%d" % self._link_starts
        process = self._spawn(label, [self.client_program, "--url=" + url], environment=env)
        try:
            code = process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed("the start that opens the link did not end within %.0f s (see %s.log)" % (timeout, label))
        self.log("%s ended with %d" % (label, code))
        return code

    def _no_proxy(self):
        env = {}
        for variable in ("http_proxy", "https_proxy", "all_proxy", "ftp_proxy", "no_proxy", "grpc_proxy"):
            env[variable] = ""
            env[variable.upper()] = ""
        return env

    # -- the client's log ---------------------------------------------------------------

    _colours = re.compile(r"\x1b\[[0-9;]*m")
    _record = re.compile(r"^(INFO|WARN|ERRO|CRIT|DEBU|TRAC)\[([^\]]*)\] (.*?)\s+func=(\S*)(.*)$")
    _field = re.compile(r"\s([A-Za-z_][\w.]*)=")

    def client_records(self):
        """The client's log records so far: dicts with level, message and the fields."""
        records = []
        path = os.path.join(self.folder, "client.log")
        with open(path, encoding="utf-8", errors="replace") as file:
            for line in file:
                match = self._record.match(self._colours.sub("", line.rstrip("\n")))
                if not match:
                    continue
                record = {"level": match.group(1), "time": match.group(2), "message": match.group(3).strip(),
                          "func": match.group(4)}
                rest = match.group(5)
                keys = list(self._field.finditer(rest))
                for index, key in enumerate(keys):
                    end = keys[index + 1].start() if index + 1 < len(keys) else len(rest)
                    record[key.group(1)] = rest[key.end():end]
                records.append(record)
        return records

    def record_count(self):
        """How many records the client's log holds now: a mark for waits on what comes after it."""
        return len(self.client_records())

    def wait_for_record(self, message, timeout=DEFAULT_TIMEOUT, after=0, **fields):
        """Waits for a client log record with |message| and the given field values, among the records from the
        |after|th on (a mark of record_count()); returns it."""
        def found():
            for record in self.client_records()[after:]:
                if record["message"] == message and all(record.get(k) == v for k, v in fields.items()):
                    return record
            return None
        wanted = message + "".join(" %s=%s" % item for item in fields.items())
        return self.wait_until(found, "the client's log record \"%s\"" % wanted, timeout)

    def wait_for_view(self, view, timeout=DEFAULT_TIMEOUT, after=0):
        """Waits for "viewState changed" with new=|view| in the client's log, from the |after|th record on: a view
        the client comes back to is waited for after a mark taken before the step that leads there."""
        return self.wait_for_record("viewState changed", timeout=timeout, after=after, new=view)

    def at_rest(self, item, pause=0.2):
        """Whether |item| lies in the same place twice, |pause| s apart (a popup that opens with a transition
        moves its buttons while it opens, and a click aimed at the first place may miss)."""
        first = item.extents
        time.sleep(pause)
        return item.extents == first

    def wait_until(self, condition, what, timeout=DEFAULT_TIMEOUT, interval=0.1):
        """Calls |condition| until it returns something true; fails naming |what| after |timeout| s."""
        deadline = time.monotonic() + timeout
        wait = _Wait(what, deadline)
        while True:
            outer, self._wait = self._wait, wait
            try:
                result = condition()
            except Gone:
                # What the condition read left the tree meanwhile: not there, ask again.
                result = None
            finally:
                self._wait = outer
            if result:
                return result
            if self._client is not None and self._client.poll() is not None and self._client_exit is None:
                raise StepFailed("the client ended with %d while waiting for %s" % (self._client.returncode, what))
            if time.monotonic() > deadline:
                raise StepFailed("%s did not come within %.0f s%s" % (what, timeout, wait.reads()))
            time.sleep(interval)

    # -- the accessible tree ------------------------------------------------------------

    def _application(self):
        import pyatspi
        _bound_accessibility_calls()
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            try:
                if application is not None and application.get_process_id() == self._client.pid:
                    return application
            except Exception:
                continue  # an application that ended meanwhile (an earlier client, a link start)
        return None

    def accessible_objects(self, deadline=None):
        """Every object of the client's accessible tree (those read by |deadline|, a monotonic time, if given).

        Inside a wait, a walk still under way at the wait's deadline fails the wait: a client too busy
        to answer (each call waits for its answer) cannot hold a step beyond its time-out."""
        application = self._application()
        found = []
        if application is None:
            return found
        wait = self._wait if deadline is None else None
        # The walk asks for each child by its index, one call at a time, while the client goes on: an
        # object put in before one already read moves that one a place on, and the next index reads it
        # again. The bridge hands out one object per remote object, so one seen before is skipped with
        # its children, and a dialog is never counted twice.
        seen = set()

        def walk(node, path):
            try:
                count = node.childCount
            except _gone_errors():
                return  # gone while the walk came to it: neither it nor its children are there
            for index in range(count):
                if deadline is not None and time.monotonic() > deadline:
                    return
                if wait is not None and time.monotonic() > wait.deadline:
                    raise StepFailed(wait.ended_in_a_read(len(found)))
                try:
                    child = node.getChildAtIndex(index)
                    if child is None or id(child) in seen:
                        continue
                    item = Accessible(child, "%s/%s[%d]" % (path, child.getRoleName(), index))
                except Exception:
                    continue  # gone, or not answered within the call's time-out: not there now
                seen.add(id(child))
                found.append(item)
                walk(child, item.path)

        try:
            application.childCount
            answered = True
        except _gone_errors():
            answered = False  # the client did not answer for its windows (busy beyond the call's time-out)
        walk(application, "")
        if wait is not None and answered:
            wait.read(len(found))
        return found

    def find_all(self, role, name, showing=True):
        """The objects with |role| and |name| (showing ones only unless |showing| is False)."""
        matches = []
        for item in self.accessible_objects():
            if item.role == role and item.name == name:
                if not showing or "showing" in item.states:
                    matches.append(item)
        return matches

    def find(self, role, name, timeout=DEFAULT_TIMEOUT):
        """Waits for the one showing object with |role| and |name|; two with one name fail the step."""
        def one():
            matches = self.find_all(role, name)
            if len(matches) > 1:
                raise StepFailed("%d objects are %s %r: %s" % (len(matches), role, name,
                                                                "; ".join(m.describe() for m in matches)))
            return matches[0] if matches else None
        return self.wait_until(one, "the %s %r" % (role, name), timeout, interval=0.25)

    def wait_gone(self, role, name, timeout=DEFAULT_TIMEOUT):
        """Waits until no showing object has |role| and |name|."""
        self.wait_until(lambda: not self.find_all(role, name), "the %s %r to go" % (role, name), timeout,
                        interval=0.25)

    # The controls that need a name for a screen reader.
    NAMED_ROLES = ("push button", "check box", "radio button", "text", "entry", "password text", "list item",
                   "menu item", "check menu item", "radio menu item", "toggle button")

    def unnamed_controls(self):
        """The showing controls of the client's windows that lack an accessible name."""
        return [item for item in self.accessible_objects()
                if item.role in self.NAMED_ROLES and not item.name.strip() and "showing" in item.states]

    # -- input through XTest ------------------------------------------------------------

    def _xdotool(self, *arguments):
        result = subprocess.run(["xdotool"] + [str(a) for a in arguments], capture_output=True, text=True)
        if result.returncode != 0:
            raise StepFailed("xdotool %s failed: %s" % (" ".join(map(str, arguments)), result.stderr.strip()))
        return result.stdout

    def place(self, role, name, timeout=DEFAULT_TIMEOUT):
        """Waits for the one showing object with |role| and |name| that has a place on the screen:
        (the object, (x, y, width, height)). One that goes before its place is read is waited for again."""
        deadline = time.monotonic() + timeout

        def placed():
            item = self.find(role, name, max(deadline - time.monotonic(), 0.0))
            x, y, width, height = item.extents
            return (item, (x, y, width, height)) if width > 0 and height > 0 else None
        return self.wait_until(placed, "the %s %r with a place on the screen" % (role, name), timeout,
                               interval=0.25)

    def click(self, role, name, timeout=DEFAULT_TIMEOUT, button=1):
        """Clicks at the centre of the one showing object with |role| and |name| (see click_on)."""
        item, _ = self.place(role, name, timeout)
        self.click_on(item, button=button)
        return item

    def click_on(self, item, timeout=DEFAULT_TIMEOUT, button=1):
        """Clicks at the centre of |item| as a user would: the pointer goes there first, and the click comes once
        it would reach the item's own window. Where another window lies above that point, the item's window is
        brought to the front first ("showing" in the accessible tree says nothing about the windows above); a
        window that lets input through while the pointer is away (the region window does) takes it again once it
        sees the pointer over itself."""
        x, y, width, height = item.extents
        point = (x + width // 2, y + height // 2)
        if self.wayland:
            # The compositor's own seat: its pointer moves, presses and releases as a mouse's would.
            self.move_pointer(*point)
            self.swaymsg("seat", "-", "cursor", "press", "button1")
            self.swaymsg("seat", "-", "cursor", "release", "button1")
            return
        frame = item.window()
        self._xdotool("mousemove", "--sync", *point)
        if frame is not None:
            # Read again while the client is too busy to answer within the call's time-out.
            box = self.wait_until(lambda: frame.extents, "the place of %s" % frame.describe(), timeout)
            with _X11() as x11:
                known = x11.window_with(box) is not None
            if not known:
                # A window the X server does not place where the accessible tree does: clicked unchecked.
                self.log("no window of the X server lies at %s, the place of %s: the click is not checked"
                         % (box, frame.describe()))
                frame = None
        if frame is not None:
            check = min(timeout, 10.0)
            deadline = time.monotonic() + check
            raised = False
            while True:
                with _X11() as x11:
                    if x11.reaches(x11.path_at(*point, for_input=True), box):
                        break
                    covered = not x11.reaches(x11.path_at(*point, for_input=False), box)
                    window = x11.window_with(box)
                if window is None:
                    raise StepFailed("the window of %s left the screen at %s" % (item.describe(), box))
                if covered and not raised:
                    self.log("%s lies under another window at %s: its window %s comes to the front"
                             % (item.describe(), point, frame.describe()))
                    self._xdotool("windowactivate" if self.window_manager else "windowraise", window)
                    raised = True
                if time.monotonic() > deadline:
                    # The window manager's own windows around a full-screen window (the whole screen's share
                    # frame, say) can hold the point in their input shapes while the server still hands the
                    # click to the client beneath: clicked unchecked, with what the server showed.
                    with _X11() as x11:
                        through = [(hex(w), b) for w, b in x11.path_at(*point, for_input=True)]
                        shown = [(hex(w), b) for w, b in x11.path_at(*point, for_input=False)]
                    self.log("a click at %s on %s still seems to reach another window after %.0f s (input path %s,"
                             " shown path %s, the object's window at %s): clicked unchecked"
                             % (point, item.describe(), check, through, shown, box))
                    break
                time.sleep(0.02)
        # (|button| 3 is the right one.)
        self._xdotool("click", str(button))

    def clipboard(self):
        """The text of the display's clipboard (the CLIPBOARD selection), read with xclip; "" while it is empty."""
        result = subprocess.run(["xclip", "-selection", "clipboard", "-out"], capture_output=True, timeout=10)
        if result.returncode != 0:
            # xclip fails while no program owns the selection.
            return ""
        return result.stdout.decode("utf-8", "replace")

    def move_pointer(self, x, y):
        """Moves the pointer to (x, y) on the screen."""
        if self.wayland:
            self.swaymsg("seat", "-", "cursor", "set", int(x), int(y))
            return
        self._xdotool("mousemove", "--sync", x, y)

    def drag_files(self, paths, point, over=None, timeout=DEFAULT_TIMEOUT):
        """Drags the files |paths| onto the screen's |point| as a user drags them from a file manager: a drag
        source (corvane-e2e-drag) shows them in a small window at the screen's bottom right, the pointer presses
        on it, moves onto |point| and, once over() is true (what the target shows while it takes the drag;
        without |over| at once), lets go. The drag goes through the X drag-and-drop protocol, as any program's.
        Returns the action the target took ("copy", "move", "link" or "ignore"). The source stays until
        end_drag_source(), the next drag or the end of the run: a target may ask for the files' URLs after the
        drop."""
        if self.wayland:
            raise StepFailed("the drag source speaks the X drag-and-drop protocol: no drags on the Wayland desktop")
        if not self.drag_program:
            raise StepFailed("no drag source program (CORVANE_E2E_DRAG)")
        self.end_drag_source()
        self._drag_sources += 1
        log_name = "drag-source-%d.log" % self._drag_sources
        command = [self.drag_program, "1150", "960"] + [str(path) for path in paths]
        process = self._spawn("drag source", command, environment={"QT_QPA_PLATFORM": "xcb"}, log_name=log_name)
        ready = self._wait_for_line("the drag source", process, log_name, r"^ready (-?\d+) (-?\d+) (\d+) (\d+)$", 30)
        if ready is None:
            raise StepFailed("the drag source ended at start with %s (see %s)" % (process.wait(), log_name))
        x, y, width, height = (int(v) for v in ready.groups())
        start = (x + width // 2, y + height // 2)
        self._xdotool("mousemove", "--sync", *start)
        self._xdotool("mousedown", "1")
        try:
            # The first move with the button down starts the drag; the rest go to the source's drag, which
            # tells the window under the pointer where the files are.
            steps = 8
            for step in range(1, steps + 1):
                self._xdotool("mousemove", "--sync", start[0] + (point[0] - start[0]) * step // steps,
                              start[1] + (point[1] - start[1]) * step // steps)
                time.sleep(0.05)
            if over is not None:
                self.wait_until(over, "the drag over %s taken" % (point,), timeout)
        finally:
            self._xdotool("mouseup", "1")
        dropped = self._wait_for_line("the drag source", process, log_name, r"^dropped (\w+)$", timeout)
        if dropped is None:
            raise StepFailed("the drag source ended during the drag with %s (see %s)" % (process.wait(), log_name))
        self.log("dragged %s onto %s: %s" % (", ".join(map(str, paths)), point, dropped.group(1)))
        return dropped.group(1)

    def end_drag_source(self):
        """Ends the drag source of the last drag_files (once the target has what it dropped), if it runs."""
        for label, process in self._processes:
            if label == "drag source" and process.poll() is None:
                process.terminate()
                process.wait(20)

    def type_text(self, text):
        """Types |text| into the focused control."""
        self._no_keys_on_wayland()
        self._xdotool("type", "--delay", "30", "--", text)

    def press(self, *keys):
        """Presses keys and key combinations one after another: press("ctrl+a", "BackSpace")."""
        self._no_keys_on_wayland()
        self._xdotool("key", "--delay", "30", *keys)

    # -- pictures ----------------------------------------------------------------------

    def screenshot(self, name, settle=10.0):
        """The whole screen into <folder>/<name>.png; returns the path.

        The accessible tree can be ahead of the screen: the client renders its
        frames on a thread of their own. The picture is taken once two grabs
        0.3 s apart are the same, or after |settle| s (0: at once).
        """
        path = os.path.join(self.folder, name + ".png")
        self._grab(path)
        deadline = time.monotonic() + settle
        while time.monotonic() < deadline:
            time.sleep(0.3)
            previous = path + ".previous.png"
            os.replace(path, previous)
            self._grab(path)
            same = self._picture_tool("compare", path, previous)[1] == "0.000"
            os.remove(previous)
            if same:
                break
        return path

    def _grab(self, path):
        if self.wayland:
            # The compositor's screen copy, as the desktop's screenshot tools take it.
            result = subprocess.run(["grim", "-t", "png", path], capture_output=True, text=True,
                                    env=dict(os.environ, **self._wayland_environment()), timeout=30)
            if result.returncode != 0:
                raise StepFailed("the screen grab failed: " + result.stderr.strip())
            return
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        result = subprocess.run([self.grab_program, "grab", path], capture_output=True, text=True, env=env, timeout=30)
        if result.returncode != 0:
            raise StepFailed("the screen grab failed: " + result.stderr.strip())

    def _picture_tool(self, *arguments):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        result = subprocess.run([self.grab_program] + [str(a) for a in arguments], capture_output=True, text=True,
                                env=env, timeout=60)
        if result.returncode != 0:
            raise StepFailed("corvane-e2e-grab %s failed: %s" % (arguments[0], result.stderr.strip()))
        return result.stdout.split()

    def picture_colours(self, path):
        """How many distinct colours the picture has (1: uniform)."""
        return int(self._picture_tool("info", path)[3])

    def compare_picture(self, path, reference, tolerance, at=None):
        """Fails unless |reference| and the part of the picture at |at| (x, y; the whole
        picture without it) differ by at most |tolerance| on average (colour channels, 0-255)."""
        if os.environ.get("CORVANE_UPDATE_REFERENCES") == "1":
            # On purpose only, on the CI machine with the project's fonts: the picture becomes the reference.
            shutil.copyfile(path, reference)
            self.log("reference %s written anew" % reference)
        arguments = ["compare", path, reference] + list(at or [])
        words = self._picture_tool(*arguments)
        mean, largest = float(words[1]), int(words[2])
        if mean > tolerance:
            raise StepFailed("%s differs from %s by %.2f on average (largest %d), more than %.2f" %
                             (path, reference, mean, largest, tolerance))
        return mean

    def picture_changes(self, path, other, rectangles):
        """Where two pictures of the screen differ: the share of differing pixels inside each
        rectangle (x, y, width, height), and the count and bounding box of those outside all."""
        arguments = ["changes", path, other]
        for rectangle in rectangles:
            arguments += [int(v) for v in rectangle]
        words = self._picture_tool(*arguments)
        inside = [float(words[2 * i + 1]) for i in range(len(rectangles))]
        rest = words[2 * len(rectangles):]
        return inside, int(rest[1]), tuple(int(v) for v in rest[2:6])

    def watch_changes(self, reference, name, seconds, threshold, rectangles):
        """Grabs the screen again and again, in one program, for up to |seconds|, until more than
        |threshold| pixels outside |rectangles| differ from the picture |reference|; the last grab is
        kept as <folder>/<name>.png. Returns the count and bounding box of those pixels (None when
        none came) and one (count, box, seconds) per grab."""
        if self.wayland:
            raise StepFailed("watch_changes grabs the X screen")
        path = os.path.join(self.folder, name + ".png")
        arguments = [self.grab_program, "watch", reference, path, "%.1f" % seconds, str(int(threshold))]
        for rectangle in rectangles:
            arguments += [str(int(v)) for v in rectangle]
        result = subprocess.run(arguments, capture_output=True, text=True, timeout=seconds + 60,
                                env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        if result.returncode not in (0, 4):
            raise StepFailed("corvane-e2e-grab watch failed: " + result.stderr.strip())
        grabs = []
        for line in result.stdout.splitlines():
            words = line.split()
            grabs.append((int(words[1]), tuple(int(v) for v in words[2:6]), float(words[7])))
        if result.returncode == 0:
            return grabs[-1][:2], grabs
        return None, grabs

    # -- sound -------------------------------------------------------------------------

    def record_sink(self, seconds, source="null.monitor", stop=None):
        """Records the null sink's monitor (or |source|) for |seconds|; mono samples at 48 kHz. With |stop|,
        the recording instead runs until stop() is true (asked between chunks) and returns what it got."""
        rate = 48000
        wanted = int(seconds * rate) * 4
        command = ["parec", "-d", source, "--raw", "--format=float32le", "--rate=%d" % rate, "--channels=1",
                   "--latency-msec=20"]
        env = dict(os.environ, PULSE_SERVER=self.pulse_server)
        recorder = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
        data = bytearray()
        deadline = time.monotonic() + seconds + 15

        def done():
            return stop() if stop else len(data) >= wanted
        try:
            while not done() and time.monotonic() < deadline:
                chunk = recorder.stdout.read1(65536)
                if not chunk:
                    break
                data += chunk
        finally:
            recorder.terminate()
            recorder.wait()
            recorder.stdout.close()
        if stop:
            if not stop():
                raise StepFailed("the recording of %s ran out of time" % source)
            wanted = len(data) - len(data) % 4
        if len(data) < wanted:
            raise StepFailed("the sink's monitor gave %d of %d bytes" % (len(data), wanted))
        return list(struct.unpack("<%df" % (wanted // 4), bytes(data[:wanted])))

    def pactl(self, *arguments):
        """Runs pactl against the test's sound server; its standard output."""
        env = dict(os.environ, PULSE_SERVER=self.pulse_server)
        result = subprocess.run(["pactl"] + [str(a) for a in arguments], capture_output=True, text=True, env=env)
        if result.returncode != 0:
            raise StepFailed("pactl %s failed: %s" % (" ".join(map(str, arguments)), result.stderr.strip()))
        return result.stdout

    @staticmethod
    def tone_power(samples, frequency, rate=48000):
        """The strength of |frequency| in |samples| (Goertzel): 0.25 * amplitude^2 for a pure sine."""
        n = len(samples)
        if n == 0:
            return 0.0
        coefficient = 2 * math.cos(2 * math.pi * frequency / rate)
        s1 = s2 = 0.0
        for sample in samples:
            s1, s2 = sample + coefficient * s1 - s2, s1
        return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / (n * n)

    # -- the platform ------------------------------------------------------------------

    def platform(self, command, **keys):
        """Sends one control command to the platform; its answer (ok, or a failed step)."""
        request = dict(keys, command=command)
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
            connection.settimeout(30)
            connection.connect(self.control_socket)
            connection.sendall((json.dumps(request) + "\n").encode("utf-8"))
            answer = b""
            while not answer.endswith(b"\n"):
                chunk = connection.recv(65536)
                if not chunk:
                    break
                answer += chunk
        reply = json.loads(answer.decode("utf-8"))
        if not reply.get("ok"):
            raise StepFailed("the platform refused %s: %s" % (command, reply.get("error")))
        return reply

    def records(self):
        """What the clients sent the platform, from its "records" command."""
        reply = self.platform("records")
        return reply.get("records", reply)

    # -- the end -----------------------------------------------------------------------

    def close_window(self, timeout=DEFAULT_TIMEOUT, wait=True):
        """Asks the client's window to close, as a window manager does (WM_DELETE_WINDOW); its exit code
        (None without |wait|: a client that asks first keeps running)."""
        if self.wayland:
            # The compositor asks each of the client's windows to close, as its close binding does.
            self.swaymsg("[pid=%d]" % self._client.pid, "kill")
            return self.wait_for_client_exit(timeout) if wait else None
        # A window that goes while xdotool walks the window tree (a tooltip) ends its walk with BadWindow: the
        # tree changed under it and is read again.
        for attempt in range(5):
            try:
                windows = self._xdotool("search", "--onlyvisible", "--pid", self._client.pid).split()
                break
            except StepFailed as error:
                if "BadWindow" not in str(error) or attempt == 4:
                    raise
        if not windows:
            raise StepFailed("the client has no visible window")
        x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        display = x11.XOpenDisplay(None)
        if not display:
            raise StepFailed("cannot open the display")
        try:
            protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
            delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            for window in windows:
                event = _XClientMessage(type=33, send_event=1, display=display, window=int(window),
                                      message_type=protocols, format=32)
                event.data[0] = delete
                event.data[1] = 0  # CurrentTime
                x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
            x11.XFlush(display)
        finally:
            x11.XCloseDisplay(display)
        return self.wait_for_client_exit(timeout) if wait else None

    @property
    def client_pid(self):
        """The process id of the running client."""
        return self._client.pid

    def terminate_client(self, timeout=DEFAULT_TIMEOUT):
        """Ends the client with SIGTERM; its exit code."""
        self._client.send_signal(signal.SIGTERM)
        return self.wait_for_client_exit(timeout)

    def wait_for_client_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            self._client_exit = self._client.wait(timeout)
        except subprocess.TimeoutExpired:
            raise StepFailed("the client did not end within %.0f s" % timeout)
        self.log("the client ended with %d" % self._client_exit)
        return self._client_exit

    def stop_platform(self, timeout=60):
        """Ends the platform with SIGTERM; its exit code (it writes its report first)."""
        for label, process in self._processes:
            if label == "platform":
                process.send_signal(signal.SIGTERM)
                try:
                    code = process.wait(timeout)
                except subprocess.TimeoutExpired:
                    raise StepFailed("the platform did not end within %.0f s" % timeout)
                self.log("the platform ended with %d" % code)
                return code
        raise StepFailed("no platform runs")

    def report(self):
        """The platform's report file, once it has ended."""
        with open(self.report_file, encoding="utf-8") as file:
            return json.load(file)

    def _write(self, name, text):
        with open(os.path.join(self.folder, name), "w", encoding="utf-8") as file:
            file.write(text)

    def _report_failure(self, error, trace):
        where = "step \"%s\"" % self._step if self._step else "the test"
        self.failure = "%s failed: %s" % (where, error)
        self.log("FAILED: " + self.failure)
        details = self.failure + "\n\n" + "".join(traceback.format_exception(type(error), error, trace))
        logs = "logs: %s\n" % ", ".join(sorted(f for f in os.listdir(self.folder) if f.endswith(".log")))
        self._write("failure.txt", details + logs)  # first: nothing below may keep the reason unwritten
        try:
            self.screenshot("failure", settle=2)
            details += "\nlast picture: failure.png\n"
        except Exception as grab_error:
            details += "\nno last picture: %s\n" % grab_error
        self._write("failure.txt", details + logs)
        # What a screen reader saw at that moment, to name a missing control: read for 60 s at most.
        try:
            if self._client is not None and self._client.poll() is None:
                lines = []
                for item in self.accessible_objects(deadline=time.monotonic() + 60):
                    try:
                        lines.append("%s [%s]" % (item.describe(), " ".join(sorted(item.states))))
                    except Exception:
                        lines.append("%s %r (no extents), %s" % (item.role, item.name, item.path))
                self._write("failure-tree.txt", "\n".join(lines) + "\n")
        except Exception as tree_error:
            self.log("no accessible tree of the failure: %r" % tree_error)

    def _end_everything(self):
        """Ends what was started in reverse order, by process id: SIGTERM, then SIGKILL after 20 s."""
        for label, process in reversed(self._processes):
            # What it started itself (the AT-SPI bus launcher's own bus) goes with it.
            descendants = _descendants(process.pid)
            if label == "at-spi-bus":
                # The registry, started by that bus, is double-forked: an orphan the harness adopted.
                descendants += [pid for pid in self._children()
                                if self._command_of(pid).startswith("/usr/libexec/at-spi2-registryd")]
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(20)
                except subprocess.TimeoutExpired:
                    self.log("%s (pid %d) did not end on SIGTERM: its stacks into %s-stacks.txt, then killed"
                             % (label, process.pid, label))
                    self._write_native_stacks(label, process.pid)
                    process.kill()
                    process.wait()
            self.log("%s ended with %s" % (label, process.returncode))
            for pid in descendants:
                if _running(pid):
                    self.log("ending %s (pid %d), started by %s" % (self._command_of(pid), pid, label))
                    with contextlib.suppress(ProcessLookupError):
                        os.kill(pid, signal.SIGTERM)
            deadline = time.monotonic() + 10
            while any(_running(pid) for pid in descendants) and time.monotonic() < deadline:
                self._children()  # reaps the orphans that came to the harness
                time.sleep(0.05)
        for log in self._log_files:
            log.close()
        if self._sway_runtime:
            shutil.rmtree(self._sway_runtime, ignore_errors=True)

    def _write_native_stacks(self, label, pid):
        """Where a process hangs, read by gdb before it is killed: a freeze is then found, not guessed."""
        try:
            stacks = subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 40"],
                                    capture_output=True, text=True, timeout=60).stdout
        except (OSError, subprocess.TimeoutExpired) as error:
            stacks = "no native stacks: %r\n" % error
        self._write("%s-stacks.txt" % label, stacks)

    def _children(self):
        """Process ids whose parent is the harness (its children, and orphans of theirs)."""
        found = []
        mine = os.getpid()
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open("/proc/%s/stat" % entry) as file:
                    stat = file.read()
            except OSError:
                continue
            fields = stat[stat.rfind(")") + 2:].split()
            if int(fields[1]) == mine and fields[0] != "Z":
                found.append(int(entry))
            elif int(fields[1]) == mine:
                os.waitpid(int(entry), os.WNOHANG)
        return found

    def _command_of(self, pid):
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as file:
                return file.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            return "?"

    def _check_nothing_left(self):
        """Every process started here has ended; what still runs is named, ended and returned."""
        left = []
        deadline = time.monotonic() + 5
        while True:
            alive = [(label, pid) for label, pid in self._foreign if _running(pid)]
            children = self._children()
            if not alive and not children:
                return left
            if time.monotonic() > deadline:
                break
            time.sleep(0.1)
        for label, pid in alive:
            left.append("%s (pid %d)" % (label, pid))
            _kill(pid)
        for pid in children:
            left.append("%s (pid %d)" % (self._command_of(pid), pid))
            _kill(pid)
            with contextlib.suppress(ChildProcessError):
                os.waitpid(pid, 0)
        self.log("left behind and ended: " + ", ".join(left))
        return left


_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


class _XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


# A window that goes while it is read is no error here: it is just not there (Xlib's own handler would end the
# harness).
_X_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)


class _X11:
    """The display's window stack, read with Xlib: which window a click at a point reaches."""

    IS_VIEWABLE = 2
    SHAPE_INPUT = 2

    def __enter__(self):
        lib = ctypes.CDLL(ctypes.util.find_library("X11"))
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_XWindowAttributes)]
        lib.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                              ctypes.c_int, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                              ctypes.POINTER(ctypes.c_ulong)]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.XCreateSimpleWindow.restype = ctypes.c_ulong
        lib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        lib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long,
                                           ctypes.c_long, ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                           ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        lib.XSetErrorHandler(_X_ERROR_HANDLER)
        xext = ctypes.CDLL(ctypes.util.find_library("Xext"))
        xext.XShapeGetRectangles.restype = ctypes.POINTER(_XRectangle)
        xext.XShapeGetRectangles.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                             ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        self._xext = xext
        self._lib = lib
        self._display = lib.XOpenDisplay(None)
        if not self._display:
            raise StepFailed("cannot open the display")
        self._root = lib.XDefaultRootWindow(self._display)
        return self

    def __exit__(self, *details):
        self._lib.XCloseDisplay(self._display)
        return False

    def window_manager_answers(self, timeout):
        """Whether the window manager answers, within |timeout| s, a request for the frame a window of this
        connection would get (_NET_REQUEST_FRAME_EXTENTS): it then sets the window's _NET_FRAME_EXTENTS."""
        lib = self._lib
        window = lib.XCreateSimpleWindow(self._display, self._root, 0, 0, 1, 1, 0, 0, 0)
        request = lib.XInternAtom(self._display, b"_NET_REQUEST_FRAME_EXTENTS", 0)
        extents = lib.XInternAtom(self._display, b"_NET_FRAME_EXTENTS", 0)
        event = _XClientMessage(type=33, send_event=1, display=self._display, window=window, message_type=request,
                                format=32)
        substructure_notify_and_redirect = (1 << 19) | (1 << 20)
        lib.XSendEvent(self._display, self._root, 0, substructure_notify_and_redirect, ctypes.byref(event))
        lib.XSync(self._display, 0)
        deadline = time.monotonic() + timeout
        try:
            while time.monotonic() < deadline:
                kind, size, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
                data = ctypes.c_void_p()
                lib.XGetWindowProperty(self._display, window, extents, 0, 4, 0, 0, ctypes.byref(kind),
                                       ctypes.byref(size), ctypes.byref(count), ctypes.byref(left),
                                       ctypes.byref(data))
                if data:
                    lib.XFree(data)
                if count.value == 4:
                    return True
                time.sleep(0.01)
            return False
        finally:
            lib.XDestroyWindow(self._display, window)
            lib.XSync(self._display, 0)

    def children(self, window):
        """The children of |window|, bottom first ([] for one that went)."""
        root, parent, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
        children = ctypes.POINTER(ctypes.c_ulong)()
        if not self._lib.XQueryTree(self._display, window, ctypes.byref(root), ctypes.byref(parent),
                                    ctypes.byref(children), ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self._lib.XFree(children)
        return found

    def rectangle(self, window):
        """(x, y, width, height) of a viewable |window| on the screen; None for one not shown (or gone)."""
        attributes = _XWindowAttributes()
        if not self._lib.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
            return None
        if attributes.map_state != self.IS_VIEWABLE:
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        if not self._lib.XTranslateCoordinates(self._display, window, self._root, 0, 0, ctypes.byref(x),
                                               ctypes.byref(y), ctypes.byref(child)):
            return None
        return (x.value, y.value, attributes.width, attributes.height)

    def _takes_input_at(self, window, box, x, y):
        """Whether the input shape of |window| (at |box| on the screen) holds the point: a window may let
        input through parts of itself, or all of itself."""
        count, ordering = ctypes.c_int(), ctypes.c_int()
        rectangles = self._xext.XShapeGetRectangles(self._display, window, self.SHAPE_INPUT, ctypes.byref(count),
                                                     ctypes.byref(ordering))
        try:
            for i in range(count.value):
                r = rectangles[i]
                if box[0] + r.x <= x < box[0] + r.x + r.width and box[1] + r.y <= y < box[1] + r.y + r.height:
                    return True
            return False
        finally:
            if rectangles:
                self._lib.XFree(rectangles)

    def path_at(self, x, y, for_input):
        """The windows, from a child of the root down, that a click at the point goes through: at each level
        the top-most shown child that holds the point (in its input shape too, |for_input|)."""
        path = []
        parent = self._root
        while True:
            for window in reversed(self.children(parent)):
                box = self.rectangle(window)
                if not box or not (box[0] <= x < box[0] + box[2] and box[1] <= y < box[1] + box[3]):
                    continue
                if for_input and not self._takes_input_at(window, box, x, y):
                    continue
                path.append((window, box))
                parent = window
                break
            else:
                return path

    @staticmethod
    def reaches(path, box):
        """Whether a window on |path| lies at |box| (x, y, width, height) on the screen."""
        return any(all(abs(a - b) <= 1 for a, b in zip(found, box)) for _, found in path)

    def window_with(self, box, parent=None, depth=3):
        """The shown window whose place on the screen is |box| (x, y, width, height), or None."""
        for window in reversed(self.children(self._root if parent is None else parent)):
            found = self.rectangle(window)
            if found is None:
                continue
            if all(abs(a - b) <= 1 for a, b in zip(found, box)):
                return window
            if depth > 0:
                match = self.window_with(box, window, depth - 1)
                if match:
                    return match
        return None


def _hold_bus_names(*names):
    """A connection of its own to the session bus that owns |names|; the bus answers calls to them with errors
    (no object of theirs exists) for as long as the connection is kept."""
    from gi.repository import Gio, GLib
    address = Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, None)
    flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
    connection = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
    for name in names:
        connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                             GLib.Variant("(su)", (name, 4)), None, Gio.DBusCallFlags.NONE, 10000, None)
    return connection


def _end_with_the_harness():
    """In a child before it runs its program: it is killed when the harness ends, however the harness
    ends (killed at ctest's time limit, say), so that no platform or client outlives a run."""
    PR_SET_PDEATHSIG = 1
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def _out_of_time(number, frame):
    raise OutOfTime("the test ran out of its time limit")


def _terminated(number, frame):
    raise OutOfTime("the harness was asked to end (SIGTERM)")


def _parents():
    """Every process id with its parent's."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as file:
                    stat = file.read()
            except OSError:
                continue
            parents[int(entry)] = int(stat[stat.rfind(")") + 2:].split()[1])
    return parents


def _descendants(pid):
    """The processes below |pid|, children first."""
    parents = _parents()
    found = []
    wanted = [pid]
    while wanted:
        parent = wanted.pop(0)
        for child, its_parent in parents.items():
            if its_parent == parent and child not in found:
                found.append(child)
                wanted.append(child)
    return found


def _running(pid):
    try:
        with open("/proc/%d/stat" % pid) as file:
            stat = file.read()
        return stat[stat.rfind(")") + 2] != "Z"
    except OSError:
        return False


def _kill(pid):
    with contextlib.suppress(ProcessLookupError):
        os.kill(pid, signal.SIGKILL)
