#!/usr/bin/env python3
"""Tests of tools/check_language_tables.py: the shipped tables pass, and each kind of fault that
the checker exists for is reported. Run: python3 tools/test_check_language_tables.py"""
import contextlib
import io
import os
import re
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_language_tables as clt  # noqa: E402

LANG_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "res", "lang")


def set_value(key, value):
    """A mutation that replaces the value of one message line (layout kept)."""
    def mutate(text):
        new, n = re.subn(rf"(?m)^({re.escape(key)} +)= .*$", lambda m: m.group(1) + "= " + value, text)
        assert n == 1, key
        return new
    return mutate


def replace(old, new):
    def mutate(text):
        assert old in text, old
        return text.replace(old, new, 1)
    return mutate


def drop_line(prefix):
    def mutate(text):
        new, n = re.subn(rf"(?m)^{re.escape(prefix)} .*\n", "", text)
        assert n == 1, prefix
        return new
    return mutate


class Shipped(unittest.TestCase):
    def test_hash_matches_the_documented_values(self):
        for key, expected in [("", 0), ("ABC", 0x106143), ("MSG_ACTION_EXIT", 0x69C554E2)]:
            self.assertEqual(clt.key_hash(key), expected, key)

    def test_shipped_tables_pass_and_are_canonical(self):
        with contextlib.redirect_stdout(io.StringIO()):
            self.assertEqual(clt.check_directory(LANG_DIR), [])
        for code in ["ENU", "ESP", "DEU", "FRA", "ITA", "PTB"]:
            with open(os.path.join(LANG_DIR, clt.TABLE_FILE.format(code)), encoding="utf-8") as f:
                text = f.read()
            table = clt.parse_table(code, text, [])
            self.assertEqual(clt.render_table(table.entries), text, code)


class Faults(unittest.TestCase):
    """Each case corrupts one file of a copy of the shipped tables and expects one report."""

    CASES = [
        # layout
        ("ENU", replace("DEF_COMPANY_NAME                                   = ",
                        "DEF_COMPANY_NAME                                  = "), "not a message line"),
        ("DEU", lambda t: re.sub(r"(?m)^(messages\.DEF_PRODUCT_NAME += )[0-9A-F]+$", r"\g<1>1", t),
         "hash 1 is wrong"),
        ("FRA", lambda t: t[:-1], "exactly two line ends"),
        ("ITA", lambda t: t + "\n", "exactly two line ends"),
        ("PTB", lambda t: t.replace("\n", "\r\n"), "contains CR"),
        ("ENU", drop_line("messages.MSG_ACTION_EXIT"), "one hash line per message"),
        ("ESP", set_value("MSG_ACTION_EXIT", "Salir "), "leading or trailing blanks"),
        ("SETTINGS", lambda t: t + "\n", "must not end with a line end"),
        ("SETTINGS", lambda t: t.split("\n", 1)[1], "first line must be a comment"),
        # key sets
        ("ITA", drop_line("MSG_ACTION_EXIT"), "keys missing"),
        ("DEU", replace("MSG_ACTION_EXIT   ", "MSG_ACTION_QUIT   "), "keys not in ENU"),
        ("ENU", drop_line("MSG_INSTALL_HINT_SEND_INFO"), "differ from the product's"),
        ("ESP", set_value("DEF_PRODUCT_YEAR", "2019"), "product words must equal ENU"),
        # per-key structure against ENU
        ("ESP", set_value("MSG_PROGRESS_STATUS_DOWNLOADING", "Cargando..."), "%s 0 differ"),
        ("PTB", set_value("MSG_TRAY_MENU_COMMAND_SHOW", "Mostrar ##DEF_PRODUCT_NAME_FULL##"),
         "references"),
        ("FRA", set_value("MSG_LICENSE_TEXT", "Licence"), "parameters"),
        ("DEU", replace("color: #f58500", "color: #ff0000"), "markup"),
        # single values
        ("DEU", set_value("MSG_ACTION_EXIT", "##DEF_NOPE## Beenden"), "which the table lacks"),
        ("ITA", set_value("MSG_ACTION_EXIT", "## Esci"), "unpaired"),
        ("ENU", set_value("TMP_WELCOME_TEXT", "##MSG_WELCOME_TITLE##"), "reference cycle"),
        ("FRA", replace("[#URL_PRIVACY_POLICY#]", "[#URL_PRIVACY#]"), "unknown condition parameter"),
        ("ESP", set_value("MSG_ACTION_EXIT", "[Salir]"), "stray"),
        ("ESP", set_value("MSG_ACTION_EXIT", "[IF CmdHideTrayIcon]Salir"), "unbalanced [IF]"),
        ("PTB", set_value("MSG_ACTION_EXIT", "Sair 100%"), "other than"),
        ("ITA", set_value("MSG_ACTION_EXIT", "<center>Esci</center>"), "unknown markup tag"),
        ("ITA", set_value("MSG_ACTION_EXIT", "<b>Esci"), "unclosed markup"),
        ("ITA", set_value("MSG_ACTION_EXIT", "Esci <"), "does not open a tag"),
    ]

    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def problems_after(self, code, mutate):
        """Copies the shipped files into the scratch folder, corrupts one, and checks."""
        for n in os.listdir(LANG_DIR):
            shutil.copy(os.path.join(LANG_DIR, n), self.dir)
        name = clt.SETTINGS_FILE if code == "SETTINGS" else clt.TABLE_FILE.format(code)
        path = os.path.join(self.dir, name)
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(mutate(text))
        with contextlib.redirect_stdout(io.StringIO()):
            return clt.check_directory(self.dir)

    def test_each_fault_is_reported(self):
        for i, (code, mutate, expected) in enumerate(self.CASES):
            with self.subTest(case=i, file=code, expected=expected):
                problems = self.problems_after(code, mutate)
                self.assertTrue(any(expected in p for p in problems), problems)

    def test_main_fails_on_a_fault_and_format_repairs_the_layout(self):
        self.problems_after("DEU", replace("messages.DEF_PRODUCT_NAME                          = ",
                                           "messages.DEF_PRODUCT_NAME = "))
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(clt.main(["--dir", self.dir]), 1)
            self.assertEqual(clt.main(["--dir", self.dir, "--format"]), 0)


if __name__ == "__main__":
    unittest.main()
