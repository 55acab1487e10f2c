; Per-user installer of the client, built by scripts/release with
;   makensis -DVERSION=2.4 -DVERSION4=2.4.0.0 -DARCH=win64|win32
;            -DPROGRAM=exe -DREADME=txt -DOUTFILE=setup.exe -DSIGN=command
; Installs into the user's own programs folder without elevation, so the
; self-update can replace the program there. The settings under %APPDATA%
; and the number journal and history under %LOCALAPPDATA% are the user's:
; they stay when the program is removed unless the user ticks "删除我的数据".
Unicode true
!if "${ARCH}" == "win64"
  Target amd64-unicode
!endif
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestSupportedOS all

!define PRODUCT "Norvak平台客户端"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\NorvakClient"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\NorvakClient"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "CompanyName" "Norvak"
VIAddVersionKey /LANG=2052 "LegalCopyright" "Norvak"

; The uninstaller is written into the installer before it is packed: sign it
; then, so the one on the user's disk carries the signature too.
!uninstfinalize '${SIGN} "%1"' = 0

LoadLanguageFile "${NSISDIR}\Contrib\Language files\SimpChinese.nlf"

!include "FileFunc.nsh"
!include "Sections.nsh"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage components
UninstPage instfiles

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=NorvakClient.exe" "${PROGRAM}"
  File "/oname=README.txt" "${README}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\NorvakClient.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Norvak"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\NorvakClient.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "un.${PRODUCT}" UninstallProgram
  SectionIn RO
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\NorvakClient.exe"
  ; What an update in place leaves when it is cut short: the download that
  ; waits beside the program (.new) and an old program the clean-up script
  ; could not delete (.old).
  Delete "$INSTDIR\NorvakClient.exe.new*"
  Delete "$INSTDIR\NorvakClient.exe.old*"
  ; A copy started under another name saves the new program beside it under
  ; a name that starts with its version.
  Delete "$INSTDIR\*Norvak平台_客户端*.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; Off unless ticked, or asked for on the command line ("/DELETEDATA", for
; a silent uninstall that removes everything); a plain silent uninstall
; keeps the user's data.
Section /o "un.删除我的数据" UninstallUserData
  SetShellVarContext current
  RMDir /r "$APPDATA\NorvakClient"
  RMDir /r "$LOCALAPPDATA\NorvakClient"
SectionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/DELETEDATA" $1
  IfErrors keep
    !insertmacro SelectSection ${UninstallUserData}
  keep:
FunctionEnd
