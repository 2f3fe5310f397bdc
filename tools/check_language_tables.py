#!/usr/bin/env python3
"""Checks the language tables and the language settings in res/lang (authoring aid).

The sources are UTF-8 with LF line ends; the build stores them as UTF-16LE with CR LF
(tools/make_resource.py), so everything checked here holds for the resources as well.

Checked for LANGUAGE_SETTINGS.txt: a first comment line beginning with ";", then the single line
"Languages = <codes>" without a final line end; every listed code has a table, ENU among them.

Checked for every LANGUAGE_TABLE_<code>.txt:
  - layout: "[messages]", empty line, message lines "KEY<blanks>= value" with "=" in column 52,
    empty line, "[Hashes]", empty line, lines "messages.KEY<blanks>= HASH" (same column, upper-case
    hex of the key hash), and the text ends with exactly two line ends;
  - values carry no leading/trailing blanks or control characters (the loader would trim them);
  - ENU holds the product's keys in their fixed order and a hash line for every message; every
    other table holds exactly ENU's key set; DEF_ rows are the same in every table;
  - per key, against ENU: the number of "%s", the set of "##KEY##" references, the set of "[#NAME#]"
    parameters and the markup tags other than line breaks (verbatim); no other "%" directive;
  - references pair up and name keys of the same table, with no reference cycle; parameters are
    ones the localizer registers; no stray "[" that the condition parser could take for a statement;
    markup uses only the renderer's tags, with opening and closing tags balanced.
A differing number of "/r/n" or line-break tags is reported as a note only.

Usage: check_language_tables.py [--dir DIR] [--format]
  --format  first rewrite every table into the canonical layout (key order kept, hash lines
            recomputed for every message), then check.
Exit status 0 when everything holds, 1 otherwise (each problem is printed on its own line).
"""
import argparse
import os
import re
import sys
from collections import Counter

COLUMN = 51  # the key field width: "=" stands in column 52
SETTINGS_FILE = "LANGUAGE_SETTINGS.txt"
TABLE_FILE = "LANGUAGE_TABLE_{}.txt"

DEVICE_WORDS = [
    "ALLDEVICES", "AUDIO", "BIOS", "BLUETOOTH", "BLURAY", "CAMERA", "CD", "CPU", "DISK", "DISPLAY",
    "DVD", "GRAPHICS", "HDD", "LAPTOP", "MFP", "MODEM", "MONITOR", "MOTHERBOARD", "MOUSE", "NETBOOK",
    "NETWORK", "NOTEBOOK", "PORTABLEDEVICE", "PRINTER", "SCANNER", "SCSI", "SOUND", "VGA", "VIDEOCARD",
    "WEBCAM", "WIFI", "WIRELESS",
]

