// QorEdifexDemo.cpp - EDIFEXDEMO opens the building-element plug-in's
// worksheets that no command of the plug-in opens, over the objects the user
// picks: the wall anchor of doors, windows and openings, and the roof and
// floor lines of walls and curtain walls; and GACOMPDOC edits a grid
// assembly's style through the component editor's document; StyleComponents
// edits a wall style's components through the components page's document;
// Sweeps lists the sweeps of walls in their worksheet; BodyModifiers,
// Interference, Priorities and PlanModifiers edit the records of walls;
// INPLACESAVEAS saves the running in-place edit as new, as its Save As does.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyDbObject.h"
#include "KyEdUi.h"
#include "KyRxEntryPoint.h"
#include "KyRxHost.h"
#include "KyWinUser.h"
#include "QorAppKpx.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGeo.h"
#include "QorDbGridAssembly.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexDemoCompEditor.h"
#include "QorGaEditGrid.h"
#include "QorGaEditedDivision.h"
#include "QorGaLayoutGridConversion.h"
#include "QorGeNgAssignments.h"
#include "QorInplaceEditor.h"
#include "QorInstanceBasedValueText.h"
#include "QorMassElemOpsCommand.h"
#include "QorResourceManager.h"
#include "QorUiCmd.h"
#include "QorUiDlgGaCompPurge.h"
#include "QorUiDocGaStyleComponents.h"
#include "QorUiDocWallStyleCompBase.h"
#include "QorUiPpGridAssemblyOverrides.h"
#include "QorUiPpWallStyleComponentsEx.h"
#include "QorUiPpWindowAssemblyStyleDgnRules.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorUiWshtCurtainWallComponents.h"
#include "QorUiWshtPlanModifiers.h"
#include "QorUiWshtRoofFloorLine.h"
#include "QorUiWshtSweep.h"
#include "QorUiWshtWallAnchor.h"
#include "QorUiWshtWallRecords.h"
#include "QorVerbixServices.h"
#include "QorWallCutLineShape.h"

// Lets a user run building-element worksheets and component documents from typed commands. The
// load-time object at the end of the file sets the module handle and builds the application, and
// the entry point passes host messages on to that application. The application adds one command
// group, which ties each command name to a free function here. Most of these functions pick
// objects, keep those that pass a small test, and open a modal sheet over the ids left; others
// loop on a keyword prompt or act on a running in-place edit. The functions share no edit state:
// each builds its document or sheet locally and drops it on return.
KyModuleHandle gQorEdifexDemoModule = nullptr;

