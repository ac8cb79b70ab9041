# What `cmake --install` puts where a desktop expects it: the programs, the manual, the menu
# entry, the icons and the AppStream metainfo.
set(desktop_id example.kelvara.Kelvara)

install(TARGETS kelvara kelvara-table RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kelvara-table-journal RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kelvara)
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

# The manual pages and the changelog go in compressed, as Debian's policy asks; gzip -n keeps the
# files the same from one build to the next. The copyright file goes in as it is.
set(KELVARA_RELEASE_DATE "Tue, 22 Dec 2026 00:00:00 +0000")
configure_file(resources/package/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
set(package_docs)
foreach(file resources/desktop/kelvara.1 resources/desktop/kelvara-table.1
             ${CMAKE_BINARY_DIR}/package/changelog)
    get_filename_component(name ${file} NAME)
    get_filename_component(source ${file} ABSOLUTE)
    set(packed ${CMAKE_BINARY_DIR}/package/${name}.gz)
    add_custom_command(OUTPUT ${packed} COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${source} ${packed}
                       DEPENDS ${source} VERBATIM)
    list(APPEND package_docs ${packed})
endforeach()
add_custom_target(package_docs ALL DEPENDS ${package_docs})
install(FILES ${CMAKE_BINARY_DIR}/package/kelvara.1.gz ${CMAKE_BINARY_DIR}/package/kelvara-table.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/package/changelog.gz resources/package/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
