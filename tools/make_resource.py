#!/usr/bin/env python3
"""Turns a resource source file of the repository into the bytes stored in the executable.

--utf16  read the file as UTF-8 and store it as UTF-16LE with a byte-order mark
--crlf   with --utf16: store line ends as CR LF (sources in the repository use LF)
--pack   store the result as one zlib stream (RFC 1950), the "<name>__C" packed form, made with
         zopfli (a few per cent smaller than zlib's best, unpacked by the same inflate)
"""
import argparse
import os
import subprocess
import sys
import tempfile
import zlib


def pack(data: bytes) -> bytes:
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "resource")
        with open(path, "wb") as f:
            f.write(data)
        packed = subprocess.run(["zopfli", "--zlib", "-c", path], check=True, stdout=subprocess.PIPE).stdout
    if zlib.decompress(packed) != data:
        raise RuntimeError("zopfli's stream does not unpack to the resource")
    return packed


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--utf16", action="store_true")
    parser.add_argument("--crlf", action="store_true")
    parser.add_argument("--pack", action="store_true")
    parser.add_argument("source")
    parser.add_argument("output")
    args = parser.parse_args()

    with open(args.source, "rb") as f:
        data = f.read()
    if args.utf16:
        text = data.decode("utf-8-sig")
        if args.crlf:
            text = text.replace("\r\n", "\n").replace("\n", "\r\n")
        data = b"\xff\xfe" + text.encode("utf-16-le")
    if args.pack:
        data = pack(data)
    with open(args.output, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
