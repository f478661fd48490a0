#!/usr/bin/env python3
"""Smoke test of a program's real window under Xvfb: start it, find its window, click, wait
for log lines, then check pixels of a screenshot.

  window_smoke.py --name TITLE [--tap X,Y | --click X,Y | --resize W,H]... [--expect-log TEXT]...
                  [--pixel X,Y=RRGGBB[~TOL] | --screen-pixel X,Y=RRGGBB[~TOL]]...
                  [--shot FILE] [--keep-shot FILE] -- PROGRAM [ARGS...]

Steps run in the order given on the command line: `--click X,Y` clicks at window pixel X,Y;
`--tap X,Y` clicks at the game's screen pixel X,Y (letterboxed into the window as the SDL
platform does, screen size from --screen); `--expect-log TEXT` waits until the program's output
(stdout or stderr) has a line holding TEXT since the previous step; `--wait S` sleeps;
`--resize W,H` resizes the window (after it, --tap and --screen-pixel still map through the
first window's letterbox: check the new shape with --pixel).
Pixel checks (`--pixel` in window pixels, `--screen-pixel` in screen pixels) run at the end on
a screenshot: the PNG the program writes to --shot (e.g. the driver's `screenshot FILE`), or a
grab of the window with xwd or ImageMagick's import when --shot is not given.

Exit 0 when every step and check passes, 1 on a failure (each is printed), 77 when Xvfb or
xdotool is missing (CTest's skip code).
"""
import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from xvfb import die_with_parent, start_xvfb  # noqa: E402
import zlib

SKIP = 77


# ---------------------------------------------------------------- images

def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB/RGBA, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing")
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(w)])
        prev = line
    return w, h, rows


def read_xwd(path):
    """(width, height, rows of (r, g, b)) of a 24/32-bit ZPixmap XWD dump."""
    with open(path, "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, _, fmt, _, w, h = fields[:6]
    byte_order, bpp, bpl = fields[7], fields[11], fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if fmt != 2 or bpp != 32:
        raise ValueError(f"{path}: only 32-bit ZPixmap dumps")
    pix = data[header_size + ncolors * 12:]
    order = "<" if byte_order == 0 else ">"

    def channel(v, m):
        shift = (m & -m).bit_length() - 1
        return (v & m) >> shift

    rows = []
    for y in range(h):
        line = struct.unpack(f"{order}{w}I", pix[y * bpl:y * bpl + w * 4])
        rows.append([tuple(channel(v, m) for m in masks) for v in line])
    return w, h, rows


def write_png(path, w, h, rows):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def grab_window(window, path, env):
    if shutil.which("xwd"):
        subprocess.run(["xwd", "-id", window, "-silent", "-out", path + ".xwd"], env=env, check=True, timeout=30)
        return read_xwd(path + ".xwd")
    if shutil.which("import"):
        subprocess.run(["import", "-window", window, "png24:" + path], env=env, check=True, timeout=30)
        return read_png(path)
    raise RuntimeError("no screenshot tool: give --shot, or install x11-apps (xwd)")


# ---------------------------------------------------------------- the program

class Program:
    def __init__(self, argv, env):
        self.proc = subprocess.Popen(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                     errors="replace", start_new_session=True,
                                     preexec_fn=die_with_parent)
        self.lines, self.cond = [], threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            with self.cond:
                self.lines.append(line.rstrip("\n"))
                self.cond.notify_all()
        with self.cond:
            self.cond.notify_all()

    def wait_for(self, text, start, timeout):
        """Index after the first line from `start` on that holds text, or None."""
        end = time.monotonic() + timeout
        with self.cond:
            while True:
                for i in range(start, len(self.lines)):
                    if text in self.lines[i]:
                        return i + 1
                left = end - time.monotonic()
                if left <= 0 or (self.proc.poll() is not None and start >= len(self.lines)):
                    return None
                self.cond.wait(min(left, 0.1))

    def stop(self):
        if self.proc.poll() is None:
            os.killpg(self.proc.pid, signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()


def xdotool(env, *args, timeout=30):
    out = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=timeout)
    if out.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(args)}: {out.stderr.strip()}")
    return out.stdout.strip()


def click_in(env, window, x, y, timeout=5.0):
    """Clicks at window pixel x, y once the pointer is over the window: a window that is still
    being placed when the pointer moves would let the click land on the root window."""
    end = time.monotonic() + timeout
    while True:
        xdotool(env, "mousemove", "--window", window, str(round(x)), str(round(y)))
        under = dict(l.split("=", 1) for l in xdotool(env, "getmouselocation", "--shell").splitlines() if "=" in l)
        if under.get("WINDOW") == str(window) or time.monotonic() > end:
            xdotool(env, "click", "1")
            return
        time.sleep(0.1)


def letterbox(screen, window):
    scale = min(window[0] / screen[0], window[1] / screen[1])
    return scale, ((window[0] - screen[0] * scale) / 2, (window[1] - screen[1] * scale) / 2)


# ---------------------------------------------------------------- main

class Step(argparse.Action):
    """Keeps --click/--tap/--expect-log/--wait/--resize in command-line order."""

    def __call__(self, parser, ns, value, option=None):
        ns.steps.append((self.dest, value))


def point(text):
    m = re.fullmatch(r"\s*(-?[\d.]+)\s*,\s*(-?[\d.]+)\s*", text)
    if not m:
        raise argparse.ArgumentTypeError(f"not X,Y: {text}")
    return float(m[1]), float(m[2])


