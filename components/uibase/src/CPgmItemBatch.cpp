/*
 * Queues writes to one program file and applies them together in Commit. Under the write guard the
 * file is read once, and every value is located in the unchanged copy and encoded into the working
 * text. The file is replaced only when every write succeeded and some byte changed. A refused Add
 * marks the batch, so its next Commit fails.
 */
#include "uibase/CPgmItemBatch.h"

#include "uibase/PgmTextLayout.h"

#include "PgmItemFile.h"
#include "PgmItemValue.h"

#include "platform/programfilewrite.h"

namespace itemfile = uibase::itemfile;

int CPgmItemBatch::Add(const tagPGMITEMFINDDATA* find, int record, const void* data, int size) {
    if (find == nullptr || data == nullptr || size < 0 ||
        (!writes_.empty() && writes_.front().find.Program != find->Program)) {
        // The write is not queued, and the flag makes the next Commit fail even when later adds
        // succeed.
        broken_ = true;
        return 0;
    }
    writes_.push_back(
        Write{*find, record,
              std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))});
    return 1;
}

int CPgmItemBatch::Commit() {
    std::vector<Write> writes;
    // The queue and the flag are taken before any check, so every way out of Commit leaves an
    // empty, unmarked batch.
    writes.swap(writes_);
    const bool broken = broken_;
    broken_ = false;
    if (broken) return 0;
    if (writes.empty()) return 1;
    for (const Write& w : writes) {
        // Every write is checked before the file is touched; one unusable write refuses the whole
        // batch.
        if (!itemfile::usable(w.find) || !itemfile::holdsRecord(w.find, w.record)) return 0;
    }
    const std::string path = handle_.PgmFilePath(writes.front().find.Program, false);
    if (path.empty()) return 0;
    platform::ProgramFileWrite guard(path);
    if (!guard.acquired()) return 0;
    auto text = guard.read(itemfile::kMaxFileBytes);
    if (!text) return 0;
    const std::string before = *text;
    {
        // Every value is located in the file as read; values never change the
        // length of a line, so the spans stay where they are while patching.
        uibase::PgmTextLayout layout(before);
        if (!layout.valid()) return 0;
        // Writes are applied in order, so two writes to the same value both locate the same span
        // and the last one wins.
        for (const Write& w : writes) {
            auto span = layout.locateValue(w.record, w.find.Column, w.find.Width);
            if (!span) return 0;
            auto value = uibase::itemvalue::encode(
                w.find, std::string_view(before).substr(span->offset, span->length), w.data.data(),
                static_cast<int>(w.data.size()));
            // An encoded value must be exactly the field's width, or the whole batch is refused.
            if (!value || value->size() != span->length) return 0;
            text->replace(span->offset, span->length, *value);
        }
    }
    // Writes that leave every byte as it was do not rewrite the file and still report success.
    if (*text == before) return 1;  // nothing changes: the file stays as it is
    return guard.replace(*text) ? 1 : 0;
}
