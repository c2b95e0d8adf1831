#!/usr/bin/env python3
"""Draws the installer's weekday pictures and the program's icon: Image0.jpg (Sunday) to
Image6.jpg (Saturday), 160 x 120 each, a sky of the day's colour over a hill with the
day's number of stars (Sunday one), and Zembra.png, a 48 x 48 palette with a brush.
Needs cjpeg (libjpeg-turbo-progs). python3 scripts/make-pictures.py data"""
import os, struct, subprocess, sys, zlib

W, H = 160, 120
SKIES = [(230, 80, 60), (90, 120, 200), (200, 60, 40), (60, 150, 200), (60, 160, 90), (220, 180, 40), (140, 90, 180)]


def weekday(day):
    sky = SKIES[day]
    px = []
    for y in range(H):
        for x in range(W):
            c = tuple(min(255, v + y) for v in sky)
            # a hill: a parabola over the lower third
            if y > 80 + ((x - 80) ** 2) // 160:
                c = (40, 120 - y // 4, 40)
            px.append(c)
    for k in range(day + 1):
        cx, cy = 16 + k * 20, 20 + (k % 2) * 12
        for dy in range(-3, 4):
            for dx in range(-3, 4):
                if abs(dx) + abs(dy) <= 3:
                    px[(cy + dy) * W + cx + dx] = (255, 250, 200)
    return px


def write_jpeg(path, px, w, h):
    ppm = b'P6\n%d %d\n255\n' % (w, h) + bytes(v for c in px for v in c)
    jpeg = subprocess.run(['cjpeg', '-quality', '85', '-optimize'], input=ppm, capture_output=True, check=True).stdout
    with open(path, 'wb') as f:
        f.write(jpeg)


def write_png(path, px, w, h):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    rows = b''.join(b'\0' + bytes(v for c in px[y * w:(y + 1) * w] for v in c) for y in range(h))
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(data)


def icon():
    n = 48
    px = [(0, 0, 0, 0)] * (n * n)
    wells = [(14, 14, (220, 40, 40)), (26, 11, (240, 200, 40)), (36, 18, (40, 160, 60)), (14, 27, (40, 90, 220))]
    for y in range(n):
        for x in range(n):
            if ((x - 24) ** 2) / 22 ** 2 + ((y - 24) ** 2) / 18 ** 2 <= 1 and (x - 30) ** 2 + (y - 32) ** 2 > 25:
                c = (210, 170, 110, 255)
                for wx, wy, wc in wells:
                    if (x - wx) ** 2 + (y - wy) ** 2 <= 16:
                        c = wc + (255,)
                px[y * n + x] = c
    for t in range(26):  # the brush, across the palette
        x, y = 12 + t, 44 - t
        for d in range(-1, 2):
            if 0 <= x + d < n:
                px[y * n + x + d] = (90, 50, 20, 255) if t < 20 else (20, 20, 20, 255)
    return px


def main(out):
    for day in range(7):
        write_jpeg(os.path.join(out, 'Image%d.jpg' % day), weekday(day), W, H)
    write_png(os.path.join(out, 'Zembra.png'), icon(), 48, 48)


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'data')
