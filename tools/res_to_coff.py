#!/usr/bin/env python3
"""Turns compiled resource files (.res, as windres -O res writes them) into one COFF object whose
.rsrc section the linker takes as it is, storing the bytes of identical resources once.

Several names may hold the same picture (a device has more than one word); the executable's
resource directory then gives each name its own entry, all pointing at one copy of the data.
The linker copies a single .rsrc input unchanged; several it merges itself, and its merge does not
cope with shared bodies (GNU ld 2.40 aborts). Every resource of the executable must therefore come
through this one object.

usage: res_to_coff.py --machine i686|x86_64 <out.obj> <in.res> [<in.res> ...]
"""
import argparse
import struct
import sys

IMAGE_FILE_MACHINE = {"i686": 0x014C, "x86_64": 0x8664}
# Relocation of a data entry's address: relative to the image base.
ADDR32NB = {"i686": 0x0007, "x86_64": 0x0003}
SECTION_FLAGS = 0x40000040 | 0x00300000  # initialized data, readable, 4-byte aligned


class ResError(Exception):
    pass


def read_name(data, pos):
    """A type or name field: an ordinal (0xFFFF, id) or a zero-terminated UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, pos)
    if first == 0xFFFF:
        (ordinal,) = struct.unpack_from("<H", data, pos + 2)
        return ordinal, pos + 4
    end = pos
    while True:
        if end + 2 > len(data):
            raise ResError("unterminated resource name")
        if struct.unpack_from("<H", data, end)[0] == 0:
            break
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def read_res(path):
    """The resources of one .res file: (type, name, language, data) in file order."""
    with open(path, "rb") as f:
        data = f.read()
    resources = []
    pos = 0
    while pos + 8 <= len(data):
        data_size, header_size = struct.unpack_from("<II", data, pos)
        if header_size < 24 or pos + header_size + data_size > len(data):
            raise ResError(f"{path}: damaged resource header at {pos}")
        type_, p = read_name(data, pos + 8)
        name, p = read_name(data, p)
        p = (p + 3) & ~3
        _, _, language = struct.unpack_from("<IHH", data, p)
        body = data[pos + header_size:pos + header_size + data_size]
        # The empty entry that starts every .res file is not a resource.
        # Names are stored upper-case, as the resource compiler stores them and the loader seeks them.
        type_ = type_.upper() if isinstance(type_, str) else type_
        name = name.upper() if isinstance(name, str) else name
        if not (type_ == 0 and name == 0 and data_size == 0):
            resources.append((type_, name, language, body))
        pos = (pos + header_size + data_size + 3) & ~3
    return resources


def sort_key(key):
    # Named entries come first, in the order of their upper-case text; then ordinals, ascending.
    return (0, key.upper(), 0) if isinstance(key, str) else (1, "", key)


def build_rsrc(resources):
    """The .rsrc section's bytes and the offsets of the data entries' address fields."""
    tree = {}
    for type_, name, language, body in resources:
        leaf = tree.setdefault(type_, {}).setdefault(name, {})
        if language in leaf:
            raise ResError(f"resource {type_}/{name}/{language} given twice")
        leaf[language] = body

    # Layout: the directories (types, names, languages; breadth first), the data entries, the name
    # strings, then the bodies. Offsets of subdirectories carry the high bit; data entries do not.
    levels = [[tree]]
    for _ in range(2):
        levels.append([node[k] for node in levels[-1] for k in sorted(node, key=sort_key)])
    dir_offsets = {}
    offset = 0
    for lvl in levels:
        for node in lvl:
            dir_offsets[id(node)] = offset
            offset += 16 + 8 * len(node)
    leaves = [node[k] for node in levels[2] for k in sorted(node, key=sort_key)]
    data_entry_offset = {}
    for i, body in enumerate(leaves):
        data_entry_offset[i] = offset + 16 * i
    offset += 16 * len(leaves)
    strings = {}
    for lvl in levels:
        for node in lvl:
            for key in node:
                if isinstance(key, str) and key not in strings:
                    strings[key] = offset
                    offset += 2 + 2 * len(key)
    offset = (offset + 7) & ~7
    blobs = {}
    blob_order = []
    for body in leaves:
        if body not in blobs:
            blobs[body] = offset
            blob_order.append(body)
            offset = (offset + len(body) + 7) & ~7

    out = bytearray(offset)
    relocations = []
    leaf_index = 0
    for depth, lvl in enumerate(levels):
        for node in lvl:
            pos = dir_offsets[id(node)]
            keys = sorted(node, key=sort_key)
            named = sum(1 for k in keys if isinstance(k, str))
            struct.pack_into("<IIHHHH", out, pos, 0, 0, 0, 0, named, len(keys) - named)
            for i, key in enumerate(keys):
                name_field = (0x80000000 | strings[key]) if isinstance(key, str) else key
                if depth < 2:
                    target = 0x80000000 | dir_offsets[id(node[key])]
                else:
                    target = data_entry_offset[leaf_index]
                    leaf_index += 1
                struct.pack_into("<II", out, pos + 16 + 8 * i, name_field, target)
    for i, body in enumerate(leaves):
        pos = data_entry_offset[i]
        struct.pack_into("<IIII", out, pos, blobs[body], len(body), 0, 0)
        relocations.append(pos)
    for key, pos in strings.items():
        encoded = key.encode("utf-16-le")
        struct.pack_into("<H", out, pos, len(key))
        out[pos + 2:pos + 2 + len(encoded)] = encoded
    for body in blob_order:
        out[blobs[body]:blobs[body] + len(body)] = body
    return bytes(out), relocations


def write_coff(path, machine, section, relocations):
    header_size = 20 + 40
    relocations_at = header_size + len(section)
    symbols_at = relocations_at + 10 * len(relocations)
    out = bytearray()
    out += struct.pack("<HHIIIHH", IMAGE_FILE_MACHINE[machine], 1, 0, symbols_at, 1, 0, 0)
    out += struct.pack("<8sIIIIIIHHI", b".rsrc", 0, 0, len(section), header_size, relocations_at, 0,
                       len(relocations), 0, SECTION_FLAGS)
    out += section
    for offset in relocations:
        out += struct.pack("<IIH", offset, 0, ADDR32NB[machine])
    # One symbol, the section itself, which the relocations are relative to.
    out += struct.pack("<8sIhHBB", b".rsrc", 0, 1, 0, 3, 0)
    out += struct.pack("<I", 4)  # empty string table
    with open(path, "wb") as f:
        f.write(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--machine", choices=sorted(IMAGE_FILE_MACHINE), required=True)
    parser.add_argument("output")
    parser.add_argument("inputs", nargs="+")
    args = parser.parse_args()
    try:
        resources = [r for path in args.inputs for r in read_res(path)]
        section, relocations = build_rsrc(resources)
    except (ResError, OSError, struct.error) as error:
        print(f"res_to_coff: {error}", file=sys.stderr)
        return 1
    write_coff(args.output, args.machine, section, relocations)
    return 0


if __name__ == "__main__":
    sys.exit(main())
