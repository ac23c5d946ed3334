// QorTextUtilsTest.cpp - values, objects and classes as text, and messages
// whose resource texts don't fit their arguments.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../platform/host/rx/KyRxTestOutput.h"
#include "KyComObject.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbObject.h"
#include "KyDbPlaceHolder.h"
#include "KyQorBinRecord.h"
#include "KyRxClass.h"
#include "QorDbObject.h"
#include "QorTestFile.h"
#include "QorTextUtils.h"

namespace {

// Pins down the exact texts that a family of formatting functions gives for colours, numbers, ids,
// objects, classes, errors and plot styles. Many of these functions fill a string passed in by the
// caller, so tests often start it with a marker such as "old" to tell a replaced text from one
// left alone. The plain tests build their objects locally. The plot style tests share a fixture
// that makes its drawing the host's working database, since the functions look the styles up
// there. Printed messages are captured and taken one at a time, so each check sees only its own
// output.
TEST(QorTextUtils, ColorNames)
{
  struct Case {
    int index;
    bool named;
    const char* text;
  };
  // The sign of the index is dropped: -1 gives "red" as 1 does, and -256 gives "BYLAYER". The flag
  // matters for 7, which is "7" without it and "white" with it. BYLAYER appears even with the flag
  // off, while 8 and 300 have no name and stay numbers even with it on.
  for (const Case& c : {Case{-1, true, "red"}, Case{1, true, "red"}, Case{7, false, "7"},
                        Case{7, true, "white"}, Case{300, true, "300"}, Case{0, true, "BYBLOCK"},
                        Case{-256, false, "BYLAYER"}, Case{8, true, "8"}}) {
    SCOPED_TRACE(c.index);
    std::string text = "old";
    // The text comes back both as the result and in the argument, so both are compared. Starting
    // from "old" shows that earlier content is replaced and not added to.
    EXPECT_EQ(qorGetColorName(c.index, text, c.named), c.text);
    EXPECT_EQ(text, c.text);
  }
}

TEST(QorTextUtils, MarkerPrefixesAndBooleans)
{
  const char* const prefixes[] = {"+ ", "\\ ", "* ", "& ", "", ""};
  // Kinds 0 to 3 have a prefix and 4 is the first past them. The sixth round passes -1 in place of
  // 5, so both ends of the range are seen to give an empty text.
  for (int kind = 0; kind < 6; ++kind) {
    std::string text = "old";
    EXPECT_EQ(qorGetMarkerPrefix(kind == 5 ? -1 : kind, text), prefixes[kind]) << kind;
  }
  std::string text;
  EXPECT_EQ(qorBooleanText(1, text), "Yes");
  // Only 1 counts as "Yes". The argument is not taken as a C++ truth value, under which 2 would be
  // true.
  EXPECT_EQ(qorBooleanText(2, text), "No");
  EXPECT_EQ(qorBooleanText(0, text), "No");
}

TEST(QorTextUtils, NumbersWithoutEditorServicesUsePlainDecimals)
{
  std::string text;
  EXPECT_EQ(qorFormatLength(1.5, text), "1.500000");
  EXPECT_EQ(text, "1.500000");
  // The angle goes in as radians and comes out as degrees: half of pi gives 90.
  EXPECT_EQ(qorFormatAngle(std::numbers::pi / 2, text), "90.000000");
  EXPECT_EQ(qorFormatInt(-42, text), "-42");
  EXPECT_EQ(qorFormatPoint3d({1, 2, 3}, text), "(1.000000, 2.000000, 3.000000)");
  EXPECT_EQ(qorFormatVector2d({-1, 0.5}, text), "(-1.000000, 0.500000)");
}

TEST(QorTextUtils, ObjectsAndIds)
{
  std::string text;
  EXPECT_EQ(qorFormatObjectId(KyDbObjectId(), text), "<KyDbObjectId::kNull>");
  KyDbDatabase db;
  auto object = std::make_unique<QorDbObject>();
  object->setDescription("Stair");
  KyDbObjectId id;
  // The object has a handle only once the database has taken it over, so everything below depends
  // on this step and the test stops here if it fails.
  ASSERT_EQ(db.addObject(std::move(object), id), Kymo::eOk);
  const std::string handle = id.handle().text();
  EXPECT_EQ(qorGetHandleTextOfId(id, text), handle);
  std::string paddedHandle = handle; // "%-4s"
  // The handle is filled with blanks on the right to at least four characters. A handle of two
  // gains two blanks; taking the larger of 4 and its own length keeps a longer one from being cut.
  paddedHandle.resize(std::max<std::size_t>(4, handle.size()), ' ');
  EXPECT_EQ(qorFormatObjectId(id, text), "<QorDbObject          " + paddedHandle + ">");
  {
    // The inner scope closes the object before its id is formatted again below. Write mode is
    // needed for the erase at the end.
    KyDbOpenGuard<QorDbObject> open(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(open);
    EXPECT_TRUE(qorFormatObjectLabel(open.get(), text));
    EXPECT_EQ(text, "Stair (" + handle + ")");
    open->erase();
  }
  // An id whose object can't be read gives the name of the error in place of class and handle,
  // without the angle brackets.
  EXPECT_EQ(qorFormatObjectId(id, text), "eWasErased");
  text = "unchanged";
  KyDbLine line;
  // A line is not a QorDbObject and so has no label. The false result is the only sign of that,
  // because the text keeps what it held before.
  EXPECT_FALSE(qorFormatObjectLabel(&line, text));
  EXPECT_FALSE(qorFormatObjectLabel(nullptr, text));
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(qorFormatDatabase(nullptr, text), "NULL");
  // Two blanks come before the file name, so their absence shows that the name part is left out
  // altogether, not printed empty.
  EXPECT_EQ(qorFormatDatabase(&db, text).find("  "), std::string::npos); // no file name yet

  // Without a description the label is the handle alone; a saved drawing shows its file.
  KyDbObjectId plain;
  ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), plain), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbObject> open(plain, KyDbOpenMode::eForRead);
    ASSERT_TRUE(open);
    EXPECT_TRUE(qorFormatObjectLabel(open.get(), text));
    EXPECT_EQ(text, "(" + plain.handle().text() + ")");
  }
  const std::string file = qorTestFilePath("labels.qdf");
  ASSERT_EQ(db.saveAs(file), Kymo::eOk);
  const std::string shown = qorFormatDatabase(&db, text);
  // Only the part from the two blanks on is compared; what stands before them is left open.
  EXPECT_EQ(shown.substr(shown.find("  ")), "  \"" + file + "\"");
}

