#!/usr/bin/python3
"""Writes content/fonts/cjk-{bold,regular}.otf: Debian's Noto Sans CJK JP cut
down to the CJK and full-width characters the catalogues and the language
names use, so the font atlas holds a few dozen glyphs, not 65,000.

A content tool: the output is committed, so building and playing need neither
fonttools nor fonts-noto-cjk. Run it again after a catalogue gains text:

    sudo apt-get install -y python3-fonttools fonts-noto-cjk
    /usr/bin/python3 tools/fonts/make-cjk-subset.py
"""
import pathlib
import re

from fontTools import subset
from fontTools.ttLib import TTCollection

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = {
    "bold": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "regular": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
}
JAPANESE = 0  # the collection's "Noto Sans CJK JP" face


def wanted_characters():
    text = ""
    for po in sorted((ROOT / "content" / "po").glob("*.po")):
        for line in po.read_text(encoding="utf-8").splitlines():
            if line.startswith("msgstr"):
                text += line
    text += (ROOT / "content" / "Languages.cpp").read_text(encoding="utf-8")
    # Latin, Cyrillic and the rest come from DejaVu; only what it lacks is kept.
    return sorted({c for c in text if ord(c) >= 0x2E80})


def main():
    chars = wanted_characters()
    out_dir = ROOT / "content" / "fonts"
    out_dir.mkdir(parents=True, exist_ok=True)
    for weight, source in SOURCES.items():
        font = TTCollection(source).fonts[JAPANESE]
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.hinting = False
        options.desubroutinize = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=[ord(c) for c in chars])
        subsetter.subset(font)
        path = out_dir / f"cjk-{weight}.otf"
        font.save(str(path))
        print(f"{path.relative_to(ROOT)}: {len(chars)} characters, {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