namespace {

constexpr const char* kEdifexDemoName = "QorEdifexDemo";

// One number space serves two uses: the values with Command in their name go to addCommand as
// command ids, the others to edifexDemoText or, for the override sheet's caption, straight to the
// sheet. A new entry needs a number that is not taken by either use; 33 is not assigned here.
enum EdifexDemoText : unsigned {
  kEdifexDemoCommand = 1,
  kEdifexDemoPrompt = 2,
  kEdifexDemoPickAnchored = 3,
  kEdifexDemoPickWalls = 4,
  kEdifexDemoNoneAnchored = 5,
  kEdifexDemoNoWalls = 6,
  kEdifexDemoCancelled = 7,
  kEdifexDemoApplied = 8,
  kEdifexDemoNoGridEdit = 9,
  kEdifexDemoCompDocCommand = 10,
  kEdifexDemoCompDocPick = 11,
  kEdifexDemoCompDocNoStyle = 12,
  kEdifexDemoCompDocPrompt = 13,
  kEdifexDemoCompDocAdded = 14,
  kEdifexDemoCompDocPurged = 15,
  kEdifexDemoCompDocCommitted = 16,
  kEdifexDemoCompDocCancelled = 17,
  kEdifexDemoCompDocRefused = 18,
  kEdifexDemoConvertGridCommand = 19,
  kEdifexDemoConvertGridPrompt = 20,
  kEdifexDemoStyleName = 21,
  kEdifexDemoNoWallStyle = 22,
  kEdifexDemoStylePrompt = 23,
  kEdifexDemoComponentRow = 24,
  kEdifexDemoComponentNumber = 25,
  kEdifexDemoWidthText = 26,
  kEdifexDemoWidthRefused = 27,
  kEdifexDemoPickRecordWalls = 28,
  kEdifexDemoNoRecordWalls = 29,
  kEdifexDemoPickSweptWalls = 30,
  kEdifexDemoInplaceSaveAsCommand = 31,
  kEdifexDemoNoInplaceEdit = 32,
  kEdifexDemoCompSheetCommand = 34,
  kEdifexDemoCompSheetPick = 35,
  kEdifexDemoRulesSheetCommand = 36,
  kEdifexDemoRulesSheetPick = 37,
  kEdifexDemoNoWindowAssembly = 38,
  kEdifexDemoOverrideSheetCommand = 39,
  kEdifexDemoOverrideSheetPick = 40,
  kEdifexDemoOverrideSheetCaption = 41,
  kEdifexDemoNoGridAssembly = 42,
  kEdifexDemoCompWorksheetCommand = 43,
  kEdifexDemoCompWorksheetPick = 44,
};

/// The in-place editing operation that saves an edit as new.
constexpr int kEdifexDemoSaveAsNewOperation = 1;

/// The plug-in's own caption of the wall style sheet.
constexpr int kEdifexWallStyleSheetCaption = 6884;
/// The plug-in's name of a curtain-wall style.
constexpr int kEdifexCurtainWallStyleCaption = 6849;
/// The caption of the window assembly style sheet.
constexpr int kEdifexWindowAssemblyStyleCaption = 6887;

// Declared ahead because the sheet functions below hand the application to their sheets, while its
// class and the pointer that holds it are defined only near the end of the file.
QorAppKpx* edifexDemoApp();

// Returns the text by value, so the c_str() taken from a call lives only to the end of the full
// expression. That covers a kyutPrintf call, but a pointer kept in a variable would dangle.
std::string edifexDemoText(unsigned id)
{
  std::string text;
  QorResourceManager::loadString(text, kEdifexDemoName, id);
  return text;
}

/// Whether the object is placed by an anchor to a wall or another curve.
bool edifexDemoAnchoredToCurve(KyDbObjectId id)
{
  // Opening as QorDbGeo doubles as a class test: an object of another kind leaves the guard empty
  // and is turned down here, before anything asks for its anchor.
  KyDbOpenGuard<QorDbGeo> entity(id, KyDbOpenMode::eForRead);
  if (!entity)
    return false;
  // An object without an anchor needs no branch of its own: the guard then holds nothing, tests
  // false, and the && stops before isKindOf is called. An anchor of another class opens but fails
  // isKindOf.
  KyDbOpenGuard<KyDbObject> anchor(entity->anchorId(), KyDbOpenMode::eForRead);
  return anchor && anchor->isKindOf(QorDbAnchorEntToCurve::desc());
}

// Opens the object under the general base class because walls and curtain walls both qualify, and
// leaves the decision to qorHasCutLines. The guard ends with the function, so the object is no
// longer held open when the worksheet starts.
bool edifexDemoHasCutLines(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  return object && qorHasCutLines(object.get());
}

/// The picked objects that pass the test.
std::vector<KyDbObjectId> edifexDemoPick(unsigned prompt, bool (*keep)(KyDbObjectId))
{
  // Ids stay in the order qorPickObjects gives them, which matters to the callers that use only
  // front(). Of picks A, B, C with B failing the test, the result is A, C. Rejected picks are
  // dropped without a message, and an empty result is left for the caller to report.
  std::vector<KyDbObjectId> kept;
  for (const KyDbObjectId& id : qorPickObjects(edifexDemoText(prompt).c_str()))
    if (keep(id))
      kept.push_back(id);
  return kept;
}

/// Runs the worksheet and says how it ended.
void edifexDemoRun(QorUiDlgWorksheetObject& sheet, std::size_t count)
{
  // The cancelled text is printed through "%s", so a percent sign in it does no harm, whereas the
  // applied text is itself the format and must take exactly one int. The count is only reported:
  // it is the number of ids given to the sheet, not a number of objects found changed.
  if (sheet.DoModal() != IDOK) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoCancelled).c_str());
    return;
  }
  kyutPrintf(edifexDemoText(kEdifexDemoApplied).c_str(), static_cast<int>(count));
}

// The number reported at the end counts the ids that passed the test, not the picks: with five
// objects picked and two of them anchored to a curve, the sheet works on two and the message says
// 2.
void edifexDemoWallAnchor()
{
  const auto ids = edifexDemoPick(kEdifexDemoPickAnchored, edifexDemoAnchoredToCurve);
  if (ids.empty()) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoNoneAnchored).c_str());
    return;
  }
  QorUiWshtWallAnchor sheet(nullptr, ids);
  edifexDemoRun(sheet, ids.size());
}

// Takes the same path as the wall anchor, but with the cut-line test. Its message for an empty
// pick is shared with edifexDemoSweeps, so rewording that text changes both.
void edifexDemoRoofFloorLine()
{
  const auto ids = edifexDemoPick(kEdifexDemoPickWalls, edifexDemoHasCutLines);
  if (ids.empty()) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoNoWalls).c_str());
    return;
  }
  QorUiWshtRoofFloorLine sheet(nullptr, ids);
  edifexDemoRun(sheet, ids.size());
}

// The typed open is the test: the status is eOk only if the object could be opened as a QorDbWall.
// The guard is a temporary, so the wall is closed again as soon as the comparison is done.
bool edifexDemoIsWall(KyDbObjectId id)
{
  return KyDbOpenGuard<QorDbWall>(id, KyDbOpenMode::eForRead).status() == Kymo::eOk;
}

/// The sweeps of the last picked wall, applied to every picked wall.
void edifexDemoSweeps()
{
  // "Last" depends on edifexDemoPick keeping the order it is given: the last id here is the last
  // pick that is a wall, even if something else was picked after it.
  const auto ids = edifexDemoPick(kEdifexDemoPickSweptWalls, edifexDemoIsWall);
  if (ids.empty()) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoNoWalls).c_str());
    return;
  }
  QorUiWshtSweep sheet(nullptr, ids);
  edifexDemoRun(sheet, ids.size());
}

