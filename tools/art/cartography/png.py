"""PNG files written with zlib and struct alone.

Textures and borders are stored as palette images (colour type 3, with a
tRNS chunk when any entry is translucent): a 512 x 512 tile of noise is about
a quarter of its 8-bit RGBA size that way, and the palette comes from a
median cut over the image's own colours, so nothing visible is lost.
"""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _png(header, chunks, raw):
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + b"".join(chunks) +
            _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def rgba_png(width, height, pixels):
    """pixels: a flat sequence of (r, g, b, a) tuples of 0-255, row by row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for r, g, b, a in pixels[y * width:(y + 1) * width]:
            raw += bytes((r, g, b, a))
    return _png(struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0), [], raw)


def palette_png(width, height, indices, palette):
    """indices: a flat bytes-like object of palette positions, row by row;
    palette: a list of at most 256 (r, g, b, a) tuples."""
    assert len(palette) <= 256 and len(indices) == width * height
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += indices[y * width:(y + 1) * width]
    plte = b"".join(bytes(entry[:3]) for entry in palette)
    chunks = [_chunk(b"PLTE", plte)]
    alphas = [entry[3] for entry in palette]
    if any(a != 255 for a in alphas):
        # Entries after the last translucent one may be left out.
        last = max(i for i, a in enumerate(alphas) if a != 255)
        chunks.append(_chunk(b"tRNS", bytes(alphas[:last + 1])))
    return _png(struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0), chunks, raw)


# --- palette by median cut -------------------------------------------------

def _spread(box, channel):
    values = [cell[1][channel] for cell in box]
    return (max(values) - min(values)) * (2 if channel == 3 else 1)


def _mean(box):
    """The weighted mean colour of a box of cells; colours weighted by alpha
    as well, so faint edge pixels do not pull a colour towards black."""
    weight = sum(cell[2] for cell in box)
    alpha = sum(cell[1][3] * cell[2] for cell in box) / weight
    if alpha < 0.5:
        return (0, 0, 0, 0)
    cw = sum(cell[1][3] * cell[2] for cell in box)
    return tuple(int(round(sum(cell[1][k] * cell[1][3] * cell[2] for cell in box) / cw)) for k in range(3)) + \
        (int(round(alpha)),)


def _box_entry(box):
    """(score, channel, box): the channel to split along and how much the
    box needs it."""
    if len(box) < 2:
        return (0, 0, box)
    weight = sum(cell[2] for cell in box)
    channel = max(range(4), key=lambda c: (_spread(box, c), -c))
    return (_spread(box, channel) * weight ** 0.5, channel, box)


def median_cut(cells, count):
    """cells: a list of (key, mean colour, weight). Returns up to count
    boxes of cells; each box becomes one palette colour, its mean. The box
    with the widest channel (alpha counted double, so edges keep their
    steps), weighted by the root of its pixel count, is split at its
    weighted median along that channel; ties resolve by key, so the result
    depends on the cells alone."""
    entries = [_box_entry(sorted(cells))]
    while len(entries) < count:
        i = max(range(len(entries)), key=lambda j: (entries[j][0], -j))
        score, channel, box = entries[i]
        if score == 0:
            break
        box = sorted(box, key=lambda cell: (cell[1][channel], cell[0]))
        total = sum(cell[2] for cell in box)
        running = 0
        cut = len(box) - 1
        for j, cell in enumerate(box):
            running += cell[2]
            if running * 2 >= total:
                cut = min(j + 1, len(box) - 1)
                break
        entries[i:i + 1] = [_box_entry(box[:cut]), _box_entry(box[cut:])]
    return [entry[2] for entry in entries]


def _key(p):
    # Histogram cell: 6 bits of colour, 5 of alpha; opaque and fully clear
    # pixels keep their own alpha.
    r, g, b, a = p
    if a == 0:
        return 0
    if a < 255:
        a = (a & 0xF8) | 4
    return (r >> 2) << 24 | (g >> 2) << 16 | (b >> 2) << 8 | a


def quantize(pixels, colours=256):
    """pixels: flat list of (r, g, b, a) tuples of 0-255. Returns (indices,
    palette): the exact colours when there are few enough, else a median cut
    over histogram cells, each cell taking the mean colour of its box."""
    exact = {}
    for p in pixels:
        if p[3] == 0:
            p = (0, 0, 0, 0)
        exact[p] = exact.get(p, 0) + 1
    if len(exact) <= colours:
        palette = sorted(exact)
        position = {c: i for i, c in enumerate(palette)}
        return bytes(position[p if p[3] else (0, 0, 0, 0)] for p in pixels), palette

    sums = {}
    for p, n in exact.items():
        k = _key(p)
        s = sums.get(k)
        if s is None:
            sums[k] = [n, p[0] * n, p[1] * n, p[2] * n, p[3] * n]
        else:
            s[0] += n
            s[1] += p[0] * n
            s[2] += p[1] * n
            s[3] += p[2] * n
            s[4] += p[3] * n
    cells = [(k, tuple(v / s[0] for v in s[1:]), s[0]) for k, s in sums.items()]
    palette = []
    nearest = {}
    for box in median_cut(cells, colours):
        for cell in box:
            nearest[cell[0]] = len(palette)
        palette.append(_mean(box))
    return bytes(nearest[_key(p)] for p in pixels), palette


def quantized_png(width, height, pixels, colours=256):
    indices, palette = quantize(pixels, colours)
    return palette_png(width, height, indices, palette)
