// QorUiCmdEndcapStyle.cpp - the endcap style commands registered with the host.
#include "QorUiCmdEndcapStyle.h"

#include <array>
#include <memory>
#include <string>

#include "EdifexApp.h"
#include "KyRxClass.h"
#include "QorDbAccessUtils.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorEditBoxNames.h"
#include "QorEndcapPolylines.h"
#include "QorShortcuts.h"
#include "QorStyleDictionaryCommands.h"
#include "QorTextUtils.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiPrBase.h"
#include "QorUiPsWallPartStyles.h"
#include "QorVerbixServices.h"
#include "QorWallEndcapEdit.h"
#include "QorWallPartStyles.h"

namespace {

// Offers the endcap style commands and carries out the ones that create a style. The command table
// ties command names to functions, and the two keyword commands pass control on through keyword
// tables of their own. Define asks for an unused name, builds a style from picked polylines and
// files it in the dictionary only when it has components. The other entry points hand over to
// shared editors and helpers.
constexpr unsigned kEndcapStyleMenuItem = 1016;
// The command row and the context menu both use this id, so the menu sends the same name that the
// row registers.
constexpr unsigned kEndcapStyleLocalName = 1579;
constexpr unsigned kEndcapKeywordPrompt = 6181;
constexpr unsigned kEndcapNoDictionaryText = 3494;
constexpr unsigned kEndcapAddFailedText = 3495;
constexpr unsigned kEndcapNothingDefinedText = 3496;
constexpr unsigned kEndcapNamePrompt = 3497;
constexpr unsigned kEndcapNameTakenText = 6046;

// Registration and commands() both read this table, so a new command needs only a row here.
constexpr std::array kEndcapStyleCommands = {
    QorOpeningCommandRow{"QorWallEndCap", 1578, 0, true, &qorWallEndCapCommand,
                         "Endcap styles by keyword until Enter: Styles opens the endcap style "
                         "editor, Pline draws a style's components as polylines; Hardwire, not "
                         "listed, adds the five sample styles.",
                         "Endcap [Styles/Pline]:\n"
                         "  Pline: the style in a list, then Insertion point:"},
    QorOpeningCommandRow{"QorWallEndCapStyle", kEndcapStyleLocalName, 0, true,
                         &qorWallEndCapStyleCommand,
                         "Opens the endcap style editor: New, Copy, Edit, Purge and renaming of "
                         "the drawing's endcap styles, with a preview of the selected one.",
                         ""},
    QorOpeningCommandRow{
        "-QorWallEndCapStyle", 1721, 0, true, &qorWallEndCapStyleCommandLine,
        "Endcap styles at the command line, by keyword until Enter: Define makes a named style "
        "from polylines; Hardwire, not listed, adds the five sample styles.",
        "Endcap style [Define]:\n"
        "  Define: New endcap style name:, then until No: Select a polyline:,\n"
        "    Wall component (1 to n) <next>:, Another component? [Yes/No] <No>:,\n"
        "    and at the end Endcap offset <0>:\n"
        "  a segment drawn with a width becomes a hidden edge"},
    QorOpeningCommandRow{"QorInplaceEditRemoveEndcap", 1633, 0, false,
                         &qorInplaceEditRemoveEndcapCommand,
                         "While an endcap is edited in place: the picked edit profile's outline "
                         "leaves the endcap.",
                         "Select the edit profile:"},
    QorOpeningCommandRow{"QorInplaceEditReplaceEndcap", 1634, 0, false,
                         &qorInplaceEditReplaceEndcapCommand,
                         "While an endcap is edited in place: an open polyline takes the place of "
                         "the picked edit profile's outline.",
                         "Select the edit profile:\nSelect the replacing polyline:\n"
                         "Erase the linework? [Yes/No] <No>:"},
};

// The closing false keeps Hardwire out of the listed keywords while leaving it in the table with
// its function.
constexpr QorOpeningKeyword kEndcapKeywords[] = {
    {5237, "Styles", 4650, &qorWallEndCapStyleCommand},
    {5241, "Pline", 4654, &qorConvertEndcapStyleToPolylines},
    {5239, "Hardwire", 4652, &qorCreateSampleEndcapStyles, false},
};
// A keyword's function takes no arguments, so the lambda supplies the true that makes Define ask
// for the name at the command line.
constexpr QorOpeningKeyword kEndcapCommandLineKeywords[] = {
    {5238, "Define", 4651, [] { qorDefineEndcapStyle(true); }},
    {5240, "Hardwire", 4653, &qorCreateSampleEndcapStyles, false},
};

} // namespace