/// One of the worksheets of the records of the picked walls.
template <class Sheet> void edifexDemoWallRecords()
{
  const auto ids = edifexDemoPick(kEdifexDemoPickRecordWalls, edifexDemoIsWall);
  if (ids.empty()) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoNoRecordWalls).c_str());
    return;
  }
  // Any Sheet used here must be constructible from a parent pointer and a list of ids, and must
  // derive from QorUiDlgWorksheetObject, or the call below does not compile.
  Sheet sheet(nullptr, ids);
  edifexDemoRun(sheet, ids.size());
}

/// The slack worksheet of the division a grid assembly's in-place grid edit works on.
void edifexDemoSlack()
{
  // Nothing is picked for this worksheet: it works on whatever in-place edit is running, so a null
  // edited object ends the command with a message before the slack call.
  if (qorGaEditedObject().isNull()) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoNoGridEdit).c_str());
    return;
  }
  qorGaEditSlackDistribution();
}

// Asks for more than the class: a grid assembly with a null style id is turned down too. Every
// command that filters with this test therefore leaves such objects out, the overrides sheet
// included, though that one does not use the style.
bool edifexDemoIsGridAssembly(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  return assembly && !assembly->styleId().isNull();
}

/// The style of the first grid assembly picked; null when none is.
KyDbObjectId edifexDemoPickedStyle(unsigned prompt)
{
  const std::vector<KyDbObjectId> picked = edifexDemoPick(prompt, edifexDemoIsGridAssembly);
  // An empty pick is turned into a null id rather than a branch. The guard then opens nothing and
  // the return below gives a null style id, the same answer as for an assembly that could not be
  // opened.
  KyDbOpenGuard<QorDbGridAssembly> assembly(picked.empty() ? KyDbObjectId() : picked.front(),
                                            KyDbOpenMode::eForRead);
  return assembly ? assembly->styleId() : KyDbObjectId();
}

/// The component editor's document over the picked grid assembly's style,
/// driven by keywords until the edit is committed or cancelled.
void edifexDemoComponentDocument()
{
  const KyDbObjectId style = edifexDemoPickedStyle(kEdifexDemoCompDocPick);
  QorUiDocGaStyleComponents doc;
  // The order of the test matters: attach is reached only with a style that is not null. A missing
  // style and a refused attach end alike, with the same message.
  if (style.isNull() || !doc.attach(style)) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoCompDocNoStyle).c_str());
    return;
  }
  // Indexed by kind minus kQorGaCompInfill in the loop at the end of this function, so the words
  // must stay in the order of the component kinds, and those four kinds must have consecutive
  // values.
  static constexpr const char* kWords[] = {"NewInfill", "NewDivision", "NewBoundaryEdge",
                                           "NewInternalEdge"};
  for (;;) {
    // The words stand twice, the second run opened by an underscore and in the same order. A new
    // word has to go into both runs at the same place and needs a branch below, since a word that
    // no branch knows just brings the prompt back.
    QorUiPrKeyWord ask(
        edifexDemoText(kEdifexDemoCompDocPrompt).c_str(),
        "NewInfill NewDivision NewBoundaryEdge NewInternalEdge NestedGridCell Purge Editor "
        "EdgeEditor InfillEditor GridEditor Commit Cancel _NewInfill NewDivision "
        "NewBoundaryEdge NewInternalEdge NestedGridCell Purge Editor EdgeEditor InfillEditor "
        "GridEditor Commit Cancel");
    const int answer = ask.acquire();
    // Any answer that carries no keyword becomes "Cancel", so the loop ends instead of asking
    // again. Testing ask.keyword() first also keeps a null pointer from reaching the std::string.
    const std::string word =
        (answer == kQorPromptKeyword || answer == kQorPromptValue) && ask.keyword() ? ask.keyword()
                                                                                    : "Cancel";
    // Nothing has to be undone here: commit was never called, and the document with its edits goes
    // out of scope on return.
    if (word == "Cancel") {
      kyutPrintf("%s", edifexDemoText(kEdifexDemoCompDocCancelled).c_str());
      return;
    }
    if (word == "Commit") {
      // Commit ends the command whether it succeeds or not. After a refusal the status number is
      // printed and the edits go with the document; there is no second try from the same prompt.
      const Kymo::ErrorStatus status = doc.commit();
      if (status == Kymo::eOk)
        kyutPrintf("%s", edifexDemoText(kEdifexDemoCompDocCommitted).c_str());
      else
        kyutPrintf(edifexDemoText(kEdifexDemoCompDocRefused).c_str(), int(status));
      return;
    }
    // When no cell could be made the pointer is null, nothing is printed and the prompt simply
    // returns. The same holds for the new components at the end of the loop.
    if (word == "NestedGridCell") {
      // A cell of the top grid holding a new grid of the first division.
      if (const QorImpObj* made = doc.addCellWithNestedGrid(nullptr, doc.gridDefinition(), 0))
        kyutPrintf(edifexDemoText(kEdifexDemoCompDocAdded).c_str(), doc.displayName(made).c_str());
      continue;
    }
    // The four words differ only in the kind of component the window starts on; plain "Editor" is
    // the one that falls through to the divisions. The dialog's result is not used, as keeping or
    // dropping the edit is still decided by Commit or Cancel at this prompt.
    if (word == "Editor" || word == "EdgeEditor" || word == "InfillEditor" ||
        word == "GridEditor") {
      // The panes in a window, answered by the "ui" lines that follow.
      QorEdifexDemoCompEditor editor(doc, word == "EdgeEditor"     ? kQorGaCompBoundaryEdge
                                          : word == "InfillEditor" ? kQorGaCompInfill
                                          : word == "GridEditor"   ? kQorGaCompGrid
                                                                   : kQorGaCompDivision);
      editor.DoModal();
      continue;
    }
    if (word == "Purge") {
      // The purge dialog runs while the arguments are evaluated, so it is closed before
      // purgeUnused begins. Its choice is passed on unexamined, and the number purged is printed
      // even when it is 0.
      const int purged = doc.purgeUnused(
          nullptr,
          {kQorGaCompInfill, kQorGaCompDivision, kQorGaCompBoundaryEdge, kQorGaCompInternalEdge},
          qorGaPurgeDialogChoice(nullptr));
      kyutPrintf(edifexDemoText(kEdifexDemoCompDocPurged).c_str(), purged);
      continue;
    }
    // Only the New words are left to match here. "NewBoundaryEdge" is kWords[2], so it matches
    // when kind is kQorGaCompInfill + 2, and that kind is what newComponentOfKind gets. The words
    // differ, so at most one component is made per answer.
    for (int kind = kQorGaCompInfill; kind <= kQorGaCompInternalEdge; ++kind)
      if (word == kWords[kind - kQorGaCompInfill])
        if (const QorImpObj* made = doc.newComponentOfKind(kind, nullptr))
          kyutPrintf(edifexDemoText(kEdifexDemoCompDocAdded).c_str(),
                     doc.displayName(made).c_str());
  }
}

