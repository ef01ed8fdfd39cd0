#!/bin/sh
# Builds the Debian package, unpacks it into a throw-away root and checks it:
# lintian (no error or warning; every informational tag explained in the
# README), the control data, the file list, the desktop data against their
# validators, the MIME type, the man pages, --help and --version of every
# program without a display, the installed segmo-cli, the installed Segmo
# run as root without writing into its folder and twice as an ordinary user
# from the read-only program folder (its settings must survive in
# ~/.config/Segmo), and under Xvfb with a project named relative to the
# folder it was started in.
# Usage: test-package.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
work=$(mktemp -d /tmp/segmo-package-XXXXXX)
lintian_pid=""
trap '[ -z "$lintian_pid" ] || { kill "$lintian_pid"; wait "$lintian_pid"; } 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Under umask 002, as on many desktops: the package's folders stay 0755 and
# its files carry the sources' date, not the build's time.
(umask 002 && cpack --config "$build/CPackConfig.cmake" -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/segmo_*_*.deb) || fail "no segmo_<version>_<arch>.deb"
dpkg-deb -c "$deb" | grep -E '^d[rwx-]{3}[rwx-]{2}w|^-[rwx-]{4}w' >&2 &&
    fail "group-writable entries in the package"
# The sources' date, as the build gave it to cpack.
epoch=$(sed -n 's/^set(ENV{SOURCE_DATE_EPOCH} \([0-9]*\))$/\1/p' \
    "$build/packaging/CPackProjectConfig.cmake")
[ -n "$epoch" ] || fail "cpack is given no SOURCE_DATE_EPOCH"
day=$(date -u -d "@$epoch" +%Y-%m-%d)
TZ=UTC dpkg-deb -c "$deb" | awk '{print $4}' | grep -v "^$day\$" | head -1 | grep -q . &&
    fail "files in the package are not dated $day, the sources' date"
version=$(dpkg-deb -f "$deb" Version)
[ "$version" = "$("$build/bin/segmo-cli" --version | cut -d' ' -f2)" ] || fail "version $version"
dpkg-deb -f "$deb" Depends | grep -q libqt5widgets5 || fail "Depends lacks the Qt libraries"
dpkg-deb -f "$deb" Depends | grep -q libqt5svg5 || fail "Depends lacks the SVG plugins"
dpkg-deb -f "$deb" Homepage | grep -q '^https://' || fail "no Homepage"
dpkg-deb -f "$deb" Recommends | grep -q 'fonts-wqy-microhei' ||
    fail "Recommends names no font for the Chinese interface"
dpkg-deb -f "$deb" Description | grep -q ';' && fail "a stray ';' in the description"
dpkg-deb -e "$deb" "$work/control"
for script in postinst postrm; do
    [ -x "$work/control/$script" ] || fail "no $script"
    # dpkg's triggers of those packages update the caches.
    grep -qE 'update-(desktop|mime)-database|gtk-update-icon-cache' "$work/control/$script" &&
        fail "$script updates a cache by hand"
done

# lintian takes seconds: it runs beside the checks below and is read at the end.
if command -v lintian >/dev/null; then
    lintian --info --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 &
    lintian_pid=$!
else
    echo "SKIP: lintian is not installed"
fi
lintian_verdict() {
    [ -n "$lintian_pid" ] || return 0
    wait "$lintian_pid" || true
    lintian_pid=""
    grep -E '^[EW]: ' "$work/lintian.log" >&2 && fail "lintian errors or warnings"
    for tag in $(sed -n 's/^I: segmo: \([a-z0-9-]*\).*/\1/p' "$work/lintian.log" | sort -u); do
        grep -q "\`$tag\`" "$source/README.md" || fail "lintian's $tag is not explained in the README"
    done
}

