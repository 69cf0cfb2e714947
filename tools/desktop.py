"""What the programs that use the client on a display have in common: a virtual display with a
window manager, a home of its own, the sample server, and children that end with their parent."""

import ctypes
import os
import pathlib
import signal
import subprocess
import sys
import time

TOOLS = pathlib.Path(__file__).resolve().parent
WIDTH, HEIGHT = 1280, 900


class Failure(Exception):
    """What went wrong, in words for the user."""


def end_with_parent():
    ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def start(command, **options):
    return subprocess.Popen([str(word) for word in command], stdin=subprocess.DEVNULL,
                            preexec_fn=end_with_parent, **options)


def end(process):
    """Ends a child; true when it went by itself within two seconds of being asked."""
    if process.poll() is None:
        process.terminate()
    try:
        process.wait(2)
        return True
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return False


def wait_for(what, predicate, limit=15):
    """Polls until `predicate` gives something true, which it returns."""
    deadline = time.monotonic() + limit
    while not (result := predicate()):
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {limit} s")
        time.sleep(0.03)
    return result


class Server:
    """The sample server, its log in `folder`."""

    def __init__(self, folder, *options):
        self.log = folder / "server.log"
        with open(self.log, "wb") as output:
            self.process = start([sys.executable, TOOLS / "demo-server.py", "--log", *options], stdout=output)
        first = wait_for("the sample server", lambda: self.lines() or self.process.poll(), 30)
        if not isinstance(first, list):
            raise Failure("the sample server did not start")
        port, root = first[0].split(" ", 1)
        self.root = pathlib.Path(root)
        self.url = f"ftp://demo:demo@127.0.0.1:{port}/"

    def lines(self):
        text = self.log.read_text("utf-8", errors="replace")
        return text.split("\n")[:-1]

    def has(self, *wanted, after=0):
        """Whether lines beginning so came in this order, from line `after` on."""
        left = list(wanted)
        for line in self.lines()[after:]:
            if left and line.startswith(left[0]):
                left.pop(0)
        return not left


def private_environment(folder, home=None):
    """A home of its own, so that nothing of the user's is read or written. A bus of its own starts
    no keyring there, which would ask for a password of its own."""
    home = home or folder / "home"
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM")}
    places = {"HOME": home, "XDG_CONFIG_HOME": home / "config", "XDG_DATA_HOME": home / "data",
              "XDG_CACHE_HOME": home / "cache", "XDG_RUNTIME_DIR": folder / "run"}
    for name, place in places.items():
        place.mkdir(mode=0o700, parents=True, exist_ok=True)
        environment[name] = str(place)
    services = home / "data/dbus-1/services"
    services.mkdir(parents=True, exist_ok=True)
    (services / "org.freedesktop.secrets.service").write_text(
        "[D-BUS Service]\nName=org.freedesktop.secrets\nExec=/bin/false\n")
    downloads = home / "Downloads"
    downloads.mkdir()
    (home / "config/user-dirs.dirs").write_text(f'XDG_DOWNLOAD_DIR="{downloads}"\n')
    environment.update(LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb",
                       DBUS_SESSION_BUS_ADDRESS=f"unix:path={folder}/none")
    return environment, downloads


class Screen:
    """A virtual display with a window manager."""

    def __init__(self, environment, folder):
        self.environment = environment
        self.output = open(folder / "screen.log", "wb")
        reading, writing = os.pipe()
        self.children = [start(["Xvfb", "-displayfd", writing, "-screen", 0, f"{WIDTH}x{HEIGHT}x24",
                                "-nolisten", "tcp", "-noreset"], pass_fds=[writing], stderr=self.output)]
        os.close(writing)
        with os.fdopen(reading) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("the virtual display did not start")
        environment["DISPLAY"] = f":{number}"
        # It answers questions before it looks after windows; its start command comes last.
        ready = folder / "ready"
        self.children.append(start(["openbox", "--sm-disable", "--startup", f"touch {ready}"],
                                   env=environment, stdout=self.output, stderr=self.output))
        wait_for("the window manager", ready.exists)

    def run(self, *command):
        done = subprocess.run([str(word) for word in command], env=self.environment, timeout=20,
                              stdout=subprocess.PIPE, stderr=self.output, check=False)
        return done.stdout.decode("utf-8", "replace")

    def window(self, title, limit=15):
        return wait_for(f'a window "{title}"', lambda: self.run(
            "xdotool", "search", "--onlyvisible", "--name", title).split(), limit)[0]

    def place(self, window, left, top, width, height):
        self.run("xdotool", "windowsize", "--sync", window, width, height)
        self.run("xdotool", "windowmove", window, left, top)

    def type(self, window, text, *keys):
        """Types into a window as a hand would: the letters, then the keys."""
        self.run("xdotool", "windowactivate", "--sync", window)
        self.run("xdotool", "type", "--delay", 40, text)
        if keys:
            self.run("xdotool", "key", "--delay", 40, *keys)

    def picture(self, path):
        """Saves the screen once it has come to rest."""
        before = b""

        def resting():
            nonlocal before
            self.run("import", "-window", "root", path)
            last, before = before, path.read_bytes() if path.exists() else b""
            return before and last == before

        wait_for("a picture of the screen", resting)

    def close(self):
        for child in reversed(self.children):
            end(child)
        self.output.close()


def try_keys(what, press, happened):
    """Presses until it has an effect: the window may still be busy showing what came before."""
    for attempt in range(4):
        press()
        try:
            return wait_for(what, happened, 3)
        except Failure:
            if attempt == 3:
                raise
    return None
