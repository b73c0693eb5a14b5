# The build tree and an installed tree look alike, and both run from any prefix.

set(KAVRO_PROGRAM_DIR bin)
set(KAVRO_LIBRARY_DIR lib/vun-kavro)
set(KAVRO_DATA_DIR share/vun-kavro)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${KAVRO_PROGRAM_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${KAVRO_LIBRARY_DIR})
set(CMAKE_INSTALL_RPATH "$ORIGIN/../${KAVRO_LIBRARY_DIR}" "$ORIGIN")
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)

file(GLOB_RECURSE data_files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/data ${PROJECT_SOURCE_DIR}/data/*)
foreach(name IN LISTS data_files)
    configure_file(data/${name} ${KAVRO_DATA_DIR}/${name} COPYONLY)
endforeach()
install(DIRECTORY data/ DESTINATION ${KAVRO_DATA_DIR})
