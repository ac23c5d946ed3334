// QorToolXmlAccessTest.cpp - values, attributes and lengths of a tool's XML,
// read in one drawing and written in another.
#include <gtest/gtest.h>

#include <clocale>

#include "KyComObject.h"
#include "QorDbVarsQdfSetup.h"
#include "QorGeTolerance.h"
#include "QorPanelsModuleTest.h"
#include "QorToolXmlAccess.h"

namespace {

// Exercises QorToolXmlAccess on an in-memory pugixml tree and checks both the returned codes and
// the exact XML left behind. Every test starts with an empty Tool element and a drawing in inches;
// setDrawingUnit changes the drawing's unit, so that a length can be written under one unit and
// read under another. A named accessor keeps its values in a level element under Tool, with the
// unit text in a Units element beside that level. The failing reads tested here leave numbers and
// strings as they were but clear a variant.
class QorToolXmlAccessTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    // mDocument belongs to the base fixture, so its set-up has to run before setDrawingUnit asks
    // for the document's database.
    QorPanelsDocumentTest::SetUp();
    mTool = mDoc.append_child("Tool");
    setDrawingUnit(QorLinearUnit::kInches);
  }
  /// The current drawing's linear unit.
  void setDrawingUnit(int unit)
  {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDocument->database());
    ASSERT_NE(setUp, nullptr);
    ASSERT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    setUp->close();
  }
  // Raw format without a declaration gives one line with no indentation, so a test can compare the
  // whole tree, including the order of elements and attributes.
  std::string xml() const
  {
    std::ostringstream out;
    mDoc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
  }
  pugi::xml_document mDoc;
  // A pugixml node is only a handle into mDoc: each accessor built from it changes the same tree,
  // and it is valid no longer than mDoc.
  pugi::xml_node mTool;
};

TEST_F(QorToolXmlAccessTest, AWriteRecordsTheDrawingUnitAndTheValueUnderItsLevel)
{
  setDrawingUnit(QorLinearUnit::kMillimeters);
  QorToolXmlAccess access(mTool, "QorDbMassElem");
  EXPECT_EQ(access.setValue("Width", 25.4, true), S_OK);
  EXPECT_EQ(access.setValue("Name", std::string("Box")), S_OK);
  EXPECT_EQ(access.setValue("Count", std::int32_t(-7)), S_OK);
  // The width stays 25.4, the number in the drawing's own unit; Units alone says that it means
  // millimetres. Units follows the level element because it is appended to Tool after it.
  EXPECT_EQ(xml(), "<Tool><QorDbMassElem><Width>25.4</Width><Name>Box</Name><Count>-7</Count>"
                   "</QorDbMassElem><Units>mm</Units></Tool>");
}

TEST_F(QorToolXmlAccessTest, ALengthSavedInMillimetresReadsInInchesOnlyWithTheConvertFlag)
{
  setDrawingUnit(QorLinearUnit::kMillimeters);
  QorToolXmlAccess(mTool, "Level").setValue("Width", 25.4, true);
  setDrawingUnit(QorLinearUnit::kInches);
  // A new accessor is made after the change of unit, so the test does not depend on when an
  // accessor looks up the drawing's unit.
  QorToolXmlAccess access(mTool, "Level");
  double width = 0;
  ASSERT_EQ(access.getValue("Width", width, true), S_OK);
  // 25.4 mm / 25.4 mm per inch = 1 inch. The division need not be exact in binary, hence the
  // tolerance; the read without the flag below must give the stored number exactly.
  EXPECT_NEAR(width, 1.0, 1e-12);
  EXPECT_EQ(access.storedUnit(), QorLinearUnit::kMillimeters);
  EXPECT_EQ(access.drawingUnit(), QorLinearUnit::kInches);
  ASSERT_EQ(access.getValue("Width", width, false), S_OK);
  EXPECT_EQ(width, 25.4);
}

TEST_F(QorToolXmlAccessTest, LengthsOfXmlWithoutUnitsComeBackUnconverted)
{
  setDrawingUnit(QorLinearUnit::kMillimeters);
  // The elements are made by hand because a write through the accessor would add Units as well.
  mTool.append_child("Level").append_child("Width").text() = "12";
  double width = 0;
  QorToolXmlAccess reader(mTool, "Level");
  ASSERT_EQ(reader.getValue("Width", width, true), S_OK);
  EXPECT_EQ(width, 12.0);
  EXPECT_FALSE(mTool.child("Units")) << "a read makes nothing";
  // Unlike the read above, a write does record the unit, even where the level element exists
  // already.
  QorToolXmlAccess(mTool, "Level").setValue("Depth", 1.0, true);
  EXPECT_STREQ(mTool.child_value("Units"), "mm");
}

