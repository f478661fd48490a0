"""A private X server for the window smoke test and the SDL benchmarks, and the child-process
guard both use, in one place."""
import os
import select
import signal
import subprocess
import time


def die_with_parent():
    """Run in a child before exec: it gets SIGTERM when this script dies, even by SIGKILL."""
    try:
        import ctypes
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except OSError:
        pass


def start_xvfb():
    """Starts Xvfb on a display it picks itself (-displayfd), so leftovers of servers that were
    killed, and other servers running at the same time, never collide with it."""
    for _ in range(3):
        read_end, write_end = os.pipe()
        proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                pass_fds=(write_end,), preexec_fn=die_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], 0.1)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if number.strip().isdigit() and proc.poll() is None:
            return proc, ":" + number.strip().decode()
        proc.kill()
    raise RuntimeError("could not start Xvfb")
