#!/usr/bin/env python3
# Writes icon16.exe: the smallest PE32 file that carries ../icons/im16.ico as its one icon.
import struct

ico = open('../icons/im16.ico', 'rb').read()
w, h, colours, reserved, planes, bits, size, offset = struct.unpack_from('<BBBBHHII', ico, 6)
image = ico[offset:offset + size]
group = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHIH', w, h, colours, reserved, planes, bits, size, 1)

# .rsrc: root -> type (RT_ICON 3, RT_GROUP_ICON 14) -> id 1 -> language 0x409 -> data entry
RVA = 0x1000
resources = [(3, image), (14, group)]
names = [16 + 8 * 2 + 24 * i for i in range(2)]
langs = [names[-1] + 24 + 24 * i for i in range(2)]
datas = [langs[-1] + 24 + 16 * i for i in range(2)]
blobs, end = [], datas[-1] + 16
for _, data in resources:
    end = (end + 3) & ~3
    blobs.append(end)
    end += len(data)
rsrc = bytearray(end)

def directory(at, ids):
    struct.pack_into('<IIHHHH', rsrc, at, 0, 0, 0, 0, 0, ids)

directory(0, len(resources))
for i, (kind, data) in enumerate(resources):
    struct.pack_into('<II', rsrc, 16 + 8 * i, kind, 0x80000000 | names[i])
    directory(names[i], 1)
    struct.pack_into('<II', rsrc, names[i] + 16, 1, 0x80000000 | langs[i])
    directory(langs[i], 1)
    struct.pack_into('<II', rsrc, langs[i] + 16, 0x409, datas[i])
    struct.pack_into('<IIII', rsrc, datas[i], RVA + blobs[i], len(data), 0, 0)
    rsrc[blobs[i]:blobs[i] + len(data)] = data

raw = (len(rsrc) + 0x1FF) & ~0x1FF
head = bytearray(0x200)
head[0:2] = b'MZ'
struct.pack_into('<I', head, 0x3C, 0x40)
head[0x40:0x44] = b'PE\0\0'
struct.pack_into('<HHIIIHH', head, 0x44, 0x14C, 1, 0, 0, 0, 224, 0x0102)  # i386, one section
opt = 0x58
struct.pack_into('<H', head, opt, 0x10B)                                  # PE32
struct.pack_into('<I', head, opt + 92, 16)                                # data directories
struct.pack_into('<II', head, opt + 96 + 2 * 8, RVA, len(rsrc))           # the resource directory
section = opt + 224
head[section:section + 5] = b'.rsrc'
struct.pack_into('<IIII', head, section + 8, len(rsrc), RVA, raw, 0x200)
struct.pack_into('<I', head, section + 36, 0x40000040)                    # initialised data, readable
open('icon16.exe', 'wb').write(bytes(head) + bytes(rsrc) + bytes(raw - len(rsrc)))
