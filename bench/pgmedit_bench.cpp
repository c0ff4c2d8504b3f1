// The program editor on a file of 99,999 records of about 350 bytes:
//  - opening to the document ready (read, geometry, field definitions),
//    beside one plain read of the file in the same run (target: within 2x);
//  - painting one full screen of the grid into an image at 12 and 24 point
//    (target: under 16 ms);
//  - the field texts of every cell of one screen;
//  - Page Down across the whole file, each step with its repaint of the
//    screen (target: a step well under 16 ms);
//  - one keystroke in the in-place editor to its cell repainted (target:
//    well under 16 ms);
//  - undo of 10,000 single-value changes, with the bytes the history holds
//    (target: proportional to the changed values, not to the file).

#include "pgmedit/CPgmeditDoc.h"
#include "pgmedit/EditHistory.h"
#include "ui/CCaret.h"
#include "ui/CTxtWnd.h"
#include "ui/EditorFont.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Record count of the generated file; OpenGrid also scrolls by half of it, and
// PageDownAcrossTheFile derives its steps per file from it.
constexpr int kRecords = 99999;
// 20 fields: 346 bytes per record line with the record number and CR LF.
const std::vector<int> kWidths = {12, 4, 8, 8, 16, 2, 6, 10, 10, 12,
                                  24, 4, 8, 8, 16, 2, 6, 10, 10, 20};
// The grid widget's size. OpenGrid hands FitGridToView a size 200 pixels larger in each direction.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// Serves the editor's field definitions from kWidths: one editable field per width, with columns
// numbered from 1 and ids from 100.
class Definitions : public pgmedit::FieldDefinitions {
public:
    int fieldCount() override { return static_cast<int>(kWidths.size()); }
    // Fills at most the smaller of size and the field count and returns how many it filled; size 8
    // fills fields 0 to 7 and returns 8.
    int readFields(FIELD_INFO* out, int size) override {
        int n = 0;
        for (; n < size && n < fieldCount(); ++n) {
            // Each entry is reset first, so members not set below hold zero rather than whatever
            // the caller's buffer held.
            out[n] = FIELD_INFO{};
            out[n].Column = n + 1;
            out[n].FieldId = 100 + n;
            out[n].Width = kWidths[static_cast<std::size_t>(n)];
            // Type follows n % 3: fields 0, 3, 6 and so on get 2, fields 1, 4, 7 get 3, the rest
            // get 5.
            out[n].Type = n % 3 == 0 ? 2 : (n % 3 == 1 ? 3 : 5);
            // snprintf cuts the name to the size of Name and always terminates it.
            std::snprintf(out[n].Name, sizeof out[n].Name, "FIELD%d", n);
            out[n].Editable = 1;
        }
        return n;
    }
    // No bit-field adjustment and no barcode fields, so the editor's paths for those do nothing in
    // these runs.
    void adjustBitFields(FIELD_INFO*, int) override {}
    bool isBarCodeField(int) override { return false; }
};

// Writes the program file once into a fresh temporary folder and removes the whole folder when
// destroyed.
struct ProgramFileFixture {
    fs::path folder;
    fs::path path;
    std::size_t size = 0;

    ProgramFileFixture() {
        // mkdtemp rewrites the trailing XXXXXX in place, so the name must be a writable buffer;
        // without a folder nothing can run, hence the abort.
        std::string name = (fs::temp_directory_path() / "ecrtl40-pgmedit-bench-XXXXXX").string();
        if (mkdtemp(name.data()) == nullptr) std::abort();
        folder = name;
        path = folder / "FILE021P.TXT";
        std::string data = "\"C\",\"bench\"\r\n";
        char number[16];
        for (int r = 1; r <= kRecords; ++r) {
            // Record numbers are padded to six digits: 1 becomes 000001, and 99999 still fits.
            std::snprintf(number, sizeof number, "%06d", r);
            data += number;
            for (std::size_t f = 0; f < kWidths.size(); ++f) {
                data += ",\"";
                // Each value is resized to its field width: padded with spaces when shorter, cut
                // when longer. For r = 1 and f = 5 (width 2), 7924 becomes 79. Each field adds its
                // width plus three bytes for the comma and the two quotes.
                std::string value = std::to_string((r * 7919 + int(f)) % 100000);
                value.resize(static_cast<std::size_t>(kWidths[f]), ' ');
                data += value;
                data += '"';
            }
            data += "\r\n";
        }
        // Binary mode writes the CR LF endings unchanged; size is taken from the string that was
        // written.
        std::ofstream(path, std::ios::binary).write(data.data(), std::streamsize(data.size()));
        size = data.size();
    }
    ~ProgramFileFixture() { fs::remove_all(folder); }
};

