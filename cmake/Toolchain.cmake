# Language level, warnings, sanitizers and the tools that make builds fast.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

# Designated initializers leave members at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 raises these inside std::string and std::optional for sound code once it optimises.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

# Nobody replaces our functions at load time, so calls inside a library may be direct and inlined.
add_compile_options(-fno-semantic-interposition)
# A call into another library jumps through its address in the GOT, bound at load, not through a PLT stub: a position
# makes hundreds of such calls (our libraries, libc's string functions), and the stubs cost a jump and cache lines each.
add_compile_options(-fno-plt)
add_link_options(LINKER:-Bsymbolic-functions LINKER:--as-needed)

set(KAVRO_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
if(KAVRO_SANITIZE)
    add_compile_options(-fsanitize=${KAVRO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${KAVRO_SANITIZE})
else()
    add_link_options(LINKER:--no-undefined)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
endif()
