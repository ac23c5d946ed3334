// KyQorUkLayerComponentFieldTest.cpp - delimiters folded into patterns and
// defaults, the width that follows them, the test of one value, and the
// archive form by schema.
#include <gtest/gtest.h>

#include "KyQorUkLayerComponentField.h"

namespace {

// One row serves both directions: text must become delimited, and delimited must come back as
// text. The name becomes the suffix of the generated test.
struct DelimitCase {
  const char* name;
  const char* text;
  char delimiter;
  const char* delimited;
};

class DelimitTest : public ::testing::TestWithParam<DelimitCase> {};

TEST_P(DelimitTest, DelimitsAndComesBack)
{
  const DelimitCase& c = GetParam();
  EXPECT_EQ(qorDelimitLayerText(c.text, c.delimiter), c.delimited);
  EXPECT_EQ(qorUndelimitLayerText(c.delimited, c.delimiter), c.text);
}

// A delimiter goes before each alternative, and alternatives part at commas, except where a
// backquote makes the comma literal. A delimiter that is itself a pattern character gets a
// backquote at the front of the whole text, not at later alternatives, and undelimiting takes it
// off again.
INSTANTIATE_TEST_SUITE_P(
    Texts, DelimitTest,
    ::testing::Values(DelimitCase{"MinusBeforeEachAlternative", "A*,B*", '-', "-A*,-B*"},
                      DelimitCase{"PatternCharacterEscapedOnce", "A*,B*", '.', "`.A*,.B*"},
                      DelimitCase{"EscapedCommaStartsNoAlternative", "A`,B", '-', "-A`,B"},
                      DelimitCase{"EmptyTextIsTheDelimiterAlone", "", '_', "_"},
                      DelimitCase{"HashDelimiterEscaped", "#1,#2", '#', "`##1,##2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A delimiter of 0 stands for none, so the leading minus signs here are plain text and stay.
TEST(LayerComponentField, UndelimitingWithoutADelimiterChangesNothing)
{
  EXPECT_EQ(qorUndelimitLayerText("-A,-B", 0), "-A,-B");
  // Only starts of alternatives lose the delimiter.
  EXPECT_EQ(qorUndelimitLayerText("-A-B,-C", '-'), "A-B,C");
}

// The old delimiter must come off before the new one goes on; otherwise X would grow to _-X and
// the width to 3. The width counts the delimiter, so it is 2 with either one and falls to 1 when
// there is none.
TEST(LayerComponentField, ChangingTheDelimiterRefoldsAndKeepsTheWidth)
{
  KyQorUkLayerComponentField field;
  field.setDefaultValue("X");
  field.setDelimiter('-');
  EXPECT_EQ(field.defaultValue(), "-X");
  EXPECT_EQ(field.width(), 2);
  field.setDelimiter('_');
  EXPECT_EQ(field.defaultValue(), "_X");
  EXPECT_EQ(field.wcmatch(), "_*");
  EXPECT_EQ(field.width(), 2);
  field.setDelimiter(0);
  EXPECT_EQ(field.defaultValue(), "X");
  EXPECT_EQ(field.width(), 1);
}

// An empty default is still a value: it is stored as the bare delimiter, and defaultValueText
// gives the empty text back.
TEST(LayerComponentField, EmptyDefaultGetsTheDelimiterAlone)
{
  KyQorUkLayerComponentField field;
  field.setDefaultValue("");
  field.setDelimiter('-');
  EXPECT_EQ(field.defaultValue(), "-");
  EXPECT_EQ(field.defaultValueText(), "");
}

// The width passed in excludes the delimiter while width() includes it: 3 becomes 4, and
// maxWidth() takes the one off again.
TEST(LayerComponentField, MaxWidthCountsWithoutTheDelimiter)
{
  KyQorUkLayerComponentField field;
  field.setDelimiter('-');
  field.setMaxWidth(3);
  EXPECT_EQ(field.width(), 4);
  EXPECT_EQ(field.maxWidth(), 3);
  // Texts set after the delimiter are folded on the way in, so the order of the two setters
  // doesn't matter to the stored form.
  field.setWcmatch("A*,B*");
  EXPECT_EQ(field.wcmatch(), "-A*,-B*");
  EXPECT_EQ(field.wcmatchText(), "A*,B*");
}

TEST(LayerComponentField, CanonicalDelimitsWhetherOrNotTheCodeCarriedIt)
{
  KyQorUkLayerComponentField field;
  field.setDelimiter('-');
  EXPECT_EQ(field.canonical("WALL"), "-WALL");
  EXPECT_EQ(field.canonical("-WALL"), "-WALL");
  // An empty code stays empty, unlike an empty default value, which becomes the delimiter alone.
  EXPECT_EQ(field.canonical(""), "");
}

// A new field takes one character of anything, "A" when it has none.
TEST(LayerComponentField, ANewFieldTakesExactlyOneCharacterOfAnything)
{
  const KyQorUkLayerComponentField field;
  EXPECT_EQ(field.defaultValue(), "A");
  EXPECT_EQ(field.wcmatch(), "*");
  EXPECT_EQ(field.delimiter(), 0);
  EXPECT_FALSE(field.optional());
  EXPECT_FALSE(field.mustMatch());
  EXPECT_TRUE(field.matches("Q"));
  // The pattern * would take the empty text and QQ as well; it is the fixed width of one that
  // refuses them.
  EXPECT_FALSE(field.matches(""));
  EXPECT_FALSE(field.matches("QQ"));
}

TEST(LayerComponentField, NullTextsAreIgnored)
{
  KyQorUkLayerComponentField field;
  field.setDelimiter('-');
  field.setName("Status");
  field.setWcmatch("N*");
  field.setDefaultValue("N");
  // Null leaves the old text alone, whereas an empty string replaces it. The stored forms below
  // also show that the delimiter isn't folded in a second time.
  field.setName(nullptr);
  field.setWcmatch(nullptr);
  field.setDefaultValue(nullptr);
  EXPECT_EQ(field.name(), "Status");
  EXPECT_EQ(field.wcmatch(), "-N*");
  EXPECT_EQ(field.defaultValue(), "-N");
}

// Assignment takes every rule of the other field but keeps its own name.
TEST(LayerComponentField, AssignmentCopiesAllButTheName)
{
  KyQorUkLayerComponentField source;
  source.setName("Status");
  source.setDelimiter('-');
  source.setMaxWidth(3);
  source.setWcmatch("N*,E*");
  source.setDefaultValue("NEW");
  source.setOptional(true);
  source.setFixed(false);
  source.setMustMatch(true);
  // The target starts with no delimiter and a width of one, so each rule checked below must have
  // come from the source. The texts arrive already folded and must not be folded again.
  KyQorUkLayerComponentField target;
  target.setName("Element");
  target = source;
  EXPECT_EQ(target.name(), "Element");
  EXPECT_EQ(target.width(), 4);
  EXPECT_EQ(target.delimiter(), '-');
  EXPECT_EQ(target.wcmatch(), "-N*,-E*");
  EXPECT_EQ(target.defaultValue(), "-NEW");
  EXPECT_TRUE(target.optional());
  EXPECT_FALSE(target.fixed());
  EXPECT_TRUE(target.mustMatch());
}

// One field setup and one value to test. With fixed set the value must have exactly maxWidth
// characters, otherwise at most that many.
struct MatchCase {
  const char* name;
  bool fixed;
  int maxWidth;
  const char* pattern;
  const char* value;
  bool matches;
};

class MatchTest : public ::testing::TestWithParam<MatchCase> {};

// No delimiter is set, so maxWidth is the whole width the value is held to.
TEST_P(MatchTest, TestsWidthFixedAndPattern)
{
  const MatchCase& c = GetParam();
  KyQorUkLayerComponentField field;
  field.setFixed(c.fixed);
  field.setMaxWidth(c.maxWidth);
  field.setWcmatch(c.pattern);
  EXPECT_EQ(field.matches(c.value), c.matches);
}

// The width and the pattern must both agree. In PatternRefuses, AB has the right width, but ##
// asks for two digits. A null value passes as an empty one because that field is free and its
// pattern takes anything.
INSTANTIATE_TEST_SUITE_P(
    Values, MatchTest,
    ::testing::Values(MatchCase{"FixedExactWidth", true, 2, "*", "AB", true},
                      MatchCase{"FixedTooShort", true, 2, "*", "A", false},
                      MatchCase{"FreeShorter", false, 2, "*", "A", true},
                      MatchCase{"FreeTooLong", false, 2, "*", "ABC", false},
                      MatchCase{"IgnoresCase", true, 2, "AB", "ab", true},
                      MatchCase{"PatternRefuses", true, 2, "##", "AB", false},
                      MatchCase{"EmptyPatternTakesAll", false, 3, "", "Q", true},
                      MatchCase{"NullCountsAsEmpty", false, 3, "*", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

/// Writes a field tagged (as standards file them) and reads it back.
std::unique_ptr<KyQorUkLayerComponentField> roundTrip(const KyQorUkLayerComponentField& field,
                                                      std::vector<BYTE>* bytes = nullptr)
{
  CMemFile file;
  {
    // The archive buffers its output and flushes when it is destroyed, so this scope must end
    // before the bytes are copied or read back.
    CArchive out(&file, CArchive::store);
    // WriteObject puts the class record, with its schema and name, ahead of the data. The load
    // needs it to create the object, and readAsSchema finds its place by it.
    out.WriteObject(&field);
  }
  if (bytes)
    *bytes = file.Bytes();
  file.SeekToBegin();
  CArchive in(&file, CArchive::load);
  // Loading allocates the object and hands over the pointer, so the caller owns it through the
  // returned unique_ptr.
  KyQorUkLayerComponentField* read = nullptr;
  in >> read;
  return std::unique_ptr<KyQorUkLayerComponentField>(read);
}

// The values set here differ from those of a new field, so one that is lost in the archive shows
// up as its default.
TEST(LayerComponentField, ArchiveKeepsEveryField)
{
  KyQorUkLayerComponentField field;
  field.setName("Status");
  field.setDelimiter('-');
  field.setMaxWidth(3);
  field.setWcmatch("N*,E*");
  field.setDefaultValue("NEW");
  field.setOptional(true);
  field.setFixed(false);
  field.setMustMatch(true);
  const auto read = roundTrip(field);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->name(), "Status");
  EXPECT_EQ(read->width(), 4);
  EXPECT_EQ(read->delimiter(), '-');
  EXPECT_EQ(read->wcmatch(), "-N*,-E*");
  EXPECT_EQ(read->defaultValue(), "-NEW");
  EXPECT_TRUE(read->optional());
  EXPECT_FALSE(read->fixed());
  EXPECT_TRUE(read->mustMatch());
}

/// Reads `bytes` of a tagged field as if filed with `schema`, `cut` bytes
/// shorter (the items that schema has not).
std::unique_ptr<KyQorUkLayerComponentField> readAsSchema(std::vector<BYTE> bytes, BYTE schema,
                                                         std::size_t cut)
{
  // The class record holds the schema (16 bits) before the name's length.
  const std::string name = "KyQorUkLayerComponentField";
  const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
  if (at == bytes.end())
    return nullptr;
  // Stepping back 4 bytes from the name passes its 16-bit length and the 16-bit schema, and lands
  // on the schema's low byte. Changing that one byte is enough for small schema numbers.
  const auto offset = static_cast<std::size_t>(at - bytes.begin() - 4);
  // Confirms both that the offset is right and that fields are now written with schema 4. A new
  // schema has to be carried through here and into the cuts the callers pass.
  EXPECT_EQ(bytes[offset], 4);
  bytes[offset] = schema;
  // The cut works from the end, so it can drop only the items filed last.
  bytes.resize(bytes.size() - cut);
  // The file reads straight from the vector's memory, so bytes must stay alive and unresized until
  // the load is done.
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive in(&file, CArchive::load);
  KyQorUkLayerComponentField* read = nullptr;
  in >> read;
  return std::unique_ptr<KyQorUkLayerComponentField>(read);
}

TEST(LayerComponentField, ArchiveOfSchemaTwoHasNoDefaultNorMustMatch)
{
  KyQorUkLayerComponentField field;
  // Set to true so that the false read back proves the flag wasn't taken from the data.
  field.setMustMatch(true);
  std::vector<BYTE> bytes;
  roundTrip(field, &bytes);
  // Schema 2 stops after the delimiter: drop the default value and mustMatch.
  const auto owned = readAsSchema(bytes, 2, 2 + 4);
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->defaultValue(), "");
  EXPECT_FALSE(owned->mustMatch());
  EXPECT_EQ(owned->wcmatch(), "*");
}

TEST(LayerComponentField, ArchiveOfSchemaThreeHasTheDefaultButNoMustMatch)
{
  KyQorUkLayerComponentField field;
  // Q differs from a new field's A, so finding it again shows the default was read. The cut of 4
  // removes mustMatch alone.
  field.setDefaultValue("Q");
  field.setMustMatch(true);
  std::vector<BYTE> bytes;
  roundTrip(field, &bytes);
  const auto owned = readAsSchema(bytes, 3, 4);
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->defaultValue(), "Q");
  EXPECT_FALSE(owned->mustMatch());
}

// A pattern escapes a delimiter such as the full stop; a default value or a
// code is a value of a layer name and must not, or it never matches one.
TEST(LayerComponentField, DefaultsAndCodesStayValuesWhenTheDelimiterIsAPatternCharacter)
{
  KyQorUkLayerComponentField field;
  // As a pattern character the full stop matches more than itself, so the pattern needs the
  // backquote. In a value the backquote would be one more character: .1 fits the width of 2, while
  // `.1 would not.
  field.setDelimiter('.');
  field.setDefaultValue("1");
  EXPECT_EQ(field.wcmatch(), "`.*");
  EXPECT_EQ(field.defaultValue(), ".1");
  EXPECT_EQ(field.defaultValueText(), "1");
  EXPECT_TRUE(field.matches(field.defaultValue().c_str()));
  // A code may come bare, delimited or with the escaped delimiter; all three end as the same
  // value.
  for (const char* code : {"1", ".1", "`.1"})
    EXPECT_EQ(field.canonical(code), ".1") << code;
  KyQorUkLayerComponentField hash;
  hash.setDefaultValue("X");
  // The same rule when the delimiter is changed after the default is set: # goes on without a
  // backquote and comes off cleanly.
  hash.setDelimiter('#');
  EXPECT_EQ(hash.defaultValue(), "#X");
  hash.setDelimiter(0);
  EXPECT_EQ(hash.defaultValue(), "X");
}

TEST(LayerComponentField, AnEscapedDefaultOfAnEarlierFileIsReadAsAValue)
{
  KyQorUkLayerComponentField field;
  field.setDelimiter('.');
  field.setDefaultValue("1");
  std::vector<BYTE> bytes;
  roundTrip(field, &bytes);
  // The default as earlier files wrote it: the delimiter escaped.
  const std::vector<BYTE> value = {2, '.', '1'};
  const auto at = std::search(bytes.begin(), bytes.end(), value.begin(), value.end());
  ASSERT_NE(at, bytes.end());
  const auto offset = at - bytes.begin();
  // The length must grow with the inserted character, or the reader would stop one short and take
  // every later item from the wrong place. The position is kept as an offset because the insertion
  // may move the vector's memory.
  bytes[std::size_t(offset)] = 3;
  bytes.insert(bytes.begin() + offset + 1, BYTE('`'));
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive in(&file, CArchive::load);
  KyQorUkLayerComponentField* read = nullptr;
  in >> read;
  std::unique_ptr<KyQorUkLayerComponentField> owned(read);
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->defaultValue(), ".1");
  // Loading strips the backquote from the default alone; the pattern still needs its own.
  EXPECT_EQ(owned->wcmatch(), "`.*");
}

} // namespace