# The keys of the ENU table, in its order.
ENU_KEYS = [
    "DEF_COMPANY_NAME", "DEF_PRODUCT_NAME", "DEF_PRODUCT_NAME_UPPER", "DEF_PRODUCT_NAME_FOR_URLS",
    "DEF_PRODUCT_NAME_INTERNAL", "DEF_PRODUCT_YEAR", "DEF_PRODUCT_NAME_FULL", "DEF_APP_ZEPHYRIX",
    "DEF_APP_MENDORA", "MSG_WELCOME_LOGO_TITLE", "TMP_WELCOME_TITLE", "TMP_WELCOME_TEXT",
    "MSG_WELCOME_TITLE", "MSG_LICENSE_TEXT", "MSG_LICENSE_TEXT_ST", "TMP_WELCOME_TITLE_ERROR_CODE",
    "MSG_WELCOME_TITLE_ERROR_CODE", "MSG_WELCOME_START_BUTTON", "MSG_WELCOME_CANCEL_BUTTON",
    "MSG_WELCOME_OFFER_CHECKBOX", "MSG_WELCOME_OFFER_CHECKBOX_B", "MSG_WELCOME_SEND_ANONYMOUS_INFO",
    "MSG_WELCOME_LAUNCH_APP", "MSG_PROGRESS_STATUS_DOWNLOADING", "MSG_PROGRESS_STATUS_PAUSED",
    "MSG_PROGRESS_STATUS_INSTALLING", "MSG_PROGRESS_STATUS_INSTALL_INIT",
    "MSG_PROGRESS_STATUS_INSTALL_INIT_ST", "MSG_PROGRESS_STATUS_FINALIZING",
    "MSG_PROGRESS_STATUS_UNINSTALLING_PREV", "MSG_PROGRESS_PAGE1_GIF_TEXT", "MSG_PROGRESS_PAGE2_TEXT",
    "MSG_PROGRESS_PAGE3_TEXT", "MSG_PROGRESS_PAGE4_TEXT", "MSG_INFO_PAGE5_TEXT", "MSG_MAIN_WINDOW_TITLE",
    "MSG_MAIN_WINDOW_CLOSE_QUERY", "MSG_MAIN_WINDOW_CLOSE_QUERY_ST", "TMP_VIDEOIMPROVE_TITLE",
    "TMP_VIDEOIMPROVE_TEXT", "MSG_VIDEOIMPROVE_TITLE", "MSG_VIDEOIMPROVE_REJECT_BTN",
    "MSG_VIDEOIMPROVE_ACCEPT_BTN", "MSG_TRAY_MENU_COMMAND_EXIT", "MSG_TRAY_MENU_COMMAND_PAUSE",
    "MSG_TRAY_MENU_COMMAND_RESUME", "MSG_TRAY_MENU_COMMAND_SHOW", "MSG_TRAY_MENU_COMMAND_HIDE",
    "MSG_ACTION_EXIT", "MSG_USER_NOT_ADMIN", "MSG_UNINSTALL_PREVIOUS",
] + ["MSG_DEVICE_TYPE_NAME_" + w for w in DEVICE_WORDS] + ["MSG_INSTALL_HINT_SEND_INFO"]

# Condition parameters the localizer registers (compared without regard to case).
KNOWN_PARAMS = {
    "SETUP_NAME_ERROR_CODE", "URL_DOWNLOAD_INSTALLER", "URL_GOOGLE_ANALITICS", "GEARWISE_BUILD",
    "ISWIZARDOFFERINSTALLED", "CMDHIDETRAYICON", "CMDDISPLAYOFFERS", "CMDDOWNLOADURL", "CMDCAMPAING",
    "CMDRUNAPPLICATION", "CMDSKIPSTARTPAGE", "CMDSKIPAFTERINSTALLPAGE", "STUB_WELCOMEPAGE_LOGOCOLOR",
    "URL_LICENSE_AGREEMENT", "URL_PRIVACY_POLICY",
}

# Tags of the label renderer; BR and IMG stand alone.
KNOWN_TAGS = {"FONT", "SPAN", "B", "I", "U", "BR", "IMG", "A"}
SINGLE_TAGS = {"BR", "IMG"}

KEY_RE = re.compile(r"[A-Z][A-Z0-9_]*\Z")
HEX_RE = re.compile(r"[0-9A-F]{1,8}\Z")
PARAM_RE = re.compile(r"\[#([^#\[\]]*)#\]")
TAG_RE = re.compile(r"<\s*(/?)\s*([A-Za-z0-9_]*)([^<>]*)>")
STATEMENT_RE = re.compile(r"\[(/?)(IF|ELSE|OUT|VAR)\b", re.IGNORECASE)


def key_hash(key: str) -> int:
    """H := rotl32(H, 7) + C over the UTF-16 code units of the key, modulo 2^32."""
    h = 0
    data = key.encode("utf-16-le")
    for i in range(0, len(data), 2):
        c = data[i] | (data[i + 1] << 8)
        h = (((h << 7) | (h >> 25)) & 0xFFFFFFFF) + c & 0xFFFFFFFF
    return h


def message_line(key: str, value: str) -> str:
    return key.ljust(COLUMN) + "= " + value


def hash_line(key: str) -> str:
    return ("messages." + key).ljust(COLUMN) + "= " + format(key_hash(key), "X")


def render_table(entries) -> str:
    """The canonical text of a table from (key, value) pairs, with a hash line for every message."""
    lines = ["[messages]", ""]
    lines += [message_line(k, v) for k, v in entries]
    lines += ["", "[Hashes]", ""]
    lines += [hash_line(k) for k, _ in entries]
    return "\n".join(lines) + "\n\n"


