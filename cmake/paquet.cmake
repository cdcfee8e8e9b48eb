# The Debian package: `cmake --build build --target package` (or `cpack` in
# the build folder) writes cadastra_<version>_<arch>.deb there.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cadastra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Cadastra team")
set(CPACK_PACKAGE_CONTACT ${CADASTRA_MAINTENEUR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "French property-trading board game for two to six players")
set(CPACK_PACKAGE_DESCRIPTION
    "Cadastra is a French-language property-trading board game for two to six people
sharing one computer. Throw the dice, buy départements, football clubs and
utilities, collect rent, build houses and hotels on whole colour groups, and be
the last one standing. All texts are in French.

The package also holds cadastra-serveur, a server with no display that keeps
many tables for players on other computers, in SQLite or in a PostgreSQL base
shared by several servers, and its systemd unit, which is not enabled on
install.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CADASTRA_MAINTENEUR})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CADASTRA_SITE})
# The libraries the program links to are found by dpkg-shlibdeps; what it
# loads by name is added here: the French standard buttons, and the fonts of
# the same widths as the board's design.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The server's SQLite driver, and adduser for the server's system user; its
# PostgreSQL driver only for a shared base.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-liberation, libqt6sql6-sqlite, adduser")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt6sql6-psql")
# The maintainer scripts: the server's user, its unit told to systemd, and
# what a purge takes away (assets/paquet).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/assets/paquet/postinst
  ${CMAKE_CURRENT_SOURCE_DIR}/assets/paquet/prerm ${CMAKE_CURRENT_SOURCE_DIR}/assets/paquet/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
