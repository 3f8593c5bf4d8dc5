# QHN_SANITIZE=address builds everything with AddressSanitizer and UndefinedBehaviorSanitizer;
# QHN_SANITIZE=thread with ThreadSanitizer. Any finding fails the test that triggered it.
if(QHN_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
elseif(QHN_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT QHN_SANITIZE STREQUAL "")
    message(FATAL_ERROR "QHN_SANITIZE must be empty, 'address' or 'thread'")
endif()
