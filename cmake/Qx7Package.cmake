# `make package`: a Debian package of the distribution folder. The program keeps its folder
# layout (settings file, icon and Help beside it) under /usr/lib/qx7eval; the user's own
# settings go to their configuration folder, since that folder is not theirs to write.

set(QX7_PACKAGE_DIR lib/qx7eval)

install(TARGETS qx7eval qx7sim qx7ctl RUNTIME DESTINATION ${QX7_PACKAGE_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/QX7Eval/qx7eval.ini ${CMAKE_SOURCE_DIR}/dist/QX7Eval/qx7eval.png
        DESTINATION ${QX7_PACKAGE_DIR})
install(DIRECTORY ${QX7_DIST_DIR}/Help DESTINATION ${QX7_PACKAGE_DIR})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
foreach(program qx7eval qx7sim qx7ctl)
    file(CREATE_LINK ../${QX7_PACKAGE_DIR}/${program} ${CMAKE_BINARY_DIR}/packaging/${program}
         SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${program} DESTINATION bin)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/qx7eval.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.qx7eval.qx7eval.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/dist/QX7Eval/qx7eval.png
        DESTINATION share/icons/hicolor/48x48/apps)

# Debian wants the changelog compressed without a time stamp, and the copyright beside it.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
find_program(QX7_GZIP gzip)
if(QX7_GZIP)
    execute_process(COMMAND ${QX7_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/changelog)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION share/doc/qx7eval)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/qx7eval)
foreach(page qx7eval qx7sim qx7ctl)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${CMAKE_SOURCE_DIR}/packaging/man/${page}.1)
    if(QX7_GZIP)
        execute_process(COMMAND ${QX7_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/man/${page}.1
                        OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/${page}.1.gz)
        install(FILES ${CMAKE_BINARY_DIR}/packaging/${page}.1.gz DESTINATION share/man/man1)
    endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qx7eval)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The qx7eval developers <qx7eval@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "evaluation tool for the QX-7 radio modem module")
# CPack puts the summary first and indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "qx7eval drives a QX-7 radio modem module over a serial line: a terminal
console, parameter commands, relay routes, remote settings, link tests,
channel change and an air monitor. qx7ctl reads and writes the module's
settings and runs its measurements from the command line, for scripts and
test benches. The module simulator qx7sim is included, so every feature
can be tried without hardware.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-ipafont-gothic)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