/// The component page over the picked grid assembly's style, in the style's
/// sheet: OK writes the edit into the style as one step, Cancel writes nothing.
void edifexDemoComponentSheet()
{
  const KyDbObjectId style = edifexDemoPickedStyle(kEdifexDemoCompSheetPick);
  if (style.isNull()) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoCompDocNoStyle).c_str());
    return;
  }
  QorUiPsStyleBased sheet(qorEdifexApp(), kEdifexCurtainWallStyleCaption, nullptr,
                          "CURTAINWALLSTYLE", {style}, 0, 3);
  // Both kinds of pages have to be in the sheet before DoModal shows it. The result of DoModal is
  // not looked at, and unlike the worksheets run through edifexDemoRun, this sheet prints no
  // closing message.
  sheet.addObjectPage(new QorEdifexDemoGaCompPage(edifexDemoApp()));
  sheet.addCustomPages();
  sheet.DoModal();
}

// Tests the class alone, by whether the typed open succeeds. Unlike edifexDemoIsGridAssembly it
// does not look at the style.
bool edifexDemoIsWindowAssembly(KyDbObjectId id)
{
  return KyDbOpenGuard<QorDbWindowAssembly>(id, KyDbOpenMode::eForRead).status() == Kymo::eOk;
}

/// The design-rules page over the picked window assembly's style, in a sheet
/// of its own until the window assembly style sheet holds it.
void edifexDemoRulesSheet()
{
  const std::vector<KyDbObjectId> picked =
      edifexDemoPick(kEdifexDemoRulesSheetPick, edifexDemoIsWindowAssembly);
  // Opened as QorDbGridAssembly although the filter tested for QorDbWindowAssembly: only styleId
  // is needed, and the base class gives it. With nothing picked the id is null and the guard stays
  // empty.
  KyDbOpenGuard<QorDbGridAssembly> assembly(picked.empty() ? KyDbObjectId() : picked.front(),
                                            KyDbOpenMode::eForRead);
  if (!assembly) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoNoWindowAssembly).c_str());
    return;
  }
  const KyDbObjectId style = assembly->styleId();
  // Closed before the sheet opens, once the style id is copied out. Otherwise the assembly would
  // stay open for read as long as the modal sheet is up, in the way of any code that wants it for
  // write.
  assembly.close();
  QorUiPsStyleBased sheet(qorEdifexApp(), kEdifexWindowAssemblyStyleCaption, nullptr,
                          "WINASSEMBLYSTYLE", {style}, 0, 3);
  sheet.addObjectPage(new QorUiPpWindowAssemblyStyleDgnRules);
  sheet.addCustomPages();
  sheet.DoModal();
}