class Table:
    def __init__(self, code):
        self.code = code
        self.entries = []  # (key, value) in file order
        self.values = {}
        self.hash_keys = []


def read_text(path, problems, name):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        problems.append(f"{name}: cannot read: {e.strerror}")
        return None
    if data.startswith(b"\xef\xbb\xbf"):
        problems.append(f"{name}: starts with a byte-order mark (the source is plain UTF-8)")
        data = data[3:]
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        problems.append(f"{name}: not valid UTF-8 at byte {e.start}")
        return None
    if "\r" in text:
        problems.append(f"{name}: contains CR; the source uses LF line ends only")
        text = text.replace("\r\n", "\n").replace("\r", "\n")
    return text


def parse_table(code, text, problems):
    """Parses the stored layout strictly; reports every deviation."""
    name = TABLE_FILE.format(code)
    t = Table(code)
    if not text.endswith("\n\n") or text.endswith("\n\n\n"):
        problems.append(f"{name}: the text must end with exactly two line ends")
    lines = text.rstrip("\n").split("\n")
    if lines[:2] != ["[messages]", ""]:
        problems.append(f"{name}: must begin with the line \"[messages]\" and an empty line")
    try:
        hashes_at = lines.index("[Hashes]")
    except ValueError:
        problems.append(f"{name}: no \"[Hashes]\" line")
        hashes_at = len(lines) + 1
    if hashes_at <= len(lines):
        if lines[hashes_at - 1] != "":
            problems.append(f"{name}:{hashes_at + 1}: an empty line must stand before \"[Hashes]\"")
        if hashes_at + 1 >= len(lines) or lines[hashes_at + 1] != "":
            problems.append(f"{name}:{hashes_at + 1}: an empty line must follow \"[Hashes]\"")
    message_end = hashes_at - 1 if hashes_at <= len(lines) else len(lines)
    for no in range(2, message_end):
        line = lines[no]
        where = f"{name}:{no + 1}"
        key = line[:COLUMN].rstrip(" ")
        if not KEY_RE.match(key) or line[COLUMN:COLUMN + 2] != "= " or len(line) < COLUMN + 2 \
                or line[:COLUMN] != key.ljust(COLUMN):
            problems.append(f"{where}: not a message line (key padded to {COLUMN} characters, "
                            f"then \"= \" and the value): {line!r}")
            continue
        value = line[COLUMN + 2:]
        if value != value.strip("".join(chr(c) for c in range(33))):
            problems.append(f"{where}: {key}: the value has leading or trailing blanks "
                            f"(the loader trims them)")
        if any(ord(ch) < 32 for ch in value):
            problems.append(f"{where}: {key}: the value holds a control character")
        if key in t.values:
            problems.append(f"{where}: {key}: duplicate key (the loader only finds the first)")
            continue
        t.entries.append((key, value))
        t.values[key] = value
    for no in range(hashes_at + 2, len(lines)):
        line = lines[no]
        where = f"{name}:{no + 1}"
        field = line[:COLUMN].rstrip(" ")
        digits = line[COLUMN + 2:]
        if not field.startswith("messages.") or line[COLUMN:COLUMN + 2] != "= " \
                or line[:COLUMN] != field.ljust(COLUMN) or not HEX_RE.match(digits):
            problems.append(f"{where}: not a hash line (\"messages.KEY\" padded to {COLUMN} "
                            f"characters, then \"= \" and upper-case hex digits): {line!r}")
            continue
        key = field[len("messages."):]
        if key not in t.values:
            problems.append(f"{where}: hash line for {key}, which is not a message of the table")
        elif key in t.hash_keys:
            problems.append(f"{where}: {key}: second hash line")
        elif int(digits, 16) != key_hash(key):
            problems.append(f"{where}: {key}: hash {digits} is wrong, expected "
                            f"{key_hash(key):X}")
        t.hash_keys.append(key)
    return t


def references(value):
    """The "##KEY##" references of a value in order, or None when a marker is unpaired."""
    parts = value.split("##")
    if len(parts) % 2 == 0:
        return None
    return parts[1::2]


