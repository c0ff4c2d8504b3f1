/*
 * Tests for the language reader. A sample document covers entities, CDATA, mixed content, blanks,
 * duplicates, merged and nameless sections, and non-Latin texts. Files are written into a sandbox
 * folder or given from memory. The tests check lookups and their misses, pointer lifetime and null
 * arguments. They also load non-ASCII paths and UTF-16 files, and refuse broken, truncated,
 * oversized and unreadable files, each leaving nothing loaded. A last test checks the error
 * messages.
 */
#include "xmltext/CReadLangDatas.h"

#include "testsupport/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Holds 13 entries: 8 in the first "regcore", 4 in "uibase" and 1 in the later "regcore". The
// key-less text, the <note>, the duplicate and the nameless section add none.
constexpr std::string_view kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- texts of the suite -->
<TL40LANG version="1" language="en">
  <section name="regcore">
    <text key="CRDS_MODE_PRO">Professional</text>
    <text key="CRDS_ENTITIES">Tom &amp; Jerry &lt;3 &#x41;&#66;</text>
    <text key="CRDS_CDATA"><![CDATA[<kept> & raw]]></text>
    <text key="CRDS_MIXED">a<!-- note -->b<b>ignored</b>c</text>
    <text key="CRDS_LINES">first
second</text>
    <text key="CRDS_BLANK"> </text>
    <text key="CRDS_EMPTY"/>
    <text key="CRDS_DUP">first wins</text>
    <text key="CRDS_DUP">second loses</text>
    <text>no key: skipped</text>
    <note key="CRDS_NOTE">unknown element: skipped</note>
  </section>
  <section name="uibase">
    <text key="CRDC_BTN_OK">OK</text>
    <text key="CRDS_ARABIC">حفظ</text>
    <text key="CRDS_JAPANESE">保存する</text>
    <text key="CRDS_EMOJI">a😀b</text>
  </section>
  <section name="regcore">
    <text key="CRDS_LATER">merged section</text>
  </section>
  <section>
    <text key="CRDS_NAMELESS">section without a name: skipped</text>
  </section>
</TL40LANG>
)";

// A reader and a folder to put files in.
class ReaderTest : public testsupport::SandboxTest {
protected:
    // Writes contents to a file under the sandbox root; nested names such as the non-ASCII folder
    // test rely on writeFile creating the folders.
    fs::path write(const std::string& name, std::string_view contents) {
        const fs::path path = sandbox.root() / name;
        testsupport::Sandbox::writeFile(path, contents);
        return path;
    }

    // The reader takes a zero-terminated UTF-16 path, so the path is converted here.
    int load(const fs::path& path) { return reader.CreateDocuments(path.u16string().c_str()); }

    // The text, or "<error N>" when the lookup fails.
    std::u16string lookup(const char16_t* section, const char16_t* key) const {
        // The "unchanged" sentinel proves that a failed lookup sets the output to null.
        const char16_t* text = u"unchanged";
        const int rc = reader.LoadXmlResString(section, key, &text);
        if (rc != CReadLangDatas::kOk) {
            EXPECT_EQ(text, nullptr);
            // The code is shown as one digit, enough for codes 0 to 9.
            return u"<error " + std::u16string(1, static_cast<char16_t>(u'0' + rc)) + u">";
        }
        return text;
    }

    CReadLangDatas reader;
};

struct LookupCase {
    const char16_t* section;
    const char16_t* key;
    const char16_t* expected;
};

