#pragma once

// Symbols exported by the tl40crp shared library.
#if defined(ECR_TL40CRP_BUILD)
#define TL40CRP_API __attribute__((visibility("default")))
#else
#define TL40CRP_API
#endif
