#pragma once

// Everything the definition classes answer, derived once from one parse of
// a model INI and shared by every object that asks the same INI until the
// file changes. The rules for damaged definitions are those of
// docs/model-ini.md; this is the only place that applies them.

#include "platform/profile.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tl40ini {

// One valid field of a program file.
struct FieldDef {
    int column = 0;
    int id = 0;
    int width = 0;
    int type = 0;
    int editable = 1;
    std::string caption;  // already cut to 259 bytes
    std::string title;    // "FIELD_TITLES" caption, empty when none
    std::string mask;     // at most `width` (and 1027) hexadecimal digits
};

class ModelDefinition {
public:
    // Limits of the layout.
    static constexpr int kMaxFieldCount = 999;
    static constexpr int kMaxWidth = 1024;
    static constexpr int kMaxColumn = 999;
    static constexpr std::size_t kMaxCaption = 259;
    static constexpr std::size_t kMaxMask = 1027;

    // The definition of the INI at `path` as it is now (cached per parse).
    [[nodiscard]] static std::shared_ptr<const ModelDefinition> of(const std::string& path);
    // Built from a view (the cache's work; tests and the fuzz target).
    explicit ModelDefinition(platform::profile::View view);

    // The fields of a file in column order; null when the file has none.
    [[nodiscard]] const std::vector<FieldDef>* fields(int fileNo) const;

    [[nodiscard]] bool isDataFile(int fileNo) const { return contains(dataFiles_, fileNo); }
    [[nodiscard]] bool isBarCodeField(int id) const { return contains(barcodeFields_, id); }
    [[nodiscard]] bool isBaseField(int id) const { return contains(baseFields_, id); }

    // "PGMFILES" in key order: file number and title.
    [[nodiscard]] const std::vector<std::pair<int, std::string>>& programFiles() const {
        return programFiles_;
    }
    [[nodiscard]] const std::vector<int>& exportFiles() const { return exportFiles_; }
    [[nodiscard]] const std::vector<int>& importFiles() const { return importFiles_; }
    [[nodiscard]] const std::string& exportFolder() const { return exportFolder_; }
    [[nodiscard]] const std::string& importFolder() const { return importFolder_; }

    [[nodiscard]] const void* identity() const { return view_.identity(); }

private:
    [[nodiscard]] static bool contains(const std::vector<int>& sorted, int value);
    void readFile(int fileNo, const std::string& section);

    platform::profile::View view_;  // keeps the parse (and its identity) alive
    std::map<int, std::vector<FieldDef>> files_;
    std::vector<int> dataFiles_, barcodeFields_, baseFields_;  // sorted
    std::vector<int> exportFiles_, importFiles_;               // list order, no repeats
    std::vector<std::pair<int, std::string>> programFiles_;
    std::string exportFolder_, importFolder_;
};

}  // namespace tl40ini
