// QorUiPsBdgSectionTest.cpp - the section line, elevation line and building
// section sheets as a user drives them: each shows its caption and pages,
// writes what was typed on them into every edited object, and keeps its
// place under its own section.
#include <functional>
#include <memory>

#include "KyGePlane.h"
#include "KyWinDriver.h"
#include "QorDbBdgSection.h"
#include "QorDbBdgSectionLine.h"
#include "QorEdifexModuleTest.h"
#include "QorRegDefs.h"
#include "QorUiPpClipVolumeDims.h"
#include "QorUiPpGeneral.h"
#include "QorUiPsBdgSection.h"

namespace {

using SheetMaker = std::function<std::unique_ptr<QorUiPsFloatingViewerBased>(KyDbObjectIdArray)>;

// Drives the sheets from tables: a row's maker builds a sheet on ids in the drawing or on one
// loose object, a window script queued beforehand answers its modal loop, and the objects are then
// read back. A row's maker, object factory and caption have to belong together, since the script
// finds the window by caption and the sheet edits what the factory made. The window driver is one
// shared instance, so it is reset around the tests to keep one test's steps out of the next.
struct BdgSheetCase {
  const char* name;
  SheetMaker make;
  std::unique_ptr<QorDbEntity> (*object)();
  const char* caption;
  const char* runtimeName;
  // Decides both the expected page list and whether the script visits the Dimensions tab. True
  // only for rows whose object can be opened as a QorDbBdgSectionLine, which the read-back does.
  bool hasDimensions;
  // Registry section the sheet must name as its default, and under which its placement is looked
  // up afterwards.
  const char* section;
};

// The lambda captures nothing; the sheet type is fixed by the template argument, so one table can
// hold makers of unrelated sheet classes.
template <class Sheet> SheetMaker maker()
{
  return [](KyDbObjectIdArray ids) { return std::make_unique<Sheet>(nullptr, ids); };
}
template <class Line> std::unique_ptr<QorDbEntity> makeLine()
{
  auto line = std::make_unique<Line>();
  EXPECT_EQ(line->setPath({{0, 0, 0}, {4000, 0, 0}},
                          KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kZAxis)),
            Kymo::eOk);
  return line;
}
// Needs no path, but keeps the signature of makeLine so that a row can hold either as a plain
// function pointer.
std::unique_ptr<QorDbEntity> makeResult()
{
  return std::make_unique<QorDbBdgSection>();
}

const BdgSheetCase kSheetCases[] = {
    {"sectionLine", maker<QorUiPsBdgSectionLine>(), &makeLine<QorDbBdgSectionLine>,
     "Section Line Properties", "QorUiPsBdgSectionLine", true, "BdgSectionLineProps"},
    {"elevationLine", maker<QorUiPsBdgElevLine>(), &makeLine<QorDbBdgElevLine>,
     "Elevation Line Properties", "QorUiPsBdgElevLine", true, "BdgElevationLineProps"},
    {"section", maker<QorUiPsBdgSection>(), &makeResult, "Building Section Properties",
     "QorUiPsBdgSection", false, "BdgSectionProps"},
};

class QorUiPsBdgSectionTest : public QorEdifexDocumentTest,
                              public testing::WithParamInterface<BdgSheetCase> {
protected:
  void SetUp() override
  {
    // The base goes first here and last in TearDown, so the driver is reset while the document
    // fixture is still set up.
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // ADD_FAILURE records the driver's complaint without leaving the test, so a script step that
    // fails shows up beside the checks that follow.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  std::string descriptionOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbEntity> entity(id, KyDbOpenMode::eForRead);
    // An object that can't be opened gives an empty text, which fails the comparison with "North
    // cut" instead of dereferencing null.
    return entity ? entity->description() : std::string();
  }
};

/// A building-section sheet shows the general page, and the dimensions page
/// where its object has dimensions.
void expectPages(const QorUiPsFloatingViewerBased& sheet, bool hasDimensions)
{
  // Comparing whole vectors checks the order and the number of pages as well as their names.
  std::vector<std::string> pages;
  for (const auto& page : sheet.pages())
    pages.emplace_back(page->GetRuntimeClass()->m_lpszClassName);
  const std::vector<std::string> expected =
      hasDimensions ? std::vector<std::string>{"QorUiPpGeneralEnt", "QorUiPpClipVolumeDims"}
                    : std::vector<std::string>{"QorUiPpGeneralEnt"};
  EXPECT_EQ(pages, expected);
}

