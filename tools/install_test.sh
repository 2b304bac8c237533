#!/usr/bin/env bash
# install_test.sh <build dir>
# Installs both games into a temporary prefix and checks them as a desktop and a packager
# would: the menu entries and metainfo pass their validators; every file the desktop entry,
# the man page and the programs name is where they look; the installed programs, started with
# a fresh home and a read-only install, find their data, keep their files under the XDG data
# folder and read them back on the next start. Then builds the Debian packages and checks
# their contents the same way.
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

for tool in desktop-file-validate appstreamcli cpack dpkg-deb xvfb-run xdotool; do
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
  [ -x "$root/bin/$exec" ] || fail "the entry starts $exec, which is not in $root/bin"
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
  grep -q '<caption>' "$metainfo" || fail "$metainfo has no screenshot captions"
  local man=$root/share/man/man6/$game.6
  [ -f "$man" ] || fail "no man page $man"
  [ -z "$(groff -man -ww -z "$man" 2>&1)" ] || fail "the man page $man has faults"

  # The program's own word on where it looks: beside itself, then the installed share folder.
  local out
  out=$("$root/bin/$game" --version) && grep -qx "$game [0-9.]*" <<<"$out" ||
    fail "$game --version"
  out=$("$root/bin/$game" --help) && grep -q "then $root/share/$game\$" <<<"$out" ||
    fail "$game --help does not name $root/share/$game"
  data=$root/share/$game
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

step "install into a temporary prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for game in "${games[@]}"; do check_tree "$prefix" "$game"; done
chmod -R a-w,a+rX "$prefix"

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
  PETARDA_SCRIPT="$work/keys.txt" "$prefix/bin/petarda" || fail "petarda did not run"
[ "$(stat -c %s "$files/controls.dat" 2>/dev/null)" = 18 ] || fail "no keys in $files"
[ "$(stat -c %a "$files")" = 700 ] || fail "$files is not for the user alone"
# The title screen was drawn from the installed pictures, not left blank.
[ "$(od -An -tx1 -v -j54 "$home/title.bmp" | tr -s ' ' '\n' | sort -u | wc -l)" -gt 40 ] ||
  fail "the title screen is blank: the pictures were not found"
# Player 1's first key becomes Q; the next start must read it and write it back.
printf 'Q' | dd of="$files/controls.dat" bs=1 seek=0 conv=notrunc status=none
as_user "${env_run[@]}" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  PETARDA_SCRIPT="$work/keys.txt" "$prefix/bin/petarda" || fail "petarda did not run again"
[ "$(head -c1 "$files/controls.dat")" = Q ] || fail "petarda did not read its keys back"

step "durak: settings written under the XDG folder and read back"
files=$home/.local/share/durak
# Starts the game on a virtual display and cancels the champions table: the program then
# closes and writes its settings.
cat >"$work/durak_once.sh" <<EOF
"$prefix/bin/durak" >"$home/durak.out" 2>&1 &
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

step "Debian packages"
cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >/dev/null
for game in "${games[@]}"; do
  deb=$(ls "$work"/packages/"${game}"_*.deb) || fail "no package for $game"
  [ "$(dpkg-deb --field "$deb" Package)" = "$game" ] || fail "$deb is not named $game"
  case $(dpkg-deb --field "$deb" Depends) in
    *libc6*) ;;
    *) fail "$deb states no dependencies" ;;
  esac
  dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$' >"$work/$game.list"
  grep -qx "./usr/bin/$game" "$work/$game.list" || fail "$deb has no /usr/bin/$game"
  mkdir -p "$work/deb/$game"
  dpkg-deb -x "$deb" "$work/deb/$game"
  check_tree "$work/deb/$game/usr" "$game"
  grep -q "^\\.I /usr/share/$game/\$" "$work/deb/$game/usr/share/man/man6/$game.6" ||
    fail "the man page in $deb does not name /usr/share/$game/"
  echo "$deb: $(wc -l <"$work/$game.list") files"
done
echo "install test passed"