root="$work/root"
dpkg -x "$deb" "$root"
for file in usr/bin/segmo usr/bin/segmo-cli usr/lib/segmo/Segmo usr/lib/segmo/segmo-cli \
    usr/lib/segmo/panel-emulator usr/lib/segmo/ZtSerial.dll usr/lib/segmo/ZtVersion.dll \
    usr/lib/segmo/segmo-simulator usr/lib/segmo/KavioMoniter.exe usr/lib/segmo/KavioMoniter2.exe \
    usr/bin/segmo-simulator usr/lib/segmo/Kavio.pdf usr/lib/segmo/KavioProductV1.pdf \
    usr/lib/segmo/segmo-batch usr/lib/segmo/QD_UDisk_PLC_V3.exe \
    usr/lib/segmo/Model.ini usr/lib/segmo/ZtFactory.dll usr/lib/segmo/Firm \
    usr/share/applications/org.segmo.Segmo.desktop \
    usr/share/mime/packages/org.segmo.Segmo.xml \
    usr/share/metainfo/org.segmo.Segmo.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/org.segmo.Segmo.svg \
    usr/share/icons/hicolor/16x16/apps/org.segmo.Segmo.png \
    usr/share/icons/hicolor/256x256/apps/org.segmo.Segmo.png \
    usr/lib/segmo/installed usr/bin/segmo-batch \
    usr/share/doc/segmo/copyright usr/share/doc/segmo/changelog.gz \
    usr/share/man/man1/segmo.1.gz usr/share/man/man1/segmo-cli.1.gz \
    usr/share/man/man1/segmo-simulator.1.gz usr/share/man/man1/segmo-batch.1.gz \
    usr/share/bash-completion/completions/segmo-cli \
    usr/lib/udev/rules.d/60-segmo-cable.rules; do
    [ -e "$root/$file" ] || fail "missing $file"
done
[ "$(readlink "$root/usr/bin/segmo")" = "../lib/segmo/Segmo" ] || fail "bin/segmo link"

share="$root/usr/share"
desktop-file-validate "$share/applications/org.segmo.Segmo.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$share/metainfo/org.segmo.Segmo.metainfo.xml" >/dev/null ||
    fail "AppStream metainfo"
xmllint --noout "$share/mime/packages/org.segmo.Segmo.xml" || fail "MIME XML"
for page in segmo segmo-cli segmo-simulator segmo-batch; do
    zcat "$share/man/man1/$page.1.gz" >"$work/$page.1" || fail "man page $page is not gzipped"
    [ -z "$(groff -man -ww -z "$work/$page.1" 2>&1)" ] || fail "man page $page"
done
zcat "$share/doc/segmo/changelog.gz" | head -1 | grep -q "^segmo ($version) " ||
    fail "the changelog's first entry is not $version"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$share/doc/segmo/copyright" || fail "copyright is not machine-readable"
metainfo="$share/metainfo/org.segmo.Segmo.metainfo.xml"
for element in '<url type="homepage">' '<url type="bugtracker">' '<developer_name>' \
    "<release version=\"$version\""; do
    grep -q "$element" "$metainfo" || fail "AppStream lacks $element"
done
# The screenshot is the repository's picture, published under the homepage.
homepage=$(dpkg-deb -f "$deb" Homepage)
shot=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
case "$shot" in
"$homepage"*) [ -f "$source/${shot#"$homepage"}" ] || fail "no picture $shot in the repository" ;;
*) fail "the screenshot $shot is not under $homepage" ;;
esac
# Two cables are told apart: a name by serial number, one by USB port.
for name in 'segmo-cable-$env{ID_SERIAL_SHORT}' 'segmo-cable-path-$env{ID_PATH_TAG}'; do
    grep -qF "SYMLINK+=\"$name\"" "$root/usr/lib/udev/rules.d/60-segmo-cable.rules" ||
        fail "the udev rule makes no $name"
done
grep -q 'ENV{ID_MM_DEVICE_IGNORE}="1"' "$root/usr/lib/udev/rules.d/60-segmo-cable.rules" ||
    fail "udev rule"
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/org.segmo.Segmo.xml" "$work/mime/packages/"
update-mime-database "$work/mime" || fail "update-mime-database"
grep -q 'application/x-kavio:\*\.kavio' "$work/mime/globs2" || fail "MIME glob"
grep -q 'application/x-kavio' "$work/mime/magic" || fail "MIME magic"

# The installed two-row simulator, under the name the toolbox starts.
[ "$("$root/usr/lib/segmo/KavioMoniter2.exe" --print --page 1 --set D102=7 \
    "$source/examples/demo.kavio")" = "$(printf 'C1\n   00007\nT: ..........  F: .2........  buzzer: off')" ] ||
    fail "installed simulator"

# The installed segmo-cli, through its link.
"$root/usr/bin/segmo-cli" compile "$source/examples/demo.kavio" -o "$work/demo.hex" ||
    fail "installed segmo-cli"

# Help and version without a display, from every program.
for program in usr/bin/segmo usr/bin/segmo-simulator usr/bin/segmo-batch \
    usr/lib/segmo/QD_UDisk_PLC_V3.exe usr/lib/segmo/KavioMoniter.exe; do
    for option in --help --version; do
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/$program" "$option" \
            >"$work/answer" 2>&1 </dev/null || fail "$program $option"
        [ -s "$work/answer" ] || fail "$program $option printed nothing"
    done
done

