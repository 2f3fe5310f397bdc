#!/usr/bin/env python3
"""A local stand-in for the vendor's web services, for tests: the user-data and SID services, the
analytics collector and the download server, scripted and inspected over a small control API.

It only ever listens on 127.0.0.1.

    python3 tools/vendor_service.py [--port N] [--port-file F] [--script commands.json]
                                    [--parent-pid PID]

Service endpoints
  GET  /tools/userdata?product=...   the scripted user-data reply (default 200 {"success": 0})
  GET  /sid/get/<sid>                the scripted reply of that SID, else 404 with a JSON body
  POST /collect                      recorded as a hit; answers 200 with an empty body
  GET|HEAD <file path>               a registered file: Last-Modified, Content-Length, Range
                                     (206; 416 when the start is at or beyond the end), If-Range
                                     (a date other than Last-Modified gets the whole file)
  GET|POST /__echo/target...         answers with the request target as the server saw it
  POST /__echo/body                  answers with the request body, byte for byte

Control endpoints
  POST /__control   one JSON command, or a list of them; answers {"ok": true} or 400 {"error": ...}
  GET  /__hits      {"hits": [...]}: every POST /collect, in order
  GET  /__log       {"log": [...]}: every request other than the control ones, in order

Commands ("cmd"):
  set_userdata  {"status": 200, "body": <JSON value or text>, "contentType": ...}
  set_sid       {"sid": "...", "status": 200, "body": <JSON value or text>}
  remove_sid    {"sid": "..."}
  add_file      {"path": "/x.exe", one of "text" | "base64" | "size" (+ "seed") | "source" (a local
                 file), "lastModified": epoch seconds or an HTTP date, "noLength": bool,
                 "noLastModified": bool}
  change_file   {"path", new content as for add_file (default: every byte inverted),
                 "lastModified" (default: the old one plus "step" seconds, default 3600)}
  remove_file   {"path"}
  set_fault     {"path", "mode": "cut" | "ignore_range" | "status" | "stall" | "change" | "none",
                 "after": bytes sent before the cut, or before a stall (a stall without it
                 never answers), "status": code (status; default 500), "times": N (default:
                 every request), "verbs": ["GET", ...], "append": bool, "change": {change_file
                 arguments}}
  clear_faults  {"path"} or all paths without it
  clear         forget hits and the request log
  reset         back to the initial state

A body given as text is sent as UTF-8; a JSON value is sent as its JSON text.
"""

import argparse
import base64
import email.utils
import json
import os
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DEFAULT_USERDATA = {"status": 200, "body": {"success": 0}}
UNKNOWN_SID_BODY = {"success": 0, "error": "unknown sid"}
# Each fault mode, and the verbs it applies to unless the command names others.
FAULT_MODES = {
    "cut": ("GET",),
    "ignore_range": ("GET",),
    "status": ("GET", "HEAD"),
    "stall": ("GET", "HEAD"),
    "change": ("GET",),
    "none": ("GET", "HEAD"),
}


class CommandError(Exception):
    pass


def pattern_bytes(size, seed):
    return bytes((i * 31 + seed) & 0xFF for i in range(size))


def parse_time(value):
    if isinstance(value, (int, float)):
        return int(value)
    if isinstance(value, str):
        parsed = email.utils.parsedate_to_datetime(value)
        return int(parsed.timestamp())
    raise CommandError("lastModified must be epoch seconds or an HTTP date")


def file_content(command, default=None):
    if "text" in command:
        return command["text"].encode("utf-8")
    if "base64" in command:
        return base64.b64decode(command["base64"])
    if "size" in command:
        return pattern_bytes(int(command["size"]), int(command.get("seed", 7)))
    if "source" in command:
        with open(command["source"], "rb") as f:
            return f.read()
    if default is not None:
        return default
    raise CommandError("a file needs text, base64, size or source")


def encode_body(body):
    if body is None:
        return b""
    if isinstance(body, str):
        return body.encode("utf-8")
    return json.dumps(body).encode("utf-8")


