# What `cmake --install` puts where, and the packages CPack makes of it:
# on Linux a .deb with rtview and the plug-in, on Windows a .zip with the
# DLL. scripts/package makes both into dist/.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Raytracing(Sw) authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Software ray-tracing viewport driver and viewer for highpoly models")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # A user unzips the folder and copies the DLL into the host's plug-ins;
  # only the DLL goes in, never its import library.
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in README.txt @ONLY)
  install(FILES $<TARGET_FILE:GraphicsDrv_Raytracing> ${CMAKE_CURRENT_BINARY_DIR}/README.txt
                ${CMAKE_SOURCE_DIR}/packaging/windows/THIRD-PARTY-NOTICES.txt
          DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME GraphicsDrv_Raytracing-${PROJECT_VERSION}-win64)
else()
  set(rtview_docs ${CMAKE_INSTALL_DATAROOTDIR}/doc/rtview)
  install(TARGETS rtview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS GraphicsDrv_Raytracing LIBRARY DESTINATION ${RT_INSTALL_PLUGIN_DIR})
  install(FILES README.md CHANGELOG.md LICENSE DESTINATION ${rtview_docs})
  # Debian keeps a package's licence under this name.
  install(FILES LICENSE DESTINATION ${rtview_docs} RENAME copyright)
  install(FILES packaging/rtview.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)

  # The manual page is rtview's own --help, so that the two never differ.
  find_program(HELP2MAN help2man)
  if(NOT HELP2MAN)
    message(WARNING "help2man is missing: the install and the package have no manual page")
  else()
    add_custom_command(
      OUTPUT rtview.1.gz
      COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section 1
              --name "ray-traced viewer for large scanned and sculpted models"
              --output rtview.1 $<TARGET_FILE:rtview>
      COMMAND gzip -9nf rtview.1
      DEPENDS rtview
      COMMENT "Writing rtview's manual page from its --help")
    add_custom_target(rtview_manual ALL DEPENDS rtview.1.gz)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/rtview.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME rtview)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Raytracing(Sw) authors <maintainers@rtview.invalid>")
  set(CPACK_PACKAGE_DESCRIPTION
      "rtview shows large scanned and sculpted models (PLY, STL, OBJ, OFF, glTF
and whatever else assimp reads), lit, shadowed and with indirect light,
ray-traced on all processor cores by the GraphicsDrv_Raytracing plug-in;
no graphics card is used. It also renders stills and batch pictures.")
  # The dependencies are those of the shared libraries the two files link.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The overlay asks for a sans face metric-compatible with the Windows one.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
endif()

include(CPack)
