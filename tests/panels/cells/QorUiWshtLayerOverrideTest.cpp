// QorUiWshtLayerOverrideTest.cpp - the layer-override worksheet over a box
// in a drawing whose layer key style "Office" names a standard of two name
// fields: the override text keeps empty values in their places, an override
// of another key shows empty rows, a typed value is checked by the field and
// recorded with the style, and the ticked box keeps the list from editing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyAxDbObject.h"
#include "KyComObject.h"
#include "KyDbDatabase.h"
#include "KyQorUkLayerComponentField.h"
#include "KyQorUkLayerDescriptiveField.h"
#include "KyQorUkLayerStandard.h"
#include "KyQorUkLayerStandardsList.h"
#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbMassElem.h"
#include "QorLayerKeyAPI.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorUiDlgLayerFieldDescOptions.h"
#include "QorUiWshtLayerOverride.h"
#include "verbix/layers/QorOfficeLayerStandard.h"

namespace qor_layer_override_test {

using Sheet = QorUiWshtLayerOverride;
using Texts = std::vector<std::string>;
// Control id of the in-place editor, held as text; std::stoi turns it into the number that the
// script's set step takes.
const std::string kEditor = "256";

/// The automation face of the box, by id.
class Face : public IKyaDbObject, public IKyaDbObjectHolder {
public:
  using Interfaces = KyInterfaces<IKyaDbObject, IKyaDbObjectHolder>;
  // Reports success whatever id holds, so id has to be filled before a worksheet asks. SetUp does
  // this by handing face->id to the call that appends the box.
  HRESULT get_ObjectID(KyDbObjectId* out) override
  {
    *out = id;
    return S_OK;
  }
  KyDbObjectId id;
};

/// The codes of "Major": disciplines, each with its elements.
void addMajorCodes(KyQorUkLayerStandard& standard)
{
  // The first descriptive field is "Major". addChild returns the entry it made, which is how the
  // elements are hung below their discipline.
  LayerFieldDescription& root = standard.descriptiveFieldAt(0)->root();
  LayerFieldDescription* architecture = root.addChild("A", "Architecture");
  // An element's code carries its own leading "-", so a full value is the codes joined as they
  // stand: "A" and "-WALL" give "A-WALL".
  architecture->addChild("-WALL", "Walls");
  architecture->addChild("-DOOR", "Doors");
  root.addChild("S", "Structure")->addChild("-COLS", "Columns");
}

/// What the worksheet shows as the user presses OK.
class WatchedSheet : public QorUiWshtLayerOverride {
public:
  using QorUiWshtLayerOverride::QorUiWshtLayerOverride;
  // The base class runs first so that the list and its cells exist when the callback asks for
  // their rectangles.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiWshtLayerOverride::OnInitDialog();
    // The step naming this dialog is queued before the callback runs, so the clicks that the
    // callback queues are meant for this worksheet.
    KyWinScript().dialog(kTemplate);
    if (opened)
      opened(*this);
    return result;
  }
  // Copies what the controls show before the base class handles OK, since the controls are gone
  // once the dialog has closed. After Cancel these members keep their initial values.
  void OnOK() override
  {
    rows.clear();
    for (int row = 0; row < list().getRowCount(); ++row)
      rows.push_back(list().getRowText(row));
    listEnabled = list().IsWindowEnabled();
    keyLabel = GetDlgItemText(kKeyLabel);
    QorUiWshtLayerOverride::OnOK();
  }
  // Queues the user's steps from inside the open worksheet, because the cell positions that mouse
  // clicks need are not known earlier. It may be left empty.
  std::function<void(WatchedSheet&)> opened;
  Texts rows;
  bool listEnabled = false;
  std::string keyLabel;
};

