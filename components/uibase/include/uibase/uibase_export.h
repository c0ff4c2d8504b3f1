#pragma once

// Symbols exported by the uibase shared library.
#if defined(ECR_UIBASE_BUILD)
#define UIBASE_API __attribute__((visibility("default")))
#else
#define UIBASE_API
#endif
