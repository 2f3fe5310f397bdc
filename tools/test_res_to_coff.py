#!/usr/bin/env python3
"""Tests of tools/res_to_coff.py: the resource directory it writes is the one the Windows loader
searches (named entries first and in order, then ordinals), identical bodies are stored once, and
every data entry's address is relocated. Run: python3 tools/test_res_to_coff.py"""
import os
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import res_to_coff  # noqa: E402

RT_ICON, RT_RCDATA, RT_MANIFEST = 3, 10, 24


def res_field(value):
    if isinstance(value, int):
        return struct.pack("<HH", 0xFFFF, value)
    return value.encode("utf-16-le") + b"\0\0"


def res_entry(type_, name, body, language=0x0409):
    header = struct.pack("<II", len(body), 0) + res_field(type_) + res_field(name)
    header += b"\0" * (-len(header) % 4)
    header += struct.pack("<IHHII", 0, 0x30, language, 0, 0)
    header = header[:4] + struct.pack("<I", len(header)) + header[8:]
    return header + body + b"\0" * (-len(body) % 4)


def res_file(*entries):
    return res_entry(0, 0, b"", 0) + b"".join(entries)


def walk(section):
    """{(type, name, language): (data offset, size)} read back from the section."""
    def directory(offset):
        named, ids = struct.unpack_from("<HH", section, offset + 12)
        entries = []
        for i in range(named + ids):
            name_field, target = struct.unpack_from("<II", section, offset + 16 + 8 * i)
            if name_field & 0x80000000:
                (length,) = struct.unpack_from("<H", section, name_field & 0x7FFFFFFF)
                start = (name_field & 0x7FFFFFFF) + 2
                key = section[start:start + 2 * length].decode("utf-16-le")
            else:
                key = name_field
            entries.append((key, target))
        return entries

    found = {}
    order = []
    for type_, to_names in directory(0):
        order.append([k for k, _ in directory(0)])
        for name, to_languages in directory(to_names & 0x7FFFFFFF):
            order.append([k for k, _ in directory(to_names & 0x7FFFFFFF)])
            for language, data_entry in directory(to_languages & 0x7FFFFFFF):
                offset, size = struct.unpack_from("<II", section, data_entry)
                found[(type_, name, language)] = (offset, size)
    return found, order


class ResToCoffTest(unittest.TestCase):
    def convert(self, *res_files):
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for i, data in enumerate(res_files):
                paths.append(os.path.join(folder, f"{i}.res"))
                with open(paths[-1], "wb") as f:
                    f.write(data)
            resources = [r for path in paths for r in res_to_coff.read_res(path)]
        return res_to_coff.build_rsrc(resources)

    def test_identical_bodies_are_stored_once_and_every_name_finds_its_bytes(self):
        picture = bytes(range(256)) * 8
        section, relocations = self.convert(
            res_file(res_entry(RT_RCDATA, "DEVICE_WIFI_IMG", picture),
                     res_entry(RT_RCDATA, "DEVICE_WIRELESS_IMG", picture),
                     res_entry(RT_RCDATA, "LANGUAGE_SETTINGS", b"odd length")),
            res_file(res_entry(RT_MANIFEST, 1, b"<assembly/>")))
        found, _ = walk(section)
        self.assertEqual(found[(RT_RCDATA, "DEVICE_WIFI_IMG", 0x0409)], found[(RT_RCDATA, "DEVICE_WIRELESS_IMG", 0x0409)])
        for key, body in [((RT_RCDATA, "DEVICE_WIFI_IMG", 0x0409), picture),
                          ((RT_RCDATA, "LANGUAGE_SETTINGS", 0x0409), b"odd length"),
                          ((RT_MANIFEST, 1, 0x0409), b"<assembly/>")]:
            offset, size = found[key]
            self.assertEqual(section[offset:offset + size], body, key)
        self.assertEqual(section.count(picture), 1)
        self.assertEqual(len(relocations), 4)  # one per data entry, shared bodies included

    def test_named_entries_come_first_in_order_then_ordinals_ascending(self):
        section, _ = self.convert(res_file(
            res_entry(RT_RCDATA, "ZETA", b"z"), res_entry(RT_ICON, 2, b"i2"), res_entry(RT_RCDATA, "ALPHA", b"a"),
            res_entry(RT_ICON, 1, b"i1"), res_entry("CUSTOM", "NAME", b"c")))
        _, order = walk(section)
        self.assertEqual(order[0], ["CUSTOM", RT_ICON, RT_RCDATA])
        self.assertIn([1, 2], order)
        self.assertIn(["ALPHA", "ZETA"], order)

    def test_a_resource_given_twice_or_a_damaged_file_is_refused(self):
        entry = res_entry(RT_RCDATA, "SAME", b"x")
        with self.assertRaises(res_to_coff.ResError):
            self.convert(res_file(entry), res_file(entry))
        with self.assertRaises(res_to_coff.ResError):
            self.convert(res_file(entry)[:-6])


if __name__ == "__main__":
    unittest.main()
