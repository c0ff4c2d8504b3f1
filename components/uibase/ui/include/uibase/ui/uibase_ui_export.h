#pragma once

// Symbols exported by the uibase_ui shared library.
#if defined(ECR_UIBASE_UI_BUILD)
#define UIBASE_UI_API __attribute__((visibility("default")))
#else
#define UIBASE_UI_API
#endif
