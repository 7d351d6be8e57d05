# Installation and the Debian package (scripts/package.sh builds it with -DXKT_PACKAGE=ON).
# The programs go to bin, the language files to share/xkt610, with the desktop entry, the icon,
# the AppStream data, the manual pages, the shell completion and the udev rule.
include(GNUInstallDirs)

set(XKT_PKG_SRC ${PROJECT_SOURCE_DIR}/packaging)
set(XKT_PKG_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${XKT_PKG_OUT})
set(XKT_HOMEPAGE "https://xkt610.example.org" CACHE STRING
    "Where the project publishes itself; the AppStream data links its screenshot there")
set(XKT_APP_ID "org.example.xkt610" CACHE STRING
    "The reverse-DNS name of the desktop entry and the AppStream component")

install(TARGETS xkt610 xkt610-cli xkt610-radio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Stripped as Debian strips programs: no symbols, no .comment or .note sections.
foreach(program xkt610 xkt610-cli xkt610-radio)
    install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\"
                                  COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
install(FILES ${XKT_LANG_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/xkt610)
configure_file(${XKT_PKG_SRC}/xkt610.desktop.in ${XKT_PKG_OUT}/${XKT_APP_ID}.desktop COPYONLY)
install(FILES ${XKT_PKG_OUT}/${XKT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${XKT_PKG_SRC}/xkt610.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${XKT_PKG_SRC}/xkt610-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME xkt610-cli)
# udev reads its rules from /usr/lib/udev/rules.d whatever the prefix's lib folder is called.
install(FILES ${XKT_PKG_SRC}/60-xkt610-cables.rules DESTINATION lib/udev/rules.d)
install(FILES ${XKT_PKG_SRC}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

find_program(XKT_RSVG rsvg-convert REQUIRED)
find_program(XKT_HELP2MAN help2man REQUIRED)
find_program(XKT_XVFB_RUN xvfb-run REQUIRED)
find_program(XKT_GZIP gzip REQUIRED)

# The PNG icons, drawn from the one SVG.
set(icon_outputs)
foreach(size 16 22 24 32 48 64 128 256)
    set(png ${XKT_PKG_OUT}/icons/${size}/xkt610.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${XKT_PKG_OUT}/icons/${size}
        COMMAND ${XKT_RSVG} -w ${size} -h ${size} ${XKT_PKG_SRC}/xkt610.svg -o ${png}
        DEPENDS ${XKT_PKG_SRC}/xkt610.svg VERBATIM)
    list(APPEND icon_outputs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual pages come from each program's --help, so they cannot drift from it.
set(man_outputs)
foreach(program xkt610 xkt610-cli xkt610-radio)
    set(page ${XKT_PKG_OUT}/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -E env PATH=$<TARGET_FILE_DIR:${program}>:$ENV{PATH} QT_QPA_PLATFORM=offscreen
                ${XKT_HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
                --include=${XKT_PKG_SRC}/man/${program}.h2m --output=${page} ${program}
        COMMAND ${XKT_GZIP} -9nf ${page}
        DEPENDS ${program} ${XKT_PKG_SRC}/man/${program}.h2m VERBATIM)
    list(APPEND man_outputs ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The AppStream data, with a screenshot of the real window taken under Xvfb.
set(screenshot ${XKT_PKG_OUT}/xkt610-main-window.png)
add_custom_command(OUTPUT ${screenshot}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/screenshot.sh ${screenshot} eng $<TARGET_FILE_DIR:xkt610>
    DEPENDS xkt610 ${PROJECT_SOURCE_DIR}/scripts/screenshot.sh VERBATIM)
configure_file(${XKT_PKG_SRC}/xkt610.metainfo.xml.in ${XKT_PKG_OUT}/${XKT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${XKT_PKG_OUT}/${XKT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${screenshot} DESTINATION ${CMAKE_INSTALL_DATADIR}/xkt610/screenshots)

# The Debian changelog of this native package, compressed as Debian keeps it.
string(TIMESTAMP XKT_PKG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${XKT_PKG_SRC}/changelog.in ${XKT_PKG_OUT}/changelog @ONLY)
add_custom_command(OUTPUT ${XKT_PKG_OUT}/changelog.gz
    COMMAND ${XKT_GZIP} -9nkf ${XKT_PKG_OUT}/changelog
    DEPENDS ${XKT_PKG_OUT}/changelog VERBATIM)
install(FILES ${XKT_PKG_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(xkt_package_files ALL DEPENDS ${icon_outputs} ${man_outputs} ${screenshot}
                                                ${XKT_PKG_OUT}/changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xkt610)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "XKT610 developers <xkt610@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming tool for KT610 handheld two-way radios")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "XKT610 reads the whole memory of a KT610 radio (KT610U 400-470 MHz, KT610P\n"
    "350-390 MHz, KT610V 136-174 MHz) through a programming cable on a serial\n"
    "port, lets you edit its 128 channels and radio-wide settings, and writes them\n"
    "back after checking the radio's band variant. It saves and opens .KT128 data\n"
    "files, shows the exact bytes as a hex dump, and has a command line and a\n"
    "virtual radio for trying it without hardware. Chinese and English.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${XKT_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-wqy-microhei, fonts-dejavu-core, fonts-liberation2, qt6-translations-l10n")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
