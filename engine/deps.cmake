# Zip extraction (packages/zip) and texture decoding (media/Texture): libzip, libpng, TurboJPEG.
# PUBLIC because the tests build their archives and images with the same libraries.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBTURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
target_link_libraries(engine PUBLIC PkgConfig::LIBZIP PkgConfig::LIBPNG PkgConfig::LIBTURBOJPEG)