// Prepares the chain a worksheet follows from its object: the box lies in a drawing, the drawing
// has a current layer key style, that style names the standard, and the standard supplies the
// fields shown as rows.
class QorUiWshtLayerOverrideTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    KyDbDatabase* database = mDocument->database();
    KyQorUkLayerStandardsList list(database);
    qorBuildOfficeLayerStandard(*list.appendNew("Office"));
    addMajorCodes(*list.find("Office"));
    // The standard must be written to the drawing, because other lists made from the database,
    // such as those in the chooser test, look it up there.
    ASSERT_EQ(list.saveToDrawing(), Kymo::eOk);
    QorDictLayerKeyStyle styles(database);
    ASSERT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    // A borrowed pointer into record, which still owns the style. The style is therefore filled in
    // completely before record is moved into the dictionary.
    auto* style = QorDbLayerKeyStyle::cast(record.get());
    ASSERT_NE(style, nullptr);
    style->styleImp()->applyObjectDefaults(database);
    // Set after the defaults, so that they cannot replace the name.
    style->styleImp()->setLayerStandardName("Office");
    ASSERT_EQ(styles.setAt("Office", std::move(record)), Kymo::eOk);
    // Makes the style current; styleValue later opens whichever style is current to see what was
    // recorded.
    ASSERT_EQ(QorLayerKeyAPI(database, true).setLayerKeyStyle("Office"), Kymo::eOk);
    ASSERT_EQ(qorAppendToCurrentSpace(QorDbMassElem::create(kQorMassElemBox), face->id), Kymo::eOk);
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // The cast picks one of the two interface bases, because a direct conversion to IUnknown would
  // be ambiguous. The pointer carries no reference of its own; the fixture's face keeps the object
  // alive.
  IUnknown* object() { return static_cast<IKyaDbObject*>(face.p); }
  // Reads the override value recorded in the current style. "(no style)" marks a failed open,
  // while "" means that the style opened and holds no value for the field.
  std::string styleValue(const std::string& field)
  {
    QorDbLayerKeyStyle* style = nullptr;
    if (QorLayerKeyAPI(mDocument->database(), true).openCurrentLayerKeyStyle(&style) != Kymo::eOk)
      return "(no style)";
    // The value is copied before the style is closed, and the close is needed because the style
    // was opened through a plain pointer and not a guard.
    const std::string value = style->styleImp()->overrideValue(field);
    style->close();
    return value;
  }
  /// A click in the middle of the value cell of the row.
  static void clickValue(WatchedSheet& sheet, int row)
  {
    // The point is worked out now but clicked later, when the queue runs, so the list must not
    // change its layout in between. Edges at 100 and 180, for example, give a click at 140.
    RECT r{};
    sheet.list().getCellRect(sheet.list().getItem(0), row, r);
    KyWinScript().mouse(Sheet::kList, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // GoogleTest builds a new fixture for each test, so each has its own face and the id of its own
  // box.
  CComPtr<CComObject<Face>> face = CComObject<Face>::create();
};

TEST_F(QorUiWshtLayerOverrideTest, EmptyValuesKeepTheirPlacesThroughTheWorksheet)
{
  WatchedSheet sheet(object(), nullptr);
  // Three values are given although the standard has two fields. Cancel must hand back the text as
  // it came, neither cut to the fields nor with its empty middle value closed up.
  sheet.setOverrideString("Office:S-COLS,,-E");
  EXPECT_EQ(sheet.keyName(), "Office");
  EXPECT_EQ(sheet.values(), (Texts{"S-COLS", "", "-E"}));
  sheet.opened = [](WatchedSheet&) { KyWinScript().click(IDCANCEL); };
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  std::string text;
  sheet.getOverrideString(text);
  EXPECT_EQ(text, "Office:S-COLS,,-E");
}

// One override text with the key and the values it must be split into.
struct SetCase {
  const char* name;
  const char* text;
  const char* key;
  Texts values;
};
// Without a colon there are no values at all, whereas a colon with nothing behind it gives one
// empty value. From there each comma adds one, so ",," makes three.
const SetCase kSetCases[] = {
    {"keyAlone", "Office", "Office", {}},
    {"keyWithOneEmptyValue", "Office:", "Office", {""}},
    {"twoCommas", "Plan:,,", "Plan", {"", "", ""}},
};

TEST_F(QorUiWshtLayerOverrideTest, AnOverrideTextIsSplitAtTheColonAndEveryComma)
{
  for (const SetCase& c : kSetCases) {
    SCOPED_TRACE(c.name);
    Sheet sheet(object(), nullptr);
    // An earlier override is set first, so that a key or values left over from it would show up in
    // the comparison.
    sheet.setOverrideString("Before:x,y");
    sheet.setOverrideString(c.text);
    EXPECT_EQ(sheet.keyName(), c.key);
    EXPECT_EQ(sheet.values(), c.values);
  }
  Sheet sheet(object(), nullptr);
  sheet.setOverrideString("Before:x,y");
  sheet.setOverrideString("");
  EXPECT_EQ(sheet.keyName(), "Before") << "an empty text changes nothing";
  EXPECT_EQ(sheet.values(), (Texts{"x", "y"}));
}

TEST_F(QorUiWshtLayerOverrideTest, TheRowsAreTheFieldsAndShowTheValuesOfTheKeyInForce)
{
  WatchedSheet sheet(object(), nullptr);
  // The key is given in lower case, yet the text returned after OK begins with "Office", the
  // spelling of the style in force.
  sheet.setOverrideString("office:S-COLS,-E");
  sheet.opened = [](WatchedSheet&) { KyWinScript().click(IDOK); };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.rows, (Texts{"Major", "Status"}));
  EXPECT_EQ(sheet.keyLabel, "Office");
  EXPECT_EQ(sheet.values(), (Texts{"S-COLS", "-E"})) << "the key is found in any case";
  std::string text;
  sheet.getOverrideString(text);
  EXPECT_EQ(text, "Office:S-COLS,-E");
}

