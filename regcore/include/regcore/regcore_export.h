#pragma once

// Symbols exported by the regcore shared library.
#if defined(ECR_REGCORE_BUILD)
#define REGCORE_API __attribute__((visibility("default")))
#else
#define REGCORE_API
#endif

#ifdef __cplusplus
#define REGCORE_C_API extern "C" REGCORE_API
#else
#define REGCORE_C_API REGCORE_API
#endif
