# Release packages, made by `cmake --build <build folder> --target package`. Each is laid out as
# the player finds it, so a double-click or a launcher starts the game in its data folder (the
# programs read their files relative to the working directory):
#   vantrel-<version>-windows.zip   the game's folder: battle.exe, battle_fullscreen.exe, the data
#                                   (flare.tga, items\, moves\, enemies\), README.txt, LICENSE.txt,
#                                   THIRD-PARTY-NOTICES.txt; tools\datacheck.exe
#   vantrel-<version>-windows-setup.exe  the same folder as an NSIS installer, with Start-menu
#                                   shortcuts, an entry in the installed programs and an uninstaller
#   vantrel-<version>-linux.tar.gz  the launchers vantrel and vantrel-fullscreen at the top, bin/
#                                   (battle, battle_fullscreen, capture, datacheck), share/vantrel/data/,
#                                   share/doc/vantrel/ (README.txt, LICENSE, THIRD-PARTY-NOTICES)
#   vantrel_<version>_<arch>.deb    Debian's layout for games: /usr/games/ the launchers,
#                                   /usr/lib/games/vantrel/ the programs, /usr/share/games/vantrel/
#                                   the data, a desktop entry and hicolor icons
#   vantrel-tools_<version>_<arch>.deb  /usr/bin/vantrel-capture and /usr/bin/vantrel-datacheck
#                                   with their manual pages
# The archives and the Debian packages lay the same files out differently, so each has its own
# install components ("archive"; "debian" and "debian-tools") and CPack installs just the ones
# its generator wants (cmake/package/CPackProjectConfig.cmake.in). Rules without a component are
# not packaged.
# Include this file after every program's directory has been added; CPack writes source-package
# settings into the binary one when it is included twice.
include_guard(GLOBAL)

