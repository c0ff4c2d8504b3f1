/*
 * Starts the editor. It finds the active store and its machine model, then checks that the command
 * line names an existing file that is not a folder and not a data file. It also requires the
 * database ini path before opening the document, which creates the view and the frame. Each check
 * that fails records its reason in start_ through End and returns 0. Success records Start::Opened
 * and returns 1. The destructor tears down the frame before the document.
 */
#include "CPgmeditApp.h"

#include "CMainFrame.h"
#include "CPgmeditView.h"
#include "Messages.h"

#include "pgmedit/EditorStrings.h"
#include "pgmedit/ModelFieldDefinitions.h"
#include "pgmedit/ProgramBlock.h"
#include "pgmtext/CPgmtextRegKivPgmFile.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "regcore/CTL40iniReg.h"
#include "regcore/CUserNo.h"
#include "tl40brc/CTL40edbModel.h"
#include "tl40brc/CTL40edbStore.h"
#include "tl40ini/CTL40iniRegKivFILEINF.h"
#include "uibase/CEcrCommandLineInfo.h"

#include <filesystem>

namespace {

QString fromCodePage(const char* text) {
    return QString::fromStdU16String(platform::codepage::toUtf16(text));
}

}  // namespace

CPgmeditApp::CPgmeditApp(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

CPgmeditApp::~CPgmeditApp() {
    // The frame owns the view, which refers to the document: frame first.
    frame_.reset();
    doc_.reset();
}

// Both slash kinds separate folders. Example: "C:\dir\a.pgm" gives the name "a.pgm", and a path
// with no separator is used whole.
QString CPgmeditApp::ComposeCaption(const pgmedit::EditorContext& context) {
    const std::string& path = context.path;
    const auto slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return QStringLiteral("%1     %2   %3   %4")
        .arg(QString::fromLatin1(pgmedit::EditorString(pgmedit::kIdsAppTitle)),
             fromCodePage(context.store.StoreName), fromCodePage(context.model.MachineTypeName),
             QString::fromStdString(name));
}

int CPgmeditApp::InitInstance() {
    std::vector<const char*> argv{"pgmedit"};
    for (const auto& a : arguments_) argv.push_back(a.c_str());
    // The first two options are read, but their values are not used.
    CEcrCommandLineInfo commandLine(static_cast<int>(argv.size()), argv.data());
    (void)commandLine.GetOptionAt(0);
    (void)commandLine.GetOptionAt(1);

    storeLookup_ = std::make_unique<CTL40edbStore>();
    modelLookup_ = std::make_unique<CTL40edbModel>();
    modelLookup_->InitMemberVariable();

    int branch = 0, store = 0, reg = 0;
    CUserNo().GetActiveUser(&branch, &store, &reg);
    // A store number below 1, or exactly 999, ends the run with NoActiveStore.
    if (store < 1 || store == 999) return End(Start::NoActiveStore);
    storeLookup_->GetStoreFromStoreNo(store, &context_.store);
    modelLookup_->GetModelFromModelNo(context_.store.RegModelNo, &context_.model);

    context_.path = commandLine.GetPathNameAt(0);
    // Only a file is edited: no path, nothing there or a folder ends here.
    if (context_.path.empty()) return End(Start::NoPath);
    if (!platform::files::exists(context_.path)) return End(Start::NoFile);
    if (platform::files::isDirectory(context_.path)) return End(Start::Folder);
    // The file number chooses the field definitions for the document and is used in the data-file
    // check below.
    context_.fileNo = CPgmtextRegKivPgmFile().GetFileNoFromFileName(context_.path.c_str());

    if (CTL40iniFILEINF(context_.model.ModelName, context_.store.StoreNo, 0)
            .IsDataFile(context_.fileNo) == 1)
        return End(Start::DataFile);
    context_.comment = pgmedit::ReadCommentLine(context_.path);

    // Only the success of the lookup matters here; the path it fills is not used further.
    char iniPath[CTL40iniReg::kPathSize] = {};
    if (CTL40iniReg(context_.model.ModelName, context_.store.StoreNo, 0)
            .GetDbIniFilePath(iniPath) != 1) {
        pgmedit::ui::showMessage(
            nullptr, QString::fromLatin1(pgmedit::EditorString(pgmedit::kIdsNoIniFile)));
        return End(Start::NoIniFile);
    }
    context_.placement = pgmedit::LoadWindowPlacement();

    const QString caption = ComposeCaption(context_);
    // OpenDocumentFile creates frame_, so the caption can be set only after it has succeeded.
    if (!OpenDocumentFile(context_.path.c_str())) return End(Start::OpenFailed);
    frame_->setWindowTitle(caption);
    pgmedit::ui::setMessageCaption(caption);
    frame_->ActivateFrame();
    start_ = Start::Opened;
    return 1;
}

int CPgmeditApp::End(Start why) {
    start_ = why;
    return 0;
}

CPgmeditDoc* CPgmeditApp::OpenDocumentFile(const char* path) {
    if (doc_) {
        // One document per run: the open one, its frame brought forward.
        if (frame_) frame_->activateWindow();
        return doc_.get();
    }
    std::error_code ec;
    // If the absolute path cannot be formed, the document opens from the path as given.
    const std::string full = std::filesystem::absolute(path, ec).string();
    auto doc = std::make_unique<CPgmeditDoc>(
        std::make_unique<pgmedit::ModelFieldDefinitions>(context_.model.ModelName,
                                                         context_.store.StoreNo, context_.fileNo),
        reporter_);
    // The document loads with the comment its file holds, so an unchanged
    // file opens unmodified and saves byte for byte.
    doc->SetComment(context_.comment);
    // A failed open discards the new document and creates no view or frame. doc_ is set only once
    // the open has succeeded.
    if (!doc->OnOpenDocument(ec ? std::string(path) : full)) return nullptr;
    doc_ = std::move(doc);
    view_ = new CPgmeditView(*doc_, context_);
    frame_ = std::make_unique<CMainFrame>(*view_, context_);
    reporter_.setParent(frame_.get());
    // The view is initialised only after the frame has made it its central widget.
    view_->OnInitialUpdate();
    return doc_.get();
}
