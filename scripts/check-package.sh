#!/usr/bin/env bash
# Makes the Debian package and checks it: its files and control fields, then a staged install
# (DESTDIR) in which the window program starts headless and texmendo-check, run on the test data,
# gives the expected lines and exit status and finds the shipped code tables as an installed program.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/package.sh"

fail() {
    echo "check-package: $*" >&2
    exit 1
}

version="$(sed -n 's/^project(Texmendo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
deb="$root/build/texmendo_${version}_amd64.deb"
[ -f "$deb" ] || fail "no package $deb"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The package: its files, owned by root, and what it declares.
expected_files="./usr/bin/texmendo
./usr/bin/texmendo-check
./usr/share/applications/texmendo.desktop
./usr/share/icons/hicolor/scalable/apps/texmendo.svg
./usr/share/texmendo/AYUDA.HLP
./usr/share/texmendo/Tarvinel.cfg"
files="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)"
if [ "$files" != "$expected_files" ]; then
    diff <(echo "$expected_files") <(echo "$files") || true
    fail "the package's files are not the expected ones"
fi
owners="$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)"
[ "$owners" = "root/root" ] || fail "files owned by $owners"
[ "$(dpkg-deb -f "$deb" Package)" = texmendo ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "architecture"
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
# apt would find every dependency (those of Debian 12 that setup.sh installed).
apt-get install --simulate -qq "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt refuses it"; }
dpkg-deb -x "$deb" "$work/package"
desktop-file-validate "$work/package/usr/share/applications/texmendo.desktop"

# A staged install holds what the package holds.
stage="$work/stage"
DESTDIR="$stage" cmake --install "$root/build" --prefix /usr >/dev/null
staged="$(cd "$stage" && find . -type f | sort)"
[ "$staged" = "$expected_files" ] || fail "the staged install differs from the package: $staged"

# Run as installed: nothing beside the programs, the shipped files in the shared data folder, and a
# configuration folder of our own.
export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$work/config" XDG_DATA_DIRS="$stage/usr/share"
status=0
timeout 5 "$stage/usr/bin/texmendo" >"$work/texmendo.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
    cat "$work/texmendo.log"
    fail "texmendo ended with status $status instead of running until stopped"
fi

check="$stage/usr/bin/texmendo-check"
cd "$root"
# expect STATUS EXPECTED-OUTPUT-FILE ARGUMENT...: the numbers as in Chile, as the tests read them.
expect() {
    local want="$1" expected="$2" got=0
    shift 2
    LC_ALL=es_CL.UTF-8 "$check" "$@" >"$work/out" 2>"$work/err" || got=$?
    if [ "$got" -ne "$want" ] || ! cmp -s "$work/out" "$expected"; then
        cat "$work/err"
        diff "$expected" "$work/out" || true
        fail "texmendo-check $* gave status $got, wanted $want"
    fi
}
cfg=tests/support/data/Tarvinel.cfg
echo "texmendo-check $version" >"$work/version"
expect 0 "$work/version" --version
echo "tests/cli/data/clean.txt: 3 líneas, sin observaciones" >"$work/clean"
expect 0 "$work/clean" --cfg "$cfg" tests/cli/data/clean.txt
{
    echo "tests/ui/data/three_faults.txt: 5 líneas, 3 observaciones en 2 líneas"
    echo "tests/ui/data/three_faults.txt:2: [2] dv: El dígito verificador de 12345678 es 5, no K"
    echo "tests/ui/data/three_faults.txt:4: [6] sexo: Debe ser M o F, no «X»"
    echo "tests/ui/data/three_faults.txt:4: [26] nom_AFP: «99» no es un código de la tabla Nombre AFP"
} >"$work/faults"
expect 1 "$work/faults" --list --cfg "$cfg" tests/ui/data/three_faults.txt
# A file that cannot be read is named in the report too.
echo "tests/cli/data/missing.txt: no existe" >"$work/missing"
expect 2 "$work/missing" --cfg "$cfg" tests/cli/data/missing.txt
# Without --cfg: the user's copy, made from the shipped code tables.
"$check" tests/cli/data/clean.txt >/dev/null || [ $? -eq 1 ] || fail "texmendo-check without --cfg"
cmp "$XDG_CONFIG_HOME/texmendo/Tarvinel.cfg" "$stage/usr/share/texmendo/Tarvinel.cfg" ||
    fail "the user's code tables were not made from the shipped ones"
echo "check-package: $(basename "$deb") checked"