TEST(QorTextUtils, ClassNames)
{
  std::string text;
  EXPECT_EQ(qorGetClassDisplayName(nullptr, text), "NULL");
  EXPECT_EQ(qorGetClassDisplayName(KyDbLine::desc(), text), "Line");
  // The display name is not simply the class name: KyDbLine is shown as "Line", while KyDbObject
  // keeps its full name.
  EXPECT_EQ(qorGetClassDisplayName(KyDbObject::desc(), text), "KyDbObject");
  // Null gives an empty text here but "NULL" from the display name above, so the two can't be
  // swapped where a caller tests for emptiness.
  EXPECT_EQ(qorGetClassName(nullptr), "");
  KyQorBinRecord record;
  EXPECT_EQ(qorGetClassName(&record), "KyQorBinRecord");
  // The library's own description: "QorCore40|Product Desc: ..."
  EXPECT_EQ(qorGetClassModuleName(KyQorBinRecord::desc(), text), "QorCore40");
  EXPECT_EQ(qorGetClassAppModuleName(KyQorBinRecord::desc()), "QorCore40");
  EXPECT_EQ(qorGetClassModuleName(nullptr, text), "");
}

TEST(QorTextUtils, ModuleNamesLoseQuotesAndBlanks)
{
  KyRxObject* (*none)() = nullptr;
  // The slots are static so that the addresses handed to kyrxInitClass stay valid after the test
  // returns.
  static KyRxClass* quotedSlot = nullptr;
  static KyRxClass* blankSlot = nullptr;
  // The module name is the part of the description before the bar, here still in quotes; the
  // quotes are then taken off.
  kyrxInitClass(&quotedSlot, KyRxClassDef{"QorTextUtilsQuoted", "KyRxObject", 0, 0, 0, none,
                                          "QUOTED", "\"Quoted Module\"|Company: x"});
  const KyRxClass* quoted = kyrxFindClass("QorTextUtilsQuoted");
  ASSERT_NE(quoted, nullptr);
  std::string text;
  EXPECT_EQ(qorGetClassModuleName(quoted, text), "Quoted Module");
  // Blanks go from both ends but not from the middle, so "  Blank Module  " becomes "Blank
  // Module".
  kyrxInitClass(&blankSlot, KyRxClassDef{"QorTextUtilsBlank", "KyRxObject", 0, 0, 0, none, "BLANK",
                                         "  Blank Module  |x"});
  EXPECT_EQ(qorGetClassAppModuleName(kyrxFindClass("QorTextUtilsBlank")), "Blank Module");
}

