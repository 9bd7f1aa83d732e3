# Read by cpack before it packs: a package needs a real maintainer.
if(CPACK_PACKAGE_CONTACT STREQUAL "")
  message(FATAL_ERROR "The package needs a maintainer: configure with -DLANECUTTER_PACKAGE_CONTACT=\"Name <address>\" "
                      "(or set DEBFULLNAME and DEBEMAIL before configuring)")
endif()