// The character references decode to "AB", the mixed element keeps only its own text, and the
// newline and the lone blank survive. The misses include a different section or case, the skipped
// <note>, the nameless section reached by an empty name, and an empty key.
TEST_F(ReaderTest, FormatAnswersEveryKindOfText) {
    ASSERT_EQ(load(write("TL40LANG.xml", kSample)), CReadLangDatas::kOk);
    const LookupCase cases[] = {
        {u"regcore", u"CRDS_MODE_PRO", u"Professional"},
        {u"regcore", u"CRDS_ENTITIES", u"Tom & Jerry <3 AB"},
        {u"regcore", u"CRDS_CDATA", u"<kept> & raw"},
        {u"regcore", u"CRDS_MIXED", u"abc"},
        {u"regcore", u"CRDS_LINES", u"first\nsecond"},
        {u"regcore", u"CRDS_BLANK", u" "},
        {u"regcore", u"CRDS_EMPTY", u""},
        {u"regcore", u"CRDS_DUP", u"first wins"},
        {u"regcore", u"CRDS_LATER", u"merged section"},
        {u"uibase", u"CRDC_BTN_OK", u"OK"},
        {u"uibase", u"CRDS_ARABIC", u"\u062D\u0641\u0638"},
        {u"uibase", u"CRDS_JAPANESE", u"\u4FDD\u5B58\u3059\u308B"},
        {u"uibase", u"CRDS_EMOJI", u"a\U0001F600b"},
        // Misses: wrong section, wrong case, skipped entries.
        {u"uibase", u"CRDS_MODE_PRO", u"<error 9>"},
        {u"REGCORE", u"CRDS_MODE_PRO", u"<error 9>"},
        {u"regcore", u"crds_mode_pro", u"<error 9>"},
        {u"regcore", u"CRDS_NOTE", u"<error 9>"},
        {u"", u"CRDS_NAMELESS", u"<error 9>"},
        {u"regcore", u"", u"<error 9>"},
        {u"nosuch", u"CRDS_MODE_PRO", u"<error 9>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fs::path(c.key).string());
        EXPECT_EQ(lookup(c.section, c.key), c.expected);
    }
    EXPECT_EQ(reader.TextCount(), 13u);
}

// A hundred more lookups leave the first pointer valid. After DeleteDocuments lookups give error
// 8, and a second release still succeeds.
TEST_F(ReaderTest, TextPointersStayValidUntilRelease) {
    ASSERT_EQ(load(write("TL40LANG.xml", kSample)), CReadLangDatas::kOk);
    const char16_t* first = nullptr;
    ASSERT_EQ(reader.LoadXmlResString(u"regcore", u"CRDS_MODE_PRO", &first), 0);
    for (int i = 0; i < 100; ++i) (void)lookup(u"uibase", u"CRDC_BTN_OK");
    EXPECT_EQ(std::u16string(first), u"Professional");

    EXPECT_EQ(reader.DeleteDocuments(), CReadLangDatas::kOk);
    EXPECT_FALSE(reader.IsLoaded());
    EXPECT_EQ(lookup(u"regcore", u"CRDS_MODE_PRO"), u"<error 8>");
    EXPECT_EQ(reader.DeleteDocuments(), CReadLangDatas::kOk);
}

// The output is nulled even when the section is null; CreateDocuments(nullptr) also unloads the
// reader.
TEST_F(ReaderTest, NullArgumentsAreRefused) {
    ASSERT_EQ(load(write("TL40LANG.xml", kSample)), CReadLangDatas::kOk);
    const char16_t* text = u"x";
    EXPECT_EQ(reader.LoadXmlResString(nullptr, u"CRDS_MODE_PRO", &text),
              CReadLangDatas::kErrInvalidArgument);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(reader.LoadXmlResString(u"regcore", nullptr, &text),
              CReadLangDatas::kErrInvalidArgument);
    EXPECT_EQ(reader.LoadXmlResString(u"regcore", u"CRDS_MODE_PRO", nullptr),
              CReadLangDatas::kErrInvalidArgument);
    EXPECT_EQ(reader.CreateDocuments(nullptr), CReadLangDatas::kErrInvalidArgument);
    EXPECT_FALSE(reader.IsLoaded());
}

// The accented and Japanese folder names pass through the UTF-16 to UTF-8 path conversion.
TEST_F(ReaderTest, PathWithNonAsciiFolderLoads) {
    const fs::path path = write("Données Ünïcode/日本/TL40LANG.xml", kSample);
    EXPECT_EQ(reader.CreateDocuments(path.u16string().c_str()), CReadLangDatas::kOk);
    EXPECT_EQ(lookup(u"regcore", u"CRDS_MODE_PRO"), u"Professional");
}

TEST_F(ReaderTest, Utf16DocumentIsReadToo) {
    // Saved as UTF-16 with a byte-order mark by a Windows editor.
    const std::u16string wide =
        u"\uFEFF<TL40LANG><section name=\"s\"><text key=\"K\">\u062D</text>"
        u"</section></TL40LANG>";
    // The raw code units are written in the machine's byte order, two bytes each, after the
    // byte-order mark.
    const std::string bytes(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    ASSERT_EQ(load(write("TL40LANG.xml", bytes)), CReadLangDatas::kOk);
    EXPECT_EQ(lookup(u"s", u"K"), u"\u062D");
}

// Every broken file fails with its own code and leaves nothing loaded, also
// after a good file was loaded before.
struct BrokenCase {
    const char* name;
    std::string contents;
    int expected;
};

// Each case first loads the good file, so a failure must also discard an index loaded earlier.
TEST_F(ReaderTest, BrokenFilesFailAndLeaveNothingLoaded) {
    const std::string sample(kSample);
    // "cut in a tag" stops inside the key attribute's value, "junk after the root" ends with a
    // stray "<", and the last case cuts after the first byte of a two-byte sequence.
    const BrokenCase cases[] = {
        {"empty", "", CReadLangDatas::kErrNotXml},
        {"plain text", "CRDS_MODE_PRO=Professional\n", CReadLangDatas::kErrNotXml},
        {"binary", std::string("\x00\xff\xfe\x01<\x00TL40", 9), CReadLangDatas::kErrNotXml},
        {"unclosed root", "<TL40LANG><section name=\"a\">", CReadLangDatas::kErrNotXml},
        {"mismatched tags", "<TL40LANG><section></text></TL40LANG>", CReadLangDatas::kErrNotXml},
        {"two roots", "<TL40LANG/><TL40LANG/>", CReadLangDatas::kErrNotXml},
        {"junk after the root",
         "<TL40LANG><section name=\"a\"><text key=\"k\">&bogus;</text></section>"
         "</TL40LANG><",
         CReadLangDatas::kErrNotXml},
        {"other root", "<strings><section name=\"a\"/></strings>",
         CReadLangDatas::kErrNotLanguageFile},
        {"root of another case", "<tl40lang/>", CReadLangDatas::kErrNotLanguageFile},
        {"newer version", "<TL40LANG version=\"2\"/>", CReadLangDatas::kErrUnsupportedVersion},
        {"cut in a tag", sample.substr(0, sample.find("CRDS_LINES") + 4),
         CReadLangDatas::kErrNotXml},
        {"cut in a text", sample.substr(0, sample.find("Professional") + 3),
         CReadLangDatas::kErrNotXml},
        {"cut before the end tag", sample.substr(0, sample.rfind("</TL40LANG>")),
         CReadLangDatas::kErrNotXml},
        {"cut in a multi-byte character", sample.substr(0, sample.find("\xD8\xAD") + 1),
         CReadLangDatas::kErrNotXml},
    };
    const fs::path good = write("good.xml", kSample);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(load(good), CReadLangDatas::kOk);
        EXPECT_EQ(load(write("TL40LANG.xml", c.contents)), c.expected);
        EXPECT_FALSE(reader.IsLoaded());
        EXPECT_EQ(reader.TextCount(), 0u);
        EXPECT_EQ(lookup(u"regcore", u"CRDS_MODE_PRO"), u"<error 8>");
    }
}

TEST_F(ReaderTest, EveryCutOfTheFileFailsCleanlyOrLoads) {
    // Truncation at any byte either fails or, when the cut falls after the
    // root's end tag, loads the whole file: never a crash, never a partial
    // index.
    const std::string sample(kSample);
    // end is the offset just past the root's end tag; the sample has only a newline after it, so
    // cut == end is the only cut that loads.
    const std::size_t end = sample.rfind("</TL40LANG>") + std::string_view("</TL40LANG>").size();
    for (std::size_t cut = 0; cut < sample.size(); ++cut) {
        const int rc = reader.CreateDocumentsFromText(std::string_view(sample).substr(0, cut));
        if (cut < end) {
            EXPECT_NE(rc, CReadLangDatas::kOk) << "cut at " << cut;
            EXPECT_FALSE(reader.IsLoaded());
        } else {
            EXPECT_EQ(rc, CReadLangDatas::kOk) << "cut at " << cut;
            EXPECT_EQ(reader.TextCount(), 13u);
        }
    }
}

// A missing file gives code 2 and a folder code 3.
TEST_F(ReaderTest, MissingFolderAndHugeFilesFail) {
    ASSERT_EQ(load(write("good.xml", kSample)), CReadLangDatas::kOk);
    EXPECT_EQ(load(sandbox.root() / "nosuch.xml"), CReadLangDatas::kErrFileNotFound);
    EXPECT_FALSE(reader.IsLoaded());

    fs::create_directories(sandbox.root() / "folder.xml");
    EXPECT_EQ(load(sandbox.root() / "folder.xml"), CReadLangDatas::kErrFileRead);

    // A sparse file just over the cap is refused by its size, unread.
    const fs::path huge = write("huge.xml", "<TL40LANG>");
    // The file is grown to one byte over the cap, so the size check refuses it before any read.
    fs::resize_file(huge, CReadLangDatas::kMaxFileBytes + 1);
    EXPECT_EQ(load(huge), CReadLangDatas::kErrFileTooLarge);
    EXPECT_FALSE(reader.IsLoaded());

    const std::string inMemory(CReadLangDatas::kMaxFileBytes + 1, ' ');
    // The in-memory loader applies the same cap itself.
    EXPECT_EQ(reader.CreateDocumentsFromText(inMemory), CReadLangDatas::kErrFileTooLarge);
}

TEST_F(ReaderTest, UnreadableFileFails) {
    const fs::path path = write("TL40LANG.xml", kSample);
    fs::permissions(path, fs::perms::none);
    // A privileged process may read the file anyway; the test is skipped then, otherwise the load
    // must give kErrFileRead.
    if (reader.CreateDocuments(path.u16string().c_str()) == CReadLangDatas::kOk)
        GTEST_SKIP() << "running with privileges that ignore file permissions";
    EXPECT_EQ(load(path), CReadLangDatas::kErrFileRead);
}

TEST(ReaderMessages, EveryCodeHasItsOwnMessage) {
    std::u16string previous;
    // Walks every code from kOk to kErrKeyNotFound. Each message must be non-empty, differ from
    // the one before and differ from the text for an unknown code such as -1.
    for (int code = CReadLangDatas::kOk; code <= CReadLangDatas::kErrKeyNotFound; ++code) {
        const std::u16string message = CReadLangDatas::GetErrorMessage(code);
        EXPECT_FALSE(message.empty());
        EXPECT_NE(message, previous);
        EXPECT_NE(message, CReadLangDatas::GetErrorMessage(-1));
        previous = message;
    }
    EXPECT_EQ(std::u16string(CReadLangDatas::GetErrorMessage(12345)), u"Unknown error.");
    EXPECT_EQ(std::u16string(CReadLangDatas::GetModuleName()), u"xmltext");
}

}  // namespace
