#pragma once

// Symbols exported by the csvwide shared library.
#if defined(ECR_CSVWIDE_BUILD)
#define CSVWIDE_API __attribute__((visibility("default")))
#else
#define CSVWIDE_API
#endif
#define CSVWIDE_C_API extern "C" CSVWIDE_API