class State:
    """Everything the service knows; one lock guards it all."""

    def __init__(self):
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        self.reset()

    def reset(self):
        self.userdata = dict(DEFAULT_USERDATA)
        self.sids = {}
        self.files = {}
        self.faults = {}
        self.hits = []
        self.log = []

    def apply(self, command):
        with self.lock:
            self._apply(command)

    def _apply(self, command):
        if not isinstance(command, dict) or "cmd" not in command:
            raise CommandError("a command is an object with a \"cmd\"")
        cmd = command["cmd"]
        if cmd == "set_userdata":
            self.userdata = {"status": int(command.get("status", 200)), "body": command.get("body"),
                             "contentType": command.get("contentType")}
        elif cmd == "set_sid":
            self.sids[self._need(command, "sid")] = {
                "status": int(command.get("status", 200)), "body": command.get("body"),
                "contentType": command.get("contentType")}
        elif cmd == "remove_sid":
            self.sids.pop(self._need(command, "sid"), None)
        elif cmd == "add_file":
            path = self._need_path(command)
            # Even seconds by default, so a DOS-time copy of the date compares equal.
            modified = parse_time(command["lastModified"]) if "lastModified" in command else int(time.time()) // 2 * 2
            self.files[path] = {"data": file_content(command), "lastModified": modified,
                                "noLength": bool(command.get("noLength")),
                                "noLastModified": bool(command.get("noLastModified")),
                                "rate": int(command.get("rate", 0))}
        elif cmd == "change_file":
            self._change_file(self._need_path(command), command)
        elif cmd == "remove_file":
            self.files.pop(self._need_path(command), None)
        elif cmd == "set_fault":
            path = self._need_path(command)
            mode = command.get("mode")
            if mode not in FAULT_MODES:
                raise CommandError("unknown fault mode %r" % mode)
            after = command.get("after")
            fault = {"mode": mode, "after": None if after is None else int(after),
                     "status": int(command.get("status", 500)),
                     "times": command.get("times"),
                     "verbs": [v.upper() for v in command.get("verbs", FAULT_MODES[mode])],
                     "change": command.get("change", {})}
            if command.get("append"):
                self.faults.setdefault(path, []).append(fault)
            else:
                self.faults[path] = [fault]
        elif cmd == "clear_faults":
            if "path" in command:
                self.faults.pop(command["path"], None)
            else:
                self.faults.clear()
        elif cmd == "clear":
            self.hits = []
            self.log = []
        elif cmd == "reset":
            self.reset()
        else:
            raise CommandError("unknown command %r" % cmd)

    @staticmethod
    def _need(command, key):
        if key not in command:
            raise CommandError("%s needs %r" % (command["cmd"], key))
        return str(command[key])

    def _need_path(self, command):
        path = self._need(command, "path")
        if not path.startswith("/"):
            raise CommandError("a path starts with /")
        return path

    def _change_file(self, path, command):
        entry = self.files.get(path)
        if entry is None:
            raise CommandError("no file at %s" % path)
        entry["data"] = file_content(command, default=bytes(b ^ 0xFF for b in entry["data"]))
        if "lastModified" in command:
            entry["lastModified"] = parse_time(command["lastModified"])
        else:
            entry["lastModified"] += int(command.get("step", 3600))

    def take_fault(self, path, verb):
        """The fault that applies to this request, counted as used."""
        with self.lock:
            queue = self.faults.get(path, [])
            for fault in queue:
                if verb not in fault["verbs"]:
                    continue
                if fault["times"] is not None:
                    fault["times"] -= 1
                    if fault["times"] <= 0:
                        queue.remove(fault)
                return dict(fault)
            return None

    def change_after(self, path, fault):
        with self.lock:
            if path in self.files:
                self._change_file(path, dict(fault.get("change") or {}, cmd="change_file"))


