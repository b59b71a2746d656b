# `cmake --install`: programs in bin/, the read-only installation files in share/custos/, the menu
# entry, icons and project file type in the desktop's folders; CPack turns the same into a .deb.
include(GNUInstallDirs)

set(CUSTOS_TARGETS custos-cli)
if(TARGET custos)
    list(APPEND CUSTOS_TARGETS custos)
endif()
install(TARGETS ${CUSTOS_TARGETS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET custos_viste)
    # The module of the views, which the program loads on first use (src/shell/ui/Viste.h).
    install(TARGETS custos_viste LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/custos)
endif()

set(CUSTOS_SHARE ${CMAKE_INSTALL_DATADIR}/custos)
install(DIRECTORY ${CUSTOS_DIR}/oggcus ${CUSTOS_DIR}/norme ${CUSTOS_DIR}/esempi DESTINATION ${CUSTOS_SHARE})
install(FILES ${CUSTOS_SAMPLE} DESTINATION ${CUSTOS_SHARE}/commesse/Scuola_Esempio)
install(FILES ${CUSTOS_INI_CONDIVISO} DESTINATION ${CUSTOS_SHARE})

set(CUSTOS_DESKTOP ${PROJECT_SOURCE_DIR}/data/desktop)
install(FILES ${CUSTOS_DESKTOP}/custos.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CUSTOS_DESKTOP}/custos-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME custos.xml)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${CUSTOS_DESKTOP}/icone/custos-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME custos.png)
endforeach()
install(FILES ${CUSTOS_DESKTOP}/icone/custos.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME custos)
set(CPACK_PACKAGE_VENDOR "Custos")
set(CPACK_PACKAGE_CONTACT "Custos <assistenza@custos.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Documentazione privacy della scuola (D.Lgs. 196/2003)")
set(CPACK_PACKAGE_DESCRIPTION
    "Prepara il manuale privacy con gli allegati e i documenti numerati di una scuola, in formato RTF.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Library packages come from the binaries themselves; the rest are what the program starts or loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer")
include(CPack)