// Asks again until the name is free in the dictionary or the user gives up. An empty result stands
// for cancelling as well as for a blank name, so callers have to stop on it.
std::string qorAskNewStyleName(QorDict& styles, bool commandLine, unsigned namePrompt,
                               unsigned takenText)
{
  for (;;) {
    std::string name;
    if (commandLine) {
      QorUiPrString ask(qorEdifexText(namePrompt).c_str(), qorExtendedNames() ? 1 : 0);
      if (ask.acquire() != kQorPromptValue)
        return {};
      name = ask.value();
      // A typed name meets the rule the name dialog holds to, so the drawing
      // never files a name its own dialogs and files refuse.
      QorEditBoxSymbolName check(qorEdifexText(namePrompt).c_str());
      // A blank answer has to pass this check to reach the empty test below, which ends the
      // asking; refused here, it would only bring the prompt back.
      check.allowEmpty = true;
      if (!check.parseName(name, true))
        continue;
    } else {
      QorUiDlgSymbolName dialog(nullptr);
      if (dialog.DoModal() != IDOK)
        return {};
      name = dialog.nameBox.name();
    }
    if (name.empty())
      return {};
    // A taken name gives a warning and another round: once the samples are in the drawing,
    // "Rounded" is turned down here.
    if (!styles.has(name.c_str()))
      return name;
    qorShowWarning(qorEdifexText(takenText, name).c_str());
  }
}

// The id is compared first, so a foreign menu item sends nothing and gives false. For the right
// item the result is that of sending the command.
bool QorUiCmdEndcapStyle::onContextMenuCommand(unsigned id)
{
  return id == kEndcapStyleMenuItem && sendCommandString(kEndcapStyleLocalName, true);
}

void QorUiCmdEndcapStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kEndcapStyleCommands);
}

// The dictionary's class goes along with the class and ids asked for, and the shared helper opens
// the endcap property sheet and reports through handled.
bool QorUiCmdEndcapStyle::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                      CWnd* parent, bool* handled)
{
  return qorEditOneWallPartStyle<QorUiPsEndcapStyle>(QorDictEndcapStyle::desc(), cls, ids, parent,
                                                     handled);
}

// A nonzero skip answers 1 without looking at the object. Otherwise a null object or one of
// another class gives 0, the same answer as when no component was defined.
int QorUiCmdEndcapStyle::defineObject(QorDbObject* object, int skip)
{
  if (skip != 0)
    return 1;
  auto* style = object ? QorDbEndcapStyle::cast(object) : nullptr;
  return style ? qorDefineEndcapComponents(*style) : 0;
}

// Appends the style and its dictionary to the list and leaves what is already in it.
void QorUiCmdEndcapStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbEndcapStyle::desc());
  classes.push_back(QorDictEndcapStyle::desc());
}

std::span<const QorOpeningCommandRow> QorUiCmdEndcapStyle::commands()
{
  return kEndcapStyleCommands;
}

void qorWallEndCapStyleCommand()
{
  qorEditStyleDictionary<QorDictEndcapStyle, QorUiDlgEndcapStyleDict>();
}

void qorWallEndCapCommand()
{
  qorRunOpeningKeywords(kEndcapKeywordPrompt, kEndcapKeywords);
}

// Shares its prompt with the dialog version of the command; only the keyword table differs.
void qorWallEndCapStyleCommandLine()
{
  qorRunOpeningKeywords(kEndcapKeywordPrompt, kEndcapCommandLineKeywords);
}

void qorDefineEndcapStyle(bool commandLine)
{
  // Refusing comes first, so the user is not asked for a name and polylines that could not be
  // filed.
  if (qorRefuseNewerDrawing())
    return;
  QorDictEndcapStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false)) {
    qorShowWarning(qorEdifexText(kEndcapNoDictionaryText).c_str());
    return;
  }
  const std::string name =
      qorAskNewStyleName(styles, commandLine, kEndcapNamePrompt, kEndcapNameTakenText);
  if (name.empty())
    return;
  // The style stays outside the drawing while its components are picked. If none are defined it is
  // destroyed on return, and no empty style is left under the name.
  auto style = std::make_unique<QorDbEndcapStyle>();
  if (qorDefineEndcapComponents(*style) == 0) {
    qorPrintMessage(qorEdifexAppName(), kEndcapNothingDefinedText);
    return;
  }
  // The dictionary takes the style over. Success is silent, and a failure is reported by a
  // warning.
  if (styles.setAt(name.c_str(), std::move(style)) != Kymo::eOk)
    qorShowWarning(qorEdifexText(kEndcapAddFailedText).c_str());
}