def pixel_check(text):
    m = re.fullmatch(r"\s*([\d.]+)\s*,\s*([\d.]+)\s*=\s*#?([0-9a-fA-F]{6})(?:~(\d+))?\s*", text)
    if not m:
        raise argparse.ArgumentTypeError(f"not X,Y=RRGGBB[~TOL]: {text}")
    rgb = tuple(int(m[3][i:i + 2], 16) for i in (0, 2, 4))
    return (float(m[1]), float(m[2])), rgb, int(m[4] or 8)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.set_defaults(steps=[])
    p.add_argument("--name", required=True, help="window title to look for (xdotool search --name)")
    p.add_argument("--screen", default="1080x1920", help="the game's screen size, for --tap and --screen-pixel")
    p.add_argument("--click", action=Step, type=point, dest="click", help="click at window pixel X,Y")
    p.add_argument("--tap", action=Step, type=point, dest="tap", help="click at screen pixel X,Y")
    p.add_argument("--expect-log", action=Step, dest="expect", metavar="TEXT", help="wait for a log line holding TEXT")
    p.add_argument("--wait", action=Step, type=float, dest="wait", metavar="S", help="sleep S seconds")
    p.add_argument("--resize", action=Step, type=point, dest="resize", metavar="W,H",
                   help="resize the window to W,H points, as a person drags its border")
    p.add_argument("--pixel", action="append", type=pixel_check, default=[], help="X,Y=RRGGBB[~TOL] in window pixels")
    p.add_argument("--screen-pixel", action="append", type=pixel_check, default=[], help="X,Y=RRGGBB[~TOL] in screen pixels")
    p.add_argument("--shot", help="PNG the program writes; checked once it exists (else the window is grabbed)")
    p.add_argument("--keep-shot", help="copy the screenshot here")
    p.add_argument("--timeout", type=float, default=20, help="seconds for each wait")
    p.add_argument("program", nargs=argparse.REMAINDER, help="-- PROGRAM ARGS...")
    a = p.parse_args()
    argv = a.program[1:] if a.program[:1] == ["--"] else a.program
    if not argv:
        p.error("no program given")
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is missing (apt-get install -y xvfb xdotool)")
            return SKIP
    wants_grab = (a.pixel or a.screen_pixel) and not a.shot
    if wants_grab and not (shutil.which("xwd") or shutil.which("import")):
        print("SKIP: no screenshot tool for the pixel checks (apt-get install -y x11-apps)")
        return SKIP
    screen = tuple(float(v) for v in a.screen.lower().split("x"))

    failures = []
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    prog = Program(argv, env)
    tmp = tempfile.mkdtemp(prefix="window-smoke-")
    try:
        window = xdotool(env, "search", "--sync", "--onlyvisible", "--name", a.name, timeout=a.timeout).split()[0]
        geometry = xdotool(env, "getwindowgeometry", "--shell", window)
        size = dict(line.split("=", 1) for line in geometry.splitlines() if "=" in line)
        win = (float(size["WIDTH"]), float(size["HEIGHT"]))
        scale, offset = letterbox(screen, win)
        to_window = lambda pt: (offset[0] + pt[0] * scale, offset[1] + pt[1] * scale)  # noqa: E731
        print(f"window {window} {win[0]:g}x{win[1]:g} on {display}")

        seen = 0
        for kind, value in a.steps:
            if kind in ("click", "tap"):
                x, y = value if kind == "click" else to_window(value)
                click_in(env, window, x, y)
                print(f"{kind} {value[0]:g},{value[1]:g} -> window {x:.0f},{y:.0f}")
            elif kind == "expect":
                found = prog.wait_for(value, seen, a.timeout)
                if found is None:
                    failures.append(f'no log line holding "{value}"')
                    break
                print(f'log: {prog.lines[found - 1]}')
                seen = found
            elif kind == "wait":
                time.sleep(value)
            elif kind == "resize":
                # From the screen's top-left corner, so that a tall window stays wholly on it.
                xdotool(env, "windowmove", window, "0", "0")
                xdotool(env, "windowsize", "--sync", window, str(round(value[0])), str(round(value[1])))
                win = value
                print(f"resize -> window {win[0]:g}x{win[1]:g}")

        checks = [(pt, rgb, tol, f"{pt[0]:g},{pt[1]:g}") for pt, rgb, tol in a.pixel]
        checks += [(to_window(pt), rgb, tol, f"screen {pt[0]:g},{pt[1]:g}") for pt, rgb, tol in a.screen_pixel]
        if checks and not failures:
            if a.shot:
                end = time.monotonic() + a.timeout
                while not os.path.exists(a.shot) and time.monotonic() < end:
                    time.sleep(0.1)
                time.sleep(0.2)  # let the writer finish
                w, h, rows = read_png(a.shot)
            else:
                time.sleep(0.3)
                w, h, rows = grab_window(window, os.path.join(tmp, "shot.png"), env)
            if a.keep_shot:
                write_png(a.keep_shot, w, h, rows)
            # The picture may be larger than the window in points (high-DPI): scale the points.
            sx, sy = w / win[0], h / win[1]
            for (x, y), rgb, tol, label in checks:
                px, py = min(w - 1, int(x * sx)), min(h - 1, int(y * sy))
                got = rows[py][px]
                ok = all(abs(g - e) <= tol for g, e in zip(got, rgb))
                print(f"pixel {label} -> {px},{py}: {'#%02x%02x%02x' % got} {'ok' if ok else 'expected #%02x%02x%02x' % rgb}")
                if not ok:
                    failures.append(f"pixel {label}: #{'%02x%02x%02x' % got}, expected #{'%02x%02x%02x' % rgb}")
    except (RuntimeError, subprocess.SubprocessError, ValueError, OSError, KeyError, IndexError) as e:
        failures.append(str(e))
    finally:
        prog.stop()
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(tmp, ignore_errors=True)

    if failures:
        print("program output:\n  " + "\n  ".join(prog.lines[-40:]))
        for f in failures:
            print("FAIL:", f)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