// Function-local static: built on the first call, so the file is written once per run and shared
// by every benchmark, then removed at exit.
ProgramFileFixture& file() {
    static ProgramFileFixture f;
    return f;
}

// One read of the whole file into a buffer of its own, as any program that
// loads the file must do.
void PlainRead(benchmark::State& state) {
    // Each iteration opens the file and reads all of it with one fread into a new buffer.
    for (auto _ : state) {
        std::string buffer;
        std::FILE* in = std::fopen(file().path.c_str(), "rb");
        buffer.resize(file().size);
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
        std::fclose(in);
    }
    // Bytes per second over the same file size as OpenDocument, so the two rates compare directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file().size));
}

void OpenDocument(benchmark::State& state) {
    pgmedit::SilentReporter reporter;
    for (auto _ : state) {
        // A new document is built and opened in each iteration, so every timed pass includes the
        // whole open. A failed open skips the benchmark.
        CPgmeditDoc doc(std::make_unique<Definitions>(), reporter);
        doc.SetComment("bench");
        if (!doc.OnOpenDocument(file().path.string())) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(doc.GetRecordCount());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file().size));
}

// Common setup: an opened document and a grid bound to it, sized to the screen and scrolled into
// the middle of the file.
struct OpenGrid {
    pgmedit::SilentReporter reporter;
    CPgmeditDoc doc{std::make_unique<Definitions>(), reporter};
    CTxtWnd grid;

    explicit OpenGrid(int fontSize) {
        doc.SetComment("bench");
        doc.OnOpenDocument(file().path.string());
        pgmedit::ui::setFontSize(fontSize);
        grid.SetDocument(&doc);
        grid.InitGrid();
        grid.resize(kScreenWidth, kScreenHeight);
        grid.FitGridToView(kScreenWidth + 200, kScreenHeight + 200, 100, 100);
        // Scrolls down kRecords / 2 = 49,999 records, so the painted screens come from the middle
        // of the file.
        grid.ScrollGridBy(kRecords / 2, 0);
    }
};

