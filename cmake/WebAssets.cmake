# cmake -DFROM=<desktop assets> -DTO=<folder> -DOGGENC=<oggenc> -P WebAssets.cmake
# The web build's packed resources: the desktop build's, with every sound
# encoded as Ogg Vorbis (about a tenth of the WAV's download) and the sound
# manifest pointing at the new files.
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
