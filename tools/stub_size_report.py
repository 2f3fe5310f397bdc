#!/usr/bin/env python3
"""Size report of the release stub: its code part and whole file against their budgets, and the
largest contributors by library and by object, read from the linker map (ld -Map).

    stub_size_report.py <stub.exe> <stub.map> [--top N]

The code part is the file without its resources (.rsrc) and without an attached signature.
Exit status is 0 whatever the figures: the report is for people to read.
"""
import argparse
import collections
import os
import re
import struct
import sys

KIB = 1024
BUDGETS = (  # (what, budget, stretch) in KiB
    ("code part (file without resources)", 250, 200),
    ("whole file", 450, 350),
)


def pe_layout(path):
    """Returns (file size, raw size of .rsrc, size of the attached signature)."""
    data = open(path, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError(f"{path}: not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    # Directory 4 is the certificate table; its "address" is a file offset.
    _, signature_size = struct.unpack_from("<II", data, directories + 4 * 8)
    rsrc = 0
    table = optional + optional_size
    for i in range(sections):
        name, raw_size = struct.unpack_from("<8s8xI", data, table + 40 * i)
        if name.rstrip(b"\0") == b".rsrc":
            rsrc += raw_size
    return len(data), rsrc, signature_size


LINE = re.compile(r"^ (\S+)?\s+0x([0-9a-fA-F]+)\s+0x([0-9a-fA-F]+)\s+(\S.*)$")


def contributors(map_path):
    """Bytes each input file places in the image, from the memory map part of an ld map."""
    by_object = collections.Counter()
    in_memory_map = False
    pending_section = None
    for raw in open(map_path, encoding="utf-8", errors="replace"):
        line = raw.rstrip("\n")
        if not in_memory_map:
            in_memory_map = line.startswith("Linker script and memory map")
            continue
        if re.match(r"^ \S+$", line):  # a long section name; its address and size follow
            pending_section = line.strip()
            continue
        m = LINE.match(line)
        section = None
        if m:
            section = m.group(1) or pending_section
        pending_section = None
        if not m or section is None or section.startswith("*"):
            continue
        address, size, source = int(m.group(2), 16), int(m.group(3), 16), m.group(4).strip()
        if address == 0 or size == 0 or section.startswith((".debug", ".stab", ".bss", "COMMON")):
            continue
        by_object[source] += size
    return by_object


def library_of(source):
    m = re.match(r"^(.*?\.a)\((.*)\)$", source)
    if m:
        return os.path.basename(m.group(1))
    if "ltrans" in source:
        return "project code (link-time optimised)"
    return os.path.basename(source)


def object_name(source):
    m = re.match(r"^(.*?\.a)\((.*)\)$", source)
    if m:
        return f"{os.path.basename(m.group(1))}({m.group(2)})"
    if "ltrans" in source:
        return "project code (link-time optimised)"
    return os.path.relpath(source) if source.startswith("/") else source


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe")
    parser.add_argument("map")
    parser.add_argument("--top", type=int, default=12)
    args = parser.parse_args()

    size, rsrc, signature = pe_layout(args.exe)
    code = size - rsrc - signature
    print(f"release stub: {size} bytes; resources {rsrc} bytes; signature {signature} bytes")
    for (what, budget, stretch), value in zip(BUDGETS, (code, size)):
        verdict = "within stretch" if value <= stretch * KIB else "within budget" if value <= budget * KIB else "OVER BUDGET"
        print(f"  {what}: {value / KIB:.1f} KiB  (budget {budget} KiB, stretch {stretch} KiB): {verdict}")

    if not os.path.exists(args.map):
        print(f"  no linker map at {args.map}")
        return 0
    by_object = contributors(args.map)
    by_library = collections.Counter()
    for source, n in by_object.items():
        by_library[library_of(source)] += n
    total = sum(by_object.values())
    print(f"largest contributors by library (of {total / KIB:.1f} KiB of linked sections):")
    for name, n in by_library.most_common(args.top):
        print(f"  {n / KIB:8.1f} KiB  {name}")
    objects = collections.Counter()
    for source, n in by_object.items():
        objects[object_name(source)] += n
    print("largest contributors by object:")
    for name, n in objects.most_common(args.top):
        print(f"  {n / KIB:8.1f} KiB  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