TEST(QorTextUtils, MessagesSurviveTextsThatDontFitTheirArguments)
{
  KyRxTestOutput output;
  // 14073 takes a text; an integer is printed by the fallback instead.
  qorPrintMessage("QorCore40", 14073, 17);
  // Only the number is looked for, which leaves the wording of the fallback free to change.
  EXPECT_NE(output.take().find("17"), std::string::npos);
  qorPrintTextMessage("Rendering");
  EXPECT_EQ(output.take(), "\nRendering is not available in this edition.");
  // A number without a text prints nothing at all, not even the argument passed with it.
  qorPrintMessage("QorCore40", 99999, "no such text");
  EXPECT_EQ(output.take(), "");
  EXPECT_EQ(qorErrorStatusText(Kymo::eBadDxfSequence), "eBadDxfSequence");
  qorReportErrorStatus(Kymo::eOk, KyDbLine::desc());
  EXPECT_EQ(output.take(), "");
  // The report names the class by its display name, "Line", then the status by name and number.
  // The eOk call before it prints nothing, so callers can report a status without testing it
  // first.
  qorReportErrorStatus(Kymo::eInvalidInput, KyDbLine::desc());
  EXPECT_NE(output.take().find("Line: eInvalidInput (error 3)."), std::string::npos);
  // Nothing is compared after this call; it only has to run through.
  qorTraceErrorStatus(Kymo::eInvalidInput);
}

TEST(QorTextUtils, VariantsTakeOnlyWellFormedText)
{
  struct Case {
    const char* name;
    const char* text;
    HRESULT want;
    std::u16string wide;
  };
  // The refused rows are ones a lenient decoder might let through: a sequence cut short, a longer
  // form than the character needs, an encoded surrogate, a value past the Unicode range and a
  // continuation byte with no lead. The empty text is valid and must not be treated like null.
  for (const Case& c : {
           Case{"ascii", "Wall", S_OK, u"Wall"},
           Case{"empty", "", S_OK, u""},
           Case{"twoBytes", "Ma\xC3\x9F", S_OK, u"Ma\u00DF"},
           Case{"surrogatePair", "\xF0\x9F\x8F\xA0", S_OK, u"\U0001F3E0"},
           Case{"null", nullptr, E_INVALIDARG, u""},
           Case{"truncated", "a\xC3", E_INVALIDARG, u""},
           Case{"overlong", "\xC0\xAF", E_INVALIDARG, u""},
           Case{"surrogate", "\xED\xA0\x80", E_INVALIDARG, u""},
           Case{"beyondUnicode", "\xF4\x90\x80\x80", E_INVALIDARG, u""},
           Case{"strayContinuation", "\x80", E_INVALIDARG, u""},
       }) {
    SCOPED_TRACE(c.name);
    // The variant already holds a string, so the checks below can tell a replaced value from one
    // left alone.
    CComVariant variant(u"before");
    EXPECT_EQ(qorVariantFromText(&variant, c.text), c.want);
    // A refused text leaves the variant as it was.
    EXPECT_EQ(kyBstrView(variant.bstrVal), c.want == S_OK ? c.wide : u"before");
    EXPECT_EQ(variant.vt, VT_BSTR);
  }
  // A missing destination has its own error, apart from the E_INVALIDARG for a missing text.
  EXPECT_EQ(qorVariantFromText(nullptr, "Wall"), E_POINTER);
}

