# The web release: `cmake --build --preset web --target web_package` makes
# vantrel-<version>-web.zip, the page as served (index.html, vantrel.js, vantrel.wasm,
# vantrel.data, favicon.png) and the effect lab (lab.html, lab.js, lab.wasm, lab.data) in a folder of that name, with a README saying how to open it,
# LICENSE.txt and THIRD-PARTY-NOTICES.txt (emscripten's runtime, linked into the page).
set(vantrel_web_name vantrel-${PROJECT_VERSION}-web)
set(vantrel_web_stage ${PROJECT_BINARY_DIR}/web-package/${vantrel_web_name})
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/README-web.txt.in ${PROJECT_BINARY_DIR}/web-package/README.txt @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/web-package/LICENSE.txt COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/notices/web.txt ${PROJECT_BINARY_DIR}/web-package/THIRD-PARTY-NOTICES.txt
  COPYONLY)
add_custom_target(web_package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${vantrel_web_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${vantrel_web_stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:vantrel>/vantrel.html ${vantrel_web_stage}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:vantrel>/vantrel.js $<TARGET_FILE_DIR:vantrel>/vantrel.wasm
    $<TARGET_FILE_DIR:vantrel>/vantrel.data $<TARGET_FILE_DIR:vantrel>/favicon.png
    $<TARGET_FILE_DIR:lab>/lab.html $<TARGET_FILE_DIR:lab>/lab.js $<TARGET_FILE_DIR:lab>/lab.wasm $<TARGET_FILE_DIR:lab>/lab.data
    ${PROJECT_BINARY_DIR}/web-package/README.txt
    ${PROJECT_BINARY_DIR}/web-package/LICENSE.txt ${PROJECT_BINARY_DIR}/web-package/THIRD-PARTY-NOTICES.txt
    ${vantrel_web_stage}
  COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/web-package
    ${CMAKE_COMMAND} -E tar cf ${PROJECT_BINARY_DIR}/${vantrel_web_name}.zip --format=zip ${vantrel_web_name}
  DEPENDS vantrel lab
  COMMENT "Packing ${vantrel_web_name}.zip"
  VERBATIM)
