"""A minimal GIF89a writer: one global colour table, whole frames, disposal "none", no
transparency, one delay for every frame and no looping extension (the animation plays once)."""
import struct


def _lzw(indices, min_code_size):
    """GIF's variable-width LZW, packed least significant bit first."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, width):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def reset():
        return {bytes([i]): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, width = reset()
    emit(clear, width)
    prefix = b''
    for value in indices:
        candidate = prefix + bytes([value])
        if candidate in table:
            prefix = candidate
            continue
        emit(table[prefix], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table, next_code, width = reset()
        prefix = bytes([value])
    if prefix:
        emit(table[prefix], width)
    # A decoder adds a table entry for that last code too; when the entry fills the current
    # width, it reads the end code one bit wider.
    if next_code == (1 << width) and width < 12:
        width += 1
    emit(end, width)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def _sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def write(path, width, height, palette, frames, delay_cs):
    """palette: flat RGB list (2..256 entries); frames: one byte string of indices per frame."""
    entries = len(palette) // 3
    bits = max(1, (entries - 1).bit_length())
    palette = list(palette) + [0] * (3 * (1 << bits) - len(palette))
    out = bytearray(b'GIF89a')
    out += struct.pack('<HHBBB', width, height, 0x80 | ((bits - 1) << 4) | (bits - 1), 0, 0)
    out += bytes(palette)
    min_code_size = max(2, bits)
    for pixels in frames:
        assert len(pixels) == width * height
        # Graphic control: disposal 1 (leave in place), no transparency, the delay in 1/100 s.
        out += struct.pack('<BBBBHBB', 0x21, 0xF9, 4, 1 << 2, delay_cs, 0, 0)
        out += struct.pack('<BHHHHB', 0x2C, 0, 0, width, height, 0)
        out.append(min_code_size)
        out += _sub_blocks(_lzw(pixels, min_code_size))
    out.append(0x3B)
    with open(path, 'wb') as f:
        f.write(out)
