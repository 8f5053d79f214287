# What the Windows programs carry in their resources: the icon (texmendo.exe) and the version
# information of both, from the project's version. The icon is made from data/texmendo.svg.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ICOTOOL icotool REQUIRED)
set(TEXMENDO_ICON ${CMAKE_BINARY_DIR}/texmendo.ico)
set(icon_sizes 16 24 32 48 64 256)
set(icon_pngs)
foreach(size IN LISTS icon_sizes)
    set(png ${CMAKE_BINARY_DIR}/icon/texmendo-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/data/texmendo.svg
        DEPENDS ${PROJECT_SOURCE_DIR}/data/texmendo.svg VERBATIM)
    list(APPEND icon_pngs ${png})
endforeach()
# The 256 pixel image stays PNG inside the icon, as Windows expects of that size.
add_custom_command(OUTPUT ${TEXMENDO_ICON}
    COMMAND ${ICOTOOL} -c -o ${TEXMENDO_ICON} ${icon_pngs}
    DEPENDS ${icon_pngs} VERBATIM)
add_custom_target(texmendo_icon DEPENDS ${TEXMENDO_ICON})

# texmendo_windows_resources(<target> <file name> <description> <with icon>)
function(texmendo_windows_resources target file description with_icon)
    set(TEXMENDO_RC_FILE ${file})
    set(TEXMENDO_RC_DESCRIPTION ${description})
    if(with_icon)
        set(TEXMENDO_RC_ICON "IDI_ICON1 ICON \"${TEXMENDO_ICON}\"")
        add_dependencies(${target} texmendo_icon)
    else()
        set(TEXMENDO_RC_ICON "")
    endif()
    set(rc ${CMAKE_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    if(with_icon)
        set_property(SOURCE ${rc} TARGET_DIRECTORY ${target} PROPERTY OBJECT_DEPENDS ${TEXMENDO_ICON})
    endif()
endfunction()

texmendo_windows_resources(texmendo texmendo.exe "Texmendo" ON)
texmendo_windows_resources(texmendo-check texmendo-check.exe "Texmendo: revision desde la linea de comandos" OFF)
