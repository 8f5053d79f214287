; The setup program of Texmendo for Windows, made by scripts/windows-package.sh, which defines
; VERSION, OUTFILE, ICON, FILES (the program's files), UNFILES (their removal) and DATA (the shipped
; Tarvinel.cfg and AYUDA.HLP).
; A 64-bit setup program for a 64-bit program: it needs no 32-bit Windows layer (nor Wine's).
Target amd64-unicode
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Texmendo"

Name "Texmendo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Texmendo"
InstallDirRegKey HKLM "Software\Texmendo" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "Texmendo ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1034 "ProductName" "Texmendo"
VIAddVersionKey /LANG=1034 "FileDescription" "Instalador de Texmendo"
VIAddVersionKey /LANG=1034 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1034 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1034 "CompanyName" "Texmendo"
VIAddVersionKey /LANG=1034 "LegalCopyright" "Texmendo"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\texmendo.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Texmendo"
    SetOutPath "$INSTDIR"
    !include "${FILES}"
    ; The shipped code tables and help, where the program looks for them when none lie beside it; the
    ; user's own Tarvinel.cfg lives in the user's application data folder, which nothing here touches.
    SetOutPath "$INSTDIR\data\texmendo"
    File "${DATA}\Tarvinel.cfg"
    File "${DATA}\AYUDA.HLP"
    SetOutPath "$INSTDIR"

    WriteUninstaller "$INSTDIR\Desinstalar.exe"
    CreateDirectory "$SMPROGRAMS\Texmendo"
    CreateShortcut "$SMPROGRAMS\Texmendo\Texmendo.lnk" "$INSTDIR\texmendo.exe" "" "$INSTDIR\texmendo.exe" 0
    CreateShortcut "$SMPROGRAMS\Texmendo\Desinstalar Texmendo.lnk" "$INSTDIR\Desinstalar.exe"

    WriteRegStr HKLM "Software\Texmendo" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Texmendo"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Texmendo"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\texmendo.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Desinstalar.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; Only the files the setup program put: a folder chosen by the user may hold others.
    !include "${UNFILES}"
    Delete "$INSTDIR\data\texmendo\Tarvinel.cfg"
    Delete "$INSTDIR\data\texmendo\AYUDA.HLP"
    RMDir "$INSTDIR\data\texmendo"
    RMDir "$INSTDIR\data"
    Delete "$INSTDIR\Desinstalar.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\Texmendo\Texmendo.lnk"
    Delete "$SMPROGRAMS\Texmendo\Desinstalar Texmendo.lnk"
    RMDir "$SMPROGRAMS\Texmendo"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\Texmendo"
SectionEnd
