#!/usr/bin/env bash
# The Help folder of the distribution folder: the guide is there, every picture it shows is
# there beside it, and every picture there is shown (scripts/help-screenshots makes them).
set -euo pipefail
help=$1/Help

if [ ! -f "$help/index.html" ]; then
  echo "missing: $help/index.html"
  exit 1
fi
status=0
mapfile -t shown < <(grep -o 'src="[^"]*"' "$help/index.html" | sed 's/^src="//; s/"$//' | sort -u)
if [ ${#shown[@]} -eq 0 ]; then
  echo "the guide shows no picture"
  status=1
fi
for picture in "${shown[@]}"; do
  case $picture in
  */* | *..*)
    echo "the guide shows a picture outside its folder: $picture"
    status=1
    ;;
  *)
    if [ ! -s "$help/$picture" ]; then
      echo "the guide shows $picture, which is missing or empty"
      status=1
    fi
    ;;
  esac
done
# The pictures of the source tree: one the guide does not show is a page left out of it.
for picture in "${2:-$help}"/*.png; do
  [ -e "$picture" ] || continue
  name=$(basename "$picture")
  if ! printf '%s\n' "${shown[@]}" | grep -qxF "$name"; then
    echo "$name is in the Help folder but the guide does not show it"
    status=1
  fi
done
exit $status