TEST_F(QorUiWshtLayerOverrideTest, AnOverrideOfAnotherKeyShowsEmptyRows)
{
  WatchedSheet sheet(object(), nullptr);
  // "Plan" is not the key in force, so its values are not carried over to the rows. OK then
  // returns the key in force with two empty values, which one comma separates: "Office:,".
  sheet.setOverrideString("Plan:S-COLS,-E");
  sheet.opened = [](WatchedSheet&) { KyWinScript().click(IDOK); };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.values(), (Texts{"", ""}));
  std::string text;
  sheet.getOverrideString(text);
  EXPECT_EQ(text, "Office:,");
}

TEST_F(QorUiWshtLayerOverrideTest, ATypedValueIsCheckedByItsFieldAndRecordedWithTheStyle)
{
  WatchedSheet sheet(object(), nullptr);
  sheet.opened = [](WatchedSheet& open) {
    // Row 1 is "Status" and row 0 is "Major". The cell is clicked twice before its editor is used.
    clickValue(open, 1);
    clickValue(open, 1);
    KyWinScript().set(std::stoi(kEditor), "-E").key("Enter");
    clickValue(open, 0);
    clickValue(open, 0);
    // set puts all 12 characters in at once, past the limit that typing meets, so the field's own
    // check has to refuse the value. The message is answered, and "Major" stays empty in both the
    // worksheet and the style.
    KyWinScript().set(std::stoi(kEditor), "TOOLONGVALUE").key("Enter").answer("ok");
    KyWinScript().click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.values(), (Texts{"", "-E"}));
  EXPECT_EQ(styleValue("Status"), "-E");
  EXPECT_EQ(styleValue("Major"), "");
}

// Eight characters are typed one by one and the last two are not taken. What remains is a valid
// value, so no message is expected and none is answered.
TEST_F(QorUiWshtLayerOverrideTest, TheEditorTakesNoMoreThanTheFieldsWidth)
{
  WatchedSheet sheet(object(), nullptr);
  sheet.opened = [](WatchedSheet& open) {
    clickValue(open, 0);
    clickValue(open, 0);
    // "Major" is one letter and up to four after its "-": six characters.
    KyWinScript().type("S-COLSXY").key("Enter").click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.values(), (Texts{"S-COLS", ""}));
  EXPECT_EQ(styleValue("Major"), "S-COLS");
}

TEST_F(QorUiWshtLayerOverrideTest, WhileTheBoxIsTickedTheListCannotBeEdited)
{
  WatchedSheet ticked(object(), nullptr);
  // The box is ticked before the worksheet opens, so the list has to be disabled from the start
  // and not just on a click.
  ticked.setChecked(true);
  ticked.opened = [](WatchedSheet&) { KyWinScript().click(IDOK); };
  ASSERT_EQ(ticked.DoModal(), IDOK);
  EXPECT_TRUE(ticked.isChecked());
  EXPECT_FALSE(ticked.listEnabled);
  WatchedSheet cleared(object(), nullptr);
  cleared.setChecked(true);
  // The same start, but a click clears the box, and the list must be usable again within the same
  // run.
  cleared.opened = [](WatchedSheet&) { KyWinScript().click(Sheet::kCheckButton).click(IDOK); };
  ASSERT_EQ(cleared.DoModal(), IDOK);
  EXPECT_FALSE(cleared.isChecked());
  EXPECT_TRUE(cleared.listEnabled);
}

