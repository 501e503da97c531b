# Installation rules and the Debian packages, built by cpack in the build folder:
#   zarpel          (component "zarpel")  the window, zarpelctl, the schemas and their loader,
#                   the demo voucher template, the desktop entry, the icon and the man pages
#   zarpel-sandbox  (component "sandbox") the stand-in services and their fixtures, for a
#                   demo or training gate without the maker's services
# Nothing else installs: the libraries of the layers are static and linked into the
# programs (but the camera's reading module, loaded at the first reading), and tests, benchmarks and fuzz targets stay in the build folder.
include(GNUInstallDirs)

set(zarpel_share ${CMAKE_INSTALL_DATADIR}/zarpel)
set(sandbox_share ${CMAKE_INSTALL_DATADIR}/zarpel-sandbox)

if(TARGET zarpel AND TARGET zarpelctl)
  install(TARGETS zarpel zarpelctl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT zarpel)
endif()
# The reading, HTTP and video modules, which both programs load from lib/zarpel beside their bin folder.
foreach(modulo zarpel_lectura zarpel_http zarpel_video)
  if(TARGET ${modulo})
    install(TARGETS ${modulo} LIBRARY DESTINATION lib/zarpel COMPONENT zarpel)
  endif()
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sql/ DESTINATION ${zarpel_share}/sql COMPONENT zarpel
  FILES_MATCHING PATTERN "*.sql" PATTERN "README.md")
install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/load_sql.sh ${PROJECT_SOURCE_DIR}/scripts/deposito_pg.sh
  ${PROJECT_SOURCE_DIR}/scripts/demo_puesto.sh DESTINATION ${zarpel_share} COMPONENT zarpel)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/voucher/ DESTINATION ${zarpel_share}/voucher COMPONENT zarpel
  PATTERN ".git*" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zarpel.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT zarpel)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zarpel.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT zarpel)

# The man pages go compressed, as Debian keeps them.
set(man_pages)
foreach(page zarpel.1 zarpelctl.1 zarpel-sandbox.1)
  set(page_gz ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${page_gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
    COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/man/${page} ${page_gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/man/${page}
    VERBATIM)
  list(APPEND man_pages ${page_gz})
endforeach()
add_custom_target(zarpel_man_pages ALL DEPENDS ${man_pages})
list(FILTER man_pages EXCLUDE REGEX "zarpel-sandbox")
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT zarpel)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/completion/zarpelctl
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT zarpel)

# Each package's copyright and Debian changelog, where Debian keeps them.
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/doc
  COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/doc/changelog.Debian ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/doc/changelog.Debian
  VERBATIM)
add_custom_target(zarpel_changelog ALL DEPENDS ${changelog_gz})
foreach(component zarpel sandbox)
  set(package zarpel)
  if(component STREQUAL sandbox)
    set(package zarpel-sandbox)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/doc/copyright ${changelog_gz}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

if(TARGET zarpel-sandbox)
  install(TARGETS zarpel-sandbox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT sandbox)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/tools/sandbox/fixtures/ DESTINATION ${sandbox_share}/fixtures
    COMPONENT sandbox)
  # The sandbox trusts the authority of the demo certificate this script makes.
  install(PROGRAMS ${PROJECT_SOURCE_DIR}/scripts/make_demo_cert.sh DESTINATION ${sandbox_share} COMPONENT sandbox)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/zarpel-sandbox.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT sandbox)
endif()

set(CPACK_PACKAGE_NAME zarpel)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_CONTACT "Velmora <soporte@velmora.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
# Only the two components: a stray install rule without one stays out of the packages.
set(CPACK_COMPONENTS_ALL zarpel sandbox)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velmora <soporte@velmora.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the packages of the libraries the programs link; the rest are
# what they load or run without linking it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_ZARPEL_PACKAGE_NAME zarpel)
set(CPACK_DEBIAN_ZARPEL_PACKAGE_SECTION misc)
# odbcinst registers the drivers; the data sources of the embedded default use the SQLite one.
# Qt's translations put its own dialogs (the voucher's print dialog) in Spanish.
# The text recognition loads its English model (capitals and digits) when it starts.
# Qt Multimedia reaches a local video camera through GStreamer's plugins: the V4L device
# list and source (good), the conversions to a picture (base); without them no camera shows.
set(CPACK_DEBIAN_ZARPEL_PACKAGE_DEPENDS
  "odbcinst, libsqliteodbc, qt6-translations-l10n, tesseract-ocr-eng, gstreamer1.0-plugins-good, gstreamer1.0-plugins-base")
# sqlite3 for load_sql.sh on SQLite, the Liberation fonts for the voucher's Arial and Times metrics.
set(CPACK_DEBIAN_ZARPEL_PACKAGE_RECOMMENDS "sqlite3, fonts-liberation2")
set(CPACK_DEBIAN_ZARPEL_PACKAGE_SUGGESTS "odbc-postgresql, postgresql-client, zarpel-sandbox")
set(CPACK_COMPONENT_ZARPEL_DISPLAY_NAME "zarpel")
# The first line of each description is the package's summary.
set(CPACK_DEBIAN_ZARPEL_DESCRIPTION
  "gate workstation of a customs bonded deposit (puesto de porteria)
Registra cada camion que llega con un DUA, informa el viaje a la aduana con un mensaje
firmado, imprime el voucher del movimiento y lo sigue por la verificacion, la
administracion y la salida. Incluye zarpelctl, la herramienta del tecnico, los esquemas
de las bases (SQLite o PostgreSQL, por ODBC) y la plantilla de demostracion del voucher.")

set(CPACK_DEBIAN_SANDBOX_PACKAGE_NAME zarpel-sandbox)
set(CPACK_DEBIAN_SANDBOX_PACKAGE_SECTION misc)
# The relay checks each signature with the xmlsec1 command; make_demo_cert.sh runs openssl.
set(CPACK_DEBIAN_SANDBOX_PACKAGE_DEPENDS "xmlsec1, openssl")
set(CPACK_COMPONENT_SANDBOX_DISPLAY_NAME "zarpel-sandbox")
set(CPACK_DEBIAN_SANDBOX_DESCRIPTION
  "stand-in services for the zarpel gate workstation (servicios de prueba)
Sirve en 127.0.0.1 el servicio de DUA, el relay de la aduana y el servicio de datos
remotos del fabricante, con DUA de ejemplo, para una porteria de demostracion o de
capacitacion. No es para un deposito en produccion.")

include(CPack)