def tags(value):
    """(closing, NAME, verbatim text) of every markup tag of a value."""
    return [(m.group(1) == "/", m.group(2).upper(), m.group(0)) for m in TAG_RE.finditer(value)]


def check_value(name, key, value, problems):
    """Checks one value on its own: markers, parameters, statements, markup, format directives."""
    refs = references(value)
    if refs is None:
        problems.append(f"{name}: {key}: unpaired \"##\" marker")
    elif any(not KEY_RE.match(r) for r in refs):
        problems.append(f"{name}: {key}: malformed reference between \"##\" markers: "
                        f"{[r for r in refs if not KEY_RE.match(r)]}")
    for p in PARAM_RE.findall(value):
        if p.upper() not in KNOWN_PARAMS:
            problems.append(f"{name}: {key}: unknown condition parameter [#{p}#]")
    rest = PARAM_RE.sub("", value)
    depth = 0
    for m in STATEMENT_RE.finditer(rest):
        word = m.group(2).upper()
        if word == "IF" and m.group(1) == "":
            depth += 1
        elif word == "IF":
            depth -= 1
        if depth < 0:
            break
    if depth != 0:
        problems.append(f"{name}: {key}: unbalanced [IF] ... [/IF] statement")
    if "[" in STATEMENT_RE.sub("", rest):
        problems.append(f"{name}: {key}: stray \"[\" (only \"[#NAME#]\" parameters and condition "
                        f"statements may use brackets)")
    if re.search(r"%(?!s)", value):
        problems.append(f"{name}: {key}: \"%\" other than \"%s\" (the caller formats the text)")
    stack = []
    for closing, tag, text in tags(value):
        if tag not in KNOWN_TAGS:
            problems.append(f"{name}: {key}: unknown markup tag {text}")
        elif closing and tag == "BR":
            pass  # "</br>" is a line break
        elif closing:
            if not stack or stack[-1] != tag:
                problems.append(f"{name}: {key}: closing tag {text} does not match")
            else:
                stack.pop()
        elif tag not in SINGLE_TAGS:
            stack.append(tag)
    if stack:
        problems.append(f"{name}: {key}: unclosed markup tag(s) {stack}")
    if re.search(r"<(?!\s*/?\s*[A-Za-z])", value):
        problems.append(f"{name}: {key}: \"<\" that does not open a tag")


def find_cycle(values):
    """A reference cycle as a list of keys, or None."""
    graph = {k: [r for r in (references(v) or []) if r in values] for k, v in values.items()}
    state = {}

    def visit(k, path):
        state[k] = 1
        path.append(k)
        for r in graph[k]:
            if state.get(r) == 1:
                return path[path.index(r):] + [r]
            if r not in state:
                found = visit(r, path)
                if found:
                    return found
        path.pop()
        state[k] = 2
        return None

    for k in values:
        if k not in state:
            found = visit(k, [])
            if found:
                return found
    return None


def structure(value):
    return {
        "%s": value.count("%s"),
        "references": sorted(set(references(value) or [])),
        "parameters": sorted({p.upper() for p in PARAM_RE.findall(value)}),
        "markup": sorted(Counter(t for c, n, t in tags(value) if n != "BR").elements()),
    }


def check_settings(directory, problems):
    """Returns the language codes of the settings (ENU when unreadable)."""
    text = read_text(os.path.join(directory, SETTINGS_FILE), problems, SETTINGS_FILE)
    if text is None:
        return ["ENU"]
    if text.endswith("\n"):
        problems.append(f"{SETTINGS_FILE}: must not end with a line end")
    lines = text.split("\n")
    if not lines[0].startswith(";"):
        problems.append(f"{SETTINGS_FILE}: the first line must be a comment beginning with \";\"")
    m = re.fullmatch(r"Languages = ([A-Z]{3}(?:,[A-Z]{3})*)", lines[1] if len(lines) > 1 else "")
    if len(lines) != 2 or not m:
        problems.append(f"{SETTINGS_FILE}: must hold the comment line and then only the line "
                        f"\"Languages = <CODE>,<CODE>,...\"")
        return ["ENU"]
    codes = m.group(1).split(",")
    if len(set(codes)) != len(codes):
        problems.append(f"{SETTINGS_FILE}: a language is listed twice")
    if "ENU" not in codes:
        problems.append(f"{SETTINGS_FILE}: ENU must be offered")
    return list(dict.fromkeys(codes + ["ENU"]))


