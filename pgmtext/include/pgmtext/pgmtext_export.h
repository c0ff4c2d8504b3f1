#pragma once

// Symbols exported by the pgmtext shared library.
#if defined(ECR_PGMTEXT_BUILD)
#define PGMTEXT_API __attribute__((visibility("default")))
#else
#define PGMTEXT_API
#endif
