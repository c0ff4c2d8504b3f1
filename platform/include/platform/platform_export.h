#pragma once

// Symbols of the platform library that other libraries and programs use.
#if defined(ECR_PLATFORM_BUILD)
#define PLATFORM_API __attribute__((visibility("default")))
#else
#define PLATFORM_API
#endif