def form_fields(body):
    """The fields of a form body in order: as sent, and percent-decoded."""
    text = body.decode("latin-1")
    raw = [pair.split("=", 1) if "=" in pair else [pair, ""] for pair in text.split("&") if pair]
    decoded = [[urllib.parse.unquote_plus(k, "latin-1"), urllib.parse.unquote_plus(v, "latin-1")] for k, v in raw]
    return raw, decoded


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "VendorService/1"

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("vendor_service: " + (fmt % args) + "\n")

    @property
    def state(self):
        return self.server.state

    # Request plumbing

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def split_target(self):
        parsed = urllib.parse.urlsplit(self.path)
        return parsed.path, parsed.query

    def record(self, status, sent, fault=None):
        path, query = self.split_target()
        if path.startswith("/__") and not path.startswith("/__echo"):
            return
        with self.state.lock:
            self.state.log.append({"method": self.command, "path": path, "query": query, "target": self.path,
                                   "range": self.headers.get("Range"), "status": status, "bytes": sent,
                                   "fault": fault})

    def reply(self, status, body=b"", content_type="text/plain; charset=utf-8", extra=None, head=False):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in (extra or {}).items():
            self.send_header(name, value)
        self.end_headers()
        if not head and body:
            self.wfile.write(body)
        return 0 if head else len(body)

    def reply_json(self, status, value):
        return self.reply(status, json.dumps(value).encode("utf-8"), "application/json")

    def scripted(self, entry):
        body = encode_body(entry.get("body"))
        content_type = entry.get("contentType") or (
            "text/plain; charset=utf-8" if isinstance(entry.get("body"), str) else "application/json")
        return self.reply(entry.get("status", 200), body, content_type), entry.get("status", 200)

    # Verbs

    def do_GET(self):
        self.handle_any(self.read_body())

    def do_POST(self):
        self.handle_any(self.read_body())

    def do_HEAD(self):
        self.handle_any(b"")

    def do_PUT(self):
        self.handle_any(self.read_body())

    def handle_any(self, body):
        path, query = self.split_target()
        if path == "/__control" and self.command == "POST":
            return self.control(body)
        if path == "/__hits" and self.command == "GET":
            with self.state.lock:
                hits = list(self.state.hits)
            return self.reply_json(200, {"hits": hits})
        if path == "/__log" and self.command == "GET":
            with self.state.lock:
                log = list(self.state.log)
            return self.reply_json(200, {"log": log})
        if path.startswith("/__echo/target"):
            sent = self.reply(200, self.path.encode("utf-8"), head=self.command == "HEAD")
            return self.record(200, sent)
        if path.startswith("/__echo/body"):
            sent = self.reply(200, body, "application/octet-stream", head=self.command == "HEAD")
            return self.record(200, sent)
        if path in ("/tools/userdata", "/collect") or path.startswith("/sid/get/"):
            # The services can be made silent or failing like any download path.
            fault = self.state.take_fault(path, self.command)
            if fault and fault["mode"] == "stall":
                self.record(0, 0, "stall")
                return self.stall()
            if fault and fault["mode"] == "status":
                sent = self.reply(fault["status"], b"fault: status %d" % fault["status"])
                return self.record(fault["status"], sent, "status")
        if path == "/collect" and self.command == "POST":
            return self.collect(path, query, body)
        if path == "/tools/userdata" and self.command == "GET":
            with self.state.lock:
                entry = dict(self.state.userdata)
            sent, status = self.scripted(entry)
            return self.record(status, sent)
        if path.startswith("/sid/get/") and self.command == "GET":
            sid = urllib.parse.unquote(path[len("/sid/get/"):])
            with self.state.lock:
                entry = self.state.sids.get(sid)
            entry = dict(entry) if entry else {"status": 404, "body": UNKNOWN_SID_BODY}
            sent, status = self.scripted(entry)
            return self.record(status, sent)
        with self.state.lock:
            known = path in self.state.files
        if known and self.command in ("GET", "HEAD"):
            return self.serve_file(path)
        sent = self.reply(404, b"not found: " + path.encode("utf-8"), head=self.command == "HEAD")
        self.record(404, sent)

    def control(self, body):
        try:
            commands = json.loads(body.decode("utf-8"))
            for command in commands if isinstance(commands, list) else [commands]:
                self.state.apply(command)
        except (CommandError, ValueError, KeyError, TypeError, OSError) as e:
            return self.reply_json(400, {"error": str(e)})
        return self.reply_json(200, {"ok": True})

    def collect(self, path, query, body):
        raw, decoded = form_fields(body)
        hit = {"path": path, "query": query, "contentType": self.headers.get("Content-Type"),
               "body": body.decode("latin-1"), "bodyBase64": base64.b64encode(body).decode("ascii"),
               "rawFields": raw, "fields": decoded, "time": time.time()}
        with self.state.lock:
            self.state.hits.append(hit)
        self.record(200, self.reply(200))

    # Downloads

    def serve_file(self, path):
        head = self.command == "HEAD"
        fault = self.state.take_fault(path, self.command)
        mode = fault["mode"] if fault else None
        if mode == "stall" and fault["after"] is None:
            self.record(0, 0, mode)
            self.stall()
            return
        if mode == "status":
            sent = self.reply(fault["status"], b"fault: status %d" % fault["status"], head=head)
            return self.record(fault["status"], sent, mode)

        with self.state.lock:
            entry = dict(self.state.files[path])
        data = entry["data"]
        size = len(data)
        headers = {"Accept-Ranges": "bytes"}
        if not entry["noLastModified"]:
            headers["Last-Modified"] = email.utils.formatdate(entry["lastModified"], usegmt=True)

        status, start, end = 200, 0, size
        requested = self.headers.get("Range")
        # If-Range: a range of another copy of the file is not sent; the whole file is.
        if_range = self.headers.get("If-Range")
        if requested and if_range is not None and if_range != headers.get("Last-Modified"):
            requested = None
        if requested and mode != "ignore_range":
            first = parse_range(requested, size)
            if first is None:
                status = 416
            elif first is not False:
                status, (start, end) = 206, first
        if status == 416:
            headers["Content-Range"] = "bytes */%d" % size
            sent = self.reply(416, b"", extra=headers, head=head)
            return self.record(416, sent, mode)
        if status == 206:
            headers["Content-Range"] = "bytes %d-%d/%d" % (start, end - 1, size)
        body = data[start:end]

        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if entry["noLength"]:
            self.send_header("Connection", "close")
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(len(body)))
        for name, value in headers.items():
            self.send_header(name, value)
        self.end_headers()
        sent = 0
        if not head:
            if mode in ("cut", "stall"):
                body = body[:fault["after"] or 0]
            sent = self.send_body(body, entry["rate"])
            if sent is None:
                return self.record(status, 0, "gone")
            if mode == "cut":
                self.cut()
            elif mode == "stall":
                self.record(status, sent, mode)
                self.stall()
                return
        self.record(status, sent, mode)
        if mode == "change" or (fault and fault.get("change") and mode != "none"):
            self.state.change_after(path, fault)

    def send_body(self, body, rate):
        """Sends the body, at `rate` bytes per second when that is set (a slow link that a test can
        watch and pause); None when the client went away."""
        try:
            if rate <= 0:
                self.wfile.write(body)
                self.wfile.flush()
                return len(body)
            # Twenty pieces a second, each on time by the clock, so the rate holds over the whole body.
            piece = max(1, rate // 20)
            began = time.monotonic()
            for offset in range(0, len(body), piece):
                due = began + offset / rate
                delay = due - time.monotonic()
                if delay > 0 and self.state.stopping.wait(delay):
                    return None
                self.wfile.write(body[offset:offset + piece])
                self.wfile.flush()
            return len(body)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True
            return None

    def stall(self):
        self.state.stopping.wait()
        self.close_connection = True

    def cut(self):
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


def parse_range(header, size):
    """(start, end) of a single "bytes=" range; None when it cannot be satisfied; False when it is
    not a range this server understands (the whole file is sent)."""
    unit, _, ranges = header.partition("=")
    if unit.strip().lower() != "bytes" or "," in ranges:
        return False
    first, _, last = ranges.strip().partition("-")
    try:
        if first == "":
            count = int(last)
            return (max(size - count, 0), size) if count > 0 and size > 0 else None
        start = int(first)
        end = min(int(last) + 1, size) if last else size
    except ValueError:
        return False
    if start >= size or end <= start:
        return None
    return start, end


class Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port, state, verbose):
        super().__init__(("127.0.0.1", port), Handler)
        self.state = state
        self.verbose = verbose


