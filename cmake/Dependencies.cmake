# scripts/packages.txt names the Debian packages that provide these.

find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(ZLIB REQUIRED)
find_package(XercesC REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(Gsf REQUIRED IMPORTED_TARGET libgsf-1)
pkg_check_modules(Odbc REQUIRED IMPORTED_TARGET odbc)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Svg Network PrintSupport Test)
pkg_check_modules(Hunspell REQUIRED IMPORTED_TARGET hunspell)
pkg_check_modules(Deflate REQUIRED IMPORTED_TARGET libdeflate)
find_package(Cups REQUIRED)
