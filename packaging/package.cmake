# What `cmake --install` puts where, and the Debian package CPack makes of it
# (`cpack -G DEB`, as tools/package runs it). Configured with CMAKE_INSTALL_PREFIX=/usr the
# library folder carries the multiarch triplet, as Debian wants it.

# Directories made by the install are 0755 whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The package's changelog is the program's own: its latest entry is the project's version.
set(vortanex_changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vortanex_changelog})
file(READ ${vortanex_changelog} changelog_head LIMIT 100)
string(REGEX MATCH "^vortanex \\(([^)]*)\\)" changelog_entry "${changelog_head}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the latest entry is for version \"${CMAKE_MATCH_1}\", "
                      "the project's is ${PROJECT_VERSION}: add an entry for it")
endif()

# Manual page and changelog compressed the way Debian wants them: best compression, no name
# or time stamp inside, so the same sources make the same bytes.
foreach(plain IN ITEMS doc/vortanex.1 packaging/changelog)
  get_filename_component(name ${plain} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}.gz
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/${plain} > ${CMAKE_BINARY_DIR}/${name}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/${plain} VERBATIM)
  list(APPEND vortanex_compressed ${CMAKE_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(vortanex_compressed_docs ALL DEPENDS ${vortanex_compressed})

install(TARGETS vortanex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS vortanex_pdf_module LIBRARY DESTINATION ${VORTANEX_PDF_MODULE_DIR})
install(FILES ${CMAKE_BINARY_DIR}/vortanex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

set(VORTANEX_MAINTAINER "vortanex developers <developers@vortanex.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vortanex)
set(CPACK_PACKAGE_CONTACT ${VORTANEX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design of reinforced-concrete bridge deck slabs")
# The text under the summary line; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "vortanex designs the reinforced-concrete deck slab of a bridge whose main
bars run perpendicular to traffic, by the service-load (allowable-stress)
method. For every effective span from 3 ft 6 in to 12 ft 0 in it finds the
slab thickness, the main bar size and spacing and the distribution bars, for
every combination of wheel load, top cover, future paving allowance and
allowable steel and concrete stresses it is given.

It asks its questions on the console and writes a report laid out for a
line printer; on request also a CSV table of the designs and a print-ready
PDF of the report with a chart page per case.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from the binaries themselves (dpkg-shlibdeps); the PDF's font by name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
include(CPack)