/// The component worksheet over the first grid assembly picked: OK writes
/// the edit into the object as one step, Cancel writes nothing.
void edifexDemoComponentWorksheet()
{
  std::vector<KyDbObjectId> ids =
      edifexDemoPick(kEdifexDemoCompWorksheetPick, edifexDemoIsGridAssembly);
  if (ids.empty()) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoCompDocNoStyle).c_str());
    return;
  }
  // Must follow the empty test: on an empty list resize(1) would add a null id instead of cutting
  // the list down. With three assemblies picked only the first stays, so the message after OK
  // always counts 1.
  ids.resize(1);
  QorUiWshtCurtainWallComponents sheet(nullptr, ids);
  edifexDemoRun(sheet, ids.size());
}

/// The overrides page over the picked grid assembly, in a sheet of its own
/// until the grid assemblies' sheets add it: OK keeps what the page changed
/// as one step, Cancel takes it back.
void edifexDemoOverrideSheet()
{
  const std::vector<KyDbObjectId> picked =
      edifexDemoPick(kEdifexDemoOverrideSheetPick, edifexDemoIsGridAssembly);
  if (picked.empty()) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoNoGridAssembly).c_str());
    return;
  }
  // The page gets the addresses of these two objects, so they have to outlive it. Declared before
  // the sheet, they are destroyed after it.
  QorUiGaCompImages images;
  QorUiGaUnnamedComponents unnamed;
  // This sheet gets the demo's application where the style sheets get the plug-in's, because its
  // caption is one of the demo's own texts. The application and the caption id have to be changed
  // together.
  QorUiPsFloatingViewerBased sheet(edifexDemoApp(), kEdifexDemoOverrideSheetCaption, nullptr,
                                   "GRIDASSEMBLYOVERRIDES", {picked.front()}, 3);
  sheet.addObjectPage(new QorUiPpGridAssemblyOverrides(&images, &unnamed));
  // Takes the place of the addCustomPages call of the style sheets: the sheet is told that its
  // custom pages are in, so the overrides page is the only one this function adds.
  sheet.setCustomPagesAdded();
  sheet.DoModal();
}

// Reads the style from the drawing on each call, so the list shows the state after the last edit.
// The document only supplies which style and which component is current.
void edifexDemoListComponents(const QorUiDocWallStyleCompBase& doc)
{
  KyDbOpenGuard<QorDbWallStyle> style(doc.currentStyleId(), KyDbOpenMode::eForRead);
  // The guard is tested in the loop condition, so a style that cannot be opened prints no rows and
  // componentCount is not called on it.
  for (int i = 0; style && i < style->componentCount(); ++i) {
    // The style is open for read only; as_const makes the call use the const form of componentAt.
    const QorWallStyleComp* component = std::as_const(*style).componentAt(i);
    std::string width;
    qorInstanceBasedValueText(component->width(), width);
    // The row text is a format that must take a character, an int and two strings in this order.
    // Rows are numbered from 1: with component 0 current, the first row gets '>' and number 1, the
    // next a blank and number 2.
    kyutPrintf(edifexDemoText(kEdifexDemoComponentRow).c_str(),
               i == doc.currentComponent() ? '>' : ' ', i + 1, component->name().c_str(),
               width.c_str());
  }
}

/// The style's components page in a sheet of its own, until the wall style
/// sheet hosts it: OK keeps what the page changed, Cancel takes it back.
void edifexDemoStyleSheet(KyDbObjectId style)
{
  // Runs from inside the components prompt, while the document of edifexDemoStyleComponents is
  // still alive. When the sheet closes, the prompt's next listing opens the style again and shows
  // what the sheet left.
  QorUiPsStyleBased sheet(qorEdifexApp(), kEdifexWallStyleSheetCaption, nullptr, "WALLSTYLE",
                          {style}, 0, 3);
  sheet.addObjectPage(new QorUiPpWallStyleComponentsEx);
  sheet.addCustomPages();
  sheet.DoModal();
}

/// One answer to the components prompt; false when the user is done.
bool edifexDemoStyleStep(QorUiDocWallStyleCompBase& doc, const std::string& word)
{
  // Each known word ends in the true at the bottom, so the prompt comes back. Only "Done", or a
  // word without a branch, reaches the false that ends the loop.
  if (word == "Add")
    doc.addComponent(true);
  else if (word == "Remove")
    doc.removeComponent(-1, true);
  else if (word == "Up")
    doc.moveComponentUp(true);
  else if (word == "Down")
    doc.moveComponentDown(true);
  else if (word == "Current") {
    QorUiPrInt ask(edifexDemoText(kEdifexDemoComponentNumber).c_str(), nullptr, kQorInRange);
    // The user counts components from 1, the document from 0: a typed 3 becomes index 2. With no
    // components the upper bound is raised from 0 to 1, so the range never runs backwards.
    ask.setRange(1, std::max(doc.componentCount(), 1));
    if (ask.acquire() == kQorPromptValue)
      doc.setCurrentComponent(nullptr, ask.value() - 1, true);
  } else if (word == "Width") {
    QorUiPrString ask(edifexDemoText(kEdifexDemoWidthText).c_str(), 0);
    // Giving no width is not the end of the session: returning true leaves the component as it is
    // and brings the components prompt back.
    if (ask.acquire() != kQorPromptValue)
      return true;
    std::string text = ask.value();
    QorInstanceBasedValue width;
    // The document is touched only after the text has been read as a width. A text that does not
    // parse gets the refusal message and leaves the component unchanged.
    if (qorParseInstanceBasedValue(width, text))
      doc.setComponentWidth(doc.currentComponent(), width, true);
    else
      kyutPrintf("%s", edifexDemoText(kEdifexDemoWidthRefused).c_str());
  } else if (word == "Sheet")
    edifexDemoStyleSheet(doc.currentStyleId());
  else
    return false;
  return true;
}

