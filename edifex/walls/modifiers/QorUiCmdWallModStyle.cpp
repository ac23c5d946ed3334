// QorUiCmdWallModStyle.cpp - the wall modifier style commands registered
// with the host, and the sample styles.
#include "QorUiCmdWallModStyle.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorEditInPlaceProfile.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorShortcuts.h"
#include "QorStyleDictionaryCommands.h"
#include "QorTextUtils.h"
#include "QorUiCmdEndcapStyle.h"
#include "QorUiPsWallPartStyles.h"
#include "QorWallEditors.h"
#include "QorWallModProfile.h"
#include "QorWallModifierEdit.h"
#include "QorWallPartStyles.h"

namespace {

// Ties the wall modifier style commands to their handlers through constant tables: one for the
// command rows, one for the context menu and one for each keyword command. A style enters the
// dictionary in two ways, from a polyline the user picks or from the built-in samples. Both refuse
// a newer drawing and check the dictionary first, then build the style completely and hand it over
// with setAt as the last step.
constexpr unsigned kWallModStyleLocalName = 1899;
/// The style editor, and removing and replacing a modifier edited in place.
constexpr QorOpenFillerMenuItem kWallModMenuItems[] = {
    {1019, kWallModStyleLocalName, true}, {2554, 1635, true}, {2555, 1636, true}};
constexpr unsigned kWallModKeywordPrompt = 6193;
constexpr unsigned kWallModNoDictionaryText = 3498;
constexpr unsigned kWallModNothingDefinedText = 3499;
constexpr unsigned kWallModNamePrompt = 3500;
constexpr unsigned kWallModNameTakenText = 6174;
constexpr unsigned kWallModColumnDescription = 4528;

// Registration and commands() both read this table, so a row added here reaches both. The second
// number of a row is also what the context menu items carry: 1899 for the style editor, 1635 for
// removing and 1636 for replacing. Change such a number in both tables together.
constexpr std::array kWallModStyleCommands = {
    QorOpeningCommandRow{"QorWallModifier", 1898, 0, true, &qorWallModifierCommand,
                         "Wall modifier styles by keyword until Enter: Styles opens the wall "
                         "modifier style editor, Pline draws a style's profile as a polyline; "
                         "Hardwire, not listed, adds the three sample styles.",
                         "Wall modifier [Styles/Pline]:\n"
                         "  Pline: the style in a list, then Insertion point:"},
    QorOpeningCommandRow{"-QorWallModifier", 1726, 0, true, &qorWallModifierCommandLine,
                         "Wall modifier styles at the command line, by keyword until Enter: "
                         "Define makes a named style from a polyline; Hardwire, not listed, "
                         "adds the three sample styles.",
                         "Wall modifier [Define]:\n"
                         "  Define: New wall modifier style name:, then Select a polyline:\n"
                         "  a segment drawn with a width becomes a hidden edge"},
    QorOpeningCommandRow{"QorWallModifierStyle", kWallModStyleLocalName, 0, true,
                         &qorWallModStyleCommand,
                         "Opens the wall modifier style editor: New, Copy, Edit, Purge and "
                         "renaming of the drawing's wall modifier styles, with a preview of the "
                         "selected one.",
                         ""},
    QorOpeningCommandRow{"QorInplaceEditReplaceModifier", 1636, KyEd::kUsePickSet, false,
                         &qorInplaceEditReplaceModifierCommand,
                         "While a wall's modifiers are edited in place: an open polyline drawn in "
                         "plan becomes the picked modifier's outline (a profile of several asks "
                         "for a pick on the outline first).",
                         "Select the edit profile:\n(Select the wall modifier:)\n"
                         "Select the replacing polyline:\nErase the linework? [Yes/No] <No>:"},
    QorOpeningCommandRow{"QorInplaceEditRemoveModifier", 1635, KyEd::kUsePickSet, false,
                         &qorInplaceEditRemoveModifierCommand,
                         "While a wall's modifiers are edited in place: the picked modifier "
                         "leaves the edit, and the wall at the save.",
                         "Select the edit profile:\n(Select the wall modifier:)"},
};

// The trailing false is what keeps Hardwire out of the listed keywords; rows without it take the
// default.
constexpr QorOpeningKeyword kWallModKeywords[] = {
    {5295, "Styles", 4708, &qorWallModStyleCommand},
    {5299, "Pline", 4712, &qorConvertWallModStyleToPolyline},
    {5297, "Hardwire", 4710, &qorCreateSampleWallModStyles, false},
};
// Hardwire runs the same function as in the table above, but under its own pair of numbers, 5298
// and 4711 instead of 5297 and 4710.
constexpr QorOpeningKeyword kWallModCommandLineKeywords[] = {
    {5296, "Define", 4709, &qorDefineWallModStyle},
    {5298, "Hardwire", 4711, &qorCreateSampleWallModStyles, false},
};

// recordName is the dictionary key, used both to look the sample up and to add it; shownName goes
// only into messages. The profile holds the corner points in drawing order, and neighbouring
// points become one segment each.
struct SampleWallModStyle {
  const char* shownName; // as the messages name it
  const char* recordName;
  const char* description; // null: the column insert's text
  std::vector<KyGePoint2d> profile;
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Each outline starts and ends at y = 0 and is left open there: colinsert goes to y = -4, the
// other two to y = 2. In intniche the niche is 8 wide, from x = 1 to x = 9, with a ledge of 1 on
// either side.
const std::vector<SampleWallModStyle>& sampleWallModStyles()
{
  static const std::vector<SampleWallModStyle> kStyles = {
      {"COLINSERT", "colinsert", nullptr, {{0, 0}, {0, -4}, {12, -4}, {12, 0}}},
      {"CAVINS", "cavins", "cav Bend", {{0, 0}, {0, 2}, {8, 2}, {8, 0}}},
      {"INTNICHE", "intniche", "Interior Niche", {{0, 0}, {1, 0}, {1, 2}, {9, 2}, {9, 0}, {10, 0}}},
  };
  return kStyles;
}

void addSampleWallModStyle(QorDictWallModStyle& styles, const SampleWallModStyle& sample)
{
  // Looked up by the name it is added under, as the dictionary compares names.
  if (styles.has(sample.recordName)) {
    // An existing style of that name is left as it is, so a second Hardwire run keeps any changes
    // made to the samples.
    kyutPrintf("\nWallMod style \"%s\" already there.", sample.shownName);
    return;
  }
  auto style = std::make_unique<QorDbWallModStyle>();
  // The named string owns the text, which keeps the pointer passed to setDescription valid during
  // the call.
  const std::string description =
      sample.description ? sample.description : qorEdifexText(kWallModColumnDescription);
  style->setDescription(description.c_str());
  auto profile = std::make_unique<QorGePolyline2d>();
  // Writing the test as i + 1 < size() avoids subtracting from an unsigned size, which would wrap
  // round for an empty list. Four points give three segments; no segment joins the last point back
  // to the first, so the outline stays open.
  for (std::size_t i = 0; i + 1 < sample.profile.size(); ++i)
    profile->addSegment(std::make_unique<QorGeSegment2d>(
        std::make_unique<KyGeLineSeg2d>(sample.profile[i], sample.profile[i + 1])));
  style->setProfile(std::move(profile));
  // Ownership of the style moves into the call, so the message after it uses the sample and not
  // the style.
  if (styles.setAt(sample.recordName, std::move(style)) == Kymo::eOk)
    kyutPrintf("\nHardwired wallMod style \"%s\".", sample.shownName);
}

} // namespace

bool QorUiCmdWallModStyle::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kWallModMenuItems, id);
}

void QorUiCmdWallModStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kWallModStyleCommands);
}

bool QorUiCmdWallModStyle::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                       CWnd* parent, bool* handled)
{
  return qorEditOneWallPartStyle<QorUiPsWallModStyle>(QorDictWallModStyle::desc(), cls, ids, parent,
                                                      handled);
}

// A nonzero skip answers 1 before the object is looked at. A null object, or one of another class,
// gives 0, the value qorDefineWallModStyle treats as nothing defined. The picked polyline's id is
// not passed on to the caller.
int QorUiCmdWallModStyle::defineObject(QorDbObject* object, int skip)
{
  if (skip != 0)
    return 1;
  auto* style = object ? QorDbWallModStyle::cast(object) : nullptr;
  KyDbObjectId picked;
  return style ? qorDefineWallModStyleFromPolyline(*style, picked) : 0;
}

// Appends to the list without clearing it. The edit profile and the modifier editor stand beside
// the style classes because the menu also offers replacing and removing a modifier during an
// in-place edit.
void QorUiCmdWallModStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbWallModStyle::desc());
  classes.push_back(QorDictWallModStyle::desc());
  classes.push_back(QorDbEditInPlaceProfile::desc());
  classes.push_back(QorDbWallModifierEditor::desc());
}

// The span points into a table with static storage, so callers may keep it.
std::span<const QorOpeningCommandRow> QorUiCmdWallModStyle::commands()
{
  return kWallModStyleCommands;
}

void qorWallModStyleCommand()
{
  qorEditStyleDictionary<QorDictWallModStyle, QorUiDlgWallModStyleDict>();
}

void qorWallModifierCommand()
{
  qorRunOpeningKeywords(kWallModKeywordPrompt, kWallModKeywords);
}

// Shares its prompt with qorWallModifierCommand; only the keyword table differs.
void qorWallModifierCommandLine()
{
  qorRunOpeningKeywords(kWallModKeywordPrompt, kWallModCommandLineKeywords);
}

// The dictionary is checked before the user is asked for anything, and the name comes before the
// polyline. The style is added only once it has a profile, so a failed or cancelled pick leaves no
// half-made entry behind.
void qorDefineWallModStyle()
{
  if (qorRefuseNewerDrawing())
    return;
  QorDictWallModStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false)) {
    qorShowWarning(qorEdifexText(kWallModNoDictionaryText).c_str());
    return;
  }
  const std::string name =
      qorAskNewStyleName(styles, true, kWallModNamePrompt, kWallModNameTakenText);
  // An empty name ends the command without a warning.
  if (name.empty())
    return;
  // Owned here until setAt takes it; on the early return below it is freed with nothing added.
  auto style = std::make_unique<QorDbWallModStyle>();
  KyDbObjectId picked;
  if (qorDefineWallModStyleFromPolyline(*style, picked) == 0) {
    qorShowWarning(qorEdifexText(kWallModNothingDefinedText).c_str());
    return;
  }
  if (styles.setAt(name.c_str(), std::move(style)) != Kymo::eOk)
    qorShowWarning("Failed adding new definition to table.");
}

// Each sample is looked up and added on its own, so a name already taken skips that sample and the
// others still go in.
void qorCreateSampleWallModStyles()
{
  if (qorRefuseNewerDrawing())
    return;
  QorDictWallModStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  for (const SampleWallModStyle& sample : sampleWallModStyles())
    addSampleWallModStyle(styles, sample);
}
