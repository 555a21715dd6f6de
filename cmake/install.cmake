# Installation and the Debian package.
#
# The executables and their data files live together in <prefix>/lib/velmor/, since
# the program reads its templates, images and help page from its own folder; the
# commands in <prefix>/bin/ are relative links into that folder. The desktop entry
# and the icon go where desktop menus look for them, the AppStream file where software
# centres do.

set(VELMOR_INSTALL_DIR lib/velmor)

set(velmor_programs velmor-cli)
if(TARGET velmor)
  list(PREPEND velmor_programs velmor)
endif()
install(TARGETS ${velmor_programs} RUNTIME DESTINATION ${VELMOR_INSTALL_DIR})

# Everything in data/ but the build script, the desktop entry and the build's templates
# sits beside the programs, and the online template joined from data/online/.
file(GLOB velmor_install_data LIST_DIRECTORIES false CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/data/*)
list(FILTER velmor_install_data EXCLUDE REGEX "/(CMakeLists\\.txt|velmor\\.desktop|.*\\.in)$")
install(FILES ${velmor_install_data} ${VELMOR_ONLINE_TEMPLATE} DESTINATION ${VELMOR_INSTALL_DIR})

# Relative links work for any prefix and inside the package's staging folder;
# file(INSTALL) copies a link as a link.
set(velmor_link_dir ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${velmor_link_dir})
foreach(program IN LISTS velmor_programs)
  file(CREATE_LINK ../${VELMOR_INSTALL_DIR}/${program} ${velmor_link_dir}/${program} SYMBOLIC)
  install(FILES ${velmor_link_dir}/${program} DESTINATION bin)
endforeach()

# The help page's pictures, when the docs target has made them.
install(DIRECTORY ${VELMOR_OUTPUT_DIR}/bilder DESTINATION ${VELMOR_INSTALL_DIR} OPTIONAL)

# The manual page of velmor-cli (man velmor-cli), made from its option table.
install(FILES ${VELMOR_MAN_PAGE} DESTINATION share/man/man1)

if(TARGET velmor)
  install(FILES ${CMAKE_SOURCE_DIR}/data/velmor.desktop DESTINATION share/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/data/velmor.svg
          DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/data/velmor.png
          DESTINATION share/icons/hicolor/256x256/apps)
  install(FILES ${VELMOR_METAINFO_FILE} DESTINATION share/metainfo)
endif()

# cpack -G DEB
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmor")
set(CPACK_PACKAGE_CONTACT "Velmor <${VELMOR_EMAIL}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${VELMOR_HOME_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kreuzworträtsel aus einer Wortliste")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmor erstellt aus einer Liste von Wörtern mit Beschreibungen ein Kreuzworträtsel\n\
und schreibt es als Textdatei, als HTML-Seite zum Drucken (auf Wunsch mit\n\
Lösungsblatt und Wortliste, auf eine Seite eingepasst), als HTML-Seite zum Lösen im\n\
Browser, als PDF, als ipuz-Datei für andere Rätselprogramme und als Bericht (JSON).\n\
Lösungswort, Umlaute als zwei Buchstaben, Antworten aus mehreren Wörtern und\n\
vorgegebene Buchstaben sind wählbar. Dazu gehört velmor-cli für Skripte, mit\n\
Handbuchseite; es prüft auch Wortlisten und legt Schwedenrätsel.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
find_program(VELMOR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT VELMOR_DPKG_SHLIBDEPS)
  message(STATUS "cpack -G DEB needs dpkg-shlibdeps and file: scripts/deps.sh package")
endif()
# Liberation Sans is a dependency: the PDF embeds it (without it Qt would embed the
# nearest sans font, DejaVu Sans, with other widths), the windows' controls are sized
# for its metrics (Arial's) and the HTML pages ask for it. Recommended: German standard
# dialogs and the desktop's "open" for the written files.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2 | fonts-liberation, libhyphen0, hyphen-de, libcsv3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
