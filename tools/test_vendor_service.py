#!/usr/bin/env python3
"""Tests of tools/vendor_service.py's download server and control API, the parts the Win32 tests do
not reach. Run: python3 tools/test_vendor_service.py"""
import http.client
import json
import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vendor_service as vs  # noqa: E402


class VendorServiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.state = vs.State()
        cls.server = vs.Server(0, cls.state, verbose=False)
        cls.port = cls.server.server_address[1]
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.state.stopping.set()
        cls.server.shutdown()
        cls.server.server_close()

    def setUp(self):
        self.control({"cmd": "reset"})
        self.control({"cmd": "add_file", "path": "/f.exe", "size": 100, "seed": 5, "lastModified": 1700000000})
        self.data = vs.pattern_bytes(100, 5)

    def request(self, method, path, headers=None, body=None, timeout=5):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            try:
                data = response.read()
            except http.client.IncompleteRead as e:
                data = e.partial
            return response.status, dict(response.getheaders()), data
        finally:
            connection.close()

    def control(self, command, expect=200):
        status, _, body = self.request("POST", "/__control", body=json.dumps(command).encode())
        self.assertEqual(status, expect, body)
        return json.loads(body)

    def log(self):
        return json.loads(self.request("GET", "/__log")[2])["log"]

    def test_ranges(self):
        cases = [  # Range header, status, body, Content-Range
            (None, 200, self.data, None),
            ("bytes=40-", 206, self.data[40:], "bytes 40-99/100"),
            ("bytes=10-19", 206, self.data[10:20], "bytes 10-19/100"),
            ("bytes=99-", 206, self.data[99:], "bytes 99-99/100"),
            ("bytes=100-", 416, b"", "bytes */100"),
            ("bytes=500-", 416, b"", "bytes */100"),
        ]
        for header, status, body, content_range in cases:
            with self.subTest(header):
                got_status, headers, got = self.request("GET", "/f.exe", {"Range": header} if header else {})
                self.assertEqual((got_status, got), (status, body))
                self.assertEqual(headers.get("Content-Range"), content_range)
                self.assertEqual(headers["Content-Length"], str(len(body)))
        self.assertEqual([e["range"] for e in self.log()], [c[0] for c in cases])

    def test_if_range_sends_the_rest_only_of_the_same_copy(self):
        same = {"Range": "bytes=40-", "If-Range": "Tue, 14 Nov 2023 22:13:20 GMT"}
        other = {"Range": "bytes=40-", "If-Range": "Tue, 14 Nov 2023 22:13:21 GMT"}
        self.assertEqual(self.request("GET", "/f.exe", same)[:3:2], (206, self.data[40:]))
        self.assertEqual(self.request("GET", "/f.exe", other)[:3:2], (200, self.data))
        # The service logs a request after answering it: wait, so that it does not land in the next test.
        for _ in range(50):
            if len(self.log()) == 2:
                break
            time.sleep(0.05)
        self.assertEqual([e["status"] for e in self.log()], [206, 200])

    def test_head_reports_date_and_length(self):
        status, headers, body = self.request("HEAD", "/f.exe")
        self.assertEqual((status, body), (200, b""))
        self.assertEqual(headers["Content-Length"], "100")
        self.assertEqual(headers["Last-Modified"], "Tue, 14 Nov 2023 22:13:20 GMT")

    def test_faults(self):
        self.control({"cmd": "set_fault", "path": "/f.exe", "mode": "cut", "after": 30, "times": 1})
        self.control({"cmd": "set_fault", "path": "/f.exe", "mode": "ignore_range", "times": 1, "append": True})
        self.control({"cmd": "set_fault", "path": "/f.exe", "mode": "status", "status": 503, "times": 1,
                      "append": True})
        status, headers, body = self.request("GET", "/f.exe")
        self.assertEqual((status, headers["Content-Length"], body), (200, "100", self.data[:30]))
        status, _, body = self.request("GET", "/f.exe", {"Range": "bytes=30-"})
        self.assertEqual((status, body), (200, self.data))
        self.assertEqual(self.request("GET", "/f.exe")[0], 503)
        # Used up: served normally again.
        self.assertEqual(self.request("GET", "/f.exe", {"Range": "bytes=30-"})[:3:2], (206, self.data[30:]))
        self.assertEqual([e["fault"] for e in self.log()], ["cut", "ignore_range", "status", None])

    def test_change_after_a_cut_gives_new_bytes_and_date(self):
        self.control({"cmd": "set_fault", "path": "/f.exe", "mode": "cut", "after": 10, "times": 1,
                      "change": {"step": 2}})
        self.assertEqual(self.request("GET", "/f.exe")[2], self.data[:10])
        _, headers, body = self.request("GET", "/f.exe")
        self.assertEqual(body, bytes(b ^ 0xFF for b in self.data))
        self.assertEqual(headers["Last-Modified"], "Tue, 14 Nov 2023 22:13:22 GMT")

    def test_stall_in_the_body(self):
        self.control({"cmd": "set_fault", "path": "/f.exe", "mode": "stall", "after": 20})
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=1)
        connection.request("GET", "/f.exe")
        response = connection.getresponse()
        self.assertEqual(response.read(20), self.data[:20])
        start = time.monotonic()
        with self.assertRaises(OSError):
            response.read(1)
        self.assertGreaterEqual(time.monotonic() - start, 0.9)
        connection.close()

    def test_rate_paces_the_body(self):
        self.control({"cmd": "add_file", "path": "/slow.exe", "size": 3000, "rate": 6000})
        start = time.monotonic()
        status, _, body = self.request("GET", "/slow.exe", headers={"Range": "bytes=600-"})
        elapsed = time.monotonic() - start
        self.assertEqual((status, body), (206, vs.pattern_bytes(3000, 7)[600:]))
        # 2400 bytes at 6000 a second: 0.4 s, give or take a piece.
        self.assertGreaterEqual(elapsed, 0.3)
        self.assertLess(elapsed, 2.0)
        self.assertEqual(self.log()[-1]["bytes"], 2400)

    def test_scripted_replies_and_bad_commands(self):
        self.control([{"cmd": "set_sid", "sid": "AB12cd34EF", "body": {"success": 1}},
                      {"cmd": "set_userdata", "status": 500, "body": "down"}])
        self.assertEqual(self.request("GET", "/sid/get/AB12cd34EF")[::2], (200, b'{"success": 1}'))
        self.assertEqual(self.request("GET", "/tools/userdata?product=gearwise")[::2], (500, b"down"))
        self.control({"cmd": "remove_sid", "sid": "AB12cd34EF"})
        self.assertEqual(self.request("GET", "/sid/get/AB12cd34EF")[0], 404)
        for bad in ({"cmd": "nope"}, {"cmd": "set_fault", "path": "/f.exe", "mode": "odd"},
                    {"cmd": "add_file", "path": "/g.exe"}, {"cmd": "change_file", "path": "/none"}, "[", {}):
            with self.subTest(bad):
                status, _, body = self.request("POST", "/__control",
                                               body=bad.encode() if isinstance(bad, str) else json.dumps(bad).encode())
                self.assertEqual(status, 400, body)
                self.assertIn("error", json.loads(body))

    def test_collect_keeps_raw_body_and_fields_in_order(self):
        body = "v=1&tid=UA-1&cid={AB}&ea=stub start&el=50%25&ev=\xe9".encode("latin-1")
        self.request("POST", "/collect", {"Content-Type": "application/x-www-form-urlencoded"}, body)
        hit = json.loads(self.request("GET", "/__hits")[2])["hits"][0]
        self.assertEqual(hit["body"].encode("latin-1"), body)
        self.assertEqual(hit["rawFields"][-2:], [["el", "50%25"], ["ev", "\xe9"]])
        self.assertEqual([k for k, _ in hit["fields"]], ["v", "tid", "cid", "ea", "el", "ev"])
        self.assertEqual(hit["fields"][4], ["el", "50%"])
        self.control({"cmd": "clear"})
        self.assertEqual(json.loads(self.request("GET", "/__hits")[2])["hits"], [])


if __name__ == "__main__":
    unittest.main()