TEST_F(QorToolXmlAccessTest, UnitTextsAreReadInAnyCaseAndAnythingElseIsInches)
{
  // The whole text has to match, not just its start: "metre" begins like "m" (2) but falls back to
  // 31, the number that "inch" gives.
  const struct {
    const char* text;
    int unit;
  } cases[] = {{"inch", 31}, {"Foot", 30},  {"MM", 25}, {"cm", 24}, {"dM", 23},
               {"m", 2},     {"metre", 31}, {"yd", 31}, {"", 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(qorToolUnitOfText(c.text), c.unit);
  }
  EXPECT_STREQ(qorToolUnitText(2), "m");
  EXPECT_STREQ(qorToolUnitText(30), "foot");
  EXPECT_STREQ(qorToolUnitText(7), "") << "a unit the table has no text for";
}

TEST_F(QorToolXmlAccessTest, AMalformedNumberIsRefusedWithItsCodeAndTheValueKept)
{
  // A real must take up the whole text apart from blanks around it, so "12abc" is refused while "
  // 2.5 " gives 2.5. The words "inf" and "nan" count as a wrong type, whereas 1e999 is a
  // well-formed number too large for a double and so has the overflow code.
  const struct {
    const char* text;
    HRESULT want;
  } cases[] = {{"abc", DISP_E_TYPEMISMATCH}, {"12abc", DISP_E_TYPEMISMATCH},
               {"1,5", DISP_E_TYPEMISMATCH}, {"", DISP_E_TYPEMISMATCH},
               {"inf", DISP_E_TYPEMISMATCH}, {"nan", DISP_E_TYPEMISMATCH},
               {"1e999", DISP_E_OVERFLOW},   {" 2.5 ", S_OK}};
  pugi::xml_node level = mTool.append_child("Level");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // append_child adds another sibling even when the name is taken, so without the removal Level
    // would collect one Width per case.
    level.remove_child("Width");
    level.append_child("Width").text() = c.text;
    // No case parses to 7, so finding 7 afterwards proves that a refused text did not touch the
    // output.
    double width = 7;
    EXPECT_EQ(QorToolXmlAccess(mTool, "Level").getValue("Width", width, true), c.want);
    EXPECT_EQ(width, c.want == S_OK ? 2.5 : 7.0);
  }
}

TEST_F(QorToolXmlAccessTest, ARealIsWrittenWithADecimalPointWhateverTheUserFormat)
{
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  // The string setlocale returns may be overwritten by the next call, so it is copied before the
  // locale changes.
  const std::string saved = before ? before : "C";
  // On a machine without this locale setlocale returns null and changes nothing. The test still
  // runs, then checks only the current format, and a failure message says so.
  const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  QorToolXmlAccess(mTool, "Level").setValue("Width", 1.5, false);
  double width = 0;
  EXPECT_EQ(QorToolXmlAccess(mTool, "Level").getValue("Width", width, false), S_OK);
  // The locale is process-wide, so it is put back before the checks and does not leak into later
  // tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_STREQ(mTool.child("Level").child_value("Width"), "1.5")
      << (comma ? "" : "no comma locale");
  EXPECT_EQ(width, 1.5);
}

TEST_F(QorToolXmlAccessTest, ARealThatIsNotFiniteIsNotWritten)
{
  QorToolXmlAccess access(mTool, "Level");
  EXPECT_EQ(access.setValue("Width", std::numeric_limits<double>::infinity(), true), E_INVALIDARG);
  // Asking a null pugixml node for a child gives a null node, so this holds whether or not Level
  // itself was made.
  EXPECT_FALSE(mTool.child("Level").child("Width"));
}

TEST_F(QorToolXmlAccessTest, IntegersAreTheLeadingDigitsOfTheText)
{
  // Integers are read more leniently than reals: parsing stops at the first character that does
  // not fit, text without digits gives 0, and values out of range are clamped to the 32-bit
  // limits. The lowest limit is written as a difference because 2147483648 does not fit an int
  // literal.
  const struct {
    const char* text;
    std::int32_t want;
  } cases[] = {{"12.7", 12},
               {"abc", 0},
               {"  -42x", -42},
               {"+8", 8},
               {"", 0},
               {"99999999999", 2147483647},
               {"-99999999999", -2147483647 - 1}};
  pugi::xml_node level = mTool.append_child("Level");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    level.remove_child("N");
    level.append_child("N").text() = c.text;
    std::int32_t n = 5;
    EXPECT_EQ(QorToolXmlAccess(mTool, "Level").getValue("N", n), S_OK);
    EXPECT_EQ(n, c.want);
  }
  std::int32_t n = 5;
  // Only a missing element fails; "abc" above succeeds with 0. A caller has to look at the code to
  // tell the two apart.
  EXPECT_EQ(QorToolXmlAccess(mTool, "Level").getValue("Missing", n), E_FAIL);
  EXPECT_EQ(n, 5);
}

