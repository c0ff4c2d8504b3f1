# Warnings every target of the project is built with.
add_library(ecr_warnings INTERFACE)
target_compile_options(ecr_warnings INTERFACE -Wall -Wextra
                                                 -Wnon-virtual-dtor)
# GCC 12 reports -Wrestrict inside libstdc++'s std::string when optimising
# concatenations (GCC bug 105651): a false positive that only shows in
# optimised builds, so it is turned off there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(ecr_warnings INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
if(ECR_WERROR)
  target_compile_options(ecr_warnings INTERFACE -Werror)
endif()
