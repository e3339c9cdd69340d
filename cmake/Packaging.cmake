# Release packages, made by `cmake --build <build folder> --target package`:
#   vantrel-<version>-linux.tar.gz   bin/ (battle, battle_fullscreen, capture, datacheck),
#                                    share/vantrel/data/, share/doc/vantrel/README.txt
#   vantrel-<version>-windows.zip    bin/ (battle.exe, battle_fullscreen.exe and the other
#                                    programs with install rules), data/, README.txt
# The programs read their data relative to the working directory, so each README says to start
# them in the data folder. Include this file after every program's directory has been added.
# CPack writes source-package settings into the binary one when it is included twice.
include_guard(GLOBAL)
include(GNUInstallDirs)

if(WIN32)
  set(vantrel_package_system windows)
  set(VANTREL_INSTALL_DATADIR data)
  set(vantrel_install_docdir .)
  set(CPACK_GENERATOR ZIP)
else()
  set(vantrel_package_system linux)
  set(VANTREL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/vantrel/data)
  set(vantrel_install_docdir ${CMAKE_INSTALL_DATADIR}/doc/vantrel)
  set(CPACK_GENERATOR TGZ)
endif()

# Only the kinds of file the game reads, so that nothing left in the folder by hand ships.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${VANTREL_INSTALL_DATADIR}
  FILES_MATCHING PATTERN "*.txt" PATTERN "*.tga")

configure_file(${CMAKE_CURRENT_LIST_DIR}/package/README-${vantrel_package_system}.txt.in
  ${PROJECT_BINARY_DIR}/package/README.txt @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/README.txt DESTINATION ${vantrel_install_docdir})

set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_FILE_NAME vantrel-${PROJECT_VERSION}-${vantrel_package_system})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
# The source package would otherwise take every build folder and the repository along.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/" "/shots/")
include(CPack)
