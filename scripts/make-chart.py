#!/usr/bin/env python3
"""Draws the colour chart, 45 x 97 pixels, and writes it as the picture of the charts of the
forms that show it: the drawing bar's Image2 on the main window and the single-colour
dialog's Image1 (a 24-bit bitmap as the form resource streams it: the class name "TBitmap"
after its length byte, the file's byte count, then the .bmp file).
The hue runs down the rows: red, magenta, blue, cyan, green, yellow and red again; across a
row the colour runs from black through the pure hue in the middle column to nearly white.
python3 scripts/make-chart.py forms"""
import os, re, struct, sys

WIDTH, HEIGHT = 45, 97
MIDDLE = WIDTH // 2
# The forms and the image on each that shows the chart.
CHARTS = [('MdiFrame.dfm', 'Image2'), ('MonoColor.dfm', 'Image1')]
HUES = [(255, 0, 0), (255, 0, 255), (0, 0, 255), (0, 255, 255), (0, 255, 0), (255, 255, 0), (255, 0, 0)]


def hue(y):
    h = y * (len(HUES) - 1) / (HEIGHT - 1)
    k = min(int(h), len(HUES) - 2)
    f = h - k
    return tuple(a + (b - a) * f for a, b in zip(HUES[k], HUES[k + 1]))


def pixel(x, y):
    c = hue(y)
    if x <= MIDDLE:
        return tuple(round(v * x / MIDDLE) for v in c)
    # the right column stops one step short of white, so every row keeps its hue
    t = (x - MIDDLE) / (WIDTH - MIDDLE)
    return tuple(round(v + (255 - v) * t) for v in c)


def bmp():
    pad = b'\0' * (-3 * WIDTH % 4)
    rows = []
    for y in reversed(range(HEIGHT)):    # bottom-up
        row = b''.join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(WIDTH)))
        rows.append(row + pad)
    bits = b''.join(rows)
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    return struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(bits), 0, 0, 14 + len(info)) + info + bits


def picture_data():
    name = b'TBitmap'
    file = bmp()
    return bytes((len(name),)) + name + struct.pack('<I', len(file)) + file


def property_text(indent):
    hex_text = picture_data().hex().upper()
    lines = [hex_text[i:i + 64] for i in range(0, len(hex_text), 64)]
    pad = ' ' * (indent + 2)
    return ' ' * indent + 'Picture.Data = {\n' + '\n'.join(pad + line for line in lines) + '}\n'


def write_chart(form, image):
    text = open(form, encoding='utf-8').read()
    block = re.search(r'^( *)object ' + image + r': TImage\n(.*?)^\1end\n', text, re.M | re.S)
    if not block:
        sys.exit('no ' + image + ' in ' + form)
    indent = len(block.group(1)) + 2
    body = re.sub(r'^ *Picture\.Data = \{[^}]*\}\n', '', block.group(2), flags=re.M)
    # the picture follows the bounds, before the events
    at = re.search(r'^ *On\w+ = ', body, re.M)
    at = at.start() if at else len(body)
    body = body[:at] + property_text(indent) + body[at:]
    start, end = block.span(2)
    open(form, 'w', encoding='utf-8').write(text[:start] + body + text[end:])


def main(folder):
    for form, image in CHARTS:
        write_chart(os.path.join(folder, form), image)


if __name__ == '__main__':
    main(sys.argv[1])
