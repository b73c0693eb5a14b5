"""A virtual screen of its own, and the moment at which an area of it first shows a page of lines.

The X server is the only one that knows when pixels are shown: a program may have painted a page long before it
hands it over. So this watches the screen's damage, through libX11 and libXdamage, and looks at the area each time.
"""

import ctypes
import os
import select
import subprocess
import time

DAMAGE_NOTIFY = 0
REPORT_RAW_RECTANGLES = 0
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(-1).value


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_char)),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


class XRectangle(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


class DamageNotify(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("drawable", ctypes.c_ulong),
        ("damage", ctypes.c_ulong),
        ("level", ctypes.c_int),
        ("more", ctypes.c_int),
        ("timestamp", ctypes.c_ulong),
        ("area", XRectangle),
        ("geometry", XRectangle),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("damage", DamageNotify), ("pad", ctypes.c_long * 24)]


def _library(name):
    try:
        return ctypes.CDLL(name)
    except OSError:
        raise SystemExit(f"The window bench needs {name} (Debian: libx11-6, libxdamage1).") from None


class Screen:
    """Xvfb on a free display, with one connection that hears of every change to the screen."""

    def __init__(self, width=1280, height=1024):
        read_end, write_end = os.pipe()
        try:
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
                pass_fds=(write_end,),
                stderr=subprocess.DEVNULL,
            )
        except FileNotFoundError:
            raise SystemExit("The window bench needs Xvfb (Debian: xvfb).") from None
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            self.display = ":" + announced.readline().strip()
        self.x = _library("libX11.so.6")
        self.damage = _library("libXdamage.so.1")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        for function in self.x.XPending, self.x.XConnectionNumber, self.x.XCloseDisplay:
            function.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 2
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]

        self.connection = self.x.XOpenDisplay(self.display.encode())
        if not self.connection:
            raise SystemExit(f"Cannot connect to the virtual screen {self.display}.")
        self.root = self.x.XDefaultRootWindow(self.connection)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.damage.XDamageQueryExtension(self.connection, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise SystemExit("The virtual screen has no DAMAGE extension.")
        self.damage_event = event_base.value + DAMAGE_NOTIFY
        self.damage.XDamageCreate(self.connection, self.root, REPORT_RAW_RECTANGLES)
        self.x.XSync(self.connection, 0)

    def close(self):
        self.x.XCloseDisplay(self.connection)
        self.server.terminate()
        self.server.wait()

    def changes(self, timeout, descriptors):
        """Waits for changes to the screen; yields the time and the rectangle (x, y, width, height) of each, and the
        time and None when one of the descriptors can be read."""
        deadline = time.monotonic() + timeout
        connection = self.x.XConnectionNumber(self.connection)
        event = XEvent()
        while True:
            while self.x.XPending(self.connection):
                self.x.XNextEvent(self.connection, ctypes.byref(event))
                if event.type == self.damage_event:
                    area = event.damage.area
                    yield time.monotonic_ns(), (area.x, area.y, area.width, area.height)
            left = deadline - time.monotonic()
            if left <= 0:
                return
            readable, _, _ = select.select([connection, *descriptors], [], [], left)
            if set(readable) & set(descriptors):
                yield time.monotonic_ns(), None

    def rows(self, x, y, width, height):
        """The pixels of an area, row by row, as bytes."""
        image = self.x.XGetImage(self.connection, self.root, x, y, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            return []
        try:
            stride, used = image.contents.bytes_per_line, width * image.contents.bits_per_pixel // 8
            data = ctypes.string_at(image.contents.data, stride * height)
            return [data[row * stride : row * stride + used] for row in range(height)]
        finally:
            self.x.XDestroyImage(image)

    def shows_lines_throughout(self, x, y, width, height):
        """Whether both the top and the bottom third of the area hold more than one colour: a page of lines, where
        the view before was one blank area."""
        third = height // 3
        for top in y, y + height - third:
            pixels = b"".join(self.rows(x, top, width, third))
            if not pixels or pixels == pixels[:4] * (len(pixels) // 4):
                return False
        return True


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah
