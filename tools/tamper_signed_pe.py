#!/usr/bin/env python3
"""Copies a signed PE file with one byte of its signed content changed: halfway to the certificate
table, which the signature covers. Used by the signature tests to make a copy that must not verify.

    tamper_signed_pe.py <signed.exe> <tampered.exe>
"""
import struct
import sys


def main():
    source, target = sys.argv[1], sys.argv[2]
    data = bytearray(open(source, "rb").read())
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    magic = struct.unpack_from("<H", data, pe + 24)[0]
    directories = pe + 24 + (96 if magic == 0x10B else 112)
    cert_offset = struct.unpack_from("<I", data, directories + 4 * 8)[0]
    if cert_offset == 0:
        sys.exit(f"{source} is not signed")
    data[cert_offset // 2] ^= 0x01
    open(target, "wb").write(data)


if __name__ == "__main__":
    main()
