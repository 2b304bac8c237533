#!/usr/bin/env bash
# install_test.sh <build dir>
# Installs both games with DESTDIR in the layout of the configured prefix (/usr/games,
# /usr/share/games/<game>) and checks them as a desktop and a packager would: installing writes
# nothing into the build folder; the menu entries and metainfo pass their validators; every file
# the desktop entry, the metainfo, the man page and the programs name is where they look; the
# installed programs, started as an ordinary user with a fresh home and a read-only install,
# find their data and write only under the user's XDG data folder, and read their files back
# on the next start. Then builds the Debian packages, runs lintian on them (no error, warning
# or unexplained note), and checks their contents the same way.
set -euo pipefail
build=$(cd "$1" && pwd)
games=(durak petarda)
sizes=(16 22 24 32 48 64 128 256)

work=$(mktemp -d /tmp/games_install_XXXXXX)
chmod 755 "$work"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
step() { echo "-- $*"; }

for tool in desktop-file-validate appstreamcli cpack dpkg-deb xvfb-run xdotool lintian readelf; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/setup.sh installs it)"
done

# check_tree <root> <game>: the installed files of one game under <root> (a prefix).
check_tree() {
  local root=$1 game=$2 desktop exec icon s data
  desktop=$root/share/applications/$game.desktop
  [ -f "$desktop" ] || fail "no desktop entry $desktop"
  desktop-file-validate "$desktop" || fail "desktop entry $desktop"
  grep -q '^Name\[ru\]=' "$desktop" && grep -q '^Comment\[ru\]=' "$desktop" ||
    fail "$desktop has no Russian name or comment"
  exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$root/games/$exec" ] || fail "the entry starts $exec, which is not in $root/games"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  for s in "${sizes[@]}"; do
    local png=$root/share/icons/hicolor/${s}x${s}/apps/$icon.png
    [ -f "$png" ] || fail "no icon $png"
    # PNG signature, then the header's width and height.
    [ "$(od -An -tx1 -j12 -N12 "$png" | tr -d ' \n')" = \
      "49484452$(printf '%08x%08x' "$s" "$s")" ] || fail "$png is not a $s by $s PNG"
  done
  local metainfo
  metainfo=$(ls "$root"/share/metainfo/*."$game".metainfo.xml) || fail "no metainfo for $game"
  appstreamcli validate --no-net "$metainfo" >/dev/null ||
    { appstreamcli validate --no-net "$metainfo"; fail "metainfo $metainfo"; }
  grep -q "<launchable type=\"desktop-id\">$game.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not launch $game.desktop"
  grep -q "<binary>$exec</binary>" "$metainfo" || fail "$metainfo does not name $exec"
  grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "$metainfo: no licence"
  grep -q '<caption>' "$metainfo" || fail "$metainfo has no screenshot captions"
  # Every screenshot the metainfo names is installed, a PNG made by the game.
  local shot shots=0
  for shot in $(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo"); do
    local file
    file=$(ls "$root"/share/doc/*/screenshots/"$shot" 2>/dev/null | head -n 1)
    [ -n "$file" ] || fail "the screenshot $shot that $metainfo names is not installed"
    [ "$(od -An -tx1 -N4 "$file" | tr -d ' \n')" = 89504e47 ] || fail "$file is not a PNG"
    shots=$((shots + 1))
  done
  [ "$shots" -ge 3 ] || fail "$metainfo names $shots screenshots"
  local man=$root/share/man/man6/$game.6.gz
  [ -f "$man" ] || fail "no compressed man page $man"
  [ -z "$(zcat "$man" | groff -man -ww -z 2>&1)" ] || fail "the man page $man has faults"
  data=$root/share/games/$game
  grep -qx "\.I $configured_prefix/share/games/$game/" <(zcat "$man") ||
    fail "the man page $man does not name $configured_prefix/share/games/$game/"
  for s in copyright changelog.gz changelog.Debian.gz; do
    [ -f "$root/share/doc/$game/$s" ] || fail "no $root/share/doc/$game/$s"
  done

  # The program's own word on where it looks: the installed data folder, then beside itself.
  local out
  out=$("$root/games/$game" --version) && grep -qx "$game [0-9.]*" <<<"$out" ||
    fail "$game --version"
  out=$("$root/games/$game" --help) && grep -q "$data, then $root/games\$" <<<"$out" ||
    fail "$game --help does not name $data first: $out"
  # A mistyped option is refused with its message even where there is no display.
  local rc=0
  env -i PATH=/usr/bin:/bin "$root/games/$game" --bogus >/dev/null 2>"$work/bogus.err" || rc=$?
  [ "$rc" = 2 ] && grep -q "unknown option '--bogus'" "$work/bogus.err" ||
    fail "$game --bogus without a display ended with $rc: $(cat "$work/bogus.err")"
  case $game in
    durak) (cd "$build/run/durak" && ls ./*.dll ./*.col ./*.DLL) ;;
    petarda) (cd "$build/run/petarda" && ls BMP/* WAV/* MIDI/*) ;;
  esac | while read -r f; do
    [ -f "$data/$f" ] || fail "$data/$f is missing"
  done
}

# as_user <command...>: runs as a user who may not write the install (root may write anywhere).
as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

configured_prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
step "install with DESTDIR under $configured_prefix"
stamp=$work/stamp
touch "$stamp"
sleep 1
DESTDIR=$work/dest cmake --install "$build" >/dev/null
# Installing only copies: nothing in the build folder is made or changed by it, but for CMake's
# own list of what it installed. Left out: ctest's log, and the sanitizer tree under the build
# folder with its log, which ./test builds while these tests run.
changed=$(find "$build" -path "$build/_san" -prune -o -newer "$stamp" \
  -not -path "$build/Testing/*" -not -path "$build" -not -path "$build/install_manifest*.txt" \
  -not -path "$build/sanitizer-build.log" -print | head -n 5)
[ -z "$changed" ] || fail "installing wrote into the build folder: $changed"
prefix=$work/dest$configured_prefix
for game in "${games[@]}"; do check_tree "$prefix" "$game"; done
chmod -R a-w,a+rX "$work/dest"

home=$work/home
mkdir -p "$home"
[ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$home"
env_run=(env -i "HOME=$home" "PATH=/usr/bin:/bin" "TMPDIR=$home")

step "petarda: keys written under the XDG folder and read back"
files=$home/.local/share/petarda
# Space opens the menu; a click on the levels button writes the keys; then the program ends.
printf '3 down SPACE\n4 up SPACE\n6 shot %s/title.bmp\n8 click 99 21\n12 quit\n' "$home" \
  >"$work/keys.txt"
as_user "${env_run[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  PETARDA_SCRIPT="$work/keys.txt" "$prefix/games/petarda" || fail "petarda did not run"
[ "$(stat -c %s "$files/controls.dat" 2>/dev/null)" = 18 ] || fail "no keys in $files"
[ "$(stat -c %a "$files")" = 700 ] || fail "$files is not for the user alone"
# The title screen was drawn from the installed pictures, not left blank.
[ "$(od -An -tx1 -v -j54 "$home/title.bmp" | tr -s ' ' '\n' | sort -u | wc -l)" -gt 40 ] ||
  fail "the title screen is blank: the pictures were not found"
# Player 1's first key becomes Q; the next start must read it and write it back.
printf 'Q' | dd of="$files/controls.dat" bs=1 seek=0 conv=notrunc status=none
as_user "${env_run[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  PETARDA_SCRIPT="$work/keys.txt" "$prefix/games/petarda" || fail "petarda did not run again"
[ "$(head -c1 "$files/controls.dat")" = Q ] || fail "petarda did not read its keys back"

step "durak: settings written under the XDG folder and read back"
files=$home/.local/share/durak
# Starts the game on a virtual display and cancels the champions table: the program then
# closes and writes its settings.
cat >"$work/durak_once.sh" <<EOF
"$prefix/games/durak" >"$home/durak.out" 2>&1 &
pid=\$!
# Generous waits: a loaded machine (parallel builds, sanitizers) starts the program slowly.
for i in \$(seq 450); do
  ids=\$(xdotool search --onlyvisible --classname durak 2>/dev/null | wc -l)
  [ "\$ids" -ge 2 ] && break
  sleep 0.2
done
sleep 0.5
dialog=\$(xdotool search --onlyvisible --classname durak | tail -1)
xdotool windowfocus --sync "\$dialog" key Escape
for i in \$(seq 300); do kill -0 \$pid 2>/dev/null || break; sleep 0.2; done
kill \$pid 2>/dev/null && exit 9
wait \$pid
EOF
durak_once() {
  as_user "${env_run[@]}" QT_QPA_PLATFORM=xcb timeout 180 xvfb-run -a -s '-screen 0 1024x768x24' \
    sh "$work/durak_once.sh" || { cat "$home/durak.out" >&2; fail "durak did not start and close"; }
}
durak_once
[ -f "$files/durak.ini" ] || fail "no settings in $files"
[ "$(stat -c %a "$files")" = 700 ] || fail "$files is not for the user alone"
grep -q '^RBright=0' "$files/durak.ini" || fail "unexpected settings: $(cat "$files/durak.ini")"
sed -i 's/^RBright=0/RBright=7/' "$files/durak.ini"
durak_once
grep -q '^RBright=7' "$files/durak.ini" || fail "durak did not read its settings back"

step "nothing written outside the user's own folders"
# The games' files under the XDG data folder; the toolkit's font cache under the XDG cache
# folder; the two files this test asked for. Nothing else.
others=$(cd "$home" && find . -type f -not -path './.local/share/durak/*' \
  -not -path './.local/share/petarda/*' -not -path './.cache/*' -not -name title.bmp \
  -not -name durak.out -not -name bogus.err -print | head -n 5)
[ -z "$others" ] || fail "the games wrote where they should not: $others"

step "Debian packages"
cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
declare -A arch=([durak]=any [durak-data]=all [petarda]=any [petarda-data]=all)
for package in durak durak-data petarda petarda-data; do
  deb=$(ls "$work"/packages/"${package}"_*.deb) || fail "no package $package"
  [ "$(dpkg-deb --field "$deb" Package)" = "$package" ] || fail "$deb is not named $package"
  case ${arch[$package]}:$(dpkg-deb --field "$deb" Architecture) in
    all:all | any:all) [ "${arch[$package]}" = all ] || fail "$deb should not be for all" ;;
    all:*) fail "$deb should be architecture-independent" ;;
  esac
  case $(dpkg-deb --field "$deb" Version) in
    "$version"-*) ;;
    *) fail "$deb: version $(dpkg-deb --field "$deb" Version), not $version-<revision>" ;;
  esac
  case $(dpkg-deb --field "$deb" Maintainer) in
    *root@* | *localhost*) fail "$deb: maintainer $(dpkg-deb --field "$deb" Maintainer)" ;;
  esac
  # Compressed with xz.
  ar t "$deb" | grep -qx 'data.tar.xz' || fail "$deb is not compressed with xz"
  echo "$deb: $(stat -c %s "$deb") bytes"
  dpkg-deb -x "$deb" "$work/deb"
done
# lintian, once for the four packages (most of its time is starting up): no error or
# warning, and every note that remains explained by an override.
if ! lintian --pedantic -I --tag-display-limit 0 "$work"/packages/*.deb >"$work/lintian.txt" 2>&1
then
  cat "$work/lintian.txt"
  fail "lintian failed on the packages"
fi
if grep -E '^[EWIPX]: ' "$work/lintian.txt"; then
  fail "lintian has something to say about the packages"
fi
# Each program needs its shared libraries and its data package of the same version.
for game in "${games[@]}"; do
  depends=$(dpkg-deb --field "$work"/packages/"$game"_*.deb Depends)
  grep -q 'libc6' <<<"$depends" && grep -q "$game-data (= $version-" <<<"$depends" ||
    fail "$game depends on: $depends"
done
for game in "${games[@]}"; do
  check_tree "$work/deb/usr" "$game"
  # Stripped: no symbol table left.
  ! readelf -S "$work/deb/usr/games/$game" | grep -q '\.symtab' || fail "$game is not stripped"
done
echo "install test passed"
