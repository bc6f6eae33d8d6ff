#!/bin/sh
# Rewrites content/po/spa.pot from the texts the code passes to Tr, TrN,
# TrMark and FormatCount (a screen's counted text), and merges it into every
# content/po/<code>.po (new texts arrive untranslated, for the translator;
# msgfmt --check in the build then lists nothing missing, so review with
# `msgfmt --statistics`). Needs gettext only.
set -eu
cd "$(dirname "$0")/../.."
git ls-files --cached --others --exclude-standard '*.cpp' '*.h' | grep -v '^tests/\|^fuzz/\|^bench/\|^engine/text/' |
  xgettext --from-code=UTF-8 --language=C++ --keyword=Tr --keyword=TrN:1,2 --keyword=TrMark --keyword=FormatCount:1,2 \
    --package-name=spa --no-location --sort-output --files-from=- -o content/po/spa.pot
/usr/bin/python3 tools/i18n/make-pseudo.py
for po in content/po/*.po; do
  [ "$po" = content/po/qps.po ] && continue
  msgmerge --quiet --update --backup=none --no-location --sort-output "$po" content/po/spa.pot
  msgfmt --statistics --check -o /dev/null "$po"
done