TEST_F(QorToolXmlAccessTest, AnEmptyTextFailsAsAValueButNotAsAChildValue)
{
  mTool.append_child("Level").append_child("Parent").append_child("Child");
  mTool.child("Level").append_child("Empty");
  QorToolXmlAccess access(mTool, "Level");
  std::string text = "kept";
  EXPECT_EQ(access.getValue("Empty", text), E_FAIL);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(access.getChildValue("Parent", "Child", text), S_OK);
  EXPECT_EQ(text, "");
  // The variant starts as an integer so that the change to VT_BSTR, and later to VT_EMPTY, is
  // visible.
  CComVariant value(std::int32_t(3));
  EXPECT_EQ(access.getValue("Empty", &value), S_OK) << "an empty text is a value";
  EXPECT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(access.getValue("Missing", &value), E_FAIL);
  EXPECT_EQ(value.vt, VT_EMPTY) << "cleared on failure";
}

TEST_F(QorToolXmlAccessTest, AnEmptyNameMakesTheToolNodeTheDataElement)
{
  QorToolXmlAccess access(mTool, static_cast<const char*>(nullptr));
  ASSERT_EQ(access.setValue("Width", 2.0, true), S_OK);
  // Tool is its own data element here, so Units and Width become siblings. Units comes first,
  // whereas with a named level it follows the level element.
  EXPECT_EQ(xml(), "<Tool><Units>inch</Units><Width>2</Width></Tool>");
  double width = 0;
  EXPECT_EQ(QorToolXmlAccess(mTool, "").getValue("Width", width, true), S_OK);
  EXPECT_EQ(width, 2.0);
}

TEST_F(QorToolXmlAccessTest, ASecondWriteReplacesTheTextAndMakesNothingNew)
{
  QorToolXmlAccess access(mTool, "Level");
  access.setValue("A", std::string("one"));
  // Adds a nested element behind the accessor's back. Writing A again must remove it along with
  // the old text, yet keep A in its place before B.
  mTool.child("Level").child("A").append_child("Inner");
  access.setValue("B", std::string("two"));
  access.setValue("A", std::string("three"));
  EXPECT_EQ(xml(), "<Tool><Level><A>three</A><B>two</B></Level><Units>inch</Units></Tool>");
}

TEST_F(QorToolXmlAccessTest, AddingElementsToAFreshToolMakesEachOnceBesideTheUnits)
{
  setDrawingUnit(QorLinearUnit::kCentimeters);
  QorToolXmlAccess access(mTool, "Level");
  EXPECT_EQ(access.addElement("Style"), S_OK);
  EXPECT_EQ(access.addElement("Scale", "X"), S_OK);
  // Repeating a call succeeds without adding a second element, so callers need not test for
  // existence first. With two names, the second element is nested in the first.
  EXPECT_EQ(access.addElement("Style"), S_OK);
  EXPECT_EQ(access.addElement("Scale", "X"), S_OK);
  EXPECT_EQ(xml(), "<Tool><Level><Style/><Scale><X/></Scale></Level><Units>cm</Units></Tool>");
}

