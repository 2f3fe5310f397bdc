#!/usr/bin/env python3
"""Fails when a Windows executable imports a function or library named in a list of forbidden
imports (src/app/delay-loaded-imports.txt): functions newer than the oldest Windows the stub
supports, and libraries it loads only when first used.

    check_imports.py <program.exe> <list>

Lines of the list: "<library> <function or *> [reason]"; '#' starts a comment. Names compare
without regard to case for libraries, exactly for functions.
"""
import struct
import sys


def read_imports(path):
    """{library (lower case): set of function names} of a PE file's import table."""
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path}: not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    pe32_plus = struct.unpack_from("<H", data, optional)[0] == 0x20B
    directories = optional + (112 if pe32_plus else 96)
    import_rva, _ = struct.unpack_from("<II", data, directories + 8)
    table = optional + optional_size
    spans = []
    for i in range(sections):
        virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<8xIIII", data, table + 40 * i)
        spans.append((rva, max(virtual_size, raw_size), raw_offset))

    def offset(address):
        for start, size, raw in spans:
            if start <= address < start + size:
                return raw + address - start
        raise ValueError(f"{path}: address 0x{address:x} outside every section")

    def text(address):
        at = offset(address)
        return data[at:data.index(b"\0", at)].decode("ascii", "replace")

    imports = {}
    if import_rva == 0:
        return imports
    descriptor = offset(import_rva)
    thunk_size, ordinal_bit = (8, 1 << 63) if pe32_plus else (4, 1 << 31)
    while True:
        lookup, _, _, name_rva, address_rva = struct.unpack_from("<IIIII", data, descriptor)
        if name_rva == 0:
            break
        functions = imports.setdefault(text(name_rva).lower(), set())
        at = offset(lookup or address_rva)
        while True:
            entry = struct.unpack_from("<Q" if pe32_plus else "<I", data, at)[0]
            if entry == 0:
                break
            functions.add(f"#{entry & 0xFFFF}" if entry & ordinal_bit else text((entry & 0x7FFFFFFF) + 2))
            at += thunk_size
        descriptor += 20
    return imports


def read_list(path):
    rules = []
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].split()
        if len(line) >= 2:
            rules.append((line[0].lower(), line[1]))
    return rules


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    imports = read_imports(sys.argv[1])
    found = []
    for library, function in read_list(sys.argv[2]):
        names = imports.get(library)
        if names is None:
            continue
        if function == "*":
            found.append(f"{library} (loaded only when first used, or missing on the oldest supported Windows)")
        elif function in names:
            found.append(f"{library} {function} (missing on the oldest supported Windows)")
    for entry in found:
        print(f"{sys.argv[1]}: imports {entry}; look it up at run time instead", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