TEST(QorTextUtils, DescriptionsAdsNamesAndAuditLines)
{
  KyDbDatabase db;
  KyDbObjectId id;
  ASSERT_EQ(db.addObject(std::make_unique<QorDbObject>(), id), Kymo::eOk);
  KyDbOpenGuard<QorDbObject> family(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(family);
  KyDbLine line;
  std::string text;
  struct Case {
    const char* name;
    const KyDbObject* object;
    const char* want;
  };
  // With no object the type name is empty but the blank before the bracket stays, hence "
  // (Height)".
  for (const Case& c : {Case{"family", family.get(), "QOR_OBJECT (Height)"},
                        Case{"host", &line, "LINE (Height)"}, Case{"none", nullptr, " (Height)"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qorFormatObjectDescription(c.object, "Height", text), c.want);
  }

  ads_name name{};
  ASSERT_EQ(kydbGetAdsName(name, id), Kymo::eOk);
  char expected[32];
  // The expected text is worked out from the name the database gives, as lower-case hexadecimal
  // without a prefix, because the value is not known beforehand.
  std::snprintf(expected, sizeof expected, "%lx", static_cast<unsigned long>(name[0]));
  EXPECT_EQ(qorFormatAdsName(family.get(), text), expected);
  EXPECT_EQ(qorFormatAdsName(&line, text), ""); // not in a drawing
  EXPECT_EQ(qorFormatAdsName(nullptr, text), "");

  KyRxTestOutput output;
  KyDbAuditInfo info;
  qorPrintAuditError(&info, family.get(), "Height", "-1", "must be positive", "1");
  EXPECT_EQ(output.take(), "QOR_OBJECT (Height) -1 must be positive 1\n");
  // Without an audit to report to, the line is not printed.
  qorPrintAuditError(nullptr, family.get(), "Height", "-1", "must be positive", "1");
  EXPECT_EQ(output.take(), "");
}

/// A working drawing with named plot styles: "Normal" (the default) and "Thick".
class QorPlotStyleNames : public ::testing::Test {
protected:
  void SetUp() override
  {
    // False selects named plot styles. With true the lookups answer eColorDependentPlotStyles, as
    // a test below shows.
    mDrawing.setPlotStyleMode(false);
    KyDbOpenGuard<KyDbDictionaryWithDefault> names(mDrawing.plotStyleNameDictionaryId(),
                                                   KyDbOpenMode::eForWrite);
    names->setAt("Thick", std::make_unique<KyDbPlaceHolder>(), mThick);
    mNormal = names->defaultId();
    hostApplicationServices()->setWorkingDatabase(&mDrawing);
  }
  // This runs before the fixture's members are destroyed, so the host never holds a pointer to a
  // drawing that has gone.
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(nullptr); }

  KyDbDatabase mDrawing;
  KyDbObjectId mThick, mNormal;
};

TEST_F(QorPlotStyleNames, TypeOfName)
{
  struct Case {
    const char* name;
    Kymo::ErrorStatus status;
    KyDb::PlotStyleNameType type;
    // True where the id should be mThick at the end: as the answer for "THICK", and in the failing
    // rows because it started as that.
    bool byId;
  };
  const Case cases[] = {
      {"ByLayer", Kymo::eOk, KyDb::kPlotStyleNameByLayer, false},
      {"bYlAYER", Kymo::eOk, KyDb::kPlotStyleNameByLayer, false},
      {"BYBLOCK", Kymo::eOk, KyDb::kPlotStyleNameByBlock, false},
      {"normal", Kymo::eOk, KyDb::kPlotStyleNameIsDictDefault, false},
      {"THICK", Kymo::eOk, KyDb::kPlotStyleNameById, true},
      {"Missing", Kymo::eKeyNotFound, KyDb::PlotStyleNameType(9), true},
      {"", Kymo::eKeyNotFound, KyDb::PlotStyleNameType(9), true},
      {nullptr, Kymo::eInvalidInput, KyDb::PlotStyleNameType(9), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    // Failures leave type and id as they were.
    KyDb::PlotStyleNameType type = KyDb::PlotStyleNameType(9);
    KyDbObjectId id = mThick;
    EXPECT_EQ(qorGetPlotStyleNameType(c.name, type, id), c.status);
    EXPECT_EQ(type, c.type);
    // Names that stand for by-layer, by-block or the default also clear the id: it goes in as
    // mThick and must come out null.
    EXPECT_EQ(id, c.byId ? mThick : KyDbObjectId());
  }
}

TEST_F(QorPlotStyleNames, TypeNeedsNamedPlotStylesAndADrawing)
{
  KyDb::PlotStyleNameType type = KyDb::kPlotStyleNameByBlock;
  KyDbObjectId id;
  mDrawing.setPlotStyleMode(true);
  EXPECT_EQ(qorGetPlotStyleNameType("ByLayer", type, id), Kymo::eColorDependentPlotStyles);
  // The mode is checked before the name. With named plot styles a null name gives eInvalidInput,
  // but here the mode's error comes first.
  EXPECT_EQ(qorGetPlotStyleNameType(nullptr, type, id), Kymo::eColorDependentPlotStyles);
  hostApplicationServices()->setWorkingDatabase(nullptr);
  // The drawing is looked for before anything else, as its mode can't be asked without one.
  EXPECT_EQ(qorGetPlotStyleNameType("ByLayer", type, id), Kymo::eNoDatabase);
  EXPECT_EQ(type, KyDb::kPlotStyleNameByBlock);
}

TEST_F(QorPlotStyleNames, TextOfTypeAndId)
{
  struct Case {
    const char* label;
    KyDb::PlotStyleNameType type;
    KyDbObjectId id;
    std::string text;
  };
  // The id counts only for the by-id type: the by-layer row passes mThick and still gives
  // "ByLayer". Where the id leads to no name, the error's text takes the name's place, so the
  // result alone doesn't tell a name from a failure. An unknown type leaves "old" standing.
  const Case cases[] = {
      {"by layer", KyDb::kPlotStyleNameByLayer, mThick, "ByLayer"},
      {"by block", KyDb::kPlotStyleNameByBlock, {}, "ByBlock"},
      {"default", KyDb::kPlotStyleNameIsDictDefault, {}, "Normal"},
      {"by id", KyDb::kPlotStyleNameById, mThick, "Thick"},
      {"default by id", KyDb::kPlotStyleNameById, mNormal, "Normal"},
      {"null id", KyDb::kPlotStyleNameById, {}, kymoErrorStatusText(Kymo::eNullObjectId)},
      {"owner no dictionary", KyDb::kPlotStyleNameById, mDrawing.layerZero(),
       kymoErrorStatusText(Kymo::eWrongObjectType)},
      {"other type", KyDb::PlotStyleNameType(4), mThick, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string text = "old";
    EXPECT_EQ(qorGetPlotStyleNameText(c.type, c.id, text), c.text);
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(QorPlotStyleNames, TextOfEntriesThatHaveGone)
{
  {
    // Two ways for an entry to go: "Thick" is erased while the dictionary still lists it, and
    // "Normal" is taken out of the dictionary. The scope closes both before their texts are asked
    // for.
    KyDbOpenGuard<KyDbPlaceHolder> thick(mThick, KyDbOpenMode::eForWrite);
    thick->erase();
    KyDbOpenGuard<KyDbDictionary> names(mDrawing.plotStyleNameDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    names->remove("Normal");
  }
  std::string text;
  EXPECT_EQ(qorGetPlotStyleNameText(KyDb::kPlotStyleNameById, mThick, text),
            kymoErrorStatusText(Kymo::eWasErased));
  EXPECT_EQ(qorGetPlotStyleNameText(KyDb::kPlotStyleNameIsDictDefault, {}, text),
            kymoErrorStatusText(Kymo::eKeyNotFound));
  // Taken out of the dictionary, the placeholder has no owner.
  EXPECT_EQ(qorGetPlotStyleNameText(KyDb::kPlotStyleNameById, mNormal, text),
            kymoErrorStatusText(Kymo::eNullObjectId));
  hostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(qorGetPlotStyleNameText(KyDb::kPlotStyleNameIsDictDefault, {}, text),
            kymoErrorStatusText(Kymo::eNoDatabase));
  // By-block is a fixed word and needs no drawing, so it still works with no working database.
  EXPECT_EQ(qorGetPlotStyleNameText(KyDb::kPlotStyleNameByBlock, {}, text), "ByBlock");
}

} // namespace
