#pragma once

// A message sink that remembers the warnings instead of showing them.

#include "pgmtext/CPgmtextMessageSink.h"

#include <string>
#include <vector>

namespace pgmtexttest {

class RecordingSink final : public CPgmtextMessageSink {
public:
    RecordingSink() { Install(this); }
    ~RecordingSink() override { Install(nullptr); }
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    void Warning(const std::string& text, const std::string& caption) override {
        warnings.push_back(caption + ": " + text);
    }

    std::vector<std::string> warnings;
};

}  // namespace pgmtexttest
