#pragma once

// Symbols exported by the tl40brc shared library.
#if defined(ECR_TL40BRC_BUILD)
#define TL40BRC_API __attribute__((visibility("default")))
#else
#define TL40BRC_API
#endif
