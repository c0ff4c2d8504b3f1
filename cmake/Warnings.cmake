# Warnings every target of the project is built with.
add_library(ecr_warnings INTERFACE)
target_compile_options(ecr_warnings INTERFACE -Wall -Wextra
                                                 -Wnon-virtual-dtor)
if(ECR_WERROR)
  target_compile_options(ecr_warnings INTERFACE -Werror)
endif()