def watch_parent(parent_pid, server):
    """Stops the service when the process that started it is gone, even if it was killed."""
    while True:
        time.sleep(1)
        try:
            os.kill(parent_pid, 0)
        except ProcessLookupError:
            server.state.stopping.set()
            server.shutdown()
            return
        except PermissionError:
            pass


def write_port_file(path, port):
    temporary = path + ".tmp"
    with open(temporary, "w") as f:
        f.write("%d\n" % port)
    os.replace(temporary, path)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=0, help="port to bind (default: a free one)")
    parser.add_argument("--port-file", help="write the chosen port to this file once listening")
    parser.add_argument("--script", help="JSON file: a list of control commands, or {\"commands\": [...]}")
    parser.add_argument("--parent-pid", type=int, help="stop when this process is gone")
    parser.add_argument("--verbose", action="store_true", help="log every request to stderr")
    args = parser.parse_args(argv)

    state = State()
    if args.script:
        with open(args.script, encoding="utf-8") as f:
            script = json.load(f)
        for command in script.get("commands", []) if isinstance(script, dict) else script:
            state.apply(command)

    server = Server(args.port, state, args.verbose)
    port = server.server_address[1]
    if args.port_file:
        write_port_file(args.port_file, port)
    print("vendor_service listening on http://127.0.0.1:%d" % port, flush=True)
    if args.parent_pid:
        threading.Thread(target=watch_parent, args=(args.parent_pid, server), daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        state.stopping.set()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
