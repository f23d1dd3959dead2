; The Windows installer of Morvalis: the program and its licences into Program Files
; for every user of the computer, a Start-menu shortcut for all of them, and an
; entry in "Apps and features" whose uninstaller takes all of it away again.
; `setup.exe /S` installs without a question, `uninst.exe /S` uninstalls so.
;
; scripts/package-windows.sh builds it with makensis and defines:
;   VERSION         the program's version, e.g. 1.0.0
;   STAGE           the folder whose files are installed, as they are laid out there
;   FILES_INSTALL   an include file of SetOutPath/File lines for STAGE's files
;   FILES_REMOVE    an include file of Delete/RMDir lines for the same files
;   ESTIMATED_SIZE  their size in KiB, for the entry in "Apps and features"
;   ICON            the program's .ico, the installer's and uninstaller's icon
;   OUTFILE         the installer to write
; and, when it signs with a school's certificate,
;   SIGN            the command that signs a file in place (scripts/sign-windows.sh)

Unicode true
; The program is 64-bit only; so is its installer, which makes $PROGRAMFILES64 and
; the 64-bit registry its natural ones.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
!ifdef SIGN
    ; The uninstaller as it goes into the installer, so that the one written on
    ; install is signed as well.
    !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

!include MUI2.nsh

!define PROGRAM_NAME "Морвалис"
!define PROGRAM_EXE "morvalis-quiz.exe"
!define PUBLISHER "Morvalis maintainers"
!define UNINSTALLER "uninst.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\morvalis-quiz"
!define SHORTCUT "$SMPROGRAMS\${PROGRAM_NAME}.lnk"

Name "${PROGRAM_NAME}"
Caption "Установка программы ${PROGRAM_NAME} ${VERSION}"
UninstallCaption "Удаление программы ${PROGRAM_NAME}"
BrandingText "${PROGRAM_NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Morvalis"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PROGRAM_NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Установка программы ${PROGRAM_NAME}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "GPL-3.0-or-later"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

; The machine's shortcuts and registry, whichever user runs it.
!macro MACHINE_WIDE
    SetShellVarContext all
    SetRegView 64
!macroend

Function .onInit
    !insertmacro MACHINE_WIDE
FunctionEnd

Function un.onInit
    !insertmacro MACHINE_WIDE
FunctionEnd

Section "${PROGRAM_NAME}"
    SectionIn RO
    !include "${FILES_INSTALL}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    ; The working folder of the shortcut is the output path set above.
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM_EXE}" "" "$INSTDIR\${PROGRAM_EXE}" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PROGRAM_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_EXE},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${ESTIMATED_SIZE}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there, file by file: a folder the user chose may hold
; files of their own, which stay, and so does the folder then.
Section "Uninstall"
    Delete "${SHORTCUT}"
    !include "${FILES_REMOVE}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