TEST_F(QorToolXmlAccessTest, ChildValuesAndAttributesMakeTheirElements)
{
  QorToolXmlAccess access(mTool, "Level");
  EXPECT_EQ(access.setChildValue("Size", "Height", 3.25, true), S_OK);
  // With three names the attribute goes on the child (Size/Kind), with two names on the element
  // itself (Style).
  EXPECT_EQ(access.setAttribute("Size", "Kind", "Tag", std::string("box")), S_OK);
  EXPECT_EQ(access.setAttribute("Style", "id", std::int32_t(4)), S_OK);
  EXPECT_EQ(access.setAttribute("Style", "scale", 0.5, false), S_OK);
  // A true CComVariant holds VARIANT_TRUE, which is -1, hence the text -1 in the XML below.
  EXPECT_EQ(access.setValue("Flag", CComVariant(true)), S_OK);
  EXPECT_EQ(xml(),
            "<Tool><Level><Size><Height>3.25</Height><Kind Tag=\"box\"/></Size>"
            "<Style id=\"4\" scale=\"0.5\"/><Flag>-1</Flag></Level><Units>inch</Units></Tool>");
  double height = 0;
  std::int32_t id = 0;
  std::string tag;
  double scale = 0;
  EXPECT_EQ(access.getChildValue("Size", "Height", height, true), S_OK);
  EXPECT_EQ(height, 3.25);
  EXPECT_EQ(access.getAttribute("Size", "Kind", "Tag", tag), S_OK);
  EXPECT_EQ(tag, "box");
  EXPECT_EQ(access.getAttribute("Style", "id", id), S_OK);
  EXPECT_EQ(id, 4);
  EXPECT_EQ(access.getAttribute("Style", "scale", scale, false), S_OK);
  EXPECT_EQ(scale, 0.5);
  CComVariant missing(std::int32_t(1));
  EXPECT_EQ(access.getAttribute("Style", "none", &missing), E_FAIL);
  EXPECT_EQ(missing.vt, VT_EMPTY);
  EXPECT_TRUE(access.elementExists("Style"));
  EXPECT_FALSE(access.elementExists("None"));
}

TEST_F(QorToolXmlAccessTest, ChildrenAreCountedAndIndexedAsElementsOnly)
{
  pugi::xml_node level = mTool.append_child("Level");
  level.append_child("First").text() = "1";
  // Loose text between the elements must not take an index: First, Second and Third remain 0, 1
  // and 2.
  level.append_child(pugi::node_pcdata).set_value("loose text");
  level.append_child("Second").text() = "2";
  level.append_child("Third").text() = "3.5";
  QorToolXmlAccess access(mTool, "Level");
  std::string tag;
  std::string text;
  // Giving the level's own name as parent addresses the level itself, as the null parent does
  // below.
  ASSERT_EQ(access.getChildValueAt("Level", 2, tag, text), S_OK);
  EXPECT_EQ(tag, "Third");
  EXPECT_EQ(text, "3.5");
  double value = 0;
  EXPECT_EQ(access.getChildValueAt(nullptr, 2, tag, value, false), S_OK);
  EXPECT_EQ(value, 3.5);
  EXPECT_EQ(access.getChildValueAt(nullptr, 3, tag, text), E_FAIL);
  EXPECT_EQ(access.getChildValueAt(nullptr, -1, tag, text), E_FAIL);
  level.append_child("List").append_child("A");
  level.child("List").append_child(pugi::node_comment);
  level.child("List").append_child("B");
  int count = -1;
  EXPECT_EQ(access.numChildElements("List", count), S_OK);
  EXPECT_EQ(count, 2);
  // A missing parent sets the count to 0 instead of leaving the earlier 2, unlike the value
  // getters, which keep a number on failure.
  EXPECT_EQ(access.numChildElements("None", count), E_FAIL);
  EXPECT_EQ(count, 0);
}

TEST_F(QorToolXmlAccessTest, ValuesAndAttributesUnderAParentReadBackInEachForm)
{
  setDrawingUnit(QorLinearUnit::kMillimeters);
  {
    // The block ends the writer's life before the unit changes, so the values below are read by an
    // accessor made in the inch drawing.
    QorToolXmlAccess access(mTool, "Level");
    EXPECT_EQ(access.setChildValue("Size", "Label", std::string("Box")), S_OK);
    EXPECT_EQ(access.setAttribute("Size", "Width", "at", 25.4, true), S_OK);
    EXPECT_EQ(access.setAttribute("Size", "Width", "steps", std::int32_t(-12)), S_OK);
    EXPECT_EQ(access.setAttribute("Size", "Width", "kind", CComVariant(u"wide")), S_OK);
    EXPECT_EQ(access.setAttribute("Size", "shape", std::string("square")), S_OK);
  }
  EXPECT_EQ(xml(), "<Tool><Level><Size shape=\"square\"><Label>Box</Label>"
                   "<Width at=\"25.4\" steps=\"-12\" kind=\"wide\"/></Size></Level>"
                   "<Units>mm</Units></Tool>");
  // Read in a drawing of another unit: only a length asked to convert does.
  setDrawingUnit(QorLinearUnit::kInches);
  QorToolXmlAccess access(mTool, "Level");
  CComVariant label(std::int32_t(1));
  ASSERT_EQ(access.getChildValue("Size", "Label", &label), S_OK);
  ASSERT_EQ(label.vt, VT_BSTR);
  EXPECT_EQ(kyBstrView(label.bstrVal), u"Box");
  double at = 0;
  ASSERT_EQ(access.getAttribute("Size", "Width", "at", at, true), S_OK);
  // Attributes convert as element texts do: 25.4 mm becomes 1 inch with the flag, and stays 25.4
  // without it.
  EXPECT_NEAR(at, 1.0, 1e-12);
  ASSERT_EQ(access.getAttribute("Size", "Width", "at", at, false), S_OK);
  EXPECT_EQ(at, 25.4);
  std::int32_t steps = 0;
  ASSERT_EQ(access.getAttribute("Size", "Width", "steps", steps), S_OK);
  EXPECT_EQ(steps, -12);
  std::string kind;
  ASSERT_EQ(access.getAttribute("Size", "Width", "kind", kind), S_OK);
  EXPECT_EQ(kind, "wide");
  std::string shape;
  ASSERT_EQ(access.getAttribute("Size", "shape", shape), S_OK);
  EXPECT_EQ(shape, "square");
  std::string text = "kept";
  EXPECT_EQ(access.getAttribute("Size", "Width", "none", text), E_FAIL);
  EXPECT_EQ(access.getAttribute("Size", "Width", "shape", text), E_FAIL)
      << "the parent's attribute is not its child's";
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(access.getChildValue("Size", "None", &label), E_FAIL);
  EXPECT_EQ(label.vt, VT_EMPTY) << "cleared on failure";
}

