#!/usr/bin/env bash
# Builds the Debian package from the given build folder and inspects it: what it holds, the
# dependencies taken from the linked libraries, and lintian's verdict. Skipped (77) when the
# packaging tools are not installed.
set -euo pipefail
build=$1

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! (cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
deb=$(ls "$out"/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')

status=0
for path in ./usr/lib/qx7eval/qx7eval ./usr/lib/qx7eval/qx7sim ./usr/lib/qx7eval/qx7ctl \
  ./usr/lib/qx7eval/qx7eval.ini ./usr/lib/qx7eval/qx7eval.png ./usr/lib/qx7eval/Help/ \
  ./usr/lib/qx7eval/Help/index.html ./usr/bin/qx7eval ./usr/bin/qx7sim ./usr/bin/qx7ctl \
  ./usr/share/man/man1/qx7eval.1.gz ./usr/share/man/man1/qx7sim.1.gz \
  ./usr/share/man/man1/qx7ctl.1.gz \
  ./usr/share/applications/qx7eval.desktop ./usr/share/metainfo/org.qx7eval.qx7eval.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/qx7eval.png ./usr/share/doc/qx7eval/copyright; do
  if ! grep -qxF "$path" <<<"$contents"; then
    echo "missing from the package: $path"
    status=1
  fi
done

# The guide's pictures go with it.
for picture in "$build"/dist/QX7Eval/Help/*.png; do
  [ -e "$picture" ] || continue
  path=./usr/lib/qx7eval/Help/$(basename "$picture")
  if ! grep -qxF "$path" <<<"$contents"; then
    echo "missing from the package: $path"
    status=1
  fi
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6serialport6 libc6; do
  if ! grep -q "$library" <<<"$depends"; then
    echo "Depends lacks $library: $depends"
    status=1
  fi
done

if ! lintian --fail-on error --tag-display-limit 0 "$deb"; then
  echo "lintian reports errors"
  status=1
fi
# Installed, the program folder is not the user's: the settings go to the user's own
# configuration folder, made from the shipped file. Root may write anywhere, so this runs
# as an ordinary user where that can be arranged.
if [ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && id nobody >/dev/null 2>&1; then
  root="$out/root"
  dpkg-deb -x "$deb" "$root"
  chmod -R a+rX,go-w "$root"
  chmod 755 "$out"
  config="$out/config"
  mkdir -m 777 "$config"
  # An unknown model ends the run once the window has read its settings.
  set +e
  runuser -u nobody -- env XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/qx7eval" --model 999 >"$out/run.log" 2>&1
  code=$?
  set -e
  if [ $code -ne 2 ] || ! cmp -s "$config/qx7eval/qx7eval.ini" "$root/usr/lib/qx7eval/qx7eval.ini"; then
    echo "installed program did not start from the user's settings (exit $code):"
    cat "$out/run.log"
    status=1
  fi
fi
exit $status