TEST_P(QorUiPsBdgSectionTest, ShowsItsPagesAndWritesWhatWasTypedIntoEveryObject)
{
  const BdgSheetCase& c = GetParam();
  // Two objects, so that a sheet writing only to the first would fail the loop at the end.
  const KyDbObjectIdArray ids = {add(c.object()), add(c.object())};
  const std::unique_ptr<QorUiPsFloatingViewerBased> sheet = c.make(ids);
  expectPages(*sheet, c.hasDimensions);
  EXPECT_STREQ(sheet->GetRuntimeClass()->m_lpszClassName, c.runtimeName);
  // RUNTIME_CLASS yields the address of the class's static record, so equal pointers mean a direct
  // base, not just some ancestor.
  EXPECT_EQ(sheet->GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(QorUiPsFloatingViewerBased));
  EXPECT_EQ(sheet->GetRuntimeClass()->m_pfnCreateObject, nullptr) << "not made by name";
  // The caption names the window the script drives: a wrong one fails the script.
  KyWinScript script;
  script.window(c.caption).set(QorUiPpGeneralEnt::kDescription, "North cut");
  // The length box is on the second page, so the tab is selected before the box is filled.
  if (c.hasDimensions)
    script.select(AFX_IDC_TAB_CONTROL, "Dimensions")
        .set(QorUiPpClipVolumeDims::kLength41Box, "2500")
        .key("Tab");
  script.click(IDOK);
  ASSERT_EQ(sheet->DoModal(), IDOK);
  for (KyDbObjectId id : ids) {
    EXPECT_EQ(descriptionOf(id), "North cut");
    if (!c.hasDimensions)
      continue;
    // Both line kinds are read through QorDbBdgSectionLine; the 2500 typed into the box comes back
    // as length2().
    KyDbOpenGuard<QorDbBdgSectionLine> line(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(line->length2(), 2500);
  }
}

TEST_P(QorUiPsBdgSectionTest, KeepsItsPlaceUnderItsOwnSection)
{
  const BdgSheetCase& c = GetParam();
  const KyDbObjectId id = add(c.object());
  const std::unique_ptr<QorUiPsFloatingViewerBased> sheet = c.make({id});
  EXPECT_EQ(sheet->defaultSectionName(), c.section);
  // A modal sheet keeps only its size, and only when asked to.
  sheet->setRememberSize(1);
  // The temporary script is gone before DoModal runs, so its steps have to be held by the driver.
  // Cancel is used on purpose: the size is kept even when the edits are not.
  KyWinScript().window(c.caption).click(IDCANCEL);
  ASSERT_EQ(sheet->DoModal(), IDCANCEL);
  WINDOWPLACEMENT placement{};
  EXPECT_TRUE(QorRegDefsUi(drawing(), qorEdifexApp(), c.section)
                  .getWindowPlacement("PropShtPos", placement));
  // The same key must be absent here, or the three sheets would share one remembered size.
  EXPECT_FALSE(QorRegDefsUi(drawing(), qorEdifexApp(), "DefObjFltViewerProps")
                   .getWindowPlacement("PropShtPos", placement))
      << "not the base's section";
}

// Uses the plain document fixture, which the code here doesn't rely on for the driver: the test
// resets it by hand at both ends.
TEST_F(QorEdifexDocumentTest, TheOneObjectSheetEditsTheObjectItIsGiven)
{
  KyWinDriver::instance().reset();
  std::unique_ptr<QorDbEntity> line = makeLine<QorDbBdgSectionLine>();
  QorUiPsBdgSectionLine sheet(nullptr, line.get());
  KyWinScript()
      .window("Section Line Properties")
      .set(QorUiPpGeneralEnt::kDescription, "Draft")
      .click(IDOK);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(line->description(), "Draft");
  KyWinDriver::instance().reset();
}

/// A sheet made on one object, not yet in a drawing, as a sample is edited.
struct OneObjectSheetCase {
  const char* name;
  std::unique_ptr<QorUiPsFloatingViewerBased> (*make)(KyDbObject*);
  std::unique_ptr<QorDbEntity> (*object)();
  const char* caption;
  bool hasDimensions;
};
// The sheet gets a bare pointer while the caller keeps ownership, so the object has to outlive the
// sheet.
template <class Sheet> std::unique_ptr<QorUiPsFloatingViewerBased> makeOn(KyDbObject* object)
{
  return std::make_unique<Sheet>(nullptr, object);
}
const OneObjectSheetCase kOneObjectCases[] = {
    {"sectionLine", &makeOn<QorUiPsBdgSectionLine>, &makeLine<QorDbBdgSectionLine>,
     "Section Line Properties", true},
    {"elevationLine", &makeOn<QorUiPsBdgElevLine>, &makeLine<QorDbBdgElevLine>,
     "Elevation Line Properties", true},
    {"section", &makeOn<QorUiPsBdgSection>, &makeResult, "Building Section Properties", false},
};
class QorUiPsBdgOneObjectSheet : public QorEdifexDocumentTest,
                                 public testing::WithParamInterface<OneObjectSheetCase> {
protected:
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
};

TEST_P(QorUiPsBdgOneObjectSheet, ShowsItsPagesAndEditsTheObjectItIsGiven)
{
  const OneObjectSheetCase& c = GetParam();
  KyWinDriver::instance().reset();
  // Declared before the sheet and therefore destroyed after it.
  const std::unique_ptr<QorDbEntity> object = c.object();
  const std::unique_ptr<QorUiPsFloatingViewerBased> sheet = c.make(object.get());
  expectPages(*sheet, c.hasDimensions);
  KyWinScript().window(c.caption).set(QorUiPpGeneralEnt::kDescription, "Draft").click(IDOK);
  EXPECT_EQ(sheet->DoModal(), IDOK);
  // Read straight from the object, with no open by id, because it was never added to a drawing.
  EXPECT_EQ(object->description(), "Draft");
}
// The generator supplies the test name suffix; googletest wants these unique within the suite and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Sheets, QorUiPsBdgOneObjectSheet, testing::ValuesIn(kOneObjectCases),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Sheets, QorUiPsBdgSectionTest, testing::ValuesIn(kSheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