def check_directory(directory):
    """All problems of the settings and tables in a directory, as printable lines."""
    problems = []
    codes = check_settings(directory, problems)
    tables = {}
    for code in codes:
        name = TABLE_FILE.format(code)
        text = read_text(os.path.join(directory, name), problems, name)
        if text is not None:
            tables[code] = parse_table(code, text, problems)
    enu = tables.get("ENU")
    if enu is None:
        return problems
    enu_keys = [k for k, _ in enu.entries]
    if enu_keys != ENU_KEYS:
        missing = [k for k in ENU_KEYS if k not in enu.values]
        extra = [k for k in enu_keys if k not in ENU_KEYS]
        detail = f"missing {missing}, unexpected {extra}" if missing or extra else "wrong order"
        problems.append(f"{TABLE_FILE.format('ENU')}: the keys differ from the product's "
                        f"{len(ENU_KEYS)} keys in their order: {detail}")
    if enu.hash_keys != enu_keys:
        problems.append(f"{TABLE_FILE.format('ENU')}: needs one hash line per message, "
                        f"in message order")
    for code, t in tables.items():
        name = TABLE_FILE.format(code)
        for key, value in t.entries:
            check_value(name, key, value, problems)
            for r in references(value) or []:
                if KEY_RE.match(r) and r not in t.values:
                    problems.append(f"{name}: {key}: refers to ##{r}##, which the table lacks")
        cycle = find_cycle(t.values)
        if cycle:
            problems.append(f"{name}: reference cycle {' -> '.join(cycle)}")
        if t is enu:
            continue
        missing = [k for k in enu_keys if k not in t.values]
        extra = [k for k in t.values if k not in enu.values]
        if missing:
            problems.append(f"{name}: keys missing (present in ENU): {missing}")
        if extra:
            problems.append(f"{name}: keys not in ENU: {extra}")
        for key, value in t.entries:
            if key not in enu.values:
                continue
            ref = enu.values[key]
            if key.startswith("DEF_") and value != ref:
                problems.append(f"{name}: {key}: product words must equal ENU ({ref!r})")
            mine, theirs = structure(value), structure(ref)
            for aspect in mine:
                if mine[aspect] != theirs[aspect]:
                    problems.append(f"{name}: {key}: {aspect} {mine[aspect]} differ from "
                                    f"ENU's {theirs[aspect]}")
            for marker in ("/r/n", "<br>", "</br>"):
                if value.lower().count(marker) != ref.lower().count(marker):
                    print(f"note: {name}: {key}: {value.lower().count(marker)} x {marker!r}, "
                          f"ENU has {ref.lower().count(marker)}")
    return problems


def format_directory(directory):
    """Rewrites every table of the directory into the canonical layout; returns changed names."""
    changed = []
    for name in sorted(os.listdir(directory)):
        if not re.fullmatch(r"LANGUAGE_TABLE_[A-Z]{3}\.txt", name):
            continue
        path = os.path.join(directory, name)
        with open(path, encoding="utf-8") as f:
            old = f.read()
        entries, section = [], "[messages]"
        for raw in old.replace("\r\n", "\n").split("\n"):
            line = raw.strip()
            if line.startswith("["):
                section = line.lower()
                continue
            if not line or section != "[messages]" or line[0] in "#;":
                continue
            key, _, value = line.partition("=")
            entries.append((key.strip().upper(), value.strip()))
        new = render_table(entries)
        if new != old:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(new)
            changed.append(name)
    return changed


def main(argv=None) -> int:
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--dir", default=os.path.join(here, os.pardir, "res", "lang"))
    parser.add_argument("--format", action="store_true")
    args = parser.parse_args(argv)
    if args.format:
        for name in format_directory(args.dir):
            print(f"formatted {name}")
    problems = check_directory(args.dir)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} problem(s) in {os.path.normpath(args.dir)}", file=sys.stderr)
        return 1
    print(f"language tables in {os.path.normpath(args.dir)}: OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
