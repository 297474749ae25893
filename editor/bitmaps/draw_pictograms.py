#!/usr/bin/env python3
"""Draws the editor's toolbar pictures: 24 x 22 pixels, 16 colours, one picture for the
button at rest and one sunk in (pressed). Run it in this folder to write the BMP files;
the build turns them into a byte table of the program."""
import struct

W, H = 24, 22
# The 16 colours of the old desktop's standard palette, by index.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, DRED, DGREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE = range(16)

FONT = {  # 3 x 5 letters
    'X': ["101", "101", "010", "101", "101"], 'Y': ["101", "101", "010", "010", "010"],
    'Z': ["111", "001", "010", "100", "111"], '1': ["010", "110", "010", "010", "111"],
    '2': ["110", "001", "010", "100", "111"], '3': ["110", "001", "010", "001", "110"],
    'D': ["110", "101", "101", "101", "110"], '+': ["000", "010", "111", "010", "000"],
    '-': ["000", "000", "111", "000", "000"],
}


class Picture:
    def __init__(self, dx=0, dy=0):
        self.px = [[SILVER] * W for _ in range(H)]
        self.dx, self.dy = dx, dy

    def set(self, x, y, c):
        x += self.dx
        y += self.dy
        if 2 <= x < W - 2 and 2 <= y < H - 2:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.set(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def rect(self, x0, y0, x1, y1, c, fill=None):
        if fill is not None:
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    self.set(x, y, fill)
        self.line(x0, y0, x1, y0, c)
        self.line(x1, y0, x1, y1, c)
        self.line(x1, y1, x0, y1, c)
        self.line(x0, y1, x0, y0, c)

    def circle(self, cx, cy, r, c):
        for y in range(-r - 1, r + 2):
            for x in range(-r - 1, r + 2):
                if abs((x * x + y * y) ** 0.5 - r) < 0.6:
                    self.set(cx + x, cy + y, c)

    def disc(self, cx, cy, r, c):
        for y in range(-r, r + 1):
            for x in range(-r, r + 1):
                if x * x + y * y <= r * r + 0.5:
                    self.set(cx + x, cy + y, c)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit == '1':
                        for sy in range(scale):
                            for sx in range(scale):
                                self.set(x + col * scale + sx, y + row * scale + sy, c)
            x += 4 * scale

    def arrow(self, x0, y, x1, c):
        """A horizontal arrow from x0 to x1, the head at x1."""
        self.line(x0, y, x1, y, c)
        d = 1 if x1 > x0 else -1
        for i in range(1, 4):
            self.line(x1 - d * i, y - i, x1 - d * i, y + i, c)

    def cross_arrows(self, cx, cy, c):
        self.line(cx - 5, cy, cx + 5, cy, c)
        self.line(cx, cy - 5, cx, cy + 5, c)
        for d in (-1, 1):
            self.line(cx + d * 4, cy - 1, cx + d * 4, cy + 1, c)
            self.line(cx - 1, cy + d * 4, cx + 1, cy + d * 4, c)


def frame(pic, pressed):
    """The button's bevel: raised at rest, sunk in when pressed."""
    light, shade = (GREY, WHITE) if pressed else (WHITE, GREY)
    for x in range(W):
        pic.px[0][x] = BLACK
        pic.px[H - 1][x] = BLACK
    for y in range(H):
        pic.px[y][0] = BLACK
        pic.px[y][W - 1] = BLACK
    for x in range(1, W - 1):
        pic.px[1][x] = light
        pic.px[H - 2][x] = shade
    for y in range(1, H - 1):
        pic.px[y][1] = light
        pic.px[y][W - 2] = shade
    if pressed:
        for x in range(2, W - 2):
            pic.px[2][x] = GREY


def magnifier(p, sign):
    p.circle(9, 8, 4, BLACK)
    p.disc(9, 8, 3, WHITE)
    p.text(8, 6, sign, BLACK) if sign == '-' else p.text(8, 6, '+', BLACK)
    p.line(12, 11, 17, 16, BLACK)
    p.line(13, 11, 18, 16, BLACK)


def turn(letter, direction):
    def draw(p):
        p.text(9, 4, letter, NAVY, 1)
        if direction > 0:
            p.arrow(5, 14, 18, RED)
        else:
            p.arrow(18, 14, 5, RED)
    return draw


def zoomi(p): magnifier(p, '+')
def zoomo(p): magnifier(p, '-')


def adapt(p):  # a cube seen in perspective: take the viewer's view
    p.rect(5, 8, 13, 16, NAVY)
    p.rect(9, 4, 17, 12, NAVY)
    for a, b in ((5, 8), (13, 8), (13, 16), (5, 16)):
        p.line(a, b, a + 4, b - 4, NAVY)


def rast(p):
    for y in range(4, 18, 3):
        for x in range(4, 20, 3):
            p.set(x, y, BLACK)


def num(p):
    p.disc(6, 12, 1, BLUE)
    p.text(9, 5, '12', RED)


def draw(p):  # a plane: a filled polygon
    pts = [(5, 16), (11, 4), (18, 9), (16, 17)]
    for y in range(4, 18):
        for x in range(4, 20):
            inside = False
            for i in range(4):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % 4]
                if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                    inside = not inside
            if inside:
                p.set(x, y, TEAL)
    for i in range(4):
        p.line(*pts[i], *pts[(i + 1) % 4], BLACK)


