# The kinds of target. Each takes the sources in and below the calling folder, but for subfolders
# that have a CMakeLists.txt of their own (such as ui/), which are targets of their own.

# Every program and plug-in, without the tests: what ./run builds.
add_custom_target(suite)

function(kavro_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h *.qrc)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CMakeLists.txt)
    list(REMOVE_ITEM lists CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# [QT] runs moc and rcc; [PUBLIC libraries…] [PRIVATE libraries…] are the link line.
function(kavro_configure target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "PUBLIC;PRIVATE")
    kavro_sources(sources)
    target_sources(${target} PRIVATE ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
endfunction()

# Nothing refers to a table of numbered texts, so the linker would leave it behind in a static library.
# Files named *texts.cpp therefore go on the link line of the library's users as objects.
function(kavro_keep_texts target)
    get_target_property(sources ${target} SOURCES)
    set(tables ${sources})
    list(FILTER tables INCLUDE REGEX "texts\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "texts\\.cpp$")
    if(NOT tables)
        return()
    endif()
    # CMake wants one source even in a library that holds nothing but texts.
    file(CONFIGURE OUTPUT empty.cpp CONTENT "\n")
    set_target_properties(${target} PROPERTIES SOURCES "${sources};${CMAKE_CURRENT_BINARY_DIR}/empty.cpp")
    add_library(${target}_texts OBJECT ${tables})
    target_include_directories(${target}_texts PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target}_texts PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_link_libraries(${target} PUBLIC KavroRes INTERFACE $<TARGET_OBJECTS:${target}_texts>)
    add_dependencies(${target} ${target}_texts)
endfunction()

# kavro_library(<target> SHARED|STATIC|OBJECT …)
function(kavro_library target kind)
    add_library(${target} ${kind})
    kavro_configure(${target} ${ARGN})
    if(kind STREQUAL "STATIC")
        kavro_keep_texts(${target})
    elseif(kind STREQUAL "SHARED")
        add_dependencies(suite ${target})
        install(TARGETS ${target} LIBRARY DESTINATION ${KAVRO_LIBRARY_DIR})
    endif()
endfunction()

# A library that is loaded by name, as <target>.so.
function(kavro_plugin target)
    add_library(${target} MODULE)
    kavro_configure(${target} ${ARGN})
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/plugin_texts.cpp)
    target_link_libraries(${target} PRIVATE KavroRes)
    set_target_properties(${target} PROPERTIES PREFIX "")
    add_dependencies(suite ${target})
    install(TARGETS ${target} LIBRARY DESTINATION ${KAVRO_LIBRARY_DIR})
endfunction()

# kavro_driver(<target> SHEET <plug-in> …): an export driver, and the plug-in that it loads to show its option sheet.
function(kavro_driver target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SHEET" "")
    kavro_plugin(${target} ${arg_UNPARSED_ARGUMENTS})
    # Nothing in a driver calls the nine functions, so the linker has to be told to take them.
    target_link_options(${target} PRIVATE LINKER:--undefined=ScanExpInit520)
    if(arg_SHEET)
        add_dependencies(${target} ${arg_SHEET})
    endif()
endfunction()

# The loader looks each symbol up in the libraries of a program one after another, in the order of its link line, and
# most symbols that the libraries need are those of the C and C++ runtime and of GLib (which Qt brings), so a program
# names them first. A sanitizer's runtime must come first itself. [NO_GLIB] leaves GLib to the libraries that need it,
# for a program that runs mostly without Qt.
function(kavro_runtime_first target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_GLIB" "" "")
    if(NOT KAVRO_SANITIZE)
        set(first -lstdc++ -l:libm.so.6 -l:libc.so.6)
        if(NOT arg_NO_GLIB)
            list(APPEND first -l:libglib-2.0.so.0 -l:libgobject-2.0.so.0 -l:libgio-2.0.so.0)
        endif()
        target_link_options(${target} PRIVATE LINKER:--push-state,--no-as-needed ${first} LINKER:--pop-state)
    endif()
endfunction()

# A program built with the address checker carries its defaults (cmake/sanitizer_defaults.cpp).
function(kavro_sanitizer_defaults target)
    if(KAVRO_SANITIZE MATCHES "address")
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
    endif()
endfunction()

# kavro_program(<target> [NO_GLIB] …)
function(kavro_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "NO_GLIB" "" "")
    add_executable(${target})
    kavro_configure(${target} ${arg_UNPARSED_ARGUMENTS})
    if(arg_NO_GLIB)
        kavro_runtime_first(${target} NO_GLIB)
    else()
        kavro_runtime_first(${target})
    endif()
    kavro_sanitizer_defaults(${target})
    add_dependencies(suite ${target})
    install(TARGETS ${target} RUNTIME DESTINATION ${KAVRO_PROGRAM_DIR})
endfunction()

# A GoogleTest program in tests/ of the build tree. [NEEDS targets…] names programs and plug-ins that it starts or loads.
function(kavro_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "NEEDS")
    add_executable(${target})
    kavro_configure(${target} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${target} PRIVATE test_support)
    kavro_sanitizer_defaults(${target})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    if(arg_NEEDS)
        add_dependencies(${target} ${arg_NEEDS})
    endif()
    # A test that GoogleTest skips counts as skipped for ctest too, so that ./test can say how many were.
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 300 SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# kavro_print_template(<name> <identity stream>): packs the layout and options in data/supplement/Druckvorlagen/
# <name>.vorlage into the template <name>.dvl of the supplement.
function(kavro_print_template name identity)
    set(source ${PROJECT_SOURCE_DIR}/data/supplement/Druckvorlagen/${name}.vorlage)
    set(folder ${PROJECT_BINARY_DIR}/${KAVRO_DATA_DIR}/supplement/Druckvorlagen)
    add_custom_command(
        OUTPUT ${folder}/${name}.dvl
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND kavro_pack_template ${folder}/${name}.dvl ${identity} ${source}/VORLAGE.LST ${source}/OPTIONEN.INI
        DEPENDS kavro_pack_template ${source}/VORLAGE.LST ${source}/OPTIONEN.INI
        VERBATIM)
    add_custom_target(${name}_template ALL DEPENDS ${folder}/${name}.dvl)
    add_dependencies(suite ${name}_template)
    install(FILES ${folder}/${name}.dvl DESTINATION ${KAVRO_DATA_DIR}/supplement/Druckvorlagen)
endfunction()
