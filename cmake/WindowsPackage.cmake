# The Windows package (cpack in a Windows build folder, or `cpack --preset
# windows-msvc`): a ZIP and an NSIS installer of orgedit.exe and orgtool.exe
# with the Qt libraries windeployqt gathers beside them, the sample data, a
# Start-menu entry and the ".org" file type. The Windows presets install
# everything flat (CMAKE_INSTALL_BINDIR "."), so that an editor installed
# into the game's folder starts on that folder.

# The sample game folder, found by the programs relative to their own folder.
set(KESTREL_SAMPLE_DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrelmoor/sample)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/sample/ DESTINATION ${KESTREL_SAMPLE_DESTINATION})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrelmoor)

# The Qt libraries and plugins orgedit.exe needs, put beside it at install
# time by Qt's own deployment tool.
if(TARGET orgedit)
    get_target_property(KESTREL_QMAKE Qt6::qmake IMPORTED_LOCATION)
    get_filename_component(KESTREL_QT_BIN "${KESTREL_QMAKE}" DIRECTORY)
    find_program(KESTREL_WINDEPLOYQT windeployqt HINTS "${KESTREL_QT_BIN}")
    if(KESTREL_WINDEPLOYQT)
        install(CODE "
            execute_process(
                COMMAND \"${KESTREL_WINDEPLOYQT}\" --release --no-translations --no-system-d3d-compiler
                        --no-opengl-sw \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/orgedit.exe\"
                COMMAND_ERROR_IS_FATAL ANY)")
    else()
        message(WARNING "windeployqt not found beside qmake: the package will lack the Qt libraries")
    endif()
endif()

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME kestrelmoor-orgedit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kestrelmoor Organization Editor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "order of battle editor for the Kestrelmoor wargame")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Kestrelmoor Organization Editor")
set(CPACK_STRIP_FILES ON)

# The Start-menu entry: "Kestrelmoor Organization Editor" starting orgedit.exe.
set(CPACK_PACKAGE_EXECUTABLES orgedit "Kestrelmoor Organization Editor")
set(CPACK_NSIS_DISPLAY_NAME "Kestrelmoor Organization Editor")
set(CPACK_NSIS_PACKAGE_NAME "Kestrelmoor Organization Editor")
set(CPACK_NSIS_INSTALLED_ICON_NAME orgedit.exe)
# The installer and its uninstaller show the program icon too.
file(TO_NATIVE_PATH "${PROJECT_SOURCE_DIR}/src/ui/windows/orgedit.ico" KESTREL_WINDOWS_ICON)
set(CPACK_NSIS_MUI_ICON "${KESTREL_WINDOWS_ICON}")
set(CPACK_NSIS_MUI_UNIICON "${KESTREL_WINDOWS_ICON}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer asks for the folder: the game's own folder makes the editor
# start on the game's templates.
set(CPACK_NSIS_MODIFY_PATH OFF)

# ".org" is a common extension, and Windows chooses a program by the name
# alone (it cannot look at the first line, as the desktop's file type on
# Linux does; the editor itself refuses a file that is no organization file).
# So the editor is always added to the file's "Open with" list, and made the
# program of ".org" files only where no other program has them yet.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [=[
    WriteRegStr SHCTX "Software\Classes\Kestrelmoor.OrganizationFile" "" "Kestrelmoor organization file"
    WriteRegStr SHCTX "Software\Classes\Kestrelmoor.OrganizationFile\DefaultIcon" "" "$INSTDIR\orgedit.exe,0"
    WriteRegStr SHCTX "Software\Classes\Kestrelmoor.OrganizationFile\shell\open\command" "" '"$INSTDIR\orgedit.exe" "%1"'
    WriteRegStr SHCTX "Software\Classes\.org\OpenWithProgids" "Kestrelmoor.OrganizationFile" ""
    ReadRegStr $0 SHCTX "Software\Classes\.org" ""
    StrCmp $0 "" 0 +2
    WriteRegStr SHCTX "Software\Classes\.org" "" "Kestrelmoor.OrganizationFile"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
    DeleteRegValue SHCTX "Software\Classes\.org\OpenWithProgids" "Kestrelmoor.OrganizationFile"
    ReadRegStr $0 SHCTX "Software\Classes\.org" ""
    StrCmp $0 "Kestrelmoor.OrganizationFile" 0 +2
    DeleteRegValue SHCTX "Software\Classes\.org" ""
    DeleteRegKey SHCTX "Software\Classes\Kestrelmoor.OrganizationFile"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
]=])

include(CPack)
