#!/usr/bin/env python3
"""Checks of the committed artwork in res/ui (standard library only, so the normal test run needs
no rendering tools): every device word that can show the device page has its picture, and every
animation is stored so that it plays the same under every GIF decoder. Also checks the GIF writer
of tools/art/pages against an independent decoder.
Run: python3 tools/art/test_artwork.py"""
import os
import random
import struct
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
UI = os.path.join(HERE, os.pardir, os.pardir, 'res', 'ui')

# The device words, index 0 to 31; LAPTOP, NETBOOK and NOTEBOOK (13, 19, 21) are the PC itself
# and ALLDEVICES (0) names none, so these four never show the device page.
DEVICE_NAMES = ('ALLDEVICES AUDIO BIOS BLUETOOTH BLURAY CAMERA CD CPU DISK DISPLAY DVD GRAPHICS HDD '
                'LAPTOP MFP MODEM MONITOR MOTHERBOARD MOUSE NETBOOK NETWORK NOTEBOOK PORTABLEDEVICE '
                'PRINTER SCANNER SCSI SOUND VGA VIDEOCARD WEBCAM WIFI WIRELESS').split()
PAGE = (0xFA, 0xFA, 0xFA)


def read_png(path):
    """(width, height, colour type, palette or None, rows of RGBA tuples) of a non-interlaced
    8-bit PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat, palette, alpha = 8, b'', None, None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour_type, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b'tRNS':
            alpha = list(body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    assert depth == 8 and interlace == 0, path
    channels = {2: 3, 3: 1, 6: 4}[colour_type]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 0xFF
            elif filt == 2:
                line[i] = (line[i] + b) & 0xFF
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        prev = line
        if colour_type == 3:
            rows.append([palette[v] + ((alpha[v] if alpha and v < len(alpha) else 255),) for v in line])
        elif colour_type == 2:
            rows.append([tuple(line[i:i + 3]) + (255,) for i in range(0, stride, 3)])
        else:
            rows.append([tuple(line[i:i + 4]) for i in range(0, stride, 4)])
    return width, height, colour_type, rows


def lzw_decode(data, min_code_size):
    """GIF's LZW, written independently of the encoder under test."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, table, width, prev = bytearray(), None, min_code_size + 1, None
    bits = nbits = 0
    for byte in data:
        bits |= byte << nbits
        nbits += 8
        while nbits >= width:
            code, bits, nbits = bits & ((1 << width) - 1), bits >> width, nbits - width
            if code == clear:
                table = [bytes([i]) for i in range(clear)] + [b'', b'']
                width, prev = min_code_size + 1, None
                continue
            if code == end:
                return bytes(out)
            if prev is None:
                entry = table[code]
            else:
                entry = table[code] if code < len(table) else prev + prev[:1]
                table.append(prev + entry[:1])
                if len(table) == (1 << width) and width < 12:
                    width += 1
            out += entry
            prev = entry
    raise AssertionError('no end code')


