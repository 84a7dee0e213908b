# Adds every source, header and form of the calling folder to the system library.
function(kx_add_folder_sources)
    file(GLOB _kx_sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
        ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.ui
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    target_sources(clipwright_core PRIVATE ${_kx_sources})
endfunction()

# Copies a file into the runtime application folder at build time.
function(kx_copy_to_app target src dest)
    add_custom_command(OUTPUT ${KX_APP_DIR}/${dest}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${KX_APP_DIR}/${dest}
        DEPENDS ${src} VERBATIM)
    target_sources(${target} PRIVATE ${KX_APP_DIR}/${dest})
endfunction()
