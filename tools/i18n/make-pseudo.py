#!/usr/bin/python3
"""Writes content/po/qps.po, the pseudo-locale: every text of spa.pot about
40% longer and accented, between brackets, so a run with `--lang qps` shows
at a glance which texts are not translated (no brackets) and which widgets
are too small for a longer language. Placeholders like {0} are kept.

    /usr/bin/python3 tools/i18n/make-pseudo.py
"""
import math
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
ACCENTED = str.maketrans(
    "aeiouycnAEIOUYCNsSzZ",
    "áéîöûýçñÁÉÎÖÛÝÇÑšŠžŽ",
)
PADDING = "ĥĵķļ"


def pseudo(text):
    parts = re.split(r"(\{\d+\})", text)
    out = "".join(p if re.fullmatch(r"\{\d+\}", p) else p.translate(ACCENTED) for p in parts)
    extra = math.ceil(len(text) * 0.4)
    pad = (PADDING * (extra // len(PADDING) + 1))[:extra]
    return "[" + out + " " + pad + "]" if extra > 2 else "[" + out + pad + "]"


def msgids(pot):
    """Each entry's source and, for a counted text, its plural source (else None)."""
    ids = []
    for line in pot.read_text(encoding="utf-8").splitlines():
        m = re.fullmatch(r'msgid "(.*)"', line)
        if m and m.group(1):
            ids.append([m.group(1), None])
        m = re.fullmatch(r'msgid_plural "(.*)"', line)
        if m and ids:
            ids[-1][1] = m.group(1)
    return ids


def main():
    pot = ROOT / "content" / "po" / "spa.pot"
    lines = [
        "# The pseudo-locale: written by tools/i18n/make-pseudo.py, not by hand.",
        'msgid ""',
        'msgstr ""',
        '"Project-Id-Version: spa\\n"',
        '"PO-Revision-Date: 2027-01-02 06:00+0000\\n"',
        '"Last-Translator: tools/i18n/make-pseudo.py\\n"',
        '"Language-Team: none\\n"',
        '"Language: qps\\n"',
        '"MIME-Version: 1.0\\n"',
        '"Content-Type: text/plain; charset=UTF-8\\n"',
        '"Content-Transfer-Encoding: 8bit\\n"',
        '"Plural-Forms: nplurals=2; plural=(n != 1);\\n"',
        "",
    ]
    for source, plural in msgids(pot):
        if plural is None:
            lines += [f'msgid "{source}"', f'msgstr "{pseudo(source)}"', ""]
        else:
            lines += [f'msgid "{source}"', f'msgid_plural "{plural}"', f'msgstr[0] "{pseudo(source)}"',
                      f'msgstr[1] "{pseudo(plural)}"', ""]
    (ROOT / "content" / "po" / "qps.po").write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
