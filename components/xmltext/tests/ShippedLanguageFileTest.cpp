// The English language file shipped in resources/ has a text for every key
// the runtime looks up.

#include "xmltext/CReadLangDatas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct KeyCase {
    const char16_t* section;
    const char16_t* key;
};

TEST(ShippedLanguageFile, HasATextForEveryKeyInUse) {
    const std::filesystem::path path =
        std::filesystem::path(ECR_SOURCE_DIR) / "resources" / "TL40LANG.xml";
    CReadLangDatas reader;
    ASSERT_EQ(reader.CreateDocuments(path.u16string().c_str()), CReadLangDatas::kOk);
    const KeyCase keys[] = {
        {u"regcore", u"CRDS_MODE_RETREG"},
        {u"regcore", u"CRDS_MODE_PRO"},
        {u"regcore", u"CRDS_MODE_SIMPLE"},
        {u"regcore", u"CRDS_RUL_MSG_DATABASE"},
        {u"regcore", u"CRDS_RUL_MSG_INITIALIZESYSTEM"},
        {u"regcore", u"CRDS_RUL_MSG_BACKUPSYSTEM"},
        {u"regcore", u"CRDS_RUL_MSG_RESTORESYSTEM"},
        {u"regcore", u"CRDS_RUL_MSG_DELETEDATA"},
        {u"regcore", u"CRDS_RUL_MSG_BACKUPCONNECTINFO"},
        {u"regcore", u"CRDS_RUL_MSG_RESTORECONNECTINFO"},
        {u"regcore", u"CRDS_RUL_MSG_BACKUP"},
        {u"regcore", u"CRDS_RUL_MSGFAILE_EXEC"},
        {u"uibase", u"CRDC_BTN_HELP"},
        {u"uibase", u"CRDC_BTN_UPDATE"},
        {u"uibase", u"CRDC_BTN_CANCEL"},
        {u"uibase", u"CRDC_BTN_OK"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(std::filesystem::path(k.key).string());
        const char16_t* text = nullptr;
        ASSERT_EQ(reader.LoadXmlResString(k.section, k.key, &text), CReadLangDatas::kOk);
        EXPECT_NE(std::u16string(text), u"");
    }
    const char16_t* text = nullptr;
    ASSERT_EQ(reader.LoadXmlResString(u"regcore", u"CRDS_MODE_PRO", &text), CReadLangDatas::kOk);
    EXPECT_EQ(std::u16string(text), u"Professional");
}

}  // namespace
