# QHN_SANITIZE=address builds everything with AddressSanitizer and UndefinedBehaviorSanitizer;
# QHN_SANITIZE=thread with ThreadSanitizer. Any finding fails the test that triggered it.
# The flags are GCC's and Clang's spelling, for builds that run on Linux.
if(NOT QHN_SANITIZE STREQUAL "" AND (WIN32 OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"))
    message(FATAL_ERROR "QHN_SANITIZE needs GCC or Clang building for Linux")
endif()
if(QHN_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(QHN_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT QHN_SANITIZE STREQUAL "")
    message(FATAL_ERROR "QHN_SANITIZE must be empty, 'address' or 'thread'")
endif()
