# Property-list data store (game/progress): XML through pugixml.
find_package(pugixml REQUIRED)
target_link_libraries(game PUBLIC pugixml::pugixml)
