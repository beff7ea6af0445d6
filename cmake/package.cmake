# The Debian package (scripts/package.sh): what `cmake --install` puts in
# place, under /usr, as build/tavolim_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavolim)
set(CPACK_PACKAGE_VENDOR Tavolim)
set(CPACK_PACKAGE_CONTACT "Equipe do Tavolim <equipe@tavolim.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "declaração de caracterização para o licenciamento ambiental")
set(CPACK_PACKAGE_DESCRIPTION
    "Prepara a declaração de caracterização que o estabelecimento envia à
agência ambiental junto com o seu pedido de licença. As declarações ficam
guardadas na pasta de dados de cada usuário.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Whatever the umask of the machine that builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries it links, as dpkg-shlibdeps reads them from the binary, and
# what it opens only at run time: the window system's plugins, the screen's
# font and, for the licence form laid out for Arial's widths, a face with the
# same widths (the newer package where the release has it), and Qt's own
# texts in Portuguese.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-dejavu-core, fonts-liberation2 | fonts-liberation")
# Opens the agency's pages in the user's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
