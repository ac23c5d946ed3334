// QorWindowAssemblyShapeShownTest.cpp - a window assembly style's shape as
// its design-rules page shows it when the sheet opens: the radio button of
// the style's kind of shape is the one on, and a style's own predefined shape
// comes back after a trip to the profile.
#include <functional>
#include <memory>
#include <string>

#include "QorCurtainWallStyles.h"
#include "QorEdifexStyles.h"
#include "QorOpeningShape.h"
#include "QorUiPpWindowAssemblyStyleDgnRules.h"
#include "QorUiPsFloatingViewerBased.h"
#include "openings/QorOpenFillerStyleSheetTest.h"

namespace {

using Rules = QorUiPpWindowAssemblyStyleDgnRules;
using Shape = QorOpeningShape;

// A row is one test: a style is stored with `shape`, the sheet opens on it, `actions` run, and the
// page is read as OK is pressed. The last three fields are what must then hold.
struct ShapeShownCase {
  const char* name;
  int shape;
  // Queued between finding the sheet's window and pressing OK, so an empty function leaves the
  // page just as it opened.
  std::function<void(KyWinScript&)> actions;
  /// At OK: the profile radio button on (else the predefined one).
  bool profileOn;
  // The text of the shape combo at the same moment, read whichever radio button is on.
  const char* shapeShown;
  int shapeAfter;
};

// The Round row goes profile, then predefined, before OK. A page that forgot the style's own shape
// on the way would show another text than "Round" or store another code.
const ShapeShownCase kShapeShownCases[] = {
    {"aProfileStyleOpensWithTheProfileButtonOn", Shape::kCustom, [](KyWinScript&) {}, true,
     "Rectangular", Shape::kCustom},
    {"aPredefinedStyleOpensWithThePredefinedButtonOn", Shape::kOval, [](KyWinScript&) {}, false,
     "Oval", Shape::kOval},
    {"theStylesOwnShapeComesBackAfterTheProfile", Shape::kRound,
     [](KyWinScript& s) { s.click(Rules::kProfileButton).click(Rules::kPredefinedButton); }, false,
     "Round", Shape::kRound},
};

class QorWindowAssemblyShapeShownTest : public QorOpenFillerStyleSheetTest,
                                        public ::testing::WithParamInterface<ShapeShownCase> {
protected:
  /// The style "WA" of shape `shape`, on the standard profile when 13.
  KyDbObjectId addStyle(int shape)
  {
    QorDictWindowAssemblyStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    // `createRecord` gives an owner of a more general type, so the pointer is released from it and
    // owned again as the window assembly style, with no moment where both own it.
    auto style = std::unique_ptr<QorDbWindowAssemblyStyle>(
        static_cast<QorDbWindowAssemblyStyle*>(styles.createRecord().release()));
    // A custom shape is set through its profile, never by writing `kCustom` as a code; the other
    // shapes are set by code alone.
    EXPECT_EQ(shape == Shape::kCustom ? style->setCustomProfile(profile())
                                      : style->setShapeCode(shape),
              Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("WA", std::move(style), &id), Kymo::eOk);
    return id;
  }
};

TEST_P(QorWindowAssemblyShapeShownTest, ThePageShowsTheStylesKindOfShape)
{
  const ShapeShownCase& c = GetParam();
  // The custom row's style takes `profile()`, so the square profile is added before `addStyle`
  // runs.
  addSquareProfile();
  const KyDbObjectId id = addStyle(c.shape);
  QorUiPsStyleBased sheet(qorEdifexApp(), 6887, nullptr, "WINASSEMBLYSTYLE", {id}, 0, 3);
  // The plain pointer is kept so that the hook below can reach the page's window while the sheet
  // is up.
  auto* page = new Rules;
  sheet.addObjectPage(page);
  sheet.addCustomPages();
  bool profileOn = false, predefinedOn = false;
  std::string shapeShown;
  // The controls exist only while the sheet is open, so their state is copied into the locals at
  // the mouse press on OK, before the click closes it. Returning false on both paths leaves the
  // message to its normal handling.
  kyWinSetMessageHook([&](MSG* msg) {
    if (msg->message != WM_LBUTTONDOWN || ::GetDlgCtrlID(msg->hwnd) != IDOK)
      return false;
    HWND rules = page->GetSafeHwnd();
    const auto on = [rules](int button) {
      return ::SendMessage(::GetDlgItem(rules, button), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    profileOn = on(Rules::kProfileButton);
    predefinedOn = on(Rules::kPredefinedButton);
    char text[200] = {};
    ::GetWindowText(::GetDlgItem(rules, Rules::kShapeCombo), text, sizeof(text));
    shapeShown = text;
    return false;
  });
  // `DoModal` does not return until the sheet closes, so the whole script is queued beforehand.
  KyWinScript script;
  script.window(qorEdifexText(6887) + " - WA");
  c.actions(script);
  script.click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(profileOn, c.profileOn);
  // Both buttons are read separately, so a page with both on, or neither, fails one of these two
  // checks.
  EXPECT_EQ(predefinedOn, !c.profileOn);
  EXPECT_EQ(shapeShown, c.shapeShown);
  // The style is opened again from its id, so the code compared is the one in the drawing after OK
  // and not the page's own value.
  KyDbOpenGuard<QorDbWindowAssemblyStyle> style(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->shapeCode(), c.shapeAfter);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWindowAssemblyShapeShownTest,
                         ::testing::ValuesIn(kShapeShownCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
