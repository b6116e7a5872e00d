# Debian packages of the app (fulvane) and the club server (fulvane-server),
# made with CPack from the same build: scripts/package builds them into dist/.
# Libraries linked by the binaries become Depends through dpkg-shlibdeps;
# only what is loaded at run time (QML modules, plugins, fonts) is named here.
include(GNUInstallDirs)

set(FULVANE_HOMEPAGE "https://fulvane.example" CACHE STRING
    "Address of the project's site, shown in the packages and the app's metainfo")
set(FULVANE_APP_ID org.fulvane.Fulvane)
set(packaging "${PROJECT_SOURCE_DIR}/packaging")
set(generated "${PROJECT_BINARY_DIR}/packaging")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The Debian changelog and the man pages, compressed as Debian wants them
# (gzip -9, no name or time stamp), at install time from the binaries that
# are being installed.
configure_file("${packaging}/changelog" "${generated}/changelog" @ONLY)
configure_file("${packaging}/copyright" "${generated}/copyright" @ONLY)
find_program(FULVANE_HELP2MAN help2man)

function(fulvane_install_docs component package)
    install(CODE "execute_process(COMMAND gzip -9nkf \"${generated}/changelog\")"
        COMPONENT ${component})
    install(FILES "${generated}/changelog.gz" "${generated}/copyright"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()

function(fulvane_install_man_page component target name summary)
    if(NOT FULVANE_HELP2MAN)
        return()
    endif()
    set(page "${generated}/${target}.1")
    install(CODE "
        execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env QT_QPA_PLATFORM=offscreen
                \"${FULVANE_HELP2MAN}\" --no-info --section 1
                --name \"${summary}\" --output \"${page}\" \"$<TARGET_FILE:${target}>\"
            RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR \"help2man could not read ${target} --help\")
        endif()
        execute_process(COMMAND gzip -9nf \"${page}\")"
        COMPONENT ${component})
    install(FILES "${page}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endfunction()

if(FULVANE_BUILD_APP)
    install(TARGETS fulvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
    install(FILES "${packaging}/${FULVANE_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT app)
    install(FILES "${packaging}/${FULVANE_APP_ID}.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT app)
    install(FILES "${packaging}/${FULVANE_APP_ID}.png"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT app)
    configure_file("${packaging}/${FULVANE_APP_ID}.metainfo.xml"
        "${generated}/${FULVANE_APP_ID}.metainfo.xml" @ONLY)
    install(FILES "${generated}/${FULVANE_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT app)
    fulvane_install_docs(app fulvane)
    fulvane_install_man_page(app fulvane fulvane "app of a youth football club")
endif()

if(FULVANE_BUILD_SERVER)
    install(TARGETS fulvane-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)
    install(FILES "${packaging}/fulvane-server.service"
        DESTINATION /lib/systemd/system COMPONENT server)
    install(FILES "${packaging}/fulvane-server.default"
        DESTINATION /etc/default RENAME fulvane-server COMPONENT server)
    install(FILES "${PROJECT_SOURCE_DIR}/server/README.md"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fulvane-server COMPONENT server)
    fulvane_install_docs(server fulvane-server)
    fulvane_install_man_page(server fulvane-server fulvane-server "club server of Fulvane")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL app server)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_NAME fulvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Fulvane developers <equipo@fulvane.example>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FULVANE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_APP_PACKAGE_NAME fulvane)
set(CPACK_DEBIAN_APP_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_APP_DESCRIPTION "app of a youth football club
Fulvane is the app with which a youth football club is run day to day:
staff, coaches, schedulers, families and players. It keeps the calendar,
call-ups and live matches, attendance, and the club's finances, against
the club's server (package fulvane-server).")
set(CPACK_DEBIAN_APP_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, \
qml6-module-qtquick-window, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, \
qml6-module-qtquick-dialogs, qml6-module-qtqml-workerscript, qml6-module-qtqml-models, \
qml6-module-qt5compat-graphicaleffects, qml6-module-qt-labs-folderlistmodel, \
qt6-qpa-plugins, libqt6sql6-sqlite, fonts-material-design-icons-iconfont, fonts-noto-color-emoji, \
qml6-module-qtmultimedia, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav")
set(CPACK_DEBIAN_APP_PACKAGE_RECOMMENDS "qt6-translations-l10n")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME fulvane-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_DESCRIPTION "club server of Fulvane
The server that holds a youth football club's data and answers the
Fulvane app over HTTPS: SQLite by default, or PostgreSQL for several
stateless instances. It runs as a hardened systemd service and makes
consistent backups of a running database.")
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    "${packaging}/server/conffiles;${packaging}/server/postinst;${packaging}/server/prerm;${packaging}/server/postrm")

include(CPack)
