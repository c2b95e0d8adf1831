#!/usr/bin/env python3
"""Draws the glyphs of the speed bars' buttons that have no caption, 16 x 16 each, and
writes each as a 32 x 16 24-bit bitmap: the normal picture on the left, the disabled one
(its dark parts in grey with a white shadow) on the right. The bottom-left pixel's colour
(fuchsia) is the transparent one. python3 scripts/make-glyphs.py data/glyphs"""
import math, os, struct, sys

N = 16
KEY = (255, 0, 255)
COLOURS = {
    'k': (0, 0, 0), 'w': (255, 255, 255), 'g': (128, 128, 128), 's': (192, 192, 192),
    'n': (0, 0, 128), 'b': (0, 0, 255), 'r': (255, 0, 0), 'm': (128, 0, 0),
    'y': (255, 255, 0), 'o': (128, 128, 0), 'G': (0, 128, 0), 'l': (0, 255, 0),
    't': (0, 128, 128), 'a': (0, 255, 255), 'p': (128, 0, 128),
}


class Glyph:
    def __init__(self):
        self.px = [[None] * N for _ in range(N)]

    def put(self, x, y, c):
        if 0 <= x < N and 0 <= y < N:
            self.px[y][x] = COLOURS[c]

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c, inside=None):
        if inside:
            self.fill(x0, y0, x1, y1, inside)
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, c)
            if (x0, y0) == (x1, y1):
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, c, inner=0.0):
        for y in range(N):
            for x in range(N):
                d2 = (x - cx) ** 2 + (y - cy) ** 2
                if inner * inner < d2 <= r * r:
                    self.put(x, y, c)

    def art(self, rows, ox=0, oy=0):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != '.':
                    self.put(ox + x, oy + y, ch)

    def page(self, x0, y0, x1, y1, fold=3, lines=False):
        self.frame(x0, y0, x1, y1, 'k', 'w')
        for i in range(fold + 1):   # the folded corner
            for x in range(x1 - fold + i, x1 + 1):
                self.px[y0 + i][x] = None
        self.line(x1 - fold, y0, x1, y0 + fold, 'k')
        self.line(x1 - fold, y0, x1 - fold, y0 + fold, 'k')
        self.line(x1 - fold, y0 + fold, x1, y0 + fold, 'k')
        if lines:
            for y in range(y0 + fold + 2, y1 - 1, 2):
                self.line(x0 + 2, y, x1 - 2, y, 'g')

    def landscape(self, x0, y0, x1, y1):
        """A framed little picture: sky, sun and a hill."""
        self.frame(x0, y0, x1, y1, 'k', 'a')
        h = (y1 - y0) // 2
        for x in range(x0 + 1, x1):
            top = y0 + h + abs(x - (x0 + x1) // 2) // 3
            self.fill(x, top, x, y1 - 1, 'G')
        self.put(x0 + 2, y0 + 2, 'y')


def thumbs(g, step, size):
    for ty in range(1, N - size + 1, step):
        for tx in range(1, N - size + 1, step):
            g.frame(tx, ty, tx + size - 1, ty + size - 1, 'k', 'a')
            g.fill(tx + 1, ty + size - 2 - (size > 4), tx + size - 2, ty + size - 2, 'G')


def printer(g, y=0):
    g.frame(4, 1 + y, 11, 5 + y, 'k', 'w')
    g.line(6, 3 + y, 9, 3 + y, 'k')
    g.frame(1, 5 + y, 14, 10 + y, 'k', 's')
    g.line(2, 9 + y, 13, 9 + y, 'g')
    g.put(12, 7 + y, 'l')
    g.frame(3, 10 + y, 12, 14, 'k', 'w')
    g.line(5, 12, 10, 12, 'k')


def arrow_right(g, x0, y, x1, c):
    g.fill(x0, y - 1, x1 - 3, y + 1, c)
    for i in range(4):
        g.line(x1 - 3 + i, y - 3 + i, x1 - 3 + i, y + 3 - i, c)


def arrow_left(g, x0, y, x1, c):
    g.fill(x0 + 3, y - 1, x1, y + 1, c)
    for i in range(4):
        g.line(x0 + 3 - i, y - 3 + i, x0 + 3 - i, y + 3 - i, c)


def clipboard(g):
    g.frame(2, 2, 13, 15, 'k', 'o')
    g.frame(4, 4, 11, 13, 'k', 'w')
    g.frame(5, 1, 10, 3, 'k', 's')


def draw_new(g):
    g.page(3, 1, 12, 14)


def draw_open(g):
    g.art([
        '................',
        '................',
        '.kkkk...........',
        'kooook..........',
        'koooookkkkkkk...',
        'kooooooooooook..',
        'kooooooooooook..',
        'koookkkkkkkkkkkk',
        'kookyyyyyyyyyyyk',
        'kookyyyyyyyyyyk.',
        'kokyyyyyyyyyyyk.',
        'kokyyyyyyyyyyk..',
        'kkyyyyyyyyyyyk..',
        'kkkkkkkkkkkkk...',
    ], 0, 1)


def draw_list(g):
    thumbs(g, 8, 6)


def draw_sized_list(g):
    thumbs(g, 5, 4)


def draw_print(g):
    printer(g)


def draw_preview(g):
    g.page(1, 1, 9, 14, lines=True)
    g.disc(10, 7, 3.6, 'a')
    g.disc(10, 7, 3.6, 'k', inner=2.6)
    g.line(12, 10, 14, 12, 'k')
    g.line(12, 11, 14, 13, 'k')
    g.line(13, 10, 15, 12, 'k')


def draw_page_setup(g):
    g.page(1, 1, 8, 11, fold=2, lines=True)
    g.frame(6, 7, 14, 13, 'k', 'w')
    g.line(8, 9, 12, 9, 'g')
    g.line(8, 11, 12, 11, 'g')


def draw_close(g):
    g.frame(1, 2, 14, 13, 'k', 'w')
    g.fill(2, 3, 13, 4, 'n')
    for d in range(-1, 1):
        g.line(5 + d, 6, 10 + d, 11, 'r')
        g.line(10 + d, 6, 5 + d, 11, 'r')
    g.line(5, 6, 10, 11, 'r')
    g.line(10, 6, 5, 11, 'r')


def draw_save(g):
    g.frame(1, 1, 14, 14, 'k', 'n')
    g.frame(4, 1, 11, 6, 'k', 's')
    g.fill(8, 2, 9, 5, 'n')
    g.frame(3, 9, 12, 14, 'k', 'w')
    g.line(5, 11, 10, 11, 'g')


def draw_file_copy(g):
    g.page(1, 1, 9, 11, fold=2)
    g.page(6, 4, 14, 14, fold=2, lines=True)


def draw_file_move(g):
    g.page(1, 1, 10, 14, fold=3, lines=True)
    arrow_right(g, 6, 11, 15, 'b')


def draw_rename(g):
    g.frame(0, 3, 15, 12, 'k', 'w')
    g.art([
        '.k.',
        'k.k',
        'kkk',
        'k.k',
        'k.k',
    ], 3, 5)
    g.art([
        'kk.',
        'k.k',
        'kk.',
        'k.k',
        'kk.',
    ], 7, 5)
    g.line(12, 5, 12, 10, 'n')
    g.put(11, 4, 'n'); g.put(13, 4, 'n'); g.put(11, 11, 'n'); g.put(13, 11, 'n')


def draw_delete(g):
    g.fill(3, 2, 12, 3, 'k')
    g.frame(6, 0, 9, 2, 'k')
    g.frame(4, 4, 11, 14, 'k', 's')
    for x in (6, 8):
        g.line(x, 6, x, 12, 'g')
    g.line(10, 5, 10, 13, 'w')


def draw_area(g):
    for x in range(1, 15):
        g.put(x, 2, 'k' if (x // 2) % 2 == 0 else 'w')
        g.put(x, 13, 'k' if (x // 2) % 2 == 0 else 'w')
    for y in range(2, 14):
        g.put(1, y, 'k' if (y // 2) % 2 == 1 else 'w')
        g.put(14, y, 'k' if (y // 2) % 2 == 1 else 'w')


def draw_text(g):
    g.art([
        '....kk....',
        '....kk....',
        '...kkkk...',
        '...k..kk..',
        '..kk..kk..',
        '..k....kk.',
        '.kkkkkkkk.',
        '.kk....kk.',
        'kk......kk',
        'kk......kk',
        'kkk....kkk',
    ], 3, 2)


def draw_clear_clipboard(g):
    clipboard(g)
    for d in (0, 1):
        g.line(4 + d, 6, 10 + d, 12, 'r')
        g.line(10 + d, 6, 4 + d, 12, 'r')


def draw_copy(g):
    g.frame(1, 1, 9, 9, 'k', 'w')
    g.frame(5, 5, 14, 14, 'k', 'a')


def draw_cut(g):
    g.art([
        '...k......k.....',
        '...k......k.....',
        '...kk....kk.....',
        '....k....k......',
        '....kk..kk......',
        '.....k..k.......',
        '.....kkkk.......',
        '......kk........',
        '.....nnnn.......',
        '...nnn..nnn.....',
        '..n..n..n..n....',
        '.n...n..n...n...',
        '.n...n..n...n...',
        '..nnn....nnn....',
    ], 2, 1)


def draw_paste(g):
    clipboard(g)
    g.page(7, 7, 14, 15, fold=2, lines=True)


def draw_original_size(g):
    one = ['.k', 'kk', '.k', '.k', '.k', '.k', 'kkk']
    g.art(one, 2, 4)
    g.art(one, 10, 4)
    g.fill(7, 6, 8, 7, 'k')
    g.fill(7, 9, 8, 10, 'k')


def draw_revert(g):
    g.landscape(3, 5, 15, 15)
    arrow_left(g, 0, 3, 9, 'G')


def draw_stretch(g):
    g.frame(4, 4, 11, 11, 'g', 'a')
    for (x0, y0, dx, dy) in ((1, 1, 1, 1), (14, 1, -1, 1), (1, 14, 1, -1), (14, 14, -1, -1)):
        g.line(x0, y0, x0 + 3 * dx, y0 + 3 * dy, 'k')
        g.line(x0, y0, x0 + 2 * dx, y0, 'k')
        g.line(x0, y0, x0, y0 + 2 * dy, 'k')


def draw_wallpaper(g):
    g.frame(0, 1, 15, 11, 'k', 's')
    g.landscape(2, 3, 13, 9)
    g.fill(6, 12, 9, 12, 'g')
    g.fill(4, 13, 11, 14, 'k')


def draw_bright(g):
    g.disc(7.5, 7.5, 3.2, 'y')
    g.disc(7.5, 7.5, 3.2, 'o', inner=2.4)
    for (x0, y0, x1, y1) in ((7, 0, 7, 2), (8, 0, 8, 2), (7, 13, 7, 15), (8, 13, 8, 15), (0, 7, 2, 7), (0, 8, 2, 8),
                             (13, 7, 15, 7), (13, 8, 15, 8), (2, 2, 3, 3), (12, 12, 13, 13), (2, 13, 3, 12), (12, 3, 13, 2)):
        g.line(x0, y0, x1, y1, 'o')


def draw_contrast(g):
    g.disc(7.5, 7.5, 6.6, 'w')
    for y in range(N):
        for x in range(8):
            if g.px[y][x] is not None:
                g.put(x, y, 'k')
    g.disc(7.5, 7.5, 6.6, 'k', inner=5.7)


def draw_edge_extract(g):
    g.frame(1, 1, 14, 14, 'k', 'k')
    g.disc(7.5, 7.5, 4.8, 'w', inner=3.9)
    g.line(3, 12, 12, 12, 'w')


def draw_edge_paint(g):
    g.frame(1, 1, 14, 14, 'k', 'w')
    g.disc(7.5, 7.5, 5.2, 'y')
    g.disc(7.5, 7.5, 5.2, 'k', inner=3.8)


def draw_sharpen(g):
    g.fill(1, 2, 6, 13, 'g')
    g.fill(7, 2, 7, 13, 'k')
    g.fill(8, 2, 8, 13, 'w')
    g.fill(9, 2, 14, 13, 's')
    g.frame(0, 1, 15, 14, 'k')


def draw_blur(g):
    g.disc(7.5, 7.5, 6.5, 'a')
    g.disc(7.5, 7.5, 4.5, 'b')
    g.disc(7.5, 7.5, 2.5, 'n')


def draw_denoise(g):
    g.frame(0, 4, 6, 10, 'k', 'a')
    for (x, y) in ((1, 5), (3, 6), (5, 5), (2, 8), (4, 9), (5, 7), (1, 9)):
        g.put(x, y, 'k')
    g.frame(9, 4, 15, 10, 'k', 'a')
    g.fill(7, 7, 8, 7, 'b')
    g.put(8, 6, 'b'); g.put(8, 8, 'b')


def draw_poster(g):
    for i, c in enumerate('nbaw'):
        g.fill(1 + 3 * i, 13 - 3 * i, 3 + 3 * i, 14, c)
    for i in range(4):
        g.frame(1 + 3 * i, 13 - 3 * i, 3 + 3 * i, 14, 'k')


def draw_mosaic(g):
    for by in range(4):
        for bx in range(4):
            inside = (bx - 1.5) ** 2 + (by - 1.5) ** 2 < 2.6
            g.fill(bx * 4, by * 4, bx * 4 + 3, by * 4 + 3, 'r' if inside else 'w')
    for i in range(0, 16, 4):
        g.line(i, 0, i, 15, 'g')
        g.line(0, i, 15, i, 'g')
    g.frame(0, 0, 15, 15, 'k')


def draw_negative(g):
    g.fill(2, 0, 13, 15, 'k')
    for y in range(1, 16, 3):
        g.put(3, y, 'w')
        g.put(12, y, 'w')
    g.fill(5, 3, 10, 12, 'a')
    g.fill(5, 8, 10, 12, 'p')
    g.put(7, 5, 'b')


def draw_rgb(g):
    for (x, top, c) in ((2, 4, 'r'), (6, 1, 'l'), (10, 7, 'b')):
        g.frame(x, top, x + 3, 14, 'k', c)
    g.line(0, 15, 15, 15, 'k')


def draw_reduce(g):
    for i, c in enumerate('rylabnpG'):
        x, y = (i % 4) * 4, 3 + (i // 4) * 5
        g.frame(x, y, x + 3, y + 4, 'k', c)


def draw_undo(g):
    g.disc(8.5, 9.5, 5.5, 'n', inner=3.5)
    for y in range(N):
        for x in range(N):
            if y > 9 and x < 8:
                g.px[y][x] = None
    g.art([
        '...n',
        '..nn',
        '.nnn',
        'nnnn',
        '.nnn',
        '..nn',
        '...n',
    ], 0, 1)


def draw_hide_bar(g):
    g.frame(0, 1, 15, 4, 'k', 's')
    g.art([
        '...kk...',
        '..kkkk..',
        '.kkkkkk.',
        'kkkkkkkk',
        '..kkkk..',
        '..kkkk..',
        '..kkkk..',
    ], 4, 7)


def outline(g, cx, cy, rx, ry, c):
    """An ellipse's one-pixel outline."""
    steps = 256
    for i in range(steps):
        t = 2 * math.pi * i / steps
        g.put(round(cx + rx * math.cos(t)), round(cy + ry * math.sin(t)), c)


def draw_rectangle(g):
    g.frame(1, 3, 14, 12, 'k')


def draw_rounded_rectangle(g):
    g.line(1, 5, 1, 10, 'k')
    g.line(14, 5, 14, 10, 'k')
    g.line(3, 3, 12, 3, 'k')
    g.line(3, 12, 12, 12, 'k')
    for x in (2, 13):
        for y in (4, 11):
            g.put(x, y, 'k')


def draw_circle(g):
    outline(g, 7.5, 7.5, 6.5, 6.5, 'k')


def draw_ellipse(g):
    outline(g, 7.5, 7.5, 6.5, 4.5, 'k')


def draw_straight_line(g):
    g.line(1, 14, 14, 1, 'k')
    g.line(2, 14, 14, 2, 'k')


def draw_point(g):
    g.disc(7.5, 7.5, 2.2, 'k')


def draw_brush(g):
    g.art([
        '...........mm',
        '..........mmm',
        '.........mmm.',
        '........mmm..',
        '.......mmm...',
        '......mmm....',
        '.....ggg.....',
        '....gggg.....',
        '...kkgg......',
        '..kkkk.......',
        '.kkkk........',
        'kkkk.........',
        'kk...........',
    ], 1, 1)


def draw_flood_fill(g):
    g.art([
        '.....k..........',
        '....k.k.........',
        '...k.w.k........',
        '..k.www.k.......',
        '.k.wwwwwkbb.....',
        'k.wwwwwwwkbbb...',
        '.kwwwwwwwwkbbb..',
        '..kwwwwwwk.bbb..',
        '...kwwwwk..bbb..',
        '....kwwk...bbb..',
        '.....kk.....bb..',
        '............b...',
    ], 0, 2)


def draw_hide_draw_bar(g):
    g.frame(0, 0, 3, 15, 'k', 's')
    g.art([
        '...k...',
        '..kk...',
        '.kkkkkk',
        'kkkkkkk',
        '.kkkkkk',
        '..kk...',
        '...k...',
    ], 6, 4)


GLYPHS = {
    'SpeedButton1': draw_new, 'SpeedButton2': draw_open, 'SpeedButton3': draw_list, 'SpeedButton4': draw_sized_list,
    'SpeedButton11': draw_print, 'SpeedButton12': draw_preview, 'SpeedButton13': draw_page_setup,
    'SpeedButton5': draw_close, 'SpeedButton6': draw_save, 'SpeedButton7': draw_file_copy,
    'SpeedButton8': draw_file_move, 'SpeedButton9': draw_rename, 'SpeedButton10': draw_delete,
    'SpeedButton15': draw_area, 'SpeedButton16': draw_text, 'SpeedButton21': draw_clear_clipboard,
    'SpeedButton18': draw_copy, 'SpeedButton19': draw_cut, 'SpeedButton20': draw_paste,
    'SpeedButton23': draw_original_size, 'SpeedButton24': draw_revert, 'SpeedButton25': draw_stretch,
    'SpeedButton26': draw_wallpaper, 'SpeedButton31': draw_bright, 'SpeedButton32': draw_contrast,
    'SpeedButton33': draw_edge_extract, 'SpeedButton34': draw_edge_paint, 'SpeedButton35': draw_sharpen,
    'SpeedButton36': draw_blur, 'SpeedButton37': draw_denoise, 'SpeedButton38': draw_poster,
    'SpeedButton39': draw_mosaic, 'SpeedButton40': draw_negative, 'SpeedButton59': draw_rgb,
    'SpeedButton60': draw_reduce, 'SpeedButton48': draw_undo, 'SpeedButton22': draw_hide_bar,
    'SpeedButton49': draw_rectangle, 'SpeedButton50': draw_rounded_rectangle, 'SpeedButton51': draw_circle,
    'SpeedButton52': draw_ellipse, 'SpeedButton53': draw_straight_line, 'SpeedButton54': draw_point,
    'SpeedButton55': draw_brush, 'SpeedButton57': draw_flood_fill, 'SpeedButton58': draw_hide_draw_bar,
}


def disabled(px):
    """Dark parts in grey over a white shadow one pixel down and right; light parts vanish."""
    dark = [[c is not None and 0.30 * c[0] + 0.59 * c[1] + 0.11 * c[2] < 128 for c in row] for row in px]
    out = [[None] * N for _ in range(N)]
    for y in range(N):
        for x in range(N):
            if dark[y][x] and x + 1 < N and y + 1 < N:
                out[y + 1][x + 1] = COLOURS['w']
    for y in range(N):
        for x in range(N):
            if dark[y][x]:
                out[y][x] = COLOURS['g']
    return out


def bmp(left, right):
    width = 2 * N
    rows = []
    for y in reversed(range(N)):    # bottom-up
        row = b''
        for half in (left, right):
            for x in range(N):
                r, g, b = half[y][x] or KEY
                row += bytes((b, g, r))
        rows.append(row)            # 96 bytes: already a multiple of 4
    bits = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, width, N, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    return struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(bits), 0, 0, 14 + len(info)) + info + bits


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, draw in GLYPHS.items():
        g = Glyph()
        draw(g)
        # the bottom-left pixel decides the transparent colour
        g.px[N - 1][0] = None
        with open(os.path.join(folder, name + '.bmp'), 'wb') as f:
            f.write(bmp(g.px, disabled(g.px)))


if __name__ == '__main__':
    main(sys.argv[1])
