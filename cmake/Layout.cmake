# The build tree and an installed tree look alike, and both run from any prefix.

set(KAVRO_PROGRAM_DIR bin)
set(KAVRO_LIBRARY_DIR lib/vun-kavro)
set(KAVRO_DATA_DIR share/vun-kavro)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${KAVRO_PROGRAM_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${KAVRO_LIBRARY_DIR})
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${KAVRO_LIBRARY_DIR}" "$ORIGIN")
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)

function(kavro_data folder destination)
    file(GLOB_RECURSE names CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_SOURCE_DIR}/${folder}/*)
    # Trying a sample in the source tree leaves its companion file there.
    list(FILTER names EXCLUDE REGEX "\\.sce$")
    # The sources of print templates, which the build packs.
    list(FILTER names EXCLUDE REGEX "\\.vorlage/")
    foreach(name IN LISTS names)
        configure_file(${folder}/${name} ${destination}/${name} COPYONLY)
    endforeach()
    install(DIRECTORY ${folder}/ DESTINATION ${destination} PATTERN *.sce EXCLUDE PATTERN *.vorlage EXCLUDE)
endfunction()

kavro_data(data ${KAVRO_DATA_DIR})
kavro_data(samples ${KAVRO_DATA_DIR}/samples)
