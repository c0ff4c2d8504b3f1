#pragma once

// Symbols exported by the pgmcsv shared libraries.
#if defined(ECR_PGMCSV_BUILD)
#define PGMCSV_API __attribute__((visibility("default")))
#else
#define PGMCSV_API
#endif
