// QorToolRailingStyleEntriesTest.cpp - where the railing tool's menu
// entries type their commands when another drawing is in front, and the
// style the tool names for the palette's style entries: none it doesn't
// carry, and no drawing to bring it from when that is a web address.
#include "QorToolRailingFixture.h"

namespace {

struct RailingToolEntryCase {
  const char* name;
  unsigned text;
  const char* typed;
  bool inToolsDrawing; // else in the drawing in front
};
const RailingToolEntryCase kRailingToolEntryCases[] = {
    {"PolylinesBecomeRailingsInTheToolsDrawing", 6919, "QorRailingToolToPline\n", true},
    {"StylesOpenInTheDrawingInFront", 6897, "QorRailingStyle\n", false},
};

class QorToolRailingEntry : public QorToolRailingTest,
                            public ::testing::WithParamInterface<RailingToolEntryCase> {};

TEST_P(QorToolRailingEntry, TypesItsCommandInItsDrawing)
{
  const RailingToolEntryCase& c = GetParam();
  IKymoTool* tool = loadTool("<QorDbGeo/>");
  ASSERT_NE(tool, nullptr);
  KyApDocument* front = kyDocManagerPtr()->newDocument("front.qdf");
  ASSERT_NE(front, nullptr);
  kyDocManagerPtr()->activateDocument(front);
  const UINT entry = menuItem(tool, c.text, 0);
  ASSERT_NE(entry, 0u);
  EXPECT_EQ(tool->invokeContextCommand(entry, kytcPalette().window()), S_OK);
  KyApDocument* typedIn = c.inToolsDrawing ? mDocument : front;
  KyApDocument* untouched = c.inToolsDrawing ? front : mDocument;
  EXPECT_EQ(typedIn->takeQueuedText(), c.typed);
  EXPECT_FALSE(untouched->hasQueuedText()) << untouched->takeQueuedText();
  kyDocManagerPtr()->closeDocument(front);
  kyDocManagerPtr()->activateDocument(mDocument);
}

INSTANTIATE_TEST_SUITE_P(Entries, QorToolRailingEntry, ::testing::ValuesIn(kRailingToolEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RailingToolReferenceCase {
  const char* name;
  const char* data;
  const char* style;    // the reference's name
  const char* source;   // the reference's drawing
  const char* savedRef; // "ref" written back; null for none
};
const RailingToolReferenceCase kRailingToolReferenceCases[] = {
    {"AToolWithoutAStyleNamesNone", "<QorDbGeo/>", "", "", nullptr},
    {"AStyleOnTheWebHasNoDrawingToBringItFrom",
     "<QorDbRailing><Style ref=\"http://example.com/railings.qdf\">Guard</Style></QorDbRailing>",
     "Guard", "", "http://example.com/railings.qdf"},
};

class QorToolRailingReference : public QorToolRailingTest,
                                public ::testing::WithParamInterface<RailingToolReferenceCase> {};

TEST_P(QorToolRailingReference, NamesTheStyleTheToolCarries)
{
  const RailingToolReferenceCase& c = GetParam();
  addStyle(drawing(), "Guard");
  IKymoTool* tool = loadTool(c.data);
  ASSERT_NE(tool, nullptr);
  std::string kind, source, name;
  ASSERT_EQ(static_cast<QorToolGeo*>(railingTool(tool))->styleReference(0, kind, source, name),
            S_OK);
  EXPECT_EQ(name, c.style);
  EXPECT_EQ(source, c.source);
  pugi::xml_document document;
  pugi::xml_node node = document.append_child("Data");
  ASSERT_EQ(tool->save(node), S_OK);
  const pugi::xml_attribute ref = node.child("QorDbRailing").child("Style").attribute("ref");
  if (c.savedRef)
    EXPECT_STREQ(ref.value(), c.savedRef);
  else
    EXPECT_FALSE(ref);
}

INSTANTIATE_TEST_SUITE_P(Tools, QorToolRailingReference,
                         ::testing::ValuesIn(kRailingToolReferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
