// QorUiDocGaCompListsTest.cpp - components added as rows and choices to list
// views, combo boxes with pictures and plain combo boxes alike, and found
// again by their component.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompServices.h"
#include "QorUiGaUnnamedComponents.h"

namespace {

/// What one item of a control shows.
struct ItemSeen {
  std::string label;
  // Compared by address, so two items match only when they stand for the very same component.
  const void* data;
  int image; // -1 where the control shows none
  // Compares label, data and image together, which lets a test check a whole control with one
  // vector comparison.
  bool operator==(const ItemSeen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ItemSeen; without it a failed comparison would not print readable items.
void PrintTo(const ItemSeen& item, std::ostream* out)
{
  *out << '"' << item.label << "\" " << item.data << " image " << item.image;
}

struct ControlCase {
  const char* name;
  const char* windowClass;
  DWORD style;
  bool showsImages;
};

// Runs each test on a real control of every case's window class, filled through the document and
// read back with plain window messages.
class QorUiDocGaListsTest : public QorUiDocGaPanesTest,
                            public ::testing::WithParamInterface<ControlCase> {
protected:
  void SetUp() override
  {
    // The base goes first because the control below is made as a child of its host window.
    QorUiDocGaPanesTest::SetUp();
    // Its texts come from the module, loaded now.
    namesHeld = std::make_unique<QorUiGaUnnamedComponents>();
    doc.setUnnamedComponents(namesHeld.get());
    const HWND made =
        CreateWindowEx(0, GetParam().windowClass, "", WS_CHILD | WS_VISIBLE | GetParam().style, 0,
                       0, 200, 200, host.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_TRUE(made);
    control.Attach(made);
  }
  void TearDown() override
  {
    // The document belongs to the base fixture and outlives namesHeld, so it must let go of the
    // pointer here.
    doc.setUnnamedComponents(nullptr);
    // The window is a child of the host and goes with it; detaching keeps the CWnd from destroying
    // it as well.
    control.Detach();
    QorUiDocGaPanesTest::TearDown();
  }
  // Reads the control itself and not the document's records, so the tests see what a user would
  // see.
  std::vector<ItemSeen> items() const
  {
    std::vector<ItemSeen> out;
    const HWND h = control.m_hWnd;
    const bool list = std::string_view(GetParam().windowClass) == WC_LISTVIEW;
    // CB_GETCOUNT serves both combo box kinds; only the list view needs a message of its own.
    const auto count = SendMessage(h, list ? LVM_GETITEMCOUNT : CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[128] = {};
      ItemSeen seen{"", nullptr, -1};
      if (list) {
        LVITEM item;
        // The mask names the fields to fill in; one left out would not be returned.
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = int(i);
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessage(h, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        seen = {text, reinterpret_cast<const void*>(item.lParam), item.iImage};
      } else if (GetParam().showsImages) {
        COMBOBOXEXITEM item;
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_LPARAM;
        item.iItem = i;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessage(h, CBEM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        seen = {text, reinterpret_cast<const void*>(item.lParam), item.iImage};
      } else {
        // A plain combo box has no item structure: text and data come from separate messages, and
        // the image stays -1.
        SendMessage(h, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        seen = {text, reinterpret_cast<const void*>(SendMessage(h, CB_GETITEMDATA, WPARAM(i), 0)),
                -1};
      }
      out.push_back(seen);
    }
    return out;
  }
  // Turns an expected image into what this control can report, so one list of expectations serves
  // all three: 13 stays 13 with pictures and becomes -1 in a plain combo box.
  int image(int shown) const { return GetParam().showsImages ? shown : -1; }
  std::unique_ptr<QorUiGaUnnamedComponents> namesHeld;
  QorUiGaUnnamedComponents& names() { return *namesHeld; }
  CWnd control;
};

TEST_P(QorUiDocGaListsTest, RowsShowDisplayNamesAndChoicesTheKindsLabelWhenUnnamed)
{
  QorGeNestedGridInfillDef* infill = set().infillAt(0);
  QorGeNestedGridDivision* division = set().divisionAt(0);
  QorGeNestedGridEdgeDef* boundaryEdge = set().boundaryEdgeAt(0);
  QorGeNestedGridEdgeDef* internalEdge = set().internalEdgeAt(0);
  // With its own name empty, the edge can only be labelled from the names object: its row shows
  // the name given there, its choice the label of the kind.
  ASSERT_EQ(internalEdge->setName(""), Kymo::eOk);
  names().setComponentName(internalEdge, "Shown Mullion");
  // Each call returns the index of the item it added, so 0 to 9 in turn shows that items are
  // appended and that one component may appear several times.
  EXPECT_EQ(doc.addInfillRow(control, infill, 13), 0);
  EXPECT_EQ(doc.addDivisionRow(control, division), 1);
  EXPECT_EQ(doc.addBoundaryEdgeRow(control, boundaryEdge), 2);
  EXPECT_EQ(doc.addInternalEdgeRow(control, internalEdge), 3);
  EXPECT_EQ(doc.addTopGridRow(control), 4);
  EXPECT_EQ(doc.addInternalEdgeChoice(control, internalEdge), 5);
  EXPECT_EQ(doc.addInfillItem(control, infill, "Glazing"), 6);
  EXPECT_EQ(doc.addDivisionChoice(control, division), 7);
  EXPECT_EQ(doc.addBoundaryEdgeChoice(control, boundaryEdge), 8);
  QorGeNestedGridInfillDef unnamed;
  ASSERT_EQ(unnamed.setName(""), Kymo::eOk);
  EXPECT_EQ(doc.addInfillChoice(control, &unnamed), 9);
  // The top grid's entry takes its data from the control under test, so the comparison says
  // nothing about that pointer; the separate check for null below does.
  const std::vector<ItemSeen> expected{
      {infill->name(), infill, image(13)},
      {division->name(), division, image(QorUiDocGaCompBase::divisionImage(division))},
      {boundaryEdge->name(), boundaryEdge, image(15)},
      {"Shown Mullion", internalEdge, image(16)},
      {names().topGridText(), items().at(4).data, image(11)},
      {names().internalEdgeText(), internalEdge, image(16)},
      {"Glazing", infill, image(12)},
      {division->name(), division, image(QorUiDocGaCompBase::divisionImage(division))},
      {boundaryEdge->name(), boundaryEdge, image(15)},
      {names().infillText(), &unnamed, image(12)}};
  EXPECT_EQ(items(), expected);
  EXPECT_FALSE(names().internalEdgeText().empty());
  EXPECT_NE(items().at(4).data, nullptr) << "the top grid's row stands for the document's copy";
  // The division stands in two items, 1 and 7; the result tells only that one was found.
  EXPECT_TRUE(QorUiDocGaCompBase::selectItemWithData(control, division));
  QorGeNestedGridEdgeDef stranger;
  EXPECT_FALSE(QorUiDocGaCompBase::selectItemWithData(control, &stranger));
}

TEST_P(QorUiDocGaListsTest, AnElementListShowsEveryComponentOfItsKindWithItsImage)
{
  // The value for all kinds is refused, and the control is left empty rather than partly filled.
  EXPECT_FALSE(doc.fillElementList(kQorGaCompAll, control));
  EXPECT_TRUE(items().empty());
  ASSERT_TRUE(doc.fillElementList(kQorGaCompInternalEdge, control));
  // The second fill appends to the first, so the list holds the internal edges followed by the
  // infills, and its size is the sum of both counts.
  ASSERT_TRUE(doc.fillElementList(kQorGaCompInfill, control));
  const std::vector<ItemSeen> shown = items();
  ASSERT_EQ(shown.size(), std::size_t(set().internalEdgeCount() + set().infillCount()));
  EXPECT_EQ(shown.front(),
            (ItemSeen{set().internalEdgeAt(0)->name(), set().internalEdgeAt(0), image(16)}));
  EXPECT_EQ(shown.back(),
            (ItemSeen{set().infillAt(set().infillCount() - 1)->name(),
                      set().infillAt(set().infillCount() - 1),
                      image(doc.infillImage(set().infillAt(set().infillCount() - 1)))}));
}

/// A value each kind's copy carries over: an infill's offset, a division's
/// start offset, an edge's width.
double markOf(const QorImpObj* component)
{
  if (auto* infill = dynamic_cast<const QorGeNestedGridInfillDef*>(component))
    return infill->offset();
  if (auto* division = dynamic_cast<const QorGeNestedGridDivision*>(component))
    return division->startOffset();
  if (auto* edge = dynamic_cast<const QorGeNestedGridEdgeDef*>(component))
    return edge->width();
  // Also the answer for null, since a dynamic_cast of null gives null. It differs from the 42.5
  // the tests use, so such a component never passes for a copy.
  return -1;
}

// Takes an infill, a division or an edge only: whatever is not one of the first two is cast to an
// edge unchecked. A failed assertion leaves just this function, not the calling test.
void mark(QorImpObj* component, double value)
{
  if (auto* infill = dynamic_cast<QorGeNestedGridInfillDef*>(component))
    ASSERT_EQ(infill->setOffset(value), Kymo::eOk);
  else if (auto* division = dynamic_cast<QorGeNestedGridDivision*>(component))
    ASSERT_EQ(division->setStartOffset(value), Kymo::eOk);
  else
    ASSERT_EQ(static_cast<QorGeNestedGridEdgeDef*>(component)->setWidth(value), Kymo::eOk);
}

TEST_P(QorUiDocGaListsTest, ANewComponentInAListCopiesTheChosenRowAndShowsItsOwnRow)
{
  struct Case {
    const char* name;
    int kind;
    int row; // the row chosen as the template; beyond the rows is none
    bool copied;
  };
  const Case cases[] = {
      {"AnInfillFromTheFirstRow", kQorGaCompInfill, 0, true},
      {"ADivisionFromTheFirstRow", kQorGaCompDivision, 0, true},
      {"ABoundaryEdgeFromTheFirstRow", kQorGaCompBoundaryEdge, 0, true},
      {"AnInternalEdgeFromTheFirstRow", kQorGaCompInternalEdge, 0, true},
      {"AnInfillWithoutARow", kQorGaCompInfill, -1, false},
      {"AnEdgeFromARowBeyondTheList", kQorGaCompInternalEdge, 99, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the control so that rows of the previous case do not count; list views and combo
    // boxes need different messages for it.
    SendMessage(control.m_hWnd,
                std::string_view(GetParam().windowClass) == WC_LISTVIEW ? LVM_DELETEALLITEMS
                                                                        : CB_RESETCONTENT,
                0, 0);
    ASSERT_TRUE(doc.fillElementList(c.kind, control));
    const std::size_t rows = items().size();
    // The row's data is the document's own component, so this changes the template itself before
    // it is copied.
    mark(static_cast<QorImpObj*>(const_cast<void*>(items().front().data)), 42.5);
    const int index = doc.newComponentInList(c.kind, control, c.row);
    ASSERT_GE(index, 0);
    const std::vector<ItemSeen> shown = items();
    ASSERT_EQ(shown.size(), rows + 1);
    // Looked up by the returned index, which ties the result to the row that really shows the new
    // component.
    const ItemSeen made = shown.at(std::size_t(index));
    const auto* component = static_cast<const QorImpObj*>(made.data);
    EXPECT_EQ(made.label, doc.displayName(component));
    EXPECT_TRUE(doc.validatorForKind(c.kind)->contains(made.label)) << "its kind's names know it";
    // Both sides are truth values. Row 0 gives a copy with 42.5, true on both sides; rows -1 and
    // 99 give a component with another value, false on both. The first row is marked in every
    // case, so a copy made by mistake would show.
    EXPECT_EQ(markOf(component) == 42.5, c.copied);
  }
}

TEST_P(QorUiDocGaListsTest, NoNewComponentForAnotherKindOrAStrangersRow)
{
  const int infills = set().infillCount();
  // A kind that cannot be created answers -1 and changes neither the control nor the component
  // set.
  EXPECT_EQ(doc.newComponentInList(kQorGaCompAll, control, -1), -1);
  EXPECT_EQ(doc.newComponentInList(kQorGaCompGrid, control, -1), -1);
  EXPECT_TRUE(items().empty());
  EXPECT_EQ(set().infillCount(), infills);
  // A row whose data is no component of the document is no template.
  QorGeNestedGridInfillDef stranger;
  // Marked like a real template, so that a copy taken from it would be noticed.
  ASSERT_EQ(stranger.setOffset(42.5), Kymo::eOk);
  ASSERT_EQ(doc.addInfillRow(control, &stranger, 12), 0);
  // An unknown template does not stop the creation: a component with other values is made, added
  // to the set and shown at index 1, below the stranger's row.
  const int index = doc.newComponentInList(kQorGaCompInfill, control, 0);
  ASSERT_EQ(index, 1);
  EXPECT_NE(markOf(static_cast<const QorImpObj*>(items().at(1).data)), 42.5);
  EXPECT_EQ(set().infillCount(), infills + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaListsTest,
    ::testing::Values(ControlCase{"ListView", WC_LISTVIEW, LVS_REPORT, true},
                      ControlCase{"ComboBoxWithPictures", WC_COMBOBOXEX, CBS_DROPDOWNLIST, true},
                      ControlCase{"ComboBox", WC_COMBOBOX, CBS_DROPDOWNLIST, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

/// The images of a host whose library adds a division kind and knows one
/// infill style by name in the edited drawing.
class HostImages : public QorUiGaCompImages {
public:
  HostImages(KyDbDatabase* database, KyDbObjectId style) : mDatabase(database), mStyle(style) {}
  void fillDivisionTypeCombo(CComboBoxEx& combo, int measuringChoice, int select) override
  {
    // Passes 0 instead of the wanted kind because the selection is made below, once the added kind
    // is in the list too.
    QorUiGaCompImages::fillDivisionTypeCombo(combo, measuringChoice, 0);
    appendComboItem(combo, "Two offsets", kTwoOffsetDivision, 4);
    // A kind that is not in the list gives a negative index and leaves the selection as it was.
    if (const int index = QorUiGaCompServices::findComboItem(combo, DWORD_PTR(select)); index >= 0)
      combo.SetCurSel(index);
  }
  KyDbObjectId infillStyleId(const std::string& name, KyDbDatabase* database) override
  {
    // Both the name and the database must match; anything else gets a null id.
    return name == "Glazed" && database == mDatabase ? mStyle : KyDbObjectId();
  }

private:
  KyDbDatabase* mDatabase;
  KyDbObjectId mStyle;
};

class QorUiDocGaHostImagesTest : public QorUiDocGaPanesTest {};

TEST_F(QorUiDocGaHostImagesTest, DivisionKindsAndInfillStylesComeFromTheHostsImages)
{
  CComboBoxEx combo;
  ASSERT_TRUE(combo.CreateEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST,
                             RECT{0, 0, 100, 200}, &host, 0));
  // Starts out valid, so a null id afterwards proves that the call overwrote it.
  KyDbObjectId found = styleId;
  // The addresses are compared because the call hands back the caller's own id, not a copy.
  EXPECT_EQ(&doc.styleIdForChoice(found, "Glazed"), &found);
  EXPECT_TRUE(found.isNull()) << "the plain images know no infill styles";
  doc.fillDivisionKinds(combo, 1, 3);
  EXPECT_EQ(combo.GetCount(), 3) << "divide-by, repeat and manual";
  EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 3u);

  HostImages hostImages(doc.database(), styleId);
  doc.setImages(&hostImages);
  doc.fillDivisionKinds(combo, 1, 4);
  // The combo already held 3 items, so a fill that did not clear it first would give 7 here.
  ASSERT_EQ(combo.GetCount(), 4) << "refilled with the library's kind";
  EXPECT_EQ(combo.GetItemData(combo.GetCurSel()), 4u);
  struct Case {
    const char* name;
    const char* choice;
    bool isStyle;
  };
  const Case cases[] = {{"TheStylesName", "Glazed", true}, {"AnotherName", "Panel", false}};
  for (const Case& c : cases) {
    KyDbObjectId id;
    doc.styleIdForChoice(id, c.choice);
    EXPECT_EQ(id == styleId, c.isStyle) << c.name;
  }
  // hostImages is local to this test while the document lives on in the fixture, so the pointer is
  // withdrawn before it dangles.
  doc.setImages(nullptr);
}

} // namespace
