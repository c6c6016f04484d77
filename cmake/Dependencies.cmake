find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(box2d REQUIRED)
find_package(JNI REQUIRED COMPONENTS JVM)

pkg_check_modules(Engine REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer glesv2 libjpeg libpng zlib libcurl libzip)
pkg_check_modules(TinyXml REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(Md REQUIRED IMPORTED_TARGET libmd)
pkg_check_modules(Exif REQUIRED IMPORTED_TARGET libexif)
