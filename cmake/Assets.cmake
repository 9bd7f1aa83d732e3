# Packed resources: the data files of assets/ and the font, gathered into
# <build>/assets beside the executable. Generated art and sound go there too.
set(LANECUTTER_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(LANECUTTER_FONT_SOURCE /usr/share/fonts/truetype/dejavu)
if(NOT EXISTS ${LANECUTTER_FONT_SOURCE}/DejaVuSans.ttf)
  message(FATAL_ERROR "DejaVu Sans is missing: run scripts/setup.sh (package fonts-dejavu-core)")
endif()

file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/assets/*)
set(asset_outputs)
foreach(f ${asset_files})
  add_custom_command(OUTPUT ${LANECUTTER_ASSET_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/${f} ${LANECUTTER_ASSET_DIR}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/assets/${f})
  list(APPEND asset_outputs ${LANECUTTER_ASSET_DIR}/${f})
endforeach()
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  add_custom_command(OUTPUT ${LANECUTTER_ASSET_DIR}/fonts/${font}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${LANECUTTER_FONT_SOURCE}/${font} ${LANECUTTER_ASSET_DIR}/fonts/${font}
    DEPENDS ${LANECUTTER_FONT_SOURCE}/${font})
  list(APPEND asset_outputs ${LANECUTTER_ASSET_DIR}/fonts/${font})
endforeach()
add_custom_target(lanecutter_assets ALL DEPENDS ${asset_outputs})