TEST_F(QorToolXmlAccessTest, AnIndexedChildReadsAsAVariantOrItsLeadingInteger)
{
  pugi::xml_node level = mTool.append_child("Level");
  // An indexed read follows the same leading-digits rule as getValue, so "12 boxes" gives 12.
  level.append_child("First").text() = "12 boxes";
  level.append_child(pugi::node_comment).set_value("between");
  level.append_child("Second").text() = "wide";
  QorToolXmlAccess access(mTool, "Level");
  std::string tag;
  std::int32_t count = 0;
  ASSERT_EQ(access.getChildValueAt(nullptr, 0, tag, count), S_OK);
  EXPECT_EQ(tag, "First");
  EXPECT_EQ(count, 12);
  CComVariant value(std::int32_t(1));
  ASSERT_EQ(access.getChildValueAt(nullptr, 1, tag, &value), S_OK);
  EXPECT_EQ(tag, "Second");
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(kyBstrView(value.bstrVal), u"wide");
  count = 5;
  EXPECT_EQ(access.getChildValueAt(nullptr, 2, tag, count), E_FAIL);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(access.getChildValueAt(nullptr, 2, tag, &value), E_FAIL);
  EXPECT_EQ(value.vt, VT_EMPTY) << "cleared on failure";
  // Index 0 exists, so the code comes from the null output pointer and not from the lookup.
  EXPECT_EQ(access.getChildValueAt(nullptr, 0, tag, nullptr), E_POINTER);
}

TEST_F(QorToolXmlAccessTest, ANullToolNodeFailsEverythingAndMakesNothing)
{
  // A default-made xml_node refers to no element. Even findNodes(true), asked to create, has
  // nothing to attach a level to.
  QorToolXmlAccess access(pugi::xml_node(), "Level");
  double value = 1;
  EXPECT_EQ(access.findNodes(true), E_FAIL);
  EXPECT_EQ(access.setValue("Width", 2.0, true), E_FAIL);
  EXPECT_EQ(access.getValue("Width", value, true), E_FAIL);
  EXPECT_EQ(access.addElement("Width"), E_FAIL);
  EXPECT_FALSE(access.elementExists("Width"));
  EXPECT_EQ(value, 1.0);
}

TEST_F(QorToolXmlAccessTest, NamesThatAreNoXmlNamesAreNeitherFoundNorMade)
{
  QorToolXmlAccess access(mTool, "Level");
  // The cast lets the list deduce one element type; a bare nullptr would have a type of its own
  // and not compile beside the literals.
  for (const char* name : {"", "two words", "1st", "a<b", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(name ? name : "null");
    EXPECT_EQ(access.setValue(name, std::string("x")), E_FAIL);
    // "Ok" is a valid element name, so the failure is due to the attribute name alone.
    EXPECT_EQ(access.setAttribute("Ok", name, std::string("x")), E_FAIL);
  }
  EXPECT_EQ(QorToolXmlAccess(mTool, "bad name").setValue("A", std::string("x")), E_FAIL);
  std::ostringstream out;
  mDoc.save(out);
  pugi::xml_document again;
  // A name such as "a<b" would be saved as broken markup, so parsing the output again shows that
  // none of the refused names got into the tree.
  EXPECT_TRUE(again.load_string(out.str().c_str())) << "what was written reads back";
}

} // namespace
