#!/usr/bin/env bash
# Makes the two Windows packages of build-windows/ (run by windows.sh --package), and checks them
# under Wine:
# - texmendo-<version>-win64.zip: one folder with both programs, the Qt and MinGW run-time DLLs they
#   load, the platform and style plugins, Qt's Spanish texts, Tarvinel.cfg and AYUDA.HLP beside the
#   programs, so that a copy unpacked anywhere (a stick) uses the code tables beside it;
# - texmendo-<version>-setup.exe (NSIS): installs under Program Files with a Start-menu entry and an
#   uninstaller; the shipped Tarvinel.cfg and AYUDA.HLP go to data\texmendo\ under the program
#   folder, one of the shared data folders Qt searches there, so that the program keeps the user's own
#   copy under the user's application data folder, which updates and removal leave alone.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-windows}"
version="${2:-$(sed -n 's/^project(Texmendo VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")}"
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/[+~-].*//')"
qt="${TEXMENDO_QT_CACHE:-$HOME/.cache/texmendo/qt6-mingw-$qt_version}"
gcc_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")"
run="$root/scripts/wine-run.sh"

fail() {
    echo "windows-package: $*" >&2
    exit 1
}

name="texmendo-$version-win64"
stage="$build/package/$name"
rm -rf "$build/package"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"
cp "$build/texmendo.exe" "$build/texmendo-check.exe" "$stage/"
cp "$qt/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
# Qt's own buttons and dialogs in Spanish: Debian's translations are the same files on every system.
cp /usr/share/qt6/translations/qtbase_es.qm "$stage/translations/"
# Plugins and translations beside the programs, not in the folder Qt was built into.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$stage/qt.conf"

