# SPDX-License-Identifier: GPL-3.0-or-later
"""The game as a screen reader sees it, through the desktop's accessibility bridge.

Under a virtual display, a private session bus and the accessibility bus of at-spi2-core, the
game plays a small puzzle given on its command line; the board is read through pyatspi as an
accessible table, a cell's name before and after a key press that marks it. With --transcript
it prints what it read. Exits 77 (skipped) when the tools are missing, except under CI.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
TOOLS = ["Xvfb", "dbus-run-session", "xdotool"]
LIBEXEC = ["/usr/libexec/at-spi-bus-launcher", "/usr/libexec/at-spi2-registryd"]


def skip_or_fail(why):
    if os.environ.get("CI"):
        print("FAIL (CI needs it): " + why)
        sys.exit(1)
    print("SKIP: " + why)
    sys.exit(SKIP)


def check_tools():
    for t in TOOLS:
        if not shutil.which(t):
            skip_or_fail(t + " is missing (scripts/setup.sh installs it)")
    for t in LIBEXEC:
        if not os.access(t, os.X_OK):
            skip_or_fail(t + " is missing (at-spi2-core)")
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        skip_or_fail("python3-pyatspi is missing for " + sys.executable)


class Session:
    """The processes started for the run, ended in reverse order."""

    def __init__(self):
        self.procs = []

    def start(self, args, **kw):
        p = subprocess.Popen(args, stdin=subprocess.DEVNULL, **kw)
        self.procs.append(p)
        return p

    def close(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()


# A loaded machine or a sanitizer build starts the game several times slower than a quiet
# one; a wait ends as soon as its answer comes, so the margin costs a passing run nothing.
SLOWNESS = 5


def wait_for(what, test, seconds=8.0):
    end = time.monotonic() + seconds * SLOWNESS
    while time.monotonic() < end:
        try:
            value = test()
        except Exception:  # the bus or the object not there yet
            value = None
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def start_display(session):
    r, w = os.pipe()
    session.start(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten",
                   "tcp"], pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        raise AssertionError("Xvfb gave no display number")
    os.environ["DISPLAY"] = ":" + number


def find(node, test, depth=0):
    if node is None or depth > 30:
        return None
    try:
        if test(node):
            return node
        for i in range(node.childCount):
            if node.getRoleName() == "table":
                break  # the cells are read through the table
            found = find(node.getChildAtIndex(i), test, depth + 1)
            if found:
                return found
    except Exception:  # an object gone while it was read
        return None
    return None


def tree(node, depth=0, out=None, limit=60):
    """Roles and names down to the board, for the report."""
    out = [] if out is None else out
    if node is None or len(out) >= limit:
        return out
    line = "  " * depth + "%s \"%s\"" % (node.getRoleName(), node.name)
    if node.description:
        line += " — " + node.description
    out.append(line)
    if node.getRoleName() == "table":
        t = node.queryTable()
        out.append("  " * (depth + 1) + "%d x %d cells; row 1 header: \"%s\"" %
                   (t.nRows, t.nColumns, t.getRowDescription(0)))
        return out
    if node.getRoleName() == "menu item" and node.childCount:
        out[-1] += " (a menu of %d items)" % node.getChildAtIndex(0).childCount
        return out
    for i in range(node.childCount):
        tree(node.getChildAtIndex(i), depth + 1, out, limit)
    return out


def key(window, name):
    subprocess.run(["xdotool", "key", "--window", window, name], check=True, timeout=5)


def run(transcript):
    import pyatspi

    work = tempfile.mkdtemp(prefix="mozaika-atspi-")
    session = Session()
    log = []
    try:
        start_display(session)
        env = dict(os.environ)
        env.update({"HOME": work, "XDG_DATA_HOME": os.path.join(work, "data"),
                    "XDG_CONFIG_HOME": os.path.join(work, "config"),
                    "MOZAIKA_PROGRAM_FOLDER_READ_ONLY": "1", "QT_QPA_PLATFORM": "xcb",
                    "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                    "LANG": "ru_RU.UTF-8", "LC_ALL": "", "LANGUAGE": ""})
        session.start([LIBEXEC[0], "--launch-immediately"], stderr=subprocess.DEVNULL)
        # The game looks for the accessibility bus once, at its start: the bus and its
        # registry must answer first.
        desktop = wait_for("the accessibility registry",
                           lambda: pyatspi.Registry.getDesktop(0).childCount >= 0 and
                           pyatspi.Registry.getDesktop(0), 8)
        # A 2 x 2 puzzle with one solution: rows "11", "1.".
        puzzle = os.path.join(work, "two.non")
        with open(puzzle, "w") as f:
            f.write("title \"Два\"\nwidth 2\nheight 2\nrows\n2\n1\ncolumns\n2\n1\n")
        game = os.path.join(os.environ["BUILD_DIR"], "bin", "mozaika")
        player = session.start([game, puzzle], env=env, stdout=subprocess.DEVNULL,
                      stderr=subprocess.DEVNULL)

        def app():
            for i in range(desktop.childCount):
                a = desktop.getChildAtIndex(i)
                if a is not None and a.name in ("mozaika", "Мозаика"):
                    return a
            return None

        board = wait_for("the board table", lambda: app() and find(
            app(), lambda n: n.getRoleName() == "table" and n.name == "Поле кроссворда"), 10)
        log.append("Tree:")
        log += tree(app())
        table = board.queryTable()
        assert (table.nRows, table.nColumns) == (2, 2), (table.nRows, table.nColumns)
        log.append("Row headers: %s" % [table.getRowDescription(r) for r in range(2)])
        log.append("Column headers: %s" % [table.getColumnDescription(c) for c in range(2)])
        window = wait_for("the game's window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(player.pid)], capture_output=True, text=True,
            timeout=5).stdout.split(), 5)[-1]

        def cell(r, c):
            return table.getAccessibleAt(r, c).name

        def focused():
            for i in range(board.childCount):
                ch = board.getChildAtIndex(i)
                if ch is not None and ch.getState().contains(pyatspi.STATE_FOCUSED):
                    return ch.name
            return None

        before = cell(0, 0)
        log.append("Before: " + before)
        assert before == "Строка 1, столбец 1: пусто", before
        key(window, "Right")  # the first key shows the cursor on cell (1, 1)
        log.append("Focused after Right: %s" % wait_for("a focused cell", focused, 4))
        key(window, "space")
        after = wait_for("the marked cell", lambda: cell(0, 0) != before and cell(0, 0), 4)
        log.append("After Space: " + after)
        assert after == "Строка 1, столбец 1: закрашена", after
        key(window, "Right")
        key(window, "space")
        wait_for("row 1 marked", lambda: cell(0, 1).endswith("закрашена"), 4)
        log.append("After Right, Space: " + cell(0, 1))
        log.append("Announced: " + str(wait_for("the announcement", lambda: [
            board.getChildAtIndex(i).description for i in range(board.childCount)
            if board.getChildAtIndex(i).description], 4)))
        log.append("Row 1 header: " + table.getRowDescription(0))
    finally:
        session.close()
        shutil.rmtree(work, ignore_errors=True)
    if transcript:
        print("\n".join(log))
    print("PASS")


def sweep(group):
    """Ends whatever the run started that is still there: all of it is in its process group."""
    try:
        os.killpg(group, signal.SIGKILL)
    except ProcessLookupError:
        pass


def main():
    if "--inner" not in sys.argv:
        check_tools()
        # A private session bus for everything the run starts, gone with it.
        args = ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--inner"]
        args += [a for a in sys.argv[1:]]
        p = subprocess.Popen(args, start_new_session=True)

        def stopped(signum, frame):
            sweep(p.pid)
            sys.exit(1)

        signal.signal(signal.SIGTERM, stopped)
        try:
            rc = p.wait(40)
        except subprocess.TimeoutExpired:
            print("FAIL: the run took over 40 s")
            rc = 1
        sweep(p.pid)
        sys.exit(rc)
    # Stopped from outside, the run still ends what it started (the finally clauses).
    signal.signal(signal.SIGTERM, lambda signum, frame: sys.exit(1))
    run("--transcript" in sys.argv)


if __name__ == "__main__":
    main()