/// The components of a wall style named by the user, edited through the
/// document of the wall style sheet's components page until the sheet hosts it.
void edifexDemoStyleComponents()
{
  QorUiPrString name(edifexDemoText(kEdifexDemoStyleName).c_str(), 1);
  // Leaves without a message when no name is given; a name that finds no style is reported further
  // down.
  if (name.acquire() != kQorPromptValue)
    return;
  KyDbDatabase* database = qorWorkingDatabase();
  const KyDbObjectId style = QorUiDocWallStyleCompBase::findStyleByName(name.value(), database);
  // The document wants a host window; a hidden one stands for the page.
  CWnd owner;
  // The window is created without WS_VISIBLE and is one unit wide and high, so the user does not
  // see it. It is declared before the document, which holds to it from init on, and is therefore
  // destroyed after it.
  owner.CreateEx(0, "Static", "", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0);
  QorUiDocWallStyleCompBase doc;
  // As with the component document, init is reached only with a style that is not null, and both
  // failures share one message. The database is the one the name was looked up in, so the id and
  // the document belong together.
  if (style.isNull() || !doc.init(&owner, style, database)) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoNoWallStyle).c_str());
    return;
  }
  // The list is printed before each prompt, so every edit is seen at once, and also once before
  // the first question.
  for (bool more = true; more;) {
    edifexDemoListComponents(doc);
    QorUiPrKeyWord ask(edifexDemoText(kEdifexDemoStylePrompt).c_str(),
                       "Add Remove Up Down Current Width Sheet Done "
                       "_Add Remove Up Down Current Width Sheet Done");
    const int answer = ask.acquire();
    // The order of the conditions carries the loop: a cancelled prompt stops before keyword() is
    // asked, a null keyword stops before it is used, and only then does the step run, its result
    // deciding whether to go on.
    more = (answer == kQorPromptKeyword || answer == kQorPromptValue) && ask.keyword() &&
           edifexDemoStyleStep(doc, ask.keyword());
  }
}

// Turns one keyword into one function call and ends; it does not loop. The four record worksheets
// of walls are the same template with a different sheet class, so another of that kind needs only
// a word in both runs of the prompt and a branch here.
void edifexDemo()
{
  QorUiPrKeyWord ask(edifexDemoText(kEdifexDemoPrompt).c_str(),
                     "WallAnchor RoofFloorLine Slack StyleComponents Sweeps BodyModifiers "
                     "Interference Priorities PlanModifiers _WallAnchor RoofFloorLine Slack "
                     "StyleComponents Sweeps BodyModifiers Interference Priorities PlanModifiers");
  const int answer = ask.acquire();
  // An answer without a keyword ends the command silently, and the pointer is tested before the
  // std::string is made from it.
  if ((answer != kQorPromptKeyword && answer != kQorPromptValue) || !ask.keyword())
    return;
  const std::string word = ask.keyword();
  if (word == "WallAnchor")
    edifexDemoWallAnchor();
  else if (word == "RoofFloorLine")
    edifexDemoRoofFloorLine();
  else if (word == "Slack")
    edifexDemoSlack();
  else if (word == "StyleComponents")
    edifexDemoStyleComponents();
  else if (word == "Sweeps")
    edifexDemoSweeps();
  else if (word == "BodyModifiers")
    edifexDemoWallRecords<QorUiWshtBodyModifiers>();
  else if (word == "Interference")
    edifexDemoWallRecords<QorUiWshtInterferenceObjects>();
  else if (word == "Priorities")
    edifexDemoWallRecords<QorUiWshtPriorityOverrides>();
  else if (word == "PlanModifiers")
    edifexDemoWallRecords<QorUiWshtPlanModifiers>();
}

/// The layout-grid conversion for the kind of object asked for, until the
/// convert commands of the three kinds call it.
void edifexDemoConvertGrid()
{
  QorUiPrKeyWord ask(edifexDemoText(kEdifexDemoConvertGridPrompt).c_str(),
                     "CurtainWall Unit WindowAssembly _CurtainWall Unit WindowAssembly");
  const int answer = ask.acquire();
  if ((answer != kQorPromptKeyword && answer != kQorPromptValue) || !ask.keyword())
    return;
  const std::string word = ask.keyword();
  // Window assembly is the default of this choice, not a tested word: a fourth word added to the
  // prompt would make window assemblies until it gets its own comparison. What is passed is the
  // class to make, not an object.
  qorGaConvertLayoutGrid(word == "CurtainWall" ? QorDbCurtainWallLayout::desc()
                         : word == "Unit"      ? QorDbCurtainWallUnit::desc()
                                               : QorDbWindowAssembly::desc());
}

