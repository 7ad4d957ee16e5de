# Zip extraction (packages/zip) and texture decoding (media/Texture): libzip, libpng, TurboJPEG.
# PUBLIC because the tests build their archives and images with the same libraries.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBTURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
target_link_libraries(engine PUBLIC PkgConfig::LIBZIP PkgConfig::LIBPNG PkgConfig::LIBTURBOJPEG)

# Web requests (storage/Web): libcurl, driven from one worker thread.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(engine PRIVATE PkgConfig::CURL)

# Navigation (nav/): Recast builds the mesh, Detour answers path queries. Debian's librecast-dev ships
# neither CMake nor pkg-config files, so the libraries are found by name; headers are included as
# <recastnavigation/...>.
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
target_link_libraries(engine PRIVATE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})

# Physics (physics/): Bullet for bodies, contacts and queries. Only the physics sources include
# Bullet's headers, so the include path stays private to the engine library.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(engine PRIVATE PkgConfig::BULLET)

# The window (platform/), its input (input/) and drawing (render/): SDL2 and OpenGL 3.3 core through
# libepoxy. Only the render sources call GL; a headless run links both but opens no window and makes
# no context. PUBLIC because the window tests push SDL events and read pixels back.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
target_link_libraries(engine PUBLIC PkgConfig::SDL2 PkgConfig::EPOXY)

# Texts of the widgets (ui/): FreeType rasterises the glyphs into the atlas the window draws from.
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(engine PRIVATE PkgConfig::FREETYPE)