TEST_F(QorUiWshtLayerOverrideTest, WithoutAnObjectTheListStaysEmpty)
{
  // With no object there is no drawing to find a style in. The override text set beforehand holds
  // two values, and these too are gone after OK.
  WatchedSheet sheet(nullptr, nullptr);
  sheet.setOverrideString("Office:S-COLS,-E");
  sheet.opened = [](WatchedSheet&) { KyWinScript().click(IDOK); };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.rows.empty());
  EXPECT_TRUE(sheet.values().empty());
}

using Chooser = QorUiDlgLayerFieldDescOptions;

TEST_F(QorUiWshtLayerOverrideTest, TheChooserGivesACodeWithItsParentsAndTheDeeperDefaults)
{
  // Each case starts from a current value, plays its steps and names the value expected. "1" and
  // "2" are the ids of OK and Cancel. "a-door" is matched in any case and returned as the standard
  // spells it. Choosing only "S" gives "S-WALL" while the element is required, the default being
  // filled in, and plain "S" once the element is optional.
  const struct {
    const char* name;
    const char* current;
    std::vector<KyWinAction> steps;
    bool elementOptional;
    const char* value;
  } cases[] = {
      {"theCurrentValueIsSelected", "a-door", {{"click", "1"}}, false, "A-DOOR"},
      {"aDisciplineTakesTheElementsDefault",
       "A-DOOR",
       {{"select", "23858", "S, \"Structure\""}, {"click", "1"}},
       false,
       "S-WALL"},
      {"anOptionalDeeperPartIsLeftOut",
       "",
       {{"select", "23858", "S, \"Structure\""}, {"click", "1"}},
       true,
       "S"},
      {"anElementKeepsItsDiscipline",
       "",
       {{"select", "23858", "-COLS, \"Columns\""}, {"click", "1"}},
       false,
       "S-COLS"},
      {"nothingSelectedKeepsTheCurrentValue", "X-ANY", {{"click", "1"}}, false, "X-ANY"},
      {"cancelKeepsTheCurrentValue",
       "A-WALL",
       {{"select", "23858", "S, \"Structure\""}, {"click", "2"}},
       false,
       "A-WALL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is read from the drawing anew for each case and not saved again, so the optional
    // flag set below does not reach the next case.
    KyQorUkLayerStandardsList list(mDocument->database());
    KyQorUkLayerStandard* office = list.find("Office");
    ASSERT_NE(office, nullptr);
    office->componentFieldAt(1)->setOptional(c.elementOptional);
    Chooser chooser(office, office->descriptiveFieldAt(0), c.current, nullptr);
    KyWinScript().dialog(Chooser::kTemplate);
    // The step that names the chooser goes first, then the case's own steps, and all of them must
    // be queued before DoModal.
    for (const KyWinAction& step : c.steps)
      KyWinDriver::instance().queue(step);
    chooser.DoModal();
    std::string value;
    chooser.getValue(value);
    EXPECT_EQ(value, c.value);
    // The index is that of the field handed to the constructor, and it must hold after Cancel as
    // well.
    EXPECT_EQ(chooser.fieldIndex(), 0);
  }
}

TEST_F(QorUiWshtLayerOverrideTest, AValueChosenWithTheCellsButtonIsCheckedAndRecorded)
{
  WatchedSheet sheet(object(), nullptr);
  sheet.opened = [](WatchedSheet& open) {
    RECT cell{};
    // The click lands 3 in from the right edge and 2 below the top of the cell, where the button
    // is, and not in the middle as clickValue does.
    open.list().getCellRect(open.list().getItem(0), 0, cell);
    // Two dialogs are driven by one chain: the first OK closes the chooser, and the worksheet has
    // to be named again before the second OK can close it.
    KyWinScript()
        .mouse(Sheet::kList, cell.right - 3, cell.top + 2)
        .dialog(Chooser::kTemplate)
        .select(Chooser::kTree, "-COLS, \"Columns\"")
        .click(IDOK)
        .dialog(Sheet::kTemplate)
        .click(IDOK);
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.values(), (Texts{"S-COLS", ""}));
  EXPECT_EQ(styleValue("Major"), "S-COLS");
}

} // namespace qor_layer_override_test
