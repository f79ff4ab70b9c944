#!/usr/bin/env bash
# Synthesises the eight sound effects with sox and writes them to resources/Sounds as mp3,
# each brought to one loudness (RMS) with its peak kept below -1 dBFS.
# Needs: sox with mp3 support and bc (Debian: sox libsox-fmt-mp3 bc).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/resources/Sounds"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
rate=44100
fmt=(-r "$rate" -c 1 -b 16)
# Repeatable random numbers, so that a re-run writes the same files.
sox() { command sox -R "$@"; }

# note <file> <seconds> <frequency> [waveform]: one soft note that dies away.
note() {
  local file=$1 len=$2 freq=$3 wave=${4:-sine}
  sox -n "${fmt[@]}" "$tmp/a.wav" synth "$len" "$wave" "$freq"
  sox -n "${fmt[@]}" "$tmp/b.wav" synth "$len" sine "$(echo "$freq * 2" | bc -l)" vol 0.25
  # Softened highs: plucked tones are harsh above a few kHz.
  sox -m "$tmp/a.wav" "$tmp/b.wav" "$file" lowpass 6500 fade q 0.004 "$len" "$(echo "$len * 0.85" | bc -l)"
}

# at <file> <delay> <input>: the input, starting later.
at() { sox "$3" "$1" pad "$2" 0; }

# mix <out> <inputs...>
mix() {
  local o=$1; shift
  if [ $# -eq 1 ]; then cp "$1" "$o"; else sox -m "$@" "$o"; fi
}

# card_flip: a short papery flick.
sox -n "${fmt[@]}" "$tmp/flick.wav" synth 0.13 pinknoise band 3200 2200 fade q 0.002 0.13 0.11
sox -n "${fmt[@]}" "$tmp/tap.wav" synth 0.05 sine 520 fade q 0.001 0.05 0.045 vol 0.5
mix "$tmp/card_flip.wav" "$tmp/flick.wav" "$tmp/tap.wav"

# card_done: a bright rising two-note chime for a found pair.
note "$tmp/n1.wav" 0.35 659.25 pluck
note "$tmp/n2.wav" 0.45 987.77 pluck
at "$tmp/n2d.wav" 0.09 "$tmp/n2.wav"
mix "$tmp/m.wav" "$tmp/n1.wav" "$tmp/n2d.wav"
sox "$tmp/m.wav" "$tmp/card_done.wav" reverb 30 50 60

# card_reset: a soft falling pair of notes when cards turn back.
note "$tmp/n1.wav" 0.22 440 triangle
note "$tmp/n2.wav" 0.30 329.63 triangle
at "$tmp/n2d.wav" 0.11 "$tmp/n2.wav"
mix "$tmp/m.wav" "$tmp/n1.wav" "$tmp/n2d.wav"
sox "$tmp/m.wav" "$tmp/card_reset.wav" lowpass 2200

# done: a happy major arpeggio that rings out at the end of a game.
parts=()
i=0
for f in 523.25 659.25 783.99 1046.50; do
  len=0.5; [ $i -eq 3 ] && len=0.9
  note "$tmp/d$i.wav" $len $f pluck
  at "$tmp/dd$i.wav" "$(echo "$i * 0.11" | bc -l)" "$tmp/d$i.wav"
  parts+=("$tmp/dd$i.wav"); i=$((i + 1))
done
mix "$tmp/m.wav" "${parts[@]}"
sox "$tmp/m.wav" "$tmp/done.wav" reverb 40 50 80

# revanche_request: a friendly two-tone "ding-dong", asked twice.
note "$tmp/n1.wav" 0.45 880 sine
note "$tmp/n2.wav" 0.55 698.46 sine
at "$tmp/n2d.wav" 0.18 "$tmp/n2.wav"
at "$tmp/n3d.wav" 0.42 "$tmp/n1.wav"
mix "$tmp/m.wav" "$tmp/n1.wav" "$tmp/n2d.wav" "$tmp/n3d.wav"
sox "$tmp/m.wav" "$tmp/revanche_request.wav" reverb 25 50 50

# message_received: a quick bubbly pop.
sox -n "${fmt[@]}" "$tmp/p1.wav" synth 0.09 sine 700-1400 fade q 0.003 0.09 0.06
sox -n "${fmt[@]}" "$tmp/p2.wav" synth 0.11 sine 900-1800 fade q 0.003 0.11 0.08
at "$tmp/p2d.wav" 0.08 "$tmp/p2.wav"
mix "$tmp/message_received.wav" "$tmp/p1.wav" "$tmp/p2d.wav"

# card_next_round: a rising swish into an open fifth.
sox -n "${fmt[@]}" "$tmp/sw.wav" synth 0.35 pinknoise band 3200 1800 fade q 0.15 0.35 0.15 vol 0.5
note "$tmp/c1.wav" 0.5 587.33 pluck
note "$tmp/c2.wav" 0.5 880 pluck
mix "$tmp/ch.wav" "$tmp/c1.wav" "$tmp/c2.wav"
at "$tmp/chd.wav" 0.28 "$tmp/ch.wav"
mix "$tmp/m.wav" "$tmp/sw.wav" "$tmp/chd.wav"
sox "$tmp/m.wav" "$tmp/card_next_round.wav" reverb 30 50 60

# got_achievement: a sparkling fanfare.
parts=()
i=0
for f in 783.99 987.77 1174.66 1567.98; do
  len=0.35; [ $i -eq 3 ] && len=0.8
  note "$tmp/g$i.wav" $len $f pluck
  at "$tmp/gd$i.wav" "$(echo "$i * 0.08" | bc -l)" "$tmp/g$i.wav"
  parts+=("$tmp/gd$i.wav"); i=$((i + 1))
done
sox -n "${fmt[@]}" "$tmp/sh.wav" synth 0.7 sine 2637 tremolo 18 80 fade q 0.01 0.7 0.6 vol 0.18
at "$tmp/shd.wav" 0.3 "$tmp/sh.wav"
mix "$tmp/m.wav" "${parts[@]}" "$tmp/shd.wav"
sox "$tmp/m.wav" "$tmp/got_achievement.wav" reverb 40 50 80

# One loudness for all: the same RMS level, the peak limited to -1 dBFS.
target=-20
for name in card_flip card_done card_reset done revanche_request message_received card_next_round got_achievement; do
  src="$tmp/$name.wav"
  stats="$(sox "$src" -n stats 2>&1)"
  rms="$(awk '/RMS lev dB/ {print $4}' <<<"$stats")"
  peak="$(awk '/Pk lev dB/ {print $4}' <<<"$stats")"
  gain="$(echo "$target - ($rms)" | bc -l)"
  headroom="$(echo "-1 - ($peak)" | bc -l)"
  if (( $(echo "$gain > $headroom" | bc -l) )); then gain=$headroom; fi
  sox "$src" -C 128 "$out/$name.mp3" gain "$gain"
  printf '%-18s %5.2fs gain %6.2f dB\n' "$name" "$(soxi -D "$out/$name.mp3")" "$gain"
done
