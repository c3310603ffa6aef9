#!/usr/bin/python3
"""The exchange page driven through the accessibility bus, as a screen reader drives it.

Starts the program on a private Xvfb display inside a private D-Bus session with the AT-SPI
bus, finds the radio "receive from the device" by its accessible name, runs its Toggle action
(the only action Qt offers for a radio besides SetFocus) and expects the start button to read
the receive text; the send radio brings the send text back. Exits 77 (skipped) with a message
where Xvfb, D-Bus, at-spi2-core or python3-pyatspi is missing.

Usage: atspi_exchange_test.py PROGRAM TEXTS_INI
"""

import configparser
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


def missing_tools():
    missing = []
    if shutil.which("Xvfb") is None:
        missing.append("Xvfb (xvfb)")
    if shutil.which("dbus-run-session") is None:
        missing.append("dbus-run-session (dbus)")
    if not any(os.path.exists(path) for path in BUS_LAUNCHERS):
        missing.append("at-spi-bus-launcher (at-spi2-core)")
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi (python3-pyatspi)")
    return missing


def ui_texts(path):
    parser = configparser.RawConfigParser(strict=False, comment_prefixes=(";",))
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser["germanbased"]


def wait_for(what, condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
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


def find(node, role, name):
    if node is None:
        return None
    if node.getRoleName() == role and node.name == name:
        return node
    for child in node:
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def toggle(radio):
    action = radio.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Toggle" not in names:
        raise AssertionError(f"the radio offers no Toggle action, only {names}")
    action.doAction(names.index("Toggle"))


def drive(program, texts_path):
    import pyatspi  # connects to the session's accessibility bus

    texts = ui_texts(texts_path)
    receive_radio, send_radio = texts["12"], texts["13"]
    send_text, receive_text = texts["40"], texts["41"]
    with tempfile.TemporaryDirectory(prefix="q415v-atspi-") as home:
        profile = os.path.join(home, "q415v.ini")
        with open(profile, "w", encoding="utf-8") as file:
            file.write("[interface]\nlanguage=0\n")
        runtime = os.path.join(home, "run")
        os.mkdir(runtime, 0o700)
        server, display = start_xvfb()
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", Q415V_PROFILE=profile,
                   Q415V_DATA_DIR=os.path.join(home, "data"), XDG_RUNTIME_DIR=runtime)
        app_process = subprocess.Popen([program], env=env)
        try:
            def application():
                for app in pyatspi.Registry.getDesktop(0):
                    if app is not None and app.name == "q415v":
                        return app
                return None

            app = wait_for("the program on the accessibility bus", application, 30)
            radio = wait_for(f"the radio '{receive_radio}'",
                             lambda: find(app, "radio button", receive_radio), 10)
            wait_for(f"the start button reading '{send_text}'",
                     lambda: find(app, "push button", send_text), 10)
            toggle(radio)
            wait_for(f"the start button reading '{receive_text}'",
                     lambda: find(app, "push button", receive_text), 10)
            if not radio.getState().contains(pyatspi.STATE_CHECKED):
                raise AssertionError("the radio is not checked after its Toggle action")
            toggle(find(app, "radio button", send_radio))
            wait_for(f"the start button reading '{send_text}' again",
                     lambda: find(app, "push button", send_text), 10)
            if app_process.poll() is not None:
                raise AssertionError(f"the program ended with {app_process.returncode}")
        finally:
            app_process.terminate()
            try:
                app_process.wait(10)
            except subprocess.TimeoutExpired:
                app_process.kill()
            server.terminate()
            server.wait(10)
    print("the exchange page follows the radio checked through the accessibility bus")
    return 0


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    program, texts_path = sys.argv[1], sys.argv[2]
    if os.environ.get(INNER) == "1":
        try:
            return drive(program, texts_path)
        except AssertionError as error:
            print(f"FAILED: {error}")
            return 1
    missing = missing_tools()
    if missing:
        print("SKIPPED: the accessibility bus test needs " + ", ".join(missing))
        return SKIP
    # A D-Bus session of its own, which starts the AT-SPI bus when the test asks for it.
    env = dict(os.environ, **{INNER: "1"})
    return subprocess.run(["dbus-run-session", "--", sys.executable, __file__, program,
                           texts_path], env=env, timeout=120).returncode


if __name__ == "__main__":
    sys.exit(main())
