"""What the accessibility bus tests share: a private Xvfb inside a private D-Bus session with
the AT-SPI bus, the program started there on a profile of its own, and finding objects by role
and name as a screen reader does. A test that misses a tool exits 77 (skipped) with a message.
"""

import configparser
import contextlib
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
INNER = "Q415V_ATSPI_TEST_INNER"
LANGUAGES = {0: "germanbased", 1: "russian"}


def missing_tools(window_manager=False):
    missing = []
    if window_manager and shutil.which("openbox") is None:
        missing.append("openbox (openbox)")
    if shutil.which("Xvfb") is None:
        missing.append("Xvfb (xvfb)")
    if shutil.which("dbus-run-session") is None:
        missing.append("dbus-run-session (dbus)")
    if not any(os.path.exists(path) for path in BUS_LAUNCHERS):
        missing.append("at-spi-bus-launcher (at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi (python3-pyatspi)")
    return missing


def ui_texts(path, language=0):
    parser = configparser.RawConfigParser(strict=False, comment_prefixes=(";",))
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser[LANGUAGES[language]]


def pump_events():
    """Delivers the accessibility events that arrived to the listeners registered."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if "pyatspi" in sys.modules:
            pump_events()
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    raise AssertionError(f"gave up after {seconds} s waiting for {what}")


def start_xvfb():
    """A private X server on a free display; returns the process and the display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    deadline = time.monotonic() + 20
    number = b""
    while not number.endswith(b"\n") and time.monotonic() < deadline:
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    if not number.strip():
        server.kill()
        raise AssertionError("Xvfb did not start")
    return server, ":" + number.decode().strip()


def children(node):
    """The children a screen reader walks: none of an object that manages its descendants (the
    record list), whose rows are made only when asked for one by one."""
    import pyatspi
    if node.getState().contains(pyatspi.STATE_MANAGES_DESCENDANTS):
        return []
    return list(node)


def find(node, role, name=None):
    """The first object under node with the role (and the name, when given), depth first."""
    if node is None:
        return None
    if node.getRoleName() == role and (name is None or node.name == name):
        return node
    for child in children(node):
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def find_all(node, role, found=None):
    found = [] if found is None else found
    if node is None:
        return found
    if node.getRoleName() == role:
        found.append(node)
    for child in children(node):
        find_all(child, role, found)
    return found


def press_key(display, keysym):
    """Presses and releases the key of keysym on the X display, as the keyboard would (XTest)."""
    import ctypes
    xlib = ctypes.CDLL("libX11.so.6")
    xtest = ctypes.CDLL("libXtst.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                        ctypes.c_ulong]
    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise AssertionError(f"cannot open the display {display}")
    keycode = xlib.XKeysymToKeycode(connection, keysym)
    xtest.XTestFakeKeyEvent(connection, keycode, 1, 0)
    xtest.XTestFakeKeyEvent(connection, keycode, 0, 0)
    xlib.XFlush(connection)
    xlib.XCloseDisplay(connection)


def do_action(node, action_name):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if action_name not in names:
        raise AssertionError(f"'{node.name}' offers no {action_name} action, only {names}")
    action.doAction(names.index(action_name))


@contextlib.contextmanager
def running_program(program, language=0, extra_env=None, window_manager=False):
    """The program on a private display and profile, with a window manager that gives its
    window the keyboard focus when asked; yields (its accessible application, the program's
    process, the display)."""
    import pyatspi  # connects to the session's accessibility bus

    with tempfile.TemporaryDirectory(prefix="q415v-atspi-") as home:
        profile = os.path.join(home, "q415v.ini")
        with open(profile, "w", encoding="utf-8") as file:
            file.write(f"[interface]\nlanguage={language}\n")
        runtime = os.path.join(home, "run")
        os.mkdir(runtime, 0o700)
        server, display = start_xvfb()
        manager = None
        if window_manager:
            manager = subprocess.Popen(["openbox", "--sm-disable"],
                                       env=dict(os.environ, DISPLAY=display),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", Q415V_PROFILE=profile,
                   Q415V_DATA_DIR=os.path.join(home, "data"), XDG_RUNTIME_DIR=runtime)
        env.update(extra_env or {})
        app_process = subprocess.Popen([program], env=env)
        try:
            def application():
                if app_process.poll() is not None:
                    raise AssertionError(f"the program ended with {app_process.returncode}")
                for app in pyatspi.Registry.getDesktop(0):
                    if app is not None and app.name == "q415v":
                        return app
                return None

            yield wait_for("the program on the accessibility bus", application, 30), \
                app_process, display
            if app_process.poll() is not None:
                raise AssertionError(f"the program ended with {app_process.returncode}")
        finally:
            app_process.terminate()
            try:
                app_process.wait(10)
            except subprocess.TimeoutExpired:
                app_process.kill()
            if manager is not None:
                manager.terminate()
                manager.wait(10)
            server.terminate()
            server.wait(10)


def run(script, doc, drive, window_manager=False):
    """The test's entry: skips where a tool is missing, else runs drive(program, texts_path)
    inside a D-Bus session of its own, which starts the AT-SPI bus when asked."""
    if len(sys.argv) != 3:
        print(doc)
        return 2
    program, texts_path = sys.argv[1], sys.argv[2]
    if os.environ.get(INNER) == "1":
        try:
            return drive(program, texts_path)
        except AssertionError as error:
            print(f"FAILED: {error}")
            return 1
    missing = missing_tools(window_manager)
    if missing:
        print("SKIPPED: the accessibility bus test needs " + ", ".join(missing))
        return SKIP
    # The accessibility bus keeps its socket under XDG_RUNTIME_DIR: a directory of its own, or
    # a bus test running beside this one would take it away.
    with tempfile.TemporaryDirectory(prefix="q415v-atspi-run-") as runtime:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, **{INNER: "1"})
        return subprocess.run(["dbus-run-session", "--", sys.executable, script, program,
                               texts_path], env=env, timeout=240).returncode