/// The drawing's running in-place edit saved as new, as the edit's Save As
/// does: the operation goes to the command groups of the editor's class.
void edifexDemoInplaceSaveAs()
{
  KyDbDatabase* database = qorWorkingDatabase();
  KyDbObjectId editorId = qorFirstInplaceEditor(database);
  KyDbObjectId editedId = qorFirstEditedObject(database);
  KyDbOpenGuard<KyDbObject> editor(editorId, KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbObject> edited(editedId, KyDbOpenMode::eForRead);
  // existingInstance may give null, and the line below then leaves the command manager null as
  // well, so the single test that follows covers missing services, a missing editor and a missing
  // edited object.
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  QorUiCmdMgr* commands = services ? services->commandManager() : nullptr;
  if (!editor || !edited || !commands) {
    kyutPrintf("%s", edifexDemoText(kEdifexDemoNoInplaceEdit).c_str());
    return;
  }
  // The classes are asked for while the objects are open, as isA needs the object. Both objects
  // are then closed before the action runs, so that the code handling it can open them itself.
  const KyRxClass* editorClass = editor->isA();
  const KyRxClass* editedClass = edited->isA();
  editor.close();
  edited.close();
  // The two ids travel as addresses of local variables cast to integers. They are valid only until
  // this function returns, so a handler has to read them during the call and must not keep the
  // addresses.
  commands->classAction(editorClass, editedClass, kEdifexDemoSaveAsNewOperation, 0,
                        reinterpret_cast<std::intptr_t>(&editorId),
                        reinterpret_cast<std::intptr_t>(&editedId));
}

// Connects command names to the functions above. The command stack and group name passed to
// registerCommands are not used; addCommand does the registering.
class QorEdifexDemoCmd : public QorUiCmd {
public:
  void registerCommands(KyEdCommandStack*, const char*) override
  {
    // The only command here flagged with kUsePickSet, so that objects selected beforehand can
    // serve as its pick. The others are plain modal commands.
    addCommand("EDIFEXDEMO", kEdifexDemoCommand, edifexDemo, KyEd::kModal | KyEd::kUsePickSet);
    // The help text repeats the keywords and prompts of the functions by hand, so a word added to
    // a prompt has to be added here as well. The last argument lists the prompts in turn, one to a
    // line.
    kyedSetCommandHelp("EDIFEXDEMO",
                       "Opens a worksheet of the building-element plug-in that no command opens "
                       "yet, over picked objects: the wall anchor of doors, windows and openings, "
                       "or the roof and floor lines of walls and curtain walls; or the slack of "
                       "a grid assembly's division of repeated cells edited in place; or the "
                       "components of a wall style, through the document of its components page; "
                       "or the sweeps of walls; or the body modifiers, interference objects or "
                       "cleanup priority overrides of picked walls, or the plan modifiers of the "
                       "first.",
                       "Worksheet [WallAnchor/RoofFloorLine/Slack/StyleComponents/Sweeps/"
                       "BodyModifiers/Interference/Priorities/PlanModifiers]:\n"
                       "Select doors, windows or openings in walls:\n"
                       "Select walls or curtain walls:\nWall style name:\nSelect walls:\n"
                       "Components [Add/Remove/Up/Down/Current/Width/Sheet/Done]:\n"
                       "Select walls: the last one's sweeps are listed:");
    addCommand("GACOMPDOC", kEdifexDemoCompDocCommand, edifexDemoComponentDocument, KyEd::kModal);
    kyedSetCommandHelp(
        "GACOMPDOC",
        "Edits the components of a picked grid assembly's style as the component "
        "editor does, on a copy: new infills, divisions and edges, a purge of "
        "the unused ones through its dialog, a cell of the top grid holding a new "
        "nested grid, the editor's panes in a window (Editor: the divisions, the first "
        "repeat division's parameters; EdgeEditor: the boundary edges, the first "
        "one's parameters; InfillEditor: the infills, the first one's parameters; "
        "GridEditor: the grid definition's rows, the current row's component); "
        "Commit writes the copy into the "
        "style, Cancel leaves the style as it was.",
        "Select a grid assembly whose style to edit:\n"
        "Edit the style's components "
        "[NewInfill/NewDivision/NewBoundaryEdge/NewInternalEdge/NestedGridCell/Purge/Editor/"
        "EdgeEditor/InfillEditor/GridEditor/Commit/Cancel]:");
    addCommand("GACOMPSHEET", kEdifexDemoCompSheetCommand, edifexDemoComponentSheet, KyEd::kModal);
    kyedSetCommandHelp("GACOMPSHEET",
                       "Opens the component editor as a page of the sheet of a picked grid "
                       "assembly's style: the grids and element groups in a tree, the panes of "
                       "the chosen item beside it. OK writes the edit into the style, Cancel "
                       "leaves it as it was.",
                       "Select a grid assembly whose style's components to edit in its sheet:");
    addCommand("WASTYLERULES", kEdifexDemoRulesSheetCommand, edifexDemoRulesSheet, KyEd::kModal);
    kyedSetCommandHelp("WASTYLERULES",
                       "Opens the design rules of a picked window assembly's style in a sheet: "
                       "one of the predefined shapes or a profile definition of the drawing. OK "
                       "writes the shape into the style, Cancel leaves it as it was.",
                       "Select a window assembly whose style's shape to choose:");
    addCommand("GACOMPWSHT", kEdifexDemoCompWorksheetCommand, edifexDemoComponentWorksheet,
               KyEd::kModal);
    kyedSetCommandHelp("GACOMPWSHT",
                       "Opens the component editor in the worksheet of a picked grid assembly: "
                       "its grids and element groups in a tree, the panes of the chosen item "
                       "beside it. OK writes the edit into the object as its own components, "
                       "Cancel leaves it as it was.",
                       "Select a grid assembly whose components to edit in its worksheet:");
    addCommand("GAOVERRIDESHEET", kEdifexDemoOverrideSheetCommand, edifexDemoOverrideSheet,
               KyEd::kModal);
    kyedSetCommandHelp("GAOVERRIDESHEET",
                       "Opens the overrides page over a picked grid assembly: its cell, edge "
                       "and edge-profile overrides, cell merges and division overrides, a group "
                       "each; another replacement chosen from a row's list, selected rows "
                       "removed. OK keeps the changes as one step, Cancel leaves the object as "
                       "it was.",
                       "Select a grid assembly whose overrides to edit:");
    // This command asks nothing itself and works on the edit that is running, which is why its
    // help has an empty prompt text.
    addCommand("INPLACESAVEAS", kEdifexDemoInplaceSaveAsCommand, edifexDemoInplaceSaveAs,
               KyEd::kModal);
    kyedSetCommandHelp("INPLACESAVEAS",
                       "Saves the drawing's running in-place edit as new, as the edit's Save As "
                       "does: an endcap's in a new endcap style named in its dialog or "
                       "worksheet.",
                       "");
    addCommand("GACONVERTGRID", kEdifexDemoConvertGridCommand, edifexDemoConvertGrid, KyEd::kModal);
    kyedSetCommandHelp("GACONVERTGRID",
                       "Makes a picked rectangular layout grid into a curtain wall, curtain-wall "
                       "unit or window assembly of a new style whose grid repeats its bays.",
                       "Object [CurtainWall/Unit/WindowAssembly]:\nSelect a layout grid:\n"
                       "Erase the layout grid?\nPrimary division [Vertical/Horizontal]:\n"
                       "(the style name worksheet)");
  }
};

// The base class receives the module handle in the constructor, so gQorEdifexDemoModule must be
// set before an instance is made. The services acquired in createServices are released in
// destroyServices under the same application pointer.
class QorEdifexDemoApp : public QorAppKpx {
public:
  QorEdifexDemoApp() : QorAppKpx(kEdifexDemoName, gQorEdifexDemoModule, nullptr, nullptr) {}
  void getRequiredApps(std::vector<std::string>& apps) const override
  {
    // Names the plug-in as a requirement, since the worksheets, style sheets and captions used
    // here are its own.
    apps.push_back("QorEdifex40");
  }
  int createServices() override { return QorCoreServices::acquire(this); }
  void destroyServices() override { QorCoreServices::release(this); }
  void addCommandGroups() override { addCommandGroup(std::make_unique<QorEdifexDemoCmd>()); }
};

// Empty until the lifetime object below fills it. It has to be declared before that object:
// statics of one source file are set up in order of declaration and destroyed in reverse, so the
// pointer exists for as long as the lifetime object uses it.
std::unique_ptr<QorEdifexDemoApp> gEdifexDemoApp;

QorAppKpx* edifexDemoApp()
{
  return gEdifexDemoApp.get();
}

struct QorEdifexDemoLifetime {
  QorEdifexDemoLifetime()
  {
    // The handle is found from the address of a variable that lies in this module, and it comes
    // first because the application's constructor on the next line reads it. In the other order
    // the application would be built with a null handle.
    gQorEdifexDemoModule = kyModuleHandleOf(&gQorEdifexDemoModule);
    gEdifexDemoApp = std::make_unique<QorEdifexDemoApp>();
  }
  ~QorEdifexDemoLifetime() { gEdifexDemoApp.reset(); }
} gEdifexDemoLifetime;

} // namespace

// Every message from the host is answered by the application's messageHandler; nothing is handled
// here. The handler's result is an int and is cast to the return code the host expects. Without an
// application the host gets kRetError instead of a call through a null pointer.
KYRX_ENTRY_POINT(KyRx::AppMsgCode message, void* packet)
{
  if (!gEdifexDemoApp)
    return KyRx::kRetError;
  return static_cast<KyRx::AppRetCode>(gEdifexDemoApp->messageHandler(message, packet));
}
