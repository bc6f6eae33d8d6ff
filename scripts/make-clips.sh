#!/usr/bin/env bash
# Makes the game's sound clips in content/audio/ from nothing but sox's own
# synthesiser, so anyone can make them again and hear the same thing. The
# clips are committed: building and playing never need sox.
#
#   scripts/make-clips.sh   (needs SPA_CONTENT_PACKAGES of scripts/setup.sh:
#                            apt-get install sox libsox-fmt-base)
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/content/audio"
mkdir -p "$out"
# Mono, 22.05 kHz, low Vorbis quality: small files, plenty for a casual game.
fmt=(-r 22050 -c 1)
q=(-C 1)
mk() { local name="$1"; shift; sox -R -n "${fmt[@]}" "${q[@]}" "$out/$name.ogg" "$@"; }

# Coin: two bright sines a fifth apart, quick decay.
mk coin synth 0.18 sine 1760 sine 2637 remix - fade q 0.002 0.18 0.15 gain -4
# Pop: a short falling sine.
mk pop synth 0.09 sine 900-300 fade q 0.002 0.09 0.07 gain -3
# Whoosh: band-passed pink noise swelling and fading.
mk whoosh synth 0.45 pinknoise fade h 0.2 0.45 0.25 sinc 400-2500 gain -2
# Purchase chime: a rising major arpeggio.
mk purchase synth 0.12 sine 1047 : synth 0.12 sine 1319 : synth 0.3 sine 1568 fade q 0.005 0.3 0.25 gain -5
# Button click: a tiny square blip.
mk click synth 0.03 square 1200 fade q 0.001 0.03 0.02 gain -10
# Level-complete fanfare: C major broken chord, then the held chord.
mk fanfare synth 0.15 triangle 523 : synth 0.15 triangle 659 : synth 0.15 triangle 784 \
  : synth 0.8 triangle 523 triangle 659 triangle 784 remix - fade q 0.01 0.8 0.5 gain -8
# Spa loop: a soft pad of two detuned sines with a slow tremolo, 4 s, seamless
# because every partial completes whole cycles in 4 s.
mk spa-loop synth 4 sine 220 sine 330.25 remix - tremolo 0.5 40 gain -10
# Lobby loop: a brighter pad, 4 s.
mk lobby-loop synth 4 sine 261.5 sine 392 remix - tremolo 1 30 gain -10
ls -l "$out"/*.ogg