# The DLLs that the programs and plugins load, found among Qt's and MinGW's; Windows' own are left.
dll_imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
queue=("$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
    file="${queue[0]}"
    queue=("${queue[@]:1}")
    while read -r dll; do
        [ -e "$stage/$dll" ] && continue
        for folder in "$qt/bin" "$gcc_runtime" /usr/x86_64-w64-mingw32/lib; do
            if [ -f "$folder/$dll" ]; then
                cp "$folder/$dll" "$stage/"
                queue+=("$stage/$dll")
                break
            fi
        done
    done < <(dll_imports "$file")
done
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

# The setup program: the files of the stage, with the code tables and help where Qt finds the shipped
# ones; the uninstaller removes exactly the files it put.
setup="$build/texmendo-$version-setup.exe"
nsis="$build/package/nsis"
mkdir -p "$nsis"
(
    cd "$stage"
    find . -type d ! -name . | sed 's|^\./||; s|/|\\|g' | sort | while read -r dir; do
        echo "CreateDirectory \"\$INSTDIR\\$dir\""
    done
    find . -type f | sed 's|^\./||' | sort | while read -r file; do
        echo "File \"/oname=$(echo "$file" | sed 's|/|\\|g')\" \"$stage/$file\""
    done
) >"$nsis/files.nsh"
(
    cd "$stage"
    find . -type f | sed 's|^\./||; s|/|\\|g' | sort | while read -r file; do
        echo "Delete \"\$INSTDIR\\$file\""
    done
    find . -type d ! -name . | sed 's|^\./||; s|/|\\|g' | sort -r | while read -r dir; do
        echo "RMDir \"\$INSTDIR\\$dir\""
    done
) >"$nsis/uninstall.nsh"
mkdir -p "$nsis/data"
cp "$root/data/Tarvinel.cfg" "$root/data/AYUDA.HLP" "$nsis/data/"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DOUTFILE="$setup" -DFILES="$nsis/files.nsh" \
    -DUNFILES="$nsis/uninstall.nsh" -DDATA="$nsis/data" -DICON="$build/texmendo.ico" \
    "$root/data/texmendo.nsi"

# The zip: the same files, with the code tables and help beside the programs.
cp "$root/data/Tarvinel.cfg" "$root/data/AYUDA.HLP" "$stage/"
zip_file="$build/$name.zip"
rm -f "$zip_file"
(cd "$build/package" && zip -qr9 "$zip_file" "$name")

# Checks under Wine, in a prefix of their own so that nothing of the tests' prefix helps.
work="$(mktemp -d)"
trap 'WINEPREFIX="$work/wine" wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if ! locale -a | grep -qx 'es_CL.utf8'; then
    localedef -i es_CL -f UTF-8 es_CL.UTF-8
fi
export LC_ALL=es_CL.UTF-8
wine wineboot --init >/dev/null 2>&1 || true
drive_c="$WINEPREFIX/drive_c"
cd "$root"
expected="$work/expected"
{
    echo "tests/ui/data/three_faults.txt: 5 líneas, 3 observaciones en 2 líneas"
    echo "tests/ui/data/three_faults.txt:2: [2] dv: El dígito verificador de 12345678 es 5, no K"
    echo "tests/ui/data/three_faults.txt:4: [6] sexo: Debe ser M o F, no «X»"
    echo "tests/ui/data/three_faults.txt:4: [26] nom_AFP: «99» no es un código de la tabla Nombre AFP"
} >"$expected"
# check PROGRAM: texmendo-check.exe run without any path of ours (only the DLLs beside it).
check() {
    local status=0
    env -u WINEPATH wine "$1" --list --cfg tests/support/data/Tarvinel.cfg tests/ui/data/three_faults.txt \
        >"$work/out" 2>"$work/err" || status=$?
    if [ "$status" -ne 1 ] || ! cmp -s "$work/out" "$expected"; then
        cat "$work/err"
        diff "$expected" "$work/out" || true
        fail "$1 gave status $status"
    fi
}

# The zip, unpacked on a "stick": the code tables beside the programs are the ones in use.
stick="$drive_c/Memoria USB"
mkdir -p "$stick"
(cd "$stick" && unzip -q "$zip_file")
check "$stick/$name/texmendo-check.exe"
"$root/scripts/wine-window.sh" "$stick/$name/texmendo.exe" env -u WINEPATH wine ||
    fail "the unpacked texmendo.exe does not show its window with what the zip holds"
env -u WINEPATH wine "$stick/$name/texmendo-check.exe" tests/cli/data/clean.txt >/dev/null 2>&1 ||
    fail "the unpacked texmendo-check.exe does not run on its own code tables"
[ -z "$(find "$drive_c/users" -path '*/AppData/Local/texmendo' 2>/dev/null)" ] ||
    fail "the unpacked programs made a copy of the code tables instead of using theirs"

# The setup program, silent: the files where they belong, the user's copy made at the first use.
wine "$setup" /S || fail "the setup program failed"
installed="$drive_c/Program Files/Texmendo"
for file in texmendo.exe texmendo-check.exe Qt6Core.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    data/texmendo/Tarvinel.cfg data/texmendo/AYUDA.HLP Desinstalar.exe; do
    [ -f "$installed/$file" ] || fail "the setup program did not install $file"
done
[ ! -e "$installed/Tarvinel.cfg" ] || fail "the setup program put Tarvinel.cfg beside the programs"
ls "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Texmendo/Texmendo.lnk" >/dev/null ||
    fail "no Start-menu entry"
check "$installed/texmendo-check.exe"
env -u WINEPATH wine "$installed/texmendo-check.exe" tests/cli/data/clean.txt >/dev/null 2>&1 || [ $? -eq 1 ] ||
    fail "the installed texmendo-check.exe does not run without --cfg"
user_copy="$(find "$drive_c/users" -path '*/AppData/Local/texmendo/Tarvinel.cfg' | head -n1)"
[ -n "$user_copy" ] || fail "the installed program made no copy of the code tables for the user"
cmp "$user_copy" "$root/data/Tarvinel.cfg" || fail "the user's copy differs from the shipped code tables"
# An update and the removal leave the user's copy alone.
echo "; del usuario" >>"$user_copy"
wine "$setup" /S || fail "installing again failed"
# The uninstaller runs from a copy of itself in the temporary folder: wait for every Wine process.
wine "$installed/Desinstalar.exe" /S || fail "the uninstaller failed"
wineserver -w
[ ! -e "$installed" ] || fail "the uninstaller left $(find "$installed" | head -n3)"
[ ! -e "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Texmendo" ] ||
    fail "the uninstaller left the Start-menu entry"
grep -q '; del usuario' "$user_copy" || fail "an update or the removal touched the user's code tables"
echo "windows-package: $(basename "$zip_file") and $(basename "$setup") made and checked"
