#pragma once

// Defines QEL_ADDRESS_SANITIZER in a build with AddressSanitizer, whose allocator replaces
// the C library's: GCC says so with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QEL_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_ADDRESS_SANITIZER
#endif
#endif
