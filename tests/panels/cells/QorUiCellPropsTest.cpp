// QorUiCellPropsTest.cpp - drawing-property and compound cells: switches
// toggled and drawn with their icons, colour squares from the colour, the
// layer or the palette, layers chosen in their dialog, copies that keep or
// drop names, and compound cells loaded from display components, dimmed by
// their material and stored back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyUiPickDialogs.h"
#include "KyWinDriver.h"
#include "KyWinImage.h"
#include "KyWinUser.h"
#include "QorCellTestCanvas.h"
#include "QorCommonImages.h"
#include "QorDispComp.h"
#include "QorEdVars.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorSymbolTables.h"
#include "QorUiArchive.h"
#include "QorUiCellCompound.h"
#include "QorUiDlgHatchPat.h"
#include "QorUiDlgLayer.h"
#include "QorUiDlgLtype.h"

namespace {

/// What the shared icon alone draws at the left.
std::vector<COLORREF> iconAlone(int icon)
{
  // 120 is also the default width of drawn(), so the two results can be compared directly.
  CellCanvas canvas(120);
  const QorCommonImages images;
  // With a brush given, DrawIconEx lays the icon on that background, so its transparent parts come
  // out white like the canvas. The brush stays the caller's and is deleted below.
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  DrawIconEx(canvas.dc, 0, 0, images.getIconHandle(icon), 16, 16, 0, white, DI_NORMAL);
  DeleteObject(white);
  return canvas.pixels();
}

// Takes the kind as a template argument, so that it serves a concrete cell as well as a clone held
// by its base, as in drawn(*copy).
template <class Cell> std::vector<COLORREF> drawn(Cell& cell, int width = 120)
{
  CellCanvas canvas(width);
  cell.draw(canvas.dc, {0, 0, width, 20});
  return canvas.pixels();
}

// Fixture with an open drawing and the panel resources. The driver is reset before the base is
// torn down, so dialog answers that a failed test left queued do not reach the next one.
class QorUiCellPropsTest : public QorPanelsDocumentTest {
protected:
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  KyDbObjectId addLayer(const std::string& name, int colorIndex)
  {
    // Opened for writing because add() changes the table; the guard holds it until the function
    // returns.
    KyDbOpenGuard<KyDbSymbolTable> table =
        qorOpenSymbolTable(KyDbLayerTableRecord::desc(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName(name);
    KyCmColor color;
    color.setColorIndex(static_cast<std::uint16_t>(colorIndex));
    record->setColor(color);
    KyDbObjectId id;
    // The record is moved into the table, which owns it from here on, and the id comes back
    // through the second argument. EXPECT and not ASSERT, since ASSERT returns without a value and
    // this function has a result.
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  // A member, so it exists from before SetUp until after TearDown, the whole span in which a test
  // may load pictures or dialogs.
  QorPanelsResourceDir mResources;
};

// A switch is edited by flipping it. No window is needed, so a null parent and an empty rectangle
// will do, and the answer is 1 as for a taken value.
TEST_F(QorUiCellPropsTest, SwitchesToggleAndNameTheirState)
{
  QorUiCellCheckmark mark;
  EXPECT_EQ(mark.edit(nullptr, {}), 1);
  EXPECT_TRUE(mark.value());
  EXPECT_EQ(mark.valueText(), "On");
  EXPECT_EQ(mark.edit(nullptr, {}), 1);
  EXPECT_FALSE(mark.value());
  EXPECT_EQ(mark.valueText(), "Off");
  EXPECT_EQ(mark.kindName(), "Switch");

  QorUiCellHatchOn hatch;
  std::string library;
  UINT bitmap = 0;
  // The value asked about is the argument and not the cell's own: the cell is still off here, and
  // its text below still says "Not hatched".
  hatch.imageForValue(true, library, bitmap);
  EXPECT_EQ(bitmap, 22707u);
  EXPECT_EQ(library, "QorPanels40");
  hatch.imageForValue(false, library, bitmap);
  EXPECT_EQ(bitmap, 22706u);
  EXPECT_EQ(hatch.valueText(), "Not hatched");
  hatch.setValue(true);
  EXPECT_EQ(hatch.valueText(), "Hatched");

  QorUiCellHatchOrientation across;
  across.setValue(true);
  across.imageForValue(true, library, bitmap);
  EXPECT_EQ(bitmap, 22709u);
  EXPECT_EQ(across.valueText(), "Across the object");
  QorUiCellBoolBase plain;
  // The plain switch has no pictures of its own and answers with id 0, which drawBitmap() takes as
  // nothing to draw.
  plain.imageForValue(true, library, bitmap);
  EXPECT_EQ(bitmap, 0u);
  EXPECT_EQ(plain.valueText(), "No");
}

// The icon tells value and state together: 11 is on, 12 is off, 14 is on but dimmed, and 51 and 52
// are the visible and hidden signs. The by-material switch is dimmed as long as no material is
// available, without setDisabled() having been called.
TEST_F(QorUiCellPropsTest, MarksDrawTheirIconsDimmedWhenTheyCantBeUsed)
{
  QorUiCellCheckmark mark;
  mark.setValue(true);
  EXPECT_EQ(drawn(mark), iconAlone(11));
  mark.setValue(false);
  EXPECT_EQ(drawn(mark), iconAlone(12));
  QorUiCellCheckmarkGeneric generic;
  generic.setValue(true);
  generic.setDisabled(true);
  EXPECT_EQ(drawn(generic), iconAlone(14));
  generic.setDisabled(false);
  EXPECT_EQ(drawn(generic), iconAlone(11));
  QorUiCellByMaterial material;
  material.setValue(true);
  EXPECT_EQ(drawn(material), iconAlone(14));
  material.setMaterialAvailable(true);
  EXPECT_EQ(drawn(material), iconAlone(11));
  QorUiCellVisibility shown;
  shown.setVisible(true);
  EXPECT_EQ(drawn(shown), iconAlone(51));
  shown.setVisible(false);
  EXPECT_EQ(drawn(shown), iconAlone(52));
}

TEST_F(QorUiCellPropsTest, TheColourSquareShowsTheColourTheLayerOrThePalette)
{
  QorUiCellColor cell;
  KyCmColor green;
  green.setColorIndex(3);
  // Index 3 is green. The square is sampled at its middle, (10, 10), and at its frame two pixels
  // in.
  cell.setColor(green);
  CellCanvas canvas(120);
  cell.draw(canvas.dc, {0, 0, 120, 20});
  EXPECT_EQ(GetPixel(canvas.dc, 10, 10), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 2, 10), RGB(0, 0, 0)); // its frame
  EXPECT_EQ(cell.valueText(), "green");

  KyCmColor byLayer;
  byLayer.setColorMethod(KyCm::kByLayer);
  cell.setColor(byLayer);
  QorUiCellLayer layer;
  layer.setObjectId(addLayer("Walls", 1));
  // A by-layer colour has no value to draw, so the cell asks the linked layer cell: "Walls" was
  // added with index 1, hence the red square.
  cell.setLayerCell(&layer);
  CellCanvas red(120);
  cell.draw(red.dc, {0, 0, 120, 20});
  EXPECT_EQ(GetPixel(red.dc, 10, 10), RGB(255, 0, 0));

  // Narrower than high: nothing.
  CellCanvas narrow(19);
  // 19 is one less than the height of 20 and so the widest case in which the square is left out.
  // The loop then wants every pixel white, frame included.
  cell.draw(narrow.dc, {0, 0, 19, 20});
  for (COLORREF p : narrow.pixels())
    ASSERT_EQ(p, RGB(255, 255, 255));

  // None draws as by block and can't be edited.
  KyCmColor none;
  none.setColorMethod(KyCm::kNone);
  cell.setColor(none);
  // No dialog is scripted, so the 2 has to come back before one is opened.
  EXPECT_EQ(cell.edit(nullptr, {}), 2);
  QorUiCellColor byBlock;
  // A new colour cell is by block, which makes it the model that the cell without a colour is
  // compared with.
  EXPECT_EQ(drawn(cell), drawn(byBlock));
}

TEST_F(QorUiCellPropsTest, AColourKeepsItsBookNamesThroughAnArchiveAndNoLayerLink)
{
  QorUiCellColor source;
  KyCmColor teal;
  teal.setRGB(0, 128, 128);
  source.setColor(teal);
  // The name comes first and the book second, while the shown text puts the book in front:
  // "Harbour$Teal".
  source.setColorName("Teal", "Harbour");
  QorUiCellLayer layer;
  source.setLayerCell(&layer);
  QorUiCellColor copy(source);
  EXPECT_EQ(copy.color(), teal);
  EXPECT_EQ(copy.colorName(), "Teal");
  EXPECT_EQ(copy.bookName(), "Harbour");
  EXPECT_EQ(copy.valueText(), "Harbour$Teal");
  // Without names only the colour comes over.
  QorUiCellColor plain;
  KyCmColor navy;
  navy.setRGB(0, 0, 128);
  plain.setColor(navy);
  // The copy still carries the names of the teal. They must go when a colour without names comes
  // over, or the text would go on saying "Harbour$Teal" for a navy of 0,0,128.
  copy.copyFrom(&plain, true);
  EXPECT_EQ(copy.color(), navy);
  EXPECT_EQ(copy.colorName(), "");
  EXPECT_EQ(copy.valueText(), "0,0,128");
}

TEST_F(QorUiCellPropsTest, LayerCellsNameAndFindTheirLayer)
{
  const KyDbObjectId walls = addLayer("Walls", 1);
  const KyDbObjectId doors = addLayer("Doors", 2);
  QorUiCellLayer cell;
  EXPECT_TRUE(cell.setValueFromText("Walls"));
  EXPECT_EQ(cell.objectId(), walls);
  // A name the drawing lacks stays as text; the id stays the last found.
  EXPECT_TRUE(cell.setValueFromText("Roofs"));
  // Text and id can disagree from here on: the cell says "Roofs" while its id still means "Walls".
  // Code that needs the layer has to know which of the two it asks.
  EXPECT_EQ(cell.valueText(), "Roofs");
  EXPECT_EQ(cell.objectId(), walls);
  cell.setObjectId(KyDbObjectId());
  // A null id empties the text too, so nothing of "Roofs" is left over.
  EXPECT_EQ(cell.valueText(), "");
  cell.setObjectId(walls);
  EXPECT_EQ(cell.valueText(), "Walls");
  // Chosen in the layer dialog.
  KyWinScript().dialog(QorUiDlgLayer::kTemplate).select(QorUiDlgLayer::kList, "Doors").click(IDOK);
  // The dialog's own result is passed on. IDOK is 1 and IDCANCEL is 2, so it agrees with the
  // answers of the cells edited in place.
  EXPECT_EQ(cell.edit(nullptr, {}), IDOK);
  EXPECT_EQ(cell.objectId(), doors);
  EXPECT_EQ(cell.valueText(), "Doors");
  KyWinScript().dialog(QorUiDlgLayer::kTemplate).click(IDCANCEL);
  EXPECT_EQ(cell.edit(nullptr, {}), IDCANCEL);
  EXPECT_EQ(cell.objectId(), doors);
  // The id goes through an archive within the drawing.
  QorUiCellLayer copy(cell);
  EXPECT_EQ(copy.objectId(), doors);
}

// The named properties are chosen in their dialogs: OK takes the choice and
// gives 1, a cancelled dialog or a choice the drawing can't take changes nothing.
struct DialogEditCase {
  const char* name;
  // Builds the cell when the test runs and not when the table is initialised, at which time no
  // drawing is open.
  std::function<std::unique_ptr<QorUiCellBase>()> make;
  // Queues the dialog's answers; the test runs it right before edit(), so that nothing else can
  // use them up.
  std::function<void()> script;
  // Goes to the drawing's plot style mode. When true, a plot style picked in the dialog is refused
  // although it was confirmed with OK.
  bool colourDependentStyles;
  int result;
  const char* shown; // null: as before the edit
};
// Gives back a function that makes the cell, so each run has its own; the pointer to the kind
// converts to a pointer to the base on return.
template <class Cell> std::function<std::unique_ptr<QorUiCellBase>()> made()
{
  return [] { return std::make_unique<Cell>(); };
}
// The two "ByLayer" rows differ in the drawing alone: the same choice and the same OK give 1 and
// "ByLayer" in one, 2 and the old text in the other.
const DialogEditCase kDialogEditCases[] = {
    {"colourTakesAnIndex", made<QorUiCellColor>(),
     [] { KyWinScript().set(KYUI_IDC_PICK_VALUE, "1").click(IDOK); }, false, 1, "red"},
    {"colourCancelled", made<QorUiCellColor>(), [] { KyWinScript().click(IDCANCEL); }, false, 2,
     nullptr},
    {"lineweightTakesAStandardWidth", made<QorUiCellLineWeight>(),
     [] { KyWinScript().set(KYUI_IDC_PICK_VALUE, "0.35 mm").click(IDOK); }, false, 1, "0.35 mm"},
    {"lineweightCancelled", made<QorUiCellLineWeight>(), [] { KyWinScript().click(IDCANCEL); },
     false, 2, nullptr},
    {"plotStyleByLayer", made<QorUiCellPlotStyle>(),
     [] { KyWinScript().select(KYUI_IDC_PICK_VALUE, "ByLayer").click(IDOK); }, false, 1, "ByLayer"},
    {"plotStyleRefusedWithColourDependentStyles", made<QorUiCellPlotStyle>(),
     [] { KyWinScript().select(KYUI_IDC_PICK_VALUE, "ByLayer").click(IDOK); }, true, 2, nullptr},
    {"plotStyleCancelled", made<QorUiCellPlotStyle>(), [] { KyWinScript().click(IDCANCEL); }, false,
     2, nullptr},
    {"linetypeChosen", made<QorUiCellLinetype>(),
     [] {
       KyWinScript()
           .dialog(QorUiDlgLtype::kTemplate)
           .select(QorUiDlgLtype::kList, "Continuous")
           .click(IDOK);
     },
     false, IDOK, "Continuous"},
    {"hatchPatternChosen", made<QorUiCellHatchPat>(),
     [] {
       KyWinScript()
           .dialog(QorUiDlgHatchPat::kTemplate)
           .select(QorUiDlgHatchPat::kTypeCombo, "User-defined")
           .check(QorUiDlgHatchPat::kDoubleCheck, true)
           .click(IDOK);
     },
     false, IDOK, "Double hatch"},
    {"hatchPatternCancelled", made<QorUiCellHatchPat>(),
     [] { KyWinScript().dialog(QorUiDlgHatchPat::kTemplate).click(IDCANCEL); }, false, IDCANCEL,
     nullptr},
};

class QorUiCellDialogEdits : public QorUiCellPropsTest,
                             public ::testing::WithParamInterface<DialogEditCase> {};

TEST_P(QorUiCellDialogEdits, TakeOnlyWhatTheDialogGives)
{
  const DialogEditCase& c = GetParam();
  mDocument->database()->setPlotStyleMode(c.colourDependentStyles);
  const std::unique_ptr<QorUiCellBase> cell = c.make();
  // Taken before the edit, as a row without a shown text expects this one back.
  const std::string before = cell->valueText();
  c.script();
  EXPECT_EQ(cell->edit(nullptr, {}), c.result);
  EXPECT_EQ(cell->valueText(), c.shown ? std::string(c.shown) : before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorUiCellDialogEdits, ::testing::ValuesIn(kDialogEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCellPropsTest, PicturesComeFromTheirBandOfTheStrip)
{
  // The strip's bands: single and double user-defined, predefined, solid
  // (filled gray); the pixel at (9, 5) tells them apart.
  struct Band {
    int type;
    bool twice;
    COLORREF inside;
  };
  // One cell is loaded again for each picture, so a load has to replace the pattern of the one
  // before it completely.
  QorUiCellHatchPat cell;
  for (const Band& b : {Band{QorDispCompHatch::kSolidFill, false, RGB(128, 128, 128)},
                        Band{QorDispCompHatch::kUserDefined, true, RGB(0, 0, 0)},
                        Band{QorDispCompHatch::kUserDefined, false, RGB(255, 255, 255)}}) {
    QorDispCompHatch component;
    component.setPatternType(b.type);
    component.setDouble(b.twice);
    cell.loadFromComponent(component);
    CellCanvas canvas(120);
    cell.draw(canvas.dc, {0, 0, 120, 16});
    // The point is gray inside the solid fill, lies on a line of the double hatch and falls
    // between the lines of the single one, so one pixel is enough to tell the three apart.
    EXPECT_EQ(GetPixel(canvas.dc, 9, 5), b.inside) << b.type << b.twice;
  }
  // The hatch-on switch draws its picture, then its text past it.
  QorUiCellHatchOn on;
  on.setValue(true);
  CellCanvas canvas(120);
  on.draw(canvas.dc, {0, 0, 120, 16});
  // 1 + 8 = 9 is no multiple of 4, so this black pixel does not come from a hatch line, unlike the
  // next one.
  EXPECT_EQ(GetPixel(canvas.dc, 1, 8), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc, 4, 8), RGB(0, 0, 0)); // a hatch line: (x + y) % 4 == 0
}

// Each pattern type draws its own band of the pattern strip before its text.
TEST_F(QorUiCellPropsTest, EachPatternTypeDrawsItsBandOfTheStrip)
{
  struct Band {
    int type;
    bool twice;
    // Left edge of the band within the strip. Bands are 20 pixels wide, which gives 0, 20, 40 and
    // 60; the custom type shares the band at 40 with the predefined one.
    int left;
  };
  for (const Band& b :
       {Band{QorDispCompHatch::kUserDefined, false, 0},
        Band{QorDispCompHatch::kUserDefined, true, 20},
        Band{QorDispCompHatch::kPredefined, false, 40}, Band{QorDispCompHatch::kCustom, false, 40},
        Band{QorDispCompHatch::kSolidFill, false, 60}}) {
    QorDispCompHatch component;
    component.setPatternType(b.type);
    component.setDouble(b.twice);
    QorUiCellHatchPat cell;
    cell.loadFromComponent(component);
    CellCanvas drawnCell(120, 16);
    cell.draw(drawnCell.dc, {0, 0, 120, 16});
    CellCanvas band(120, 16);
    QorDCBase<CDC> dc(band.dc);
    RECT r = {0, 0, 120, 16};
    // The last argument is the right edge within the strip and not a width: for the solid fill the
    // band runs from 60 to 80.
    QorUiCellBase::drawBitmap(dc, r, qorPanelsAppName().c_str(), 22714, b.left, 0, b.left + 20);
    // The comparison stops at column 20, where the band ends; past it the cell draws its text,
    // which the bare band does not have.
    for (int x = 0; x < 20; ++x)
      for (int y = 0; y < 16; ++y)
        ASSERT_EQ(GetPixel(drawnCell.dc, x, y), GetPixel(band.dc, x, y))
            << b.type << b.twice << " at " << x << "," << y;
  }
}

// A copied by-material switch still knows whether a material is there, so a
// copied entity cell dims what the material governs as its source does.
TEST_F(QorUiCellPropsTest, ACopiedByMaterialSwitchKnowsItsMaterial)
{
  QorUiCellByMaterial source;
  source.setByMaterial(true);
  source.setMaterialAvailable(true);
  const std::unique_ptr<QorUiCellBase> copy = source.clone();
  EXPECT_TRUE(static_cast<QorUiCellByMaterial&>(*copy).isMaterialAvailable());
  // 14 would be drawn here if the copy had lost the material, since the switch is on either way.
  EXPECT_EQ(drawn(*copy), iconAlone(11));

  QorDispCompEnt component;
  component.setUseMaterial(true);
  component.setUseMaterialComponent(true);
  QorUiCellPropsEnt loaded;
  loaded.loadFromComponent(component);
  QorUiCellPropsEnt row(loaded);
  // The states are worked out again from what the copy itself holds. Had the copy lost the
  // material, this would dim the switch and open the layer, the reverse of what is expected below.
  row.refreshStates();
  EXPECT_FALSE(row.byMaterial.isDisabled());
  EXPECT_TRUE(row.layer.isDisabled());
}

TEST_F(QorUiCellPropsTest, DrawingLeavesNoDrawingObjectsBehind)
{
  QorUiCellHatchPat pattern; // a bitmap band
  QorUiCellColor color;      // its brushes
  QorUiCellCheckmark mark;   // a shared icon
  CellCanvas canvas(120);
  auto drawAll = [&] {
    pattern.draw(canvas.dc, {0, 0, 120, 16});
    color.draw(canvas.dc, {0, 0, 120, 16});
    mark.draw(canvas.dc, {0, 0, 120, 16});
    QorDCBase<CDC> dc(canvas.dc);
    RECT r = {0, 0, 120, 20};
    QorUiCellBase::drawSwatch(dc, r, RGB(0, 0, 255), 0, 0, 20, 20);
  };
  drawAll(); // the shared icons load once
  // Counts the GDI objects of the whole process. With three more rounds before the second count,
  // even one object left behind per round would raise it by three.
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 3; ++i)
    drawAll();
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
}

/// Every kind's copy: a clone says and archives what its source does.
struct CloneCase {
  const char* name;
  // Yields the source; the test makes the copy itself with clone(), so no row can prepare the two
  // differently.
  std::function<std::unique_ptr<QorUiCellBase>()> make;
};

// Gives every kind the same title and lock, which its clone has to bring along, and leaves the
// value to fill. Callers name the kind explicitly, because it can't be deduced from a lambda
// passed for a std::function.
template <class Cell> std::unique_ptr<QorUiCellBase> titled(std::function<void(Cell&)> fill)
{
  auto cell = std::make_unique<Cell>();
  cell->setTitle("Column");
  cell->setLocked(true);
  fill(*cell);
  return cell;
}

// The visibility switch is not in this table: a titled one gives a clone without its title and
// lock, so it has a test of its own below.
const CloneCase kCloneCases[] = {
    {"double", [] { return titled<QorUiCellDouble>([](auto& c) { c.setValue(2.5); }); }},
    {"angle", [] { return titled<QorUiCellAngle>([](auto& c) { c.setAngle(1); }); }},
    {"dist", [] { return titled<QorUiCellDist>([](auto& c) { c.setDistance(3); }); }},
    {"area",
     [] {
       return titled<QorUiCellArea>([](auto& c) {
         c.setUnitSuffix(" m2");
         c.setArea(4);
       });
     }},
    {"int", [] { return titled<QorUiCellInt>([](auto& c) { c.setValue(5); }); }},
    {"text", [] { return titled<QorUiCellText>([](auto& c) { c.setText("Oak"); }); }},
    {"name", [] { return titled<QorUiCellSymbolName>([](auto& c) { c.setValueFromText("A"); }); }},
    {"switch", [] { return titled<QorUiCellBoolBase>([](auto& c) { c.setValue(true); }); }},
    {"mark", [] { return titled<QorUiCellCheckmark>([](auto& c) { c.setValue(true); }); }},
    {"genericMark",
     [] { return titled<QorUiCellCheckmarkGeneric>([](auto& c) { c.setValue(true); }); }},
    {"byMaterial",
     [] {
       return titled<QorUiCellByMaterial>([](auto& c) {
         c.setValue(true);
         c.setMaterialAvailable(true);
       });
     }},
    {"hatchOn", [] { return titled<QorUiCellHatchOn>([](auto& c) { c.setValue(true); }); }},
    {"orientation",
     [] { return titled<QorUiCellHatchOrientation>([](auto& c) { c.setValue(true); }); }},
    {"color",
     [] {
       return titled<QorUiCellColor>([](auto& c) {
         KyCmColor red;
         red.setColorIndex(1);
         c.setColor(red);
       });
     }},
    {"layer", [] { return titled<QorUiCellLayer>([](auto& c) { c.setValueFromText("Walls"); }); }},
    {"linetype",
     [] { return titled<QorUiCellLinetype>([](auto& c) { c.setValueFromText("Dashed"); }); }},
    {"lineWeight", [] { return titled<QorUiCellLineWeight>([](auto& c) { c.setValue(25); }); }},
    {"plotStyle",
     [] { return titled<QorUiCellPlotStyle>([](auto& c) { c.setPlotStyle(0, KyDbObjectId()); }); }},
    {"hatchPattern",
     [] {
       return titled<QorUiCellHatchPat>([](auto& c) {
         QorDispCompHatch solid;
         solid.setPatternType(QorDispCompHatch::kSolidFill);
         c.loadFromComponent(solid);
       });
     }},
    {"kymoProps",
     [] { return titled<QorUiCellKymoProps>([](auto& c) { c.lineWeight.setValue(50); }); }},
    {"propsEnt",
     [] { return titled<QorUiCellPropsEnt>([](auto& c) { c.lineWeight.setValue(50); }); }},
    {"propsHatch",
     [] { return titled<QorUiCellPropsHatch>([](auto& c) { c.angle.setAngle(0.25); }); }},
};

class QorUiCellClones : public QorUiCellPropsTest,
                        public ::testing::WithParamInterface<CloneCase> {};

TEST_P(QorUiCellClones, SayAndArchiveWhatTheirSourceDoes)
{
  const auto source = GetParam().make();
  const auto copy = source->clone();
  ASSERT_NE(copy, nullptr);
  // A kind that merely inherited the clone() of its parent would come back as the parent, perhaps
  // with an equal text; the runtime class tells them apart.
  EXPECT_EQ(copy->GetRuntimeClass(), source->GetRuntimeClass());
  EXPECT_EQ(copy->title(), "Column");
  EXPECT_TRUE(copy->isLocked());
  EXPECT_EQ(copy->valueText(), source->valueText());
  std::string a, b;
  QorUiArchiveCStringWrite left(&a), right(&b);
  source->archive(left);
  copy->archive(right);
  // The archive also holds what valueText() does not show, such as title, range or precision, so
  // it finds a field that the copy forgot.
  EXPECT_EQ(b, a);
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorUiCellClones, ::testing::ValuesIn(kCloneCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCellPropsTest, PatternsPlotStylesAndWeightsNameTheirValues)
{
  QorUiCellHatchPat pattern;
  QorDispCompHatch solid;
  solid.setPatternType(QorDispCompHatch::kSolidFill);
  pattern.loadFromComponent(solid);
  EXPECT_EQ(pattern.valueText(), "Solid fill");
  QorDispCompHatch lines;
  lines.setPatternType(QorDispCompHatch::kUserDefined);
  lines.setDouble(true);
  pattern.loadFromComponent(lines);
  EXPECT_EQ(pattern.valueText(), "Double hatch");
  QorDispCompHatch back;
  // The target is a new component, so the double hatch and its type can only have come from the
  // cell.
  pattern.storeToComponent(back);
  EXPECT_TRUE(back.isDouble());
  EXPECT_EQ(back.patternType(), QorDispCompHatch::kUserDefined);

  QorUiCellPlotStyle style;
  KyDbObjectId id;
  EXPECT_EQ(style.plotStyle(id), 1);
  // Type 3 needs the id of a style and is refused with a null one, leaving type 1 in place. Type 0
  // is by layer and needs no id, so the same null id is accepted there.
  EXPECT_EQ(style.setPlotStyle(3, KyDbObjectId()), Kymo::eNullObjectId);
  EXPECT_EQ(style.plotStyle(id), 1);
  EXPECT_EQ(style.setPlotStyle(0, KyDbObjectId()), Kymo::eOk);
  EXPECT_EQ(style.valueText(), "ByLayer");

  QorUiCellLineWeight weight;
  EXPECT_EQ(weight.valueText(), "ByBlock");
  // Weights are whole hundredths of a millimetre: 50 is 0.50 mm. In inches that is 0.5 / 25.4,
  // about 0.0197, shown as 0.020 in the check below.
  weight.setValue(50);
  EXPECT_EQ(weight.valueText(), "0.50 mm");
  // Lineweights show as the command line shows them, in the drawing's units.
  ASSERT_EQ(qorSetSysVarInt("LWUNITS", 0), 0);
  EXPECT_EQ(weight.valueText(), " 0.020\"");
  // Back to millimetres, so that the setting changed for one check does not carry on.
  ASSERT_EQ(qorSetSysVarInt("LWUNITS", 1), 0);
}

TEST_F(QorUiCellPropsTest, AVisibilityCloneKeepsItsValueOnlyWhenUntitled)
{
  QorUiCellVisibility titled;
  titled.setTitle("Boundary");
  titled.setVisible(true);
  titled.setLocked(true);
  auto clone = titled.clone();
  auto& fromTitled = static_cast<QorUiCellVisibility&>(*clone);
  // The outcome follows the rule of a copy without names: a new cell is called "Switch", so a
  // source titled "Boundary" doesn't match it and passes on nothing, while an untitled source has
  // the same title and passes on value and lock.
  EXPECT_EQ(fromTitled.title(), "Switch");
  EXPECT_FALSE(fromTitled.isVisible());
  EXPECT_EQ(fromTitled.flags(), 0);
  QorUiCellVisibility untitled;
  untitled.setVisible(true);
  untitled.setLocked(true);
  auto second = untitled.clone();
  EXPECT_TRUE(static_cast<QorUiCellVisibility&>(*second).isVisible());
  EXPECT_TRUE(second->isLocked());
  // It archives as the plain switch: no group of its own.
  std::string asVisibility, asSwitch;
  QorUiArchiveCStringWrite a(&asVisibility), b(&asSwitch);
  untitled.archive(a);
  QorUiCellBoolBase plain;
  // Title, value and lock are made equal to those of the visibility cell, so that an extra group
  // in the archive is the one thing left that could make the strings differ.
  plain.setTitle("Switch");
  plain.setValue(true);
  plain.setLocked(true);
  plain.archive(b);
  EXPECT_EQ(asVisibility, asSwitch);
}

// ---- compound cells

TEST_F(QorUiCellPropsTest, AnEntityCellLinksItsColourToItsOwnLayer)
{
  QorUiCellPropsEnt cell;
  KyCmColor byLayer;
  byLayer.setColorMethod(KyCm::kByLayer);
  cell.color.setColor(byLayer);
  cell.layer.setObjectId(addLayer("Walls", 1));
  CellCanvas canvas(120);
  cell.color.draw(canvas.dc, {0, 0, 120, 20});
  EXPECT_EQ(GetPixel(canvas.dc, 10, 10), RGB(255, 0, 0));
  // The copy has to link its colour to its own layer. "Glass" has index 5, so blue is expected; a
  // link copied from the source would still lead to "Walls" and draw red.
  QorUiCellPropsEnt copy(cell);
  copy.layer.setObjectId(addLayer("Glass", 5));
  CellCanvas blue(120);
  copy.color.draw(blue.dc, {0, 0, 120, 20});
  EXPECT_EQ(GetPixel(blue.dc, 10, 10), RGB(0, 0, 255));
  // Sub-cells are numbered from 0 to 7. A number outside that range, below or above, gives null,
  // so a loop over them can stop at the first null.
  EXPECT_EQ(cell.subCell(3), &cell.color);
  EXPECT_EQ(cell.subCell(8), nullptr);
  EXPECT_EQ(cell.subCell(-1), nullptr);
  // Check kind and precision of the scale are set up by the entity cell and have to be there in a
  // copy as well.
  EXPECT_EQ(copy.linetypeScale.checkKind(), kDistPositive);
  EXPECT_EQ(copy.linetypeScale.precision(), 4);
}

struct MaterialCase {
  const char* name;
  // Whether there is a material at all. Without one the by-material switch itself is dimmed, which
  // is the last row of the table.
  bool useMaterial;
  // The setting of the by-material switch, which counts only when a material is there: the
  // properties are dimmed where both are true.
  bool materialComponent;
  // With colour-dependent styles the plot style does not come from the material, so sub-cell 7 is
  // not dimmed even where 2 to 6 are.
  bool colourDependent;
  bool dimmed;        // sub-cells 2 to 6
  bool plotDimmed;    // sub-cell 7
  bool byMaterialDim; // sub-cell 1
};
const MaterialCase kMaterialCases[] = {
    {"materialGoverns", true, true, false, true, true, false},
    {"materialGovernsColourDependentStylesStay", true, true, true, true, false, false},
    {"materialNotTaken", true, false, false, false, false, false},
    {"noMaterial", false, true, false, false, false, true},
};

class QorUiCellMaterial : public QorUiCellPropsTest,
                          public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(QorUiCellMaterial, LoadingDimsWhatTheMaterialGoverns)
{
  const MaterialCase& c = GetParam();
  // Set before the load, because loading works out the dimmed states and the plot style's depends
  // on this mode.
  mDocument->database()->setPlotStyleMode(c.colourDependent);
  QorDispCompEnt component;
  component.setUseMaterial(c.useMaterial);
  component.setUseMaterialComponent(c.materialComponent);
  QorUiCellPropsEnt cell;
  cell.loadFromComponent(component);
  for (int n = 2; n <= 6; ++n)
    EXPECT_EQ(cell.subCell(n)->isDisabled(), c.dimmed) << n;
  EXPECT_EQ(cell.subCell(7)->isDisabled(), c.plotDimmed);
  EXPECT_EQ(cell.subCell(1)->isDisabled(), c.byMaterialDim);
  // Sub-cell 0 stays usable in all four cases; the material has no say over it.
  EXPECT_FALSE(cell.subCell(0)->isDisabled());
  // Toggling the switch and refreshing follows at once.
  cell.byMaterial.edit(nullptr, {});
  // Editing the switch changes the switch alone; the other sub-cells follow when the states are
  // refreshed.
  EXPECT_TRUE(cell.refreshStates());
  // The edit has turned the switch over, hence the negation: a cell that loaded with the switch on
  // is now free, and one that loaded with it off is now governed, provided there is a material.
  const bool governed = c.useMaterial && !c.materialComponent;
  EXPECT_EQ(cell.layer.isDisabled(), governed);
}

INSTANTIATE_TEST_SUITE_P(Components, QorUiCellMaterial, ::testing::ValuesIn(kMaterialCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiCellPropsTest, AnEntityCellLoadsAndStoresItsComponent)
{
  const KyDbObjectId walls = addLayer("Walls", 1);
  QorDispCompEnt component;
  component.setLayerId(walls);
  KyCmColor blue;
  blue.setColorIndex(5);
  component.setColor(blue);
  component.setVisible(false);
  component.setLineWeight(35);
  component.setLinetypeScale(2.5);
  QorUiCellPropsEnt cell;
  cell.loadFromComponent(component);
  EXPECT_EQ(cell.layer.valueText(), "Walls");
  EXPECT_EQ(cell.color.color(), blue);
  EXPECT_FALSE(cell.visibility.isVisible());
  EXPECT_EQ(cell.lineWeight.value(), 35);
  EXPECT_EQ(cell.linetypeScale.distance(), 2.5);

  // Another cell with the same titles takes every property through an archive.
  QorUiCellPropsEnt other;
  // Without names the titles decide, and both cells have the default ones, so the compound and its
  // parts match and the values come over.
  other.copyFrom(&cell, false);
  QorDispCompEnt stored;
  other.storeToComponent(stored);
  EXPECT_EQ(stored.layerId(), walls);
  EXPECT_EQ(stored.color(), blue);
  EXPECT_FALSE(stored.isVisible());
  EXPECT_EQ(stored.lineWeight(), 35);
  EXPECT_EQ(stored.linetypeScale(), 2.5);
  // A colour the component refuses (none) leaves its own.
  KyCmColor none;
  none.setColorMethod(KyCm::kNone);
  other.color.setColor(none);
  // The target already holds the blue. Finding it there afterwards shows that the missing colour
  // was not written over it.
  other.storeToComponent(stored);
  EXPECT_EQ(stored.color(), blue);
}

// One sub-cell serves two properties of the component, and the pattern type chooses which: the
// spacing of 2 for a user-defined pattern, the scale of 5 for a predefined one. Loading and
// storing must choose alike, or a spacing would be written back as a scale.
TEST_F(QorUiCellPropsTest, AHatchCellTakesSpacingOrScaleByItsPattern)
{
  QorDispCompHatch component;
  component.setSpacing(2);
  component.setScale(5);
  component.setPatternType(QorDispCompHatch::kUserDefined);
  QorUiCellPropsHatch cell;
  cell.loadFromComponent(component);
  EXPECT_EQ(cell.scaleOrSpacing.distance(), 2);
  component.setPatternType(QorDispCompHatch::kPredefined);
  component.setPatternName("ANSI31");
  cell.loadFromComponent(component);
  EXPECT_EQ(cell.scaleOrSpacing.distance(), 5);
  EXPECT_EQ(cell.pattern.valueText(), "ANSI31");

  QorDispCompHatch userDefined;
  userDefined.setPatternType(QorDispCompHatch::kUserDefined);
  QorUiCellPropsHatch lines;
  lines.loadFromComponent(userDefined);
  lines.scaleOrSpacing.setDistance(3);
  // Remembered to show that storing a spacing leaves the property not chosen as it was.
  const double scaleBefore = userDefined.scale();
  lines.storeToComponent(userDefined);
  EXPECT_EQ(userDefined.spacing(), 3);
  EXPECT_EQ(userDefined.scale(), scaleBefore);
  QorDispCompHatch predefined;
  // This cell still holds the predefined pattern from its last load, so the 7 goes into the scale,
  // and the pattern name goes along with it.
  cell.scaleOrSpacing.setDistance(7);
  cell.storeToComponent(predefined);
  EXPECT_EQ(predefined.scale(), 7);
  EXPECT_EQ(predefined.patternName(), "ANSI31");
  // Six sub-cells, 0 to 5, the vertical offset being the last; the next number gives null.
  EXPECT_EQ(cell.subCell(5), &cell.offsetY);
  EXPECT_EQ(cell.subCell(6), nullptr);

  // A material that governs the hatch dims all but the offsets.
  component.setUseMaterial(true);
  component.setUseMaterialComponent(true);
  cell.loadFromComponent(component);
  EXPECT_TRUE(cell.pattern.isDisabled() && cell.angle.isDisabled() &&
              cell.scaleOrSpacing.isDisabled() && cell.orientation.isDisabled());
  EXPECT_FALSE(cell.offsetX.isDisabled());
}

} // namespace

namespace {

// 1.0, 1.5 and 0.5 are exact in binary, so the difference is exactly the tolerance and rounding
// can't blur the limit. Both orders are tried, as the sign of the difference must not matter.
TEST(QorUiCellEqualWithin, TheToleranceItselfStillCountsAsEqual)
{
  EXPECT_TRUE(qorEqualWithin(1.0, 1.5, 0.5));
  EXPECT_TRUE(qorEqualWithin(1.5, 1.0, 0.5));
  EXPECT_FALSE(qorEqualWithin(1.0, 1.5000001, 0.5));
  // Comparisons with NaN are false, so it equals nothing, however wide the tolerance. A test
  // written as "not greater than" would answer true here.
  EXPECT_FALSE(qorEqualWithin(0.0, std::nan(""), 1.0));
}

TEST_F(QorUiCellPropsTest, HostPropertiesNumberTheirFourSubCells)
{
  QorUiCellKymoProps props;
  EXPECT_EQ(props.kindName(), "Properties");
  EXPECT_EQ(props.subCell(0), &props.layer);
  EXPECT_EQ(props.subCell(3), &props.lineWeight);
  EXPECT_EQ(props.subCell(4), nullptr);
  // A group of properties is not edited as a whole: the 0 is neither the 1 of a taken value nor
  // the 2 of a cancelled edit.
  EXPECT_EQ(props.edit(nullptr, {}), 0);
  EXPECT_EQ(QorUiCellPropsHatch().kindName(), "Hatch properties");
  QorUiCellLineWeight weight;
  // Special weights are codes and not widths, so they show as words; run through the millimetre
  // formatting they would give a meaningless number.
  weight.setValue(KyDb::kLnWtByLayer);
  EXPECT_EQ(weight.valueText(), "ByLayer");
  weight.setValue(KyDb::kLnWtByLwDefault);
  EXPECT_EQ(weight.valueText(), "Default");
}

} // namespace
