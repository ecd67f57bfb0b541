# What is installed besides the programs, and the Debian package made of it
# (`make package`, which runs cpack in its own release build folder).

install(FILES ${PROJECT_SOURCE_DIR}/docs/man/orgtool.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The sample game folder, to try the editor on: orgedit -C <this folder>.
set(KESTREL_SAMPLE_DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrelmoor/sample)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/sample/ DESTINATION ${KESTREL_SAMPLE_DESTINATION})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrelmoor-orgedit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kestrelmoor Organization Editor developers")
set(CPACK_PACKAGE_CONTACT "Kestrelmoor Organization Editor developers <orgedit@kestrelmoor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "order of battle editor for the Kestrelmoor wargame")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The package's long description; its first line is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A player of the Kestrelmoor hex-based wargame builds an order of battle
with the editor orgedit: it reads the game's template files, expands a
chosen template into a complete organization down to its platoons, names
every unit, lets the player rename, re-rate, move, delete, raise and
lower what was created, and saves organization files that the game reads.
.
orgtool, its command-line companion, checks game folders, prints the
available templates, builds organizations and edits organization files.
.
Sample game data is installed under /usr/${KESTREL_SAMPLE_DESTINATION}.")
# The shared libraries the programs link give the dependencies; Qt finds
# its window-system plugins in a package the libraries only recommend.
find_program(KESTREL_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KESTREL_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), qt6-qpa-plugins, libstdc++6 (>= 12), libc6 (>= 2.36)")
endif()
# Without Qt's Wayland plugin the editor runs through XWayland; the plugin
# pulls in Qt Quick, so it is only suggested.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)
