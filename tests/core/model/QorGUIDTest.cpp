// QorGUIDTest.cpp - identifiers: creation, text form, comparison and filing.
#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorGUID.h"

namespace {

const char* const kZeroText = "{00000000-0000-0000-0000-000000000000}";
const GUID kSample = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
const char* const kSampleText = "{12345678-9ABC-DEF0-0123-456789ABCDEF}";

TEST(QorGUID, NewValuesDifferAndAreVersion4)
{
  const QorGUID a, b;
  EXPECT_TRUE(a.differs(b));
  EXPECT_FALSE(a.equals(b));
  GUID value;
  a.toGUID(value);
  EXPECT_EQ(value.Data3 >> 12, 4);
  EXPECT_EQ(value.Data4[0] & 0xC0, 0x80);
}

TEST(QorGUID, TextFormRoundTrips)
{
  std::string text;
  QorGUID zero(kZeroText);
  zero.toString(text);
  EXPECT_EQ(text, kZeroText);
  GUID value;
  zero.toGUID(value);
  EXPECT_EQ(value.Data1, 0u);

  QorGUID(kSample).toString(text);
  EXPECT_EQ(text, kSampleText);
  QorGUID lower("{12345678-9abc-def0-0123-456789abcdef}");
  EXPECT_TRUE(lower.equals(QorGUID(kSample)));
}

TEST(QorGUID, MalformedTextLeavesTheValue)
{
  for (const char* text :
       {"", "12345678-9ABC-DEF0-0123-456789ABCDEF", "{12345678-9ABC-DEF0-0123-456789ABCDE}",
        "{12345678-9ABC-DEF0-0123-456789ABCDEFA}", "{12345678_9ABC-DEF0-0123-456789ABCDEF}",
        "{1234567G-9ABC-DEF0-0123-456789ABCDEF}", "{123456789-ABC-DEF0-0123-456789ABCDEF}"}) {
    SCOPED_TRACE(text);
    QorGUID value(kSample);
    EXPECT_FALSE(value.setFromString(text));
    EXPECT_TRUE(value.equals(QorGUID(kSample)));
  }
}

TEST(QorGUID, NativeImageIsTheLittleEndianLayout)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(QorGUID(kSample).qdfOutFields(&filer), Kymo::eOk);
  const std::vector<std::uint8_t> expected = {0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xF0, 0xDE,
                                              0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  EXPECT_EQ(filer.buffer(), expected);
  filer.rewind();
  QorGUID read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk);
  EXPECT_TRUE(read.equals(QorGUID(kSample)));
  EXPECT_FALSE(read.differs(QorGUID(kSample)));

  KyDbQdfMemoryFiler cut(KyDb::kFileFiler, nullptr, {expected.data(), 15});
  QorGUID kept(kZeroText);
  EXPECT_NE(kept.qdfInFields(&cut), Kymo::eOk);
  EXPECT_TRUE(kept.equals(QorGUID(kZeroText)));
}

TEST(QorGUID, DxfCarriesTheTextForm)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(QorGUID(kSample).dxfOutFields(&filer), Kymo::eOk);
  EXPECT_EQ(filer.items(), (std::vector<KyDbDxfItem>{{1, std::string(kSampleText)}}));
  filer.rewind();
  QorGUID read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  EXPECT_TRUE(read.equals(QorGUID(kSample)));
}

} // namespace
