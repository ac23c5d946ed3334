// QorUiDocGaCompListsTest.cpp - components added as rows and choices to list
// views, combo boxes with pictures and plain combo boxes alike, and found
// again by their component.
#include <gtest/gtest.h>

#include "EdifexApp.h"
#include "KyWinCommCtrl.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaUnnamedComponents.h"

namespace {

/// What one item of a control shows.
struct ItemSeen {
  std::string label;
  const void* data;
  int image; // -1 where the control shows none
  bool operator==(const ItemSeen&) const = default;
};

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

class QorUiDocGaListsTest : public QorUiDocGaPanesTest,
                            public ::testing::WithParamInterface<ControlCase> {
protected:
  void SetUp() override
  {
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
    doc.setUnnamedComponents(nullptr);
    control.Detach();
    QorUiDocGaPanesTest::TearDown();
  }
  std::vector<ItemSeen> items() const
  {
    std::vector<ItemSeen> out;
    const HWND h = control.m_hWnd;
    const bool list = std::string_view(GetParam().windowClass) == WC_LISTVIEW;
    const auto count = SendMessage(h, list ? LVM_GETITEMCOUNT : CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[128] = {};
      ItemSeen seen{"", nullptr, -1};
      if (list) {
        LVITEM item;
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
        SendMessage(h, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
        seen = {text, reinterpret_cast<const void*>(SendMessage(h, CB_GETITEMDATA, WPARAM(i), 0)),
                -1};
      }
      out.push_back(seen);
    }
    return out;
  }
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
  ASSERT_EQ(internalEdge->setName(""), Kymo::eOk);
  names().setComponentName(internalEdge, "Shown Mullion");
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
  EXPECT_TRUE(QorUiDocGaCompBase::selectItemWithData(control, division));
  QorGeNestedGridEdgeDef stranger;
  EXPECT_FALSE(QorUiDocGaCompBase::selectItemWithData(control, &stranger));
}

TEST_P(QorUiDocGaListsTest, AnElementListShowsEveryComponentOfItsKindWithItsImage)
{
  EXPECT_FALSE(doc.fillElementList(kQorGaCompAll, control));
  EXPECT_TRUE(items().empty());
  ASSERT_TRUE(doc.fillElementList(kQorGaCompInternalEdge, control));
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

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiDocGaListsTest,
    ::testing::Values(ControlCase{"ListView", WC_LISTVIEW, LVS_REPORT, true},
                      ControlCase{"ComboBoxWithPictures", WC_COMBOBOXEX, CBS_DROPDOWNLIST, true},
                      ControlCase{"ComboBox", WC_COMBOBOX, CBS_DROPDOWNLIST, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