def read_gif(path):
    """Everything that decides how a GIF plays: the screen, the global table, the frames
    (position, size, local table, disposal, transparency, delay, indices) and extensions."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:6] == b'GIF89a', path
    width, height, flags = struct.unpack('<HHB', data[6:11])
    pos = 13
    table = []
    if flags & 0x80:
        size = 2 << (flags & 7)
        table = [tuple(data[pos + 3 * i:pos + 3 * i + 3]) for i in range(size)]
        pos += 3 * size
    gif = {'width': width, 'height': height, 'table': table, 'frames': [], 'apps': []}
    control = None

    def blocks(p):
        chunks = []
        while data[p]:
            chunks.append(data[p + 1:p + 1 + data[p]])
            p += 1 + data[p]
        return b''.join(chunks), p + 1

    while data[pos] != 0x3B:
        if data[pos] == 0x21:
            label = data[pos + 1]
            body, pos = blocks(pos + 2)
            if label == 0xF9:
                control = {'disposal': (body[0] >> 2) & 7, 'transparent': bool(body[0] & 1),
                           'delay': struct.unpack('<H', body[1:3])[0]}
            elif label == 0xFF:
                gif['apps'].append(body[:11])
        else:
            assert data[pos] == 0x2C, path
            left, top, w, h, fflags = struct.unpack('<HHHHB', data[pos + 1:pos + 10])
            min_code_size = data[pos + 10]
            body, pos = blocks(pos + 11)
            gif['frames'].append(dict(control or {}, rect=(left, top, w, h), local=bool(fflags & 0x80),
                                      indices=lzw_decode(body, min_code_size)))
            control = None
    return gif


class DevicePictures(unittest.TestCase):
    def test_every_device_that_shows_the_device_page_has_a_picture_of_one_size(self):
        sizes = set()
        for index, name in enumerate(DEVICE_NAMES):
            if index in (0, 13, 19, 21):
                continue
            with self.subTest(name=name):
                path = os.path.join(UI, 'devices', 'DEVICE_%s_IMG.png' % name)
                self.assertTrue(os.path.isfile(path))
                w, h, _, rows = read_png(path)
                sizes.add((w, h))
                # Drawn on a clear background: the page's own colour shows around the device.
                self.assertEqual(rows[0][0][3], 0)
        self.assertEqual(len(sizes), 1, sizes)

    def test_product_picture_has_an_alpha_channel(self):
        w, h, colour_type, rows = read_png(os.path.join(UI, 'ICON_PRODUCT.png'))
        self.assertEqual(colour_type, 6)
        self.assertEqual(rows[0][0][3], 0)


class Animations(unittest.TestCase):
    NAMES = ['PROGRESS_PAGE1_GIF.gif', 'PROGRESS_PAGE3_GIF.gif', 'PROGRESS_PAGE4_GIF.gif']

    def test_every_animation_plays_once_with_whole_frames_and_one_delay(self):
        for name in self.NAMES:
            with self.subTest(name=name):
                gif = read_gif(os.path.join(UI, name))
                # Every frame is stored whole: a wider index would cost in each of them.
                self.assertLessEqual(len(gif['table']), 16)
                self.assertIn(PAGE, gif['table'])
                self.assertEqual(gif['apps'], [], 'a looping extension would repeat it')
                self.assertGreater(len(gif['frames']), 1)
                delays = {f['delay'] for f in gif['frames']}
                self.assertEqual(len(delays), 1, delays)
                self.assertGreaterEqual(delays.pop(), 2)
                for f in gif['frames']:
                    self.assertEqual(f['rect'], (0, 0, gif['width'], gif['height']))
                    self.assertFalse(f['local'])
                    self.assertEqual(f['disposal'], 1)
                    self.assertFalse(f['transparent'])
                    self.assertEqual(len(f['indices']), gif['width'] * gif['height'])
                    # The page colour around the picture, exactly.
                    self.assertEqual(gif['table'][f['indices'][0]], PAGE)

    def test_first_page_keeps_the_text_band_empty_and_ends_empty_for_the_logo(self):
        gif = read_gif(os.path.join(UI, 'PROGRESS_PAGE1_GIF.gif'))
        w, table = gif['width'], gif['table']
        for n, f in enumerate(gif['frames']):
            band = {table[i] for i in f['indices'][:55 * w]}
            self.assertEqual(band, {PAGE}, 'frame %d draws under the text' % n)
        self.assertEqual({table[i] for i in gif['frames'][-1]['indices']}, {PAGE})


class GifWriter(unittest.TestCase):
    def test_frames_come_back_as_written(self):
        sys.path.insert(0, HERE)
        sys.dont_write_bytecode = True
        from pages import gif as writer
        rng = random.Random(7)
        # One-row pictures of every length up to 300 end the stream at every state of the code
        # table; two large ones fill the table and start it again.
        cases = [(colours, n, 1) for colours in (2, 4) for n in range(1, 300)]
        for colours, w, h in cases + [(64, 97, 61), (256, 300, 200)]:
            with self.subTest(colours=colours, width=w, height=h):
                palette = [rng.randrange(256) for _ in range(3 * colours)]
                frames = []
                for _ in range(2):
                    pixels = bytearray()
                    while len(pixels) < w * h:  # runs and noise, enough to fill the code table
                        if rng.random() < 0.5:
                            pixels += bytes([rng.randrange(colours)]) * rng.randrange(1, 30)
                        else:
                            pixels += bytes(rng.randrange(colours) for _ in range(rng.randrange(1, 40)))
                    frames.append(bytes(pixels[:w * h]))
                with tempfile.TemporaryDirectory() as tmp:
                    path = os.path.join(tmp, 'a.gif')
                    writer.write(path, w, h, palette, frames, 8)
                    gif = read_gif(path)
                self.assertEqual([f['indices'] for f in gif['frames']], frames)
                self.assertEqual({f['delay'] for f in gif['frames']}, {8})


if __name__ == '__main__':
    unittest.main()
