; The Windows installer TallyhawkSetup.exe, made by makensis from the programs that
; dist/windows/CMakeLists.txt gathers. Defined on makensis's command line:
;   VERSION   the version, from CMake's project()
;   STAGE     the folder holding the programs and README.txt
;   PROGRAMS  a file of "!insertmacro Program <name>.exe" lines, one per program
;   OUTFILE   the installer to write
; It installs into Program Files\Tallyhawk for every user, adds Start-menu entries for the
; window programs that were built and an uninstaller listed in Add/Remove Programs. The window
; programs start in Public Documents\Tallyhawk, where their stats files lie; the uninstaller
; leaves that folder alone. A program of an earlier install that is running cannot be replaced:
; the installer, and the uninstaller, ask to close it before they change anything; silent, they
; fail with exit status 2 and change nothing.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include MUI2.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallyhawk"
!define START_MENU "$SMPROGRAMS\Tallyhawk"
!define DATA_DIR "$DOCUMENTS\Tallyhawk"

Name "Tallyhawk ${VERSION}"
BrandingText "Tallyhawk ${VERSION} Setup"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tallyhawk"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Tallyhawk"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Tallyhawk ${VERSION} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Tallyhawk developers"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A Start-menu entry for a window program, when it was built.
!macro Shortcut program title
  !if /FileExists "${STAGE}/${program}"
    CreateDirectory "${START_MENU}"
    CreateShortCut "${START_MENU}\${title}.lnk" "$INSTDIR\${program}"
  !endif
!macroend

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

; Returns when the installed program $R0 is not running (or not installed): a running program's
; file cannot be opened for writing. Interactive, asks to close it; silent, or when the user
; cancels, ends the installer or uninstaller with exit status 2 before anything is changed.
!macro Require_Not_Running_Function prefix
  Function ${prefix}Require_Not_Running
    retry:
      IfFileExists "$INSTDIR\$R0" 0 closed
      ClearErrors
      FileOpen $R1 "$INSTDIR\$R0" a
      IfErrors running
      FileClose $R1
      Goto closed
    running:
      IfSilent stop
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "$R0 of Tallyhawk is running.$\r$\n$\r$\nClose it, then click Retry; Cancel ends without changing anything." \
        /SD IDCANCEL IDRETRY retry
    stop:
      SetErrorLevel 2
      Quit
    closed:
  FunctionEnd
!macroend
!insertmacro Require_Not_Running_Function ""
!insertmacro Require_Not_Running_Function "un."

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Tallyhawk"
  !macro Program name
    StrCpy $R0 "${name}"
    Call Require_Not_Running
  !macroend
  !include "${PROGRAMS}"
  !macroundef Program

  SetOutPath "$INSTDIR"
  !macro Program name
    File "${STAGE}/${name}"
  !macroend
  !include "${PROGRAMS}"
  !macroundef Program
  File "${STAGE}/README.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "${DATA_DIR}"
  SetOutPath "${DATA_DIR}"  ; the working directory of the shortcuts
  !insertmacro Shortcut hawkrec.exe "Tallyhawk Recorder"
  !insertmacro Shortcut hawkdesk.exe "Tallyhawk Utilities"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tallyhawk"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tallyhawk developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !macro Program name
    StrCpy $R0 "${name}"
    Call un.Require_Not_Running
  !macroend
  !include "${PROGRAMS}"
  !macroundef Program

  !macro Program name
    Delete "$INSTDIR\${name}"
  !macroend
  !include "${PROGRAMS}"
  !macroundef Program
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${START_MENU}\Tallyhawk Recorder.lnk"
  Delete "${START_MENU}\Tallyhawk Utilities.lnk"
  RMDir "${START_MENU}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
