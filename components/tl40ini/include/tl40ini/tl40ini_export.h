#pragma once

// Symbols exported by the tl40ini shared library.
#if defined(ECR_TL40INI_BUILD)
#define TL40INI_API __attribute__((visibility("default")))
#else
#define TL40INI_API
#endif