// state.range(0) is the font size: the normal size and the zoomed size are each registered below.
void PaintScreen(benchmark::State& state) {
    OpenGrid open(static_cast<int>(state.range(0)));
    QImage image(open.grid.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        open.grid.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    // Integer division leaves a partly visible last row uncounted; a 1000-pixel viewport with
    // 22-pixel rows reports 45.
    state.counters["rows"] =
        double(open.grid.viewport()->height() / open.grid.Layout().rowHeight());
}

void FieldTextsOfOneScreen(benchmark::State& state) {
    OpenGrid open(pgmedit::ui::kNormalFontSize);
    // Only rows that fit fully on the screen are read, starting at the first visible record.
    const int rows = open.grid.viewport()->height() / open.grid.Layout().rowHeight();
    const int first = open.grid.Layout().vScroll();
    // One string is reused for every cell, so each call writes into the same buffer.
    std::string text;
    for (auto _ : state) {
        for (int r = first; r < first + rows; ++r)
            for (int f = 0; f < open.doc.GetFieldCount(); ++f) {
                open.doc.GetFieldText(r, f, text);
                benchmark::DoNotOptimize(text.data());
            }
    }
    // Cells read per iteration: visible rows times the field count.
    state.counters["cells"] = double(rows * open.doc.GetFieldCount());
}

void PageDownAcrossTheFile(benchmark::State& state) {
    OpenGrid open(pgmedit::ui::kNormalFontSize);
    QImage image(open.grid.size(), QImage::Format_ARGB32_Premultiplied);
    // Puts the cursor on record 0 and scrolls it into view before timing, so Page Down starts at
    // the top of the file.
    open.grid.SetCursor(0, 0, 0);
    open.grid.EnsureCaretVisible();
    std::int64_t steps = 0;
    for (auto _ : state) {
        // When Page Down reports no move at the end of the file, the cursor goes back with Home
        // outside the timing. That step still renders and counts.
        if (!open.grid.MoveCursor(Qt::Key_PageDown)) {
            state.PauseTiming();
            open.grid.MoveCursor(Qt::Key_Home);
            state.ResumeTiming();
        }
        open.grid.render(&image);
        benchmark::DoNotOptimize(image.bits());
        ++steps;
    }
    const int page = open.grid.viewport()->height() / open.grid.Layout().rowHeight();
    // Ceiling division: with a 45-row page, (99,999 + 44) / 45 = 2,223 steps.
    state.counters["steps_per_file"] = double((kRecords + page - 1) / page);
}

void KeystrokeInTheEditor(benchmark::State& state) {
    OpenGrid open(pgmedit::ui::kNormalFontSize);
    QImage image(open.grid.size(), QImage::Format_ARGB32_Premultiplied);
    // Three records below the top of the screen, so the edited cell is visible.
    const int record = open.grid.Layout().vScroll() + 3;
    open.grid.SetCursor(record, 0, 0);  // a text field of width 12
    if (!open.grid.BeginEdit()) state.SkipWithError("editor refused");
    CCaret* editor = open.grid.Editor();
    const auto c = open.grid.GetCellRect(record, 0);
    // The cell's rectangle grown by 2 pixels on every side.
    const QRegion cell(c.left - 2, c.top - 2, c.width() + 4, c.height() + 4);
    int typed = 0;
    for (auto _ : state) {
        // Before every 12th keystroke a Home is sent, so the typing restarts at the start of the
        // 12-wide field; the first Home comes at the 12th iteration.
        if (++typed % 12 == 0) {
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
            QApplication::sendEvent(editor, &home);
        }
        QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(editor, &key);
        // Only the cell region is rendered, placed at the cell's own position in the image when
        // its left edge is above 0.
        open.grid.render(&image, c.left > 0 ? QPoint(c.left, c.top) : QPoint(), cell);
        benchmark::DoNotOptimize(image.bits());
    }
    open.grid.EndEdit(false);
}

void UndoTenThousandChanges(benchmark::State& state) {
    pgmedit::SilentReporter reporter;
    CPgmeditDoc doc(std::make_unique<Definitions>(), reporter);
    doc.SetComment("bench");
    doc.OnOpenDocument(file().path.string());
    std::size_t held = 0;
    for (auto _ : state) {
        // Building the history and making the 10,000 changes are left out of the timing; only the
        // undo loop is timed.
        state.PauseTiming();
        pgmedit::EditHistory history(doc);
        for (int i = 0; i < 10000; ++i)
            history.setFieldText(i * 9, 0, "CHANGED" + std::to_string(i));
        // Keeps the last iteration's history size, reported beside the file size so the two can be
        // compared.
        held = history.memoryBytes();
        state.ResumeTiming();
        int r = 0, f = 0;
        // Undoes until undo answers false; r and f receive the position of each undone change.
        while (history.undo(r, f)) {
        }
    }
    state.counters["history_bytes"] = double(held);
    state.counters["file_bytes"] = double(file().size);
}

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintScreen)
    ->Arg(pgmedit::ui::kNormalFontSize)
    ->Arg(pgmedit::ui::kZoomedFontSize)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FieldTextsOfOneScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(PageDownAcrossTheFile)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeInTheEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoTenThousandChanges)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // qputenv replaces any value already set, so the offscreen platform is always used and no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any benchmark builds widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