set(vantrel_package_dir ${CMAKE_CURRENT_LIST_DIR}/package)
# Upstream's address, named in the copyright file whoever packages it.
set(vantrel_upstream "Vantrel developers <maintainers@users.noreply.c-seed-aceae51a.example>")
set(VANTREL_PACKAGE_MAINTAINER "${vantrel_upstream}" CACHE STRING "The packages' maintainer, as \"Name <address>\": a distributor sets their own")
set(vantrel_maintainer "${VANTREL_PACKAGE_MAINTAINER}")
set(vantrel_notices ${vantrel_package_dir}/notices)
# Every folder and file the install rules make gets these modes whatever the umask, so a build
# under umask 002 packs the same modes as one under 022.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(vantrel_file_modes PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# Only the kinds of file the game reads, so that nothing left in the folder by hand ships.
set(vantrel_data_patterns FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  FILES_MATCHING PATTERN "*.txt" PATTERN "*.tga")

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
  set(CPACK_GENERATOR ZIP NSIS)
  install(TARGETS battle battle_fullscreen RUNTIME DESTINATION . COMPONENT archive)
  # Each packaged program's link map, which names every archive member linked in: the package
  # test reads them to see that the notices cover what the static link brings.
  set(vantrel_link_maps ${PROJECT_BINARY_DIR}/package/link-maps)
  file(MAKE_DIRECTORY ${vantrel_link_maps})
  foreach(program battle battle_fullscreen datacheck)
    if(TARGET ${program})
      target_link_options(${program} PRIVATE -Wl,-Map=${vantrel_link_maps}/${program}.map)
    endif()
  endforeach()
  if(TARGET datacheck)
    install(TARGETS datacheck RUNTIME DESTINATION tools COMPONENT archive)
  endif()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION . COMPONENT archive ${vantrel_data_patterns})
  # CR LF, as every Windows text viewer reads it.
  configure_file(${vantrel_package_dir}/README-windows.txt.in ${PROJECT_BINARY_DIR}/package/README.txt @ONLY
    NEWLINE_STYLE WIN32)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/package/LICENSE.txt NEWLINE_STYLE WIN32)
  configure_file(${vantrel_notices}/windows.txt ${PROJECT_BINARY_DIR}/package/THIRD-PARTY-NOTICES.txt
    NEWLINE_STYLE WIN32)
  install(FILES ${PROJECT_BINARY_DIR}/package/README.txt ${PROJECT_BINARY_DIR}/package/LICENSE.txt
    ${PROJECT_BINARY_DIR}/package/THIRD-PARTY-NOTICES.txt DESTINATION . COMPONENT archive ${vantrel_file_modes})

  # The installer (NSIS, Debian's nsis): the same folder in Program Files\Vantrel. The 64-bit
  # stubs, since the programs are 64-bit anyway and a 32-bit installer would need WOW64.
  set(CPACK_NSIS_PACKAGE_NAME "Vantrel")
  set(CPACK_NSIS_DISPLAY_NAME "Vantrel")
  set(CPACK_PACKAGE_VENDOR "The Vantrel developers")
  set(CPACK_PACKAGE_INSTALL_DIRECTORY "Vantrel")
  set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Vantrel")
  # The installer's own script (cmake/package/installer.nsh.in): its version record, one install
  # at a time, the complete installed-programs entry, nothing of ours left by the uninstall.
  set(vantrel_file_version ${PROJECT_VERSION}.0)  # Windows' four numbers
  set(vantrel_copyright "Copyright (c) 2026 the Vantrel developers")
  configure_file(${vantrel_package_dir}/installer.nsh.in ${PROJECT_BINARY_DIR}/package/installer.nsh @ONLY)
  set(CPACK_NSIS_DEFINES "  Target amd64-unicode
  !include \"${PROJECT_BINARY_DIR}/package/installer.nsh\"")
  set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "  !insertmacro VANTREL_COMPLETE_ENTRY")
  set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "  !insertmacro VANTREL_READ_MADE")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_MUI_ICON ${vantrel_package_dir}/icons/vantrel.ico)
  set(CPACK_NSIS_MUI_UNIICON ${vantrel_package_dir}/icons/vantrel.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME battle.exe)
  set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/package/LICENSE.txt)
  # The shortcuts are made here rather than from CPACK_PACKAGE_EXECUTABLES, so that their working
  # folder is set explicitly: NSIS gives a shortcut the output folder current when it is made, and
  # the programs read their data from the folder they start in.
  set(CPACK_NSIS_CREATE_ICONS_EXTRA "
  SetOutPath \"$INSTDIR\"
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Vantrel.lnk\" \"$INSTDIR\\battle.exe\"
  CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Vantrel (full screen).lnk\" \"$INSTDIR\\battle_fullscreen.exe\"")
  set(CPACK_NSIS_DELETE_ICONS_EXTRA "
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Vantrel.lnk\"
  Delete \"$SMPROGRAMS\\$MUI_TEMP\\Vantrel (full screen).lnk\"")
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
  install(FILES ${PROJECT_BINARY_DIR}/package/README.txt ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION share/doc/vantrel
    COMPONENT archive ${vantrel_file_modes})
  install(FILES ${vantrel_notices}/linux.txt DESTINATION share/doc/vantrel RENAME THIRD-PARTY-NOTICES
    COMPONENT archive ${vantrel_file_modes})
  vantrel_launcher(${PROJECT_BINARY_DIR}/package/archive/vantrel battle bin share/vantrel/data)
  vantrel_launcher(${PROJECT_BINARY_DIR}/package/archive/vantrel-fullscreen battle_fullscreen bin share/vantrel/data)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/package/archive/vantrel ${PROJECT_BINARY_DIR}/package/archive/vantrel-fullscreen
    DESTINATION . COMPONENT archive)

  # The Debian packages, below /usr: "vantrel" the player's (component debian), "vantrel-tools"
  # the tools under names of their own on the PATH (component debian-tools), so that a player
  # installs none of the libraries only the tools need.
  set(deb_programs lib/games/vantrel)
  set(deb_data share/games/vantrel)
  install(TARGETS battle battle_fullscreen RUNTIME DESTINATION ${deb_programs} COMPONENT debian)
  # CPack's strip keeps the compiler's notes (.comment), which no player needs.
  foreach(program battle battle_fullscreen)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${deb_programs}/${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT debian)
  endforeach()
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${deb_data} COMPONENT debian ${vantrel_data_patterns})
  vantrel_launcher(${PROJECT_BINARY_DIR}/package/debian/vantrel battle ../${deb_programs} ../${deb_data})
  vantrel_launcher(${PROJECT_BINARY_DIR}/package/debian/vantrel-fullscreen battle_fullscreen ../${deb_programs} ../${deb_data})
  install(PROGRAMS ${PROJECT_BINARY_DIR}/package/debian/vantrel ${PROJECT_BINARY_DIR}/package/debian/vantrel-fullscreen
    DESTINATION games COMPONENT debian)
  install(FILES ${vantrel_package_dir}/vantrel.desktop DESTINATION share/applications COMPONENT debian
    ${vantrel_file_modes})
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${vantrel_package_dir}/icons/vantrel-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
      RENAME vantrel.png COMPONENT debian ${vantrel_file_modes})
  endforeach()
  # Copied under their package names; CPack strips only what install(TARGETS) installs, so these
  # are stripped here.
  foreach(tool capture datacheck)
    if(TARGET ${tool})
      install(PROGRAMS $<TARGET_FILE:${tool}> DESTINATION bin RENAME vantrel-${tool} COMPONENT debian-tools)
      install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/vantrel-${tool}\" COMMAND_ERROR_IS_FATAL ANY)"
        COMPONENT debian-tools)
    endif()
  endforeach()

  # Debian wants its documentation compressed, reproducibly: no name or time in the gzip header.
  # Each package carries the copyright file (machine-readable, with the licence's text) and the
  # changelog in its own documentation folder.
  find_program(VANTREL_GZIP gzip REQUIRED)
  set(vantrel_man_data /usr/${deb_data})
  set(deb_doc ${PROJECT_BINARY_DIR}/package/debian/doc)
  file(MAKE_DIRECTORY ${deb_doc})
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE vantrel_licence)
  string(REGEX REPLACE "\n+$" "" vantrel_licence "${vantrel_licence}")
  string(REGEX REPLACE "\n\n" "\n.\n" vantrel_licence "${vantrel_licence}")
  string(REGEX REPLACE "\n" "\n " vantrel_licence " ${vantrel_licence}")
  configure_file(${vantrel_package_dir}/copyright.in ${deb_doc}/copyright @ONLY)
  configure_file(${vantrel_package_dir}/changelog.in ${deb_doc}/changelog @ONLY)
  foreach(page vantrel.6 vantrel-capture.1 vantrel-datacheck.1)
    configure_file(${vantrel_package_dir}/${page}.in ${deb_doc}/${page} @ONLY)
  endforeach()
  foreach(name changelog vantrel.6 vantrel-capture.1 vantrel-datacheck.1)
    execute_process(COMMAND ${VANTREL_GZIP} -9nf ${deb_doc}/${name} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  file(COPY_FILE ${deb_doc}/vantrel.6.gz ${deb_doc}/vantrel-fullscreen.6.gz)
  foreach(package_component vantrel:debian vantrel-tools:debian-tools)
    string(REPLACE ":" ";" package_component ${package_component})
    list(GET package_component 0 deb_package)
    list(GET package_component 1 deb_component)
    install(FILES ${deb_doc}/copyright ${deb_doc}/changelog.gz
      DESTINATION share/doc/${deb_package} COMPONENT ${deb_component} ${vantrel_file_modes})
    install(FILES ${vantrel_notices}/linux.txt DESTINATION share/doc/${deb_package} RENAME THIRD-PARTY-NOTICES
      COMPONENT ${deb_component} ${vantrel_file_modes})
  endforeach()
  install(FILES ${deb_doc}/vantrel.6.gz ${deb_doc}/vantrel-fullscreen.6.gz DESTINATION share/man/man6
    COMPONENT debian ${vantrel_file_modes})
  install(FILES ${deb_doc}/vantrel-capture.1.gz ${deb_doc}/vantrel-datacheck.1.gz DESTINATION share/man/man1
    COMPONENT debian-tools ${vantrel_file_modes})
  install(FILES ${vantrel_package_dir}/lintian/vantrel-tools DESTINATION share/lintian/overrides
    COMPONENT debian-tools ${vantrel_file_modes})

  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${vantrel_maintainer}")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_DEBIAN_PACKAGE_NAME vantrel)
  set(CPACK_DEBIAN_DEBIAN-TOOLS_PACKAGE_NAME vantrel-tools)
  # The GL library is opened at run time by SDL, so no binary names it. The font is found through
  # fontconfig, whose configuration package already brings a face: the game starts and builds its
  # glyphs with any bold face, and URW's Nimbus Mono, which fontconfig gives for "Courier", is
  # the one that looks as on Windows, so it is recommended, not required.
  set(CPACK_DEBIAN_DEBIAN_PACKAGE_DEPENDS "libgl1")
  set(CPACK_DEBIAN_DEBIAN_PACKAGE_RECOMMENDS "fonts-urw-base35")
  # The tools work on a data folder; the game's is the one most will check.
  # capture's battle screen draws its text in the same face as the game.
  set(CPACK_DEBIAN_DEBIAN-TOOLS_PACKAGE_RECOMMENDS "vantrel (= ${PROJECT_VERSION}), fonts-urw-base35")
  # Not games themselves: tools for the game's data and pictures.
  set(CPACK_DEBIAN_DEBIAN-TOOLS_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_DEBIAN_DESCRIPTION "battle game stage with five particle effects
One 800 x 600 OpenGL window in which five particle effects play on the keys
F1 to F5, while the game's rule data, a hero, an orc and the battle screen
are built behind the picture.")
  set(CPACK_DEBIAN_DEBIAN-TOOLS_DESCRIPTION "tools for the Vantrel battle stage's data and pictures
vantrel-datacheck checks a data folder of the Vantrel battle stage with the
game's own parsing code; vantrel-capture runs the game offscreen and writes
its frames as PNG pictures or GIF animations, or replays a recorded session.")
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
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\.git/" "/shots/")
# The installer's script lines go to CPack as written.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