if [ "$(id -u)" -ne 0 ] || ! command -v runuser >/dev/null; then
    echo "SKIP: running Segmo as an ordinary user needs root and runuser"
    lintian_verdict
    exit 0
fi
chmod -R go-w "$root"
# Root may write into the program folder; an installed Segmo still does not.
roothome="$work/roothome"
mkdir -p "$roothome"
env HOME="$roothome" XDG_CONFIG_HOME="$roothome/.config" XDG_CACHE_HOME="$roothome/.cache" \
    XDG_RUNTIME_DIR="$roothome/run" QT_QPA_PLATFORM=offscreen SEGMO_UNATTENDED=1 \
    SEGMO_QUIT_WHEN_IDLE=1 ZTVERSION_SERVER=http://127.0.0.1:1 \
    "$root/usr/bin/segmo" >>"$work/segmo.log" 2>&1 || { cat "$work/segmo.log" >&2; fail "Segmo as root"; }
[ -s "$roothome/.config/Segmo/Segmo.ini" ] || fail "root's settings are not in its ~/.config/Segmo"
[ -z "$(find "$root/usr/lib/segmo" -newer "$deb")" ] || fail "Segmo run as root wrote into its folder"

home="$work/home"
mkdir -p "$home"
cp "$source/examples/demo.kavio" "$home/demo.kavio"
chown -R nobody "$home"
run_segmo() {
    runuser -u nobody -- env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen SEGMO_UNATTENDED=1 \
        SEGMO_QUIT_WHEN_IDLE=1 ZTVERSION_SERVER=http://127.0.0.1:1 \
        "$root/usr/bin/segmo" "$@" >>"$work/segmo.log" 2>&1 || { cat "$work/segmo.log" >&2; fail "Segmo"; }
}
run_segmo "$home/demo.kavio"
run_segmo
config="$home/.config/Segmo"
for file in Segmo.ini LedPos.ini MruFile.ini; do
    [ -s "$config/$file" ] || fail "no $file in ~/.config/Segmo"
done
grep -q "demo.kavio" "$config/MruFile.ini" || fail "recent files lost"
grep -q "country=" "$config/Segmo.ini" || fail "language lost"
grep -q "MainWindow" "$config/LedPos.ini" || fail "geometry lost"
[ -z "$(find "$root/usr/lib/segmo" -newer "$deb" -type f)" ] || fail "wrote into the program folder"

# On an X server the window's class is the desktop entry's StartupWMClass, and
# a project named relative to the folder Segmo was started in opens.
if command -v Xvfb >/dev/null && command -v xprop >/dev/null; then
    # The server's start takes the lock that tests/gui/on-xvfb.sh takes.
    exec 9>"${TMPDIR:-/tmp}/segmo-xvfb-start.lock"
    flock 9
    Xvfb -displayfd 3 -nolisten tcp 3>"$work/display" 9>&- >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 1 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    flock -u 9
    exec 9>&-
    [ -s "$work/display" ] || fail "Xvfb did not start"
    display=":$(cat "$work/display")"
    mkdir -p "$home/work"
    cp "$source/examples/demo.kavio" "$home/work/relative.kavio"
    chown -R nobody "$home/work"
    (cd "$home/work" && runuser -u nobody -- env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_RUNTIME_DIR="$home/run" DISPLAY="$display" SEGMO_UNATTENDED=1 \
        ZTVERSION_SERVER=http://127.0.0.1:1 "$root/usr/bin/segmo" relative.kavio \
        >>"$work/segmo.log" 2>&1) &
    segmo=$!
    class=""
    for _ in $(seq 1 100); do
        for id in $(xwininfo -display "$display" -root -children 2>/dev/null |
            sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p'); do
            case "$(xprop -display "$display" -id "$id" WM_CLASS 2>/dev/null)" in
            *'"Segmo"'*) class=Segmo ;;
            esac
        done
        [ -n "$class" ] && break
        sleep 0.1
    done
    for _ in $(seq 1 100); do
        grep -q "$home/work/relative.kavio" "$config/MruFile.ini" && break
        sleep 0.1
    done
    grep -q "$home/work/relative.kavio" "$config/MruFile.ini" ||
        { cat "$work/segmo.log" >&2; fail "a relative project path did not open"; }
    pkill -u nobody -x Segmo 2>/dev/null || true
    kill "$segmo" "$xvfb" 2>/dev/null || true
    wantclass=$(sed -n 's/^StartupWMClass=//p' "$share/applications/org.segmo.Segmo.desktop")
    [ "$class" = "$wantclass" ] || fail "WM_CLASS of the window is not $wantclass"
fi
lintian_verdict
echo "package $deb checked"
