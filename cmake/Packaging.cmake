# The desktop's files of the player (entry, icons, AppStream metainfo, manual pages, the
# package's copyright and changelog) and the Debian package CPack makes of the installed
# tree: scripts/package runs it.

# Version 1.0's release, as AppStream, the manual pages and the changelog date it.
set(QEL_RELEASE_DATE 2027-01-01)
set(QEL_RELEASE_TIME "Fri, 01 Jan 2027 00:00:00 +0000")
set(QEL_MAINTAINER "qel maintainers <maintainers@users.noreply.c-seed-e3b0456b.example>")
set(QEL_METAINFO_ID org.qel.player)
# What a publisher gives with -D when configuring, without editing these files: the licence
# and where AppStream finds the screenshot. As they stand, no licence has been granted yet.
set(QEL_LICENSE LicenseRef-proprietary CACHE STRING
    "The licence of the player and its documentary as an SPDX expression, for AppStream")
set(QEL_COPYRIGHT_LICENSE all-rights-reserved CACHE STRING
    "The short name of that licence in the Debian copyright file")
set(QEL_COPYRIGHT_LICENSE_FILE ${CMAKE_SOURCE_DIR}/packaging/all-rights-reserved.txt CACHE FILEPATH
    "A plain text file holding that licence's terms, for the Debian copyright file")
# AppStream wants a screenshot on the web; the picture is docs/pictures/two-streams.png.
set(QEL_SCREENSHOT_URL https://qel.example.org/pictures/two-streams.png CACHE STRING
    "The web address of the screenshot that AppStream shows")
set(QEL_PROGRAMS qel qel-inspect qel-wavegen)
set(QEL_ICON_SIZES 48 128 256)

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging}/qel.metainfo.xml.in ${generated}/${QEL_METAINFO_ID}.metainfo.xml @ONLY)

# The copyright file gives a licence's terms under its name, each line after a space and an
# empty line as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QEL_COPYRIGHT_LICENSE_FILE})
file(READ ${QEL_COPYRIGHT_LICENSE_FILE} QEL_COPYRIGHT_LICENSE_LINES)
string(REGEX REPLACE "[ \t\r]+\n" "\n" QEL_COPYRIGHT_LICENSE_LINES "\n${QEL_COPYRIGHT_LICENSE_LINES}")
string(REGEX REPLACE "\n+$" "" QEL_COPYRIGHT_LICENSE_LINES "${QEL_COPYRIGHT_LICENSE_LINES}")
while(QEL_COPYRIGHT_LICENSE_LINES MATCHES "\n\n")
  string(REPLACE "\n\n" "\n.\n" QEL_COPYRIGHT_LICENSE_LINES "${QEL_COPYRIGHT_LICENSE_LINES}")
endwhile()
string(REPLACE "\n" "\n " QEL_COPYRIGHT_LICENSE_LINES "${QEL_COPYRIGHT_LICENSE_LINES}")
configure_file(${packaging}/copyright.in ${generated}/copyright @ONLY)

# Debian ships manual pages and changelogs compressed, without a time stamp in the gzip
# header, so that two builds give the same bytes.
set(compressed)
foreach(page ${QEL_PROGRAMS})
  configure_file(${packaging}/man/${page}.1 ${generated}/${page}.1 @ONLY)
  list(APPEND compressed ${generated}/${page}.1)
endforeach()
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
list(APPEND compressed ${generated}/changelog)
set(packaging_files)
foreach(file ${compressed})
  add_custom_command(OUTPUT ${file}.gz COMMAND gzip -9nkf ${file} DEPENDS ${file})
  list(APPEND packaging_files ${file}.gz)
endforeach()

foreach(size ${QEL_ICON_SIZES})
  set(icon ${generated}/icons/${size}x${size}/qel.png)
  file(MAKE_DIRECTORY ${generated}/icons/${size}x${size})
  add_custom_command(OUTPUT ${icon} COMMAND rsvg-convert -w ${size} -h ${size} ${packaging}/qel.svg -o ${icon}
                     DEPENDS ${packaging}/qel.svg)
  list(APPEND packaging_files ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(qel_packaging_files ALL DEPENDS ${packaging_files})

install(FILES ${packaging}/qel.desktop DESTINATION share/applications)
install(FILES ${packaging}/qel.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${generated}/${QEL_METAINFO_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(page ${QEL_PROGRAMS})
  install(FILES ${generated}/${page}.1.gz DESTINATION share/man/man1)
endforeach()
install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION share/doc/qel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive documentary player")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "qel plays an interactive documentary: two streams of films and sounds
told side by side, each drawn as the curve of its sound. A slow glide over
the other curve switches to that stream; a click on the playing curve
uncovers the film. It ships with a small bilingual documentary of its own
making, with its films, sounds and photos, and with qel-inspect and
qel-wavegen, the makers' tools that read and compute its data files.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QEL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