def movli(p):
    p.line(4, 16, 8, 7, BLUE)
    p.line(8, 7, 12, 12, BLUE)
    p.cross_arrows(14, 10, RED)


def endli(p):
    p.line(4, 15, 9, 6, BLUE)
    p.line(9, 6, 15, 13, BLUE)
    p.line(17, 6, 17, 16, RED)
    p.line(18, 6, 18, 16, RED)


def cloli(p):
    p.line(5, 16, 11, 5, BLUE)
    p.line(11, 5, 18, 16, BLUE)
    p.line(18, 16, 5, 16, RED)


def movpo(p):
    p.cross_arrows(11, 10, BLACK)
    p.disc(11, 10, 1, RED)


def inspo(p):
    p.line(4, 15, 19, 15, BLUE)
    p.disc(11, 15, 1, RED)
    p.text(10, 4, '+', RED, 2) if False else p.text(9, 4, '+', RED, 2)


def trash(p):
    p.line(6, 5, 17, 5, BLACK)
    p.line(10, 4, 13, 4, BLACK)
    p.rect(7, 6, 16, 17, BLACK, GREY)
    for x in (9, 11, 13):
        p.line(x + 0, 8, x + 0, 15, BLACK)


def undo(p):
    for x in range(7, 16):
        p.set(x, 6, NAVY)
    p.line(16, 7, 17, 8, NAVY)
    p.line(17, 9, 17, 12, NAVY)
    p.line(16, 13, 15, 14, NAVY)
    p.line(14, 14, 8, 14, NAVY)
    for i in range(4):
        p.line(7 - i + 3, 6 - i, 7 - i + 3, 6 + i, NAVY)


def open_(p):  # a folder
    p.rect(4, 7, 18, 16, BLACK, YELLOW)
    p.rect(4, 5, 9, 7, BLACK, YELLOW)


def camcord(p):
    p.rect(4, 7, 14, 15, BLACK, GREY)
    p.disc(8, 11, 2, BLUE)
    p.line(15, 9, 19, 7, BLACK)
    p.line(15, 13, 19, 15, BLACK)
    p.line(19, 7, 19, 15, BLACK)


def form(p):  # back to the panel: a window with an arrow into it
    p.rect(8, 4, 19, 16, BLACK, WHITE)
    p.line(9, 5, 18, 5, NAVY)
    p.arrow(3, 11, 14, RED)


def text_(p):
    p.rect(6, 3, 17, 18, BLACK, WHITE)
    for y in (6, 9, 12, 15):
        p.line(8, y, 15 if y != 15 else 12, y, GREY)


# Resource names (up, pressed) and their drawing, in the order the program loads them.
PICTURES = [
    ("ZOOMI_UP", "ZOOMI_DN", zoomi), ("ZOOMO_UP", "ZOOMO_DN", zoomo),
    ("TURXR_UP", "TURXR_DN", turn('X', -1)), ("TURXL_UP", "TURXL_DN", turn('X', 1)),
    ("TURYR_UP", "TURYR_DN", turn('Y', 1)), ("TURYL_UP", "TURYL_DN", turn('Y', -1)),
    ("TURZR_UP", "TURZR_DN", turn('Z', -1)), ("TURZL_UP", "TURZL_DN", turn('Z', 1)),
    ("ADAPT_UP", "ADAPT_DN", adapt), ("RAST_UP", "RAST_DWN", rast), ("NUM_UP", "NUM_DWN", num),
    ("DRAW_UP", "DRAW_DWN", draw), ("MOVLI_UP", "MOVLI_DN", movli), ("ENDLI_UP", "ENDLI_DN", endli),
    ("CLOLI_UP", "CLOLI_DN", cloli), ("MOVPO_UP", "MOVPO_DN", movpo), ("INSPO_UP", "INSPO_DN", inspo),
    ("TRASH", "TRASH_DN", trash), ("UNDO_UP", "UNDO_DWN", undo), ("OPEN_UP", "OPEN_DWN", open_),
    ("CAMCORD", "CAMCO_DN", camcord), ("FORM_UP", "FORM_DWN", form), ("TEXT_UP", "TEXT_DWN", text_),
]


def bmp(pic):
    row_bytes = 12  # 24 pixels of 4 bits, already a multiple of 4
    pixels = bytearray()
    for y in range(H - 1, -1, -1):
        row = pic.px[y]
        for x in range(0, W, 2):
            pixels.append((row[x] << 4) | row[x + 1])
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 4, 0, row_bytes * H, 2835, 2835, 16, 0)
    return header + info + palette + bytes(pixels)


if __name__ == '__main__':
    for up, down, drawing in PICTURES:
        for name, pressed in ((up, False), (down, True)):
            pic = Picture(1, 1) if pressed else Picture()
            drawing(pic)
            frame(pic, pressed)
            with open(name + '.BMP', 'wb') as out:
                out.write(bmp(pic))
