# Release packages, made by `cmake --build <build folder> --target package`. Each is laid out as
# the player finds it, so a double-click or a launcher starts the game in its data folder (the
# programs read their files relative to the working directory):
#   vantrel-<version>-windows.zip   the game's folder: battle.exe, battle_fullscreen.exe, the data
#                                   (flare.tga, items\, moves\, enemies\), README.txt; tools\datacheck.exe
#   vantrel-<version>-linux.tar.gz  the launchers vantrel and vantrel-fullscreen at the top, bin/
#                                   (battle, battle_fullscreen, capture, datacheck), share/vantrel/data/,
#                                   share/doc/vantrel/README.txt
#   vantrel_<version>_<arch>.deb    Debian's layout for games: /usr/games/ the launchers,
#                                   /usr/lib/games/vantrel/ the programs, /usr/share/games/vantrel/
#                                   the data, a desktop entry and a hicolor icon
# The archive and the Debian package lay the same files out differently, so each has its own
# install component ("archive", "debian") and CPack installs just the one its generator wants
# (cmake/package/CPackProjectConfig.cmake.in). Rules without a component are not packaged.
# Include this file after every program's directory has been added; CPack writes source-package
# settings into the binary one when it is included twice.
include_guard(GLOBAL)

set(vantrel_package_dir ${CMAKE_CURRENT_LIST_DIR}/package)
set(vantrel_maintainer "Vantrel developers <maintainers@users.noreply.c-seed-aceae51a.example>")
# Only the kinds of file the game reads, so that nothing left in the folder by hand ships.
set(vantrel_data_patterns FILES_MATCHING PATTERN "*.txt" PATTERN "*.tga")

# Writes a launcher into the build tree: it changes into data_dir and starts program in bin_dir,
# both relative to the launcher's own folder.
function(vantrel_launcher path program bin_dir data_dir)
  set(launcher_program ${program})
  set(launcher_bin ${bin_dir})
  set(launcher_data ${data_dir})
  configure_file(${vantrel_package_dir}/launcher.in ${path} @ONLY)
endfunction()

if(WIN32)
  set(vantrel_package_system windows)
  set(CPACK_GENERATOR ZIP)
  install(TARGETS battle battle_fullscreen RUNTIME DESTINATION . COMPONENT archive)
  if(TARGET datacheck)
    install(TARGETS datacheck RUNTIME DESTINATION tools COMPONENT archive)
  endif()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION . COMPONENT archive ${vantrel_data_patterns})
  # CR LF, as every Windows text viewer reads it.
  configure_file(${vantrel_package_dir}/README-windows.txt.in ${PROJECT_BINARY_DIR}/package/README.txt @ONLY
    NEWLINE_STYLE WIN32)
  install(FILES ${PROJECT_BINARY_DIR}/package/README.txt DESTINATION . COMPONENT archive)
else()
  set(vantrel_package_system linux)
  set(CPACK_GENERATOR TGZ DEB)
  set(vantrel_programs battle battle_fullscreen)
  foreach(tool capture datacheck)
    if(TARGET ${tool})
      list(APPEND vantrel_programs ${tool})
    endif()
  endforeach()

  # The tarball: programs in bin/, data in share/vantrel/data/, the launchers at the top.
  install(TARGETS ${vantrel_programs} RUNTIME DESTINATION bin COMPONENT archive)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/vantrel/data COMPONENT archive
    ${vantrel_data_patterns})
  configure_file(${vantrel_package_dir}/README-linux.txt.in ${PROJECT_BINARY_DIR}/package/README.txt @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/README.txt DESTINATION share/doc/vantrel COMPONENT archive)
  vantrel_launcher(${PROJECT_BINARY_DIR}/package/archive/vantrel battle bin share/vantrel/data)
  vantrel_launcher(${PROJECT_BINARY_DIR}/package/archive/vantrel-fullscreen battle_fullscreen bin share/vantrel/data)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/package/archive/vantrel ${PROJECT_BINARY_DIR}/package/archive/vantrel-fullscreen
    DESTINATION . COMPONENT archive)

  # The Debian package, below /usr.
  set(deb_programs lib/games/vantrel)
  set(deb_data share/games/vantrel)
  install(TARGETS ${vantrel_programs} RUNTIME DESTINATION ${deb_programs} COMPONENT debian)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${deb_data} COMPONENT debian ${vantrel_data_patterns})
  vantrel_launcher(${PROJECT_BINARY_DIR}/package/debian/vantrel battle ../${deb_programs} ../${deb_data})
  vantrel_launcher(${PROJECT_BINARY_DIR}/package/debian/vantrel-fullscreen battle_fullscreen ../${deb_programs} ../${deb_data})
  install(PROGRAMS ${PROJECT_BINARY_DIR}/package/debian/vantrel ${PROJECT_BINARY_DIR}/package/debian/vantrel-fullscreen
    DESTINATION games COMPONENT debian)
  install(FILES ${vantrel_package_dir}/vantrel.desktop DESTINATION share/applications COMPONENT debian)
  foreach(size 48 256)
    install(FILES ${vantrel_package_dir}/icons/vantrel-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
      RENAME vantrel.png COMPONENT debian)
  endforeach()
  # Debian wants its documentation compressed, reproducibly: no name or time in the gzip header.
  find_program(VANTREL_GZIP gzip REQUIRED)
  set(vantrel_man_data /usr/${deb_data})
  set(deb_doc ${PROJECT_BINARY_DIR}/package/debian/doc)
  file(MAKE_DIRECTORY ${deb_doc})
  configure_file(${vantrel_package_dir}/copyright.in ${deb_doc}/copyright @ONLY)
  configure_file(${vantrel_package_dir}/changelog.in ${deb_doc}/changelog @ONLY)
  configure_file(${vantrel_package_dir}/vantrel.6.in ${deb_doc}/vantrel.6 @ONLY)
  foreach(name changelog vantrel.6)
    execute_process(COMMAND ${VANTREL_GZIP} -9nf ${deb_doc}/${name} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  file(COPY_FILE ${deb_doc}/vantrel.6.gz ${deb_doc}/vantrel-fullscreen.6.gz)
  install(FILES ${deb_doc}/copyright ${deb_doc}/changelog.gz DESTINATION share/doc/vantrel COMPONENT debian)
  install(FILES ${deb_doc}/vantrel.6.gz ${deb_doc}/vantrel-fullscreen.6.gz DESTINATION share/man/man6 COMPONENT debian)

  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${vantrel_maintainer}")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Opened at run time (the GL library by SDL, the font through fontconfig), so no binary names them.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-urw-base35")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "One 800 x 600 OpenGL window in which five particle effects play on the keys
F1 to F5, while the game's rule data, a hero, an orc and the battle screen
are built behind the picture.")
endif()

set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian's synopsis line; it must not start with the package's name.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "battle game stage with five particle effects")
set(CPACK_PACKAGE_CONTACT "${vantrel_maintainer}")
set(CPACK_PACKAGE_FILE_NAME vantrel-${PROJECT_VERSION}-${vantrel_package_system})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
configure_file(${vantrel_package_dir}/CPackProjectConfig.cmake.in ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
# The source package would otherwise take every build folder and the repository along.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/" "/shots/")
include(CPack)
