# AddressSanitizer + UndefinedBehaviorSanitizer, or ThreadSanitizer, for the
# whole build (the two cannot be combined).
if(ECR_SANITIZE AND ECR_TSAN)
  message(FATAL_ERROR "ECR_SANITIZE and ECR_TSAN exclude each other")
endif()
if(ECR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ECR_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Adds a GoogleTest executable and registers its cases with CTest.
# Every test runs offscreen and against its own sandbox prefix (the
# fixture in testsupport/ makes one), never against the user's files.
# With QT the executable gets a main that creates the QApplication first.
function(ecr_add_gtest name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set(env "QT_QPA_PLATFORM=offscreen")
  if(ARG_QT)
    set(main ecr_testsupport_qt Qt6::Test)
    # Qt keeps process-wide caches (fonts, plugins) alive until exit.
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ecr_testsupport ${main} GTest::gtest ecr_warnings)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "${env}")
endfunction()
