# cmake -DFROM=<desktop assets> -DTO=<folder> -DOGGENC=<oggenc> -DPNGQUANT=<pngquant> -P WebAssets.cmake
# The web build's packed resources: the desktop build's, with every sound
# encoded as Ogg Vorbis (about a tenth of the WAV's download) and the sound
# manifest pointing at the new files, and every picture reduced to a
# palette of at most 256 colours with alpha where that keeps it close to the
# original (the download falls to a third; a picture that would lose too
# much, or not shrink, is kept as it is). Sizes and layouts do not change.
file(REMOVE_RECURSE ${TO})
file(COPY ${FROM}/ DESTINATION ${TO})
file(GLOB waves ${TO}/sounds/*.wav)
foreach(wave ${waves})
  string(REGEX REPLACE "\\.wav$" ".ogg" ogg ${wave})
  execute_process(COMMAND ${OGGENC} --quiet --quality 4 --output ${ogg} ${wave} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "oggenc could not encode ${wave}")
  endif()
  file(REMOVE ${wave})
endforeach()
set(manifest ${TO}/data/sound_manifest.json)
file(READ ${manifest} text)
string(REGEX REPLACE "(\"sounds/[^\"]*)\\.wav\"" "\\1.ogg\"" text "${text}")
file(WRITE ${manifest} "${text}")
# Pictures with alpha (sprites, with flat colours and soft edges) are mapped
# to the palette without dithering, which packs them a third smaller than
# dithered and measures closer to the original (PSNR). The opaque place
# backgrounds, wide gradients that would show bands, keep a light dither.
file(GLOB_RECURSE pictures ${TO}/*.png)
foreach(picture ${pictures})
  file(READ ${picture} colour_type OFFSET 25 LIMIT 1 HEX)  # the header's colour type: 2 is RGB
  if(colour_type STREQUAL "02")
    set(dither --floyd=0.3)
  else()
    set(dither --nofs)
  endif()
  execute_process(COMMAND ${PNGQUANT} --quality=80-98 ${dither} --speed 8 --skip-if-larger --force --ext .png ${picture}
                  RESULT_VARIABLE result)
  # 98: it would not shrink; 99: it would fall below the quality asked for.
  if(NOT result EQUAL 0 AND NOT result EQUAL 98 AND NOT result EQUAL 99)
    message(FATAL_ERROR "pngquant could not reduce ${picture} (${result})")
  endif()
endforeach()
