#!/usr/bin/env python3
"""Turns a resource source file of the repository into the bytes stored in the executable.

--utf16  read the file as UTF-8 and store it as UTF-16LE with a byte-order mark
--crlf   with --utf16: store line ends as CR LF (sources in the repository use LF)
--pack   store the result as one zlib stream (RFC 1950), the "<name>__C" packed form
"""
import argparse
import sys
import zlib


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
        data = zlib.compress(data, 9)
    with open(args.output, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
