# What `cmake --install` puts where a desktop expects it: the programs, the manual, the menu
# entry, the icons and the AppStream metainfo.
set(desktop_id example.kelvara.Kelvara)

install(TARGETS kelvara kelvara-table RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KELVARA_MANUAL_PDF} DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvara)
install(FILES resources/desktop/${desktop_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/${desktop_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
    install(FILES resources/icons/kelvara-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME kelvara.png)
endforeach()
install(FILES resources/art/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME kelvara.svg)
install(FILES resources/desktop/kelvara.1 resources/desktop/kelvara-table.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
