# What `cmake --install` puts where, and the Debian package built from it with CPack.
# The program's own files go under share/tavrino/; the user's files never go under the prefix.

install(TARGETS tavrino RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Read-only files the program reads: the grid's sort pictures, the animations of the export
# and mail windows, and the help.
install(FILES ${CMAKE_SOURCE_DIR}/resources/grilla/SortUp.bmp
              ${CMAKE_SOURCE_DIR}/resources/grilla/SortDown.bmp
              ${CMAKE_SOURCE_DIR}/resources/animaciones/FileCopy.gif
              ${CMAKE_SOURCE_DIR}/resources/animaciones/SendMail.gif
        DESTINATION ${TVR_CARPETA_RECURSOS})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ayuda DESTINATION ${TVR_CARPETA_RECURSOS})

# Desktop menu entry, icon and software-centre metadata.
set(TVR_ID ar.com.veltrano.Tavrino)
install(FILES ${CMAKE_SOURCE_DIR}/resources/escritorio/${TVR_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/escritorio/${TVR_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icono/tavrino.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(t 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icono/tavrino-${t}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${t}x${t}/apps RENAME tavrino.png)
endforeach()

# Debian package: build/tavrino_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrino)
set(CPACK_PACKAGE_VENDOR "Veltrano Software")
set(CPACK_PACKAGE_CONTACT "Veltrano Software <soporte@veltrano.com.ar>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Registro de cursos, alumnos y notas para docentes")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tavrino lleva los períodos, alumnos y notas de los cursos de un docente y produce la "
    "planilla de notas, listados, planillas de cálculo y correo. Usa una base SQLite incluida "
    "o un servidor PostgreSQL o MariaDB.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.veltrano.com.ar)
# Shared libraries found by dpkg-shlibdeps; the rest is loaded at run time (SQL drivers, the
# window-system plugins, libcurl on the first message sent by SMTP, libsecret at the keyring's
# first use, libcups at the first question to a printer queue, libxlsxwriter at the first
# workbook) or used by name (fonts for the grade sheet, the desktop's opener).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, libqt6sql6-mysql, libqt6sql6-odbc, qt6-qpa-plugins, \
libcurl4, libsecret-1-0, libcups2, libxlsxwriter4, fonts-liberation, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-ibase, qt6-translations-l10n, cups-client")
include(CPack)
